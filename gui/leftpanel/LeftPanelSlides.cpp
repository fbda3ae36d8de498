/*
 * Gathers page widgets into a slide collection and puts the slide panel into the left main panel;
 * a page's window title is both the caption and the name of its slide, so pages need distinct
 * titles before they are passed in.
 */
#include "leftpanel/LeftPanelSlides.h"

#include "controls/JPullSlide.h"
#include "controls/LeftMainPanel.h"

#include <QWidget>

#include <algorithm>

TSlideCollection *BuildLeftPanelSlides(QWidget *window, QWidget *panel, const QList<QWidget *> &pages, QWidget *first)
{
    TSlideCollection *slides = CreateSlideCollection(window, panel, alTop);
    for (QWidget *page : pages)
        if (page)
            slides->AddSlide(page, page->windowTitle())->SetName(page->windowTitle());
    slides->BindControls();
    if (first)
        slides->ShowSlide(first->windowTitle());
    return slides;
}

void PlaceLeftPanelSlides(TLeftMainPanel *leftPanel, QWidget *slidePanel, const QString &caption)
{
    leftPanel->SetConteners(lcMain, slidePanel);
    leftPanel->SetActiveLeftConteners(lcMain);
    leftPanel->SetCaption(caption);
    // A panel already wider keeps its width; at an average character of 7 pixels the least width
    // is 238.
    leftPanel->resize(std::max(leftPanel->width(), leftPanel->fontMetrics().averageCharWidth() * 34),
                      leftPanel->height());
}

QString LeftPanelNotYetText(const QString &what)
{
    return QStringLiteral("%1: ta część programu nie jest jeszcze dostępna w tej wersji.").arg(what);
}
