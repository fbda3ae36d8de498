#pragma once
// The left panel of a browse window as slides: the pages given (tasks,
// statements, filtered views and any the window adds first), one slide per
// page named by the page's caption; the tasks page is shown first.

#include <QList>

class QWidget;
class TSlideCollection;

// The slide collection of the window on the panel: a slide per page (none
// skipped), in the order given; the slide of `first` is shown (none shown
// without it). Freed with the window.
TSlideCollection *BuildLeftPanelSlides(QWidget *window, QWidget *panel, const QList<QWidget *> &pages,
                                       QWidget *first = nullptr);
