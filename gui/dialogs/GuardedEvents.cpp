/*
 * Runs the Qt event loop briefly while longer work holds the main thread. ProcessEventsFor sets a
 * file-wide flag, installs an application-wide filter for one window, processes events and undoes
 * both through scope guards, even when an exception leaves it.
 */
#include "dialogs/GuardedEvents.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

namespace {
bool processing = false;

// Lets input through only to the window being served.
class TInputOnlyFor : public QObject {
public:
    explicit TInputOnlyFor(QWidget *window) : m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Objects that aren't widgets pass; input is judged once it reaches a widget.
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Close:
            // True discards the event. If the served window is deleted meanwhile, m_window becomes
            // null and the listed events are dropped for every widget.
            return static_cast<QWidget *>(watched)->window() != m_window;
        default: return false;
        }
    }

private:
    QPointer<QWidget> m_window;
};
}   // namespace

bool ProcessingGuardedEvents() { return processing; }

void ProcessEventsFor(QWidget *window)
{
    if (processing || !window || !window->isVisible())
        return;
    processing = true;
    const auto done = qScopeGuard([] { processing = false; });
    TInputOnlyFor filter(window);
    qApp->installEventFilter(&filter);
    // Guards unwind in reverse, so the filter is removed before it is destroyed.
    const auto unfilter = qScopeGuard([&filter] { qApp->removeEventFilter(&filter); });
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
