#include "leftpanel/LeftPanelSlides.h"

#include "controls/JPullSlide.h"

#include <QWidget>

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
