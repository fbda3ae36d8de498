#pragma once
// Icons made when first drawn or measured. The main window and every child
// window make many actions and menu items whose pictures are seldom or never
// shown, and making a picture costs more than the rest of its action: a
// style's standard icon decodes every size of it from PNG, a node's silver
// picture is painted. A lazy icon makes its icon at the first question that
// needs the picture (paint, pixmap, sizes), then answers as that icon would.

#include <QIcon>
#include <QStyle>

#include <functional>

class QWidget;

// An icon that calls make() at its first use and then behaves as the icon it
// gave. isNull() is false before that, so make() must not give a null icon.
QIcon LazyIcon(std::function<QIcon()> make);
// The standard icon of the widget's style (the application's style once the
// widget is gone), made at its first use; made once for the process and
// style, then shared by every window that shows it.
QIcon LazyStandardIcon(const QWidget *widget, QStyle::StandardPixmap picture);
