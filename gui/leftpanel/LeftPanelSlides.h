#pragma once
// The left panel of a browse window as slides: the pages given (tasks,
// statements, filtered views and any the window adds first), one slide per
// page named by the page's caption; the tasks page is shown first.

#include <QList>
#include <QString>

class QWidget;
class TLeftMainPanel;
class TSlideCollection;

// The slide collection of the window on the panel: a slide per page (none
// skipped), in the order given; the slide of `first` is shown (none shown
// without it). Freed with the window.
TSlideCollection *BuildLeftPanelSlides(QWidget *window, QWidget *panel, const QList<QWidget *> &pages,
                                       QWidget *first = nullptr);

// The slide panel put in the window's left main panel as its main contents,
// shown under the caption, the panel wide enough for the task links' texts
// on two lines at most.
void PlaceLeftPanelSlides(TLeftMainPanel *leftPanel, QWidget *slidePanel, const QString &caption);

// What a link or command of a left panel tells while the part of the
// program it leads to is not in this version.
QString LeftPanelNotYetText(const QString &what);
