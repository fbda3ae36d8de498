#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {
const QString StateSuffix = QStringLiteral("State");

// The window's frame around its client area. Before the window manager has
// framed a decorated window the frame is not known yet: a title bar and thin
// borders are assumed, so that the framed window still fits the screen (a
// platform without a window manager has no frame).
QMargins frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry(), client = window->geometry();
    const QMargins known(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                         frame.bottom() - client.bottom());
    const QString platform = QGuiApplication::platformName();
    const bool managed = platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    if (!known.isNull() || !managed || !window->isWindow() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return known;
    const int border = 4;
    const int title = std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window),
                               window->fontMetrics().height() * 2);
    return QMargins(border, title, border, border);
}
}   // namespace

TWindowStateStore &WindowStateStore()
{
    static TWindowStateStore store;
    return store;
}

QRect AvailableArea(const QWidget *window)
{
    QScreen *s = window ? window->screen() : nullptr;
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

QRect ClampToArea(const QRect &rect, const QRect &area)
{
    if (!area.isValid())
        return rect;
    QRect r(rect.topLeft(), rect.size().boundedTo(area.size()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    return r;
}

void FitWindow(QWidget *window, TPosition position)
{
    if (QLayout *l = window->layout())
        l->activate();
    const QRect area = AvailableArea(window);
    const QMargins frame = frameMargins(window);
    QSize size = window->size().expandedTo(window->sizeHint()).expandedTo(window->minimumSize());
    if (area.isValid())
        size = size.boundedTo(area.size().shrunkBy(frame));
    // A layout whose height follows its width (rows that wrap) may need more
    // height at the width the screen leaves than its one-row size hint says.
    if (QLayout *l = window->layout(); l && l->hasHeightForWidth()) {
        size.setHeight(std::max(size.height(), l->totalHeightForWidth(size.width())));
        if (area.isValid())
            size = size.boundedTo(area.size().shrunkBy(frame));
    }
    size = size.boundedTo(window->maximumSize());
    if (size != window->size())
        window->resize(size);
    QRect outer = QRect(window->pos(), size).marginsAdded(frame);
    QRect centreOn;
    if (position == poScreenCenter)
        centreOn = area;
    else if (position == poOwnerFormCenter && window->parentWidget())
        centreOn = window->parentWidget()->window()->frameGeometry();
    if (centreOn.isValid())
        outer.moveCenter(centreOn.center());
    outer = ClampToArea(outer, area);
    // The client area placed inside the frame: before the window manager has
    // framed the window, a move would put the client where the frame should
    // go, and the title bar above the screen.
    window->setGeometry(outer.marginsRemoved(frame));
}

bool RestoreWindowPlacement(QWidget *window, const QString &key)
{
    const TWindowStateStore &store = WindowStateStore();
    if (!store.Read)
        return false;
    const QByteArray geometry = store.Read(key);
    if (geometry.isEmpty() || !window->restoreGeometry(geometry))
        return false;
    if (auto *main = qobject_cast<QMainWindow *>(window))
        main->restoreState(store.Read(key + StateSuffix));
    // A geometry kept on a larger screen (or another one) is brought back
    // inside this one.
    const QRect area = AvailableArea(window);
    if (area.isValid() && !window->isMaximized() && !window->isFullScreen()) {
        const QMargins frame = frameMargins(window);
        const QRect outer = ClampToArea(window->geometry().marginsAdded(frame), area);
        window->setGeometry(outer.marginsRemoved(frame));
    }
    return true;
}

void SaveWindowPlacement(const QWidget *window, const QString &key)
{
    const TWindowStateStore &store = WindowStateStore();
    if (!store.Write)
        return;
    store.Write(key, window->saveGeometry());
    if (const auto *main = qobject_cast<const QMainWindow *>(window))
        store.Write(key + StateSuffix, main->saveState());
}
