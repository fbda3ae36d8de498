#include "bases/ActionTargeter.h"

#include "bases/JAction.h"
#include "controls/CtrlTimer.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

TActionTargeter &TActionTargeter::Instance()
{
    static auto *targeter = new TActionTargeter;   // lives as long as the program
    return *targeter;
}

TActionTargeter::TActionTargeter() : m_timer(new TCtrlTimer(this))
{
    m_timer->SetInterval(UpdateInterval);
    m_timer->OnTimer = [this](TCtrlTimer *) { UpdateAll(); };
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        connect(app, &QApplication::focusChanged, this, [this] { RequestUpdate(); });
        app->installEventFilter(this);
    }
}

bool TActionTargeter::eventFilter(QObject *watched, QEvent *event)
{
    // A menu opened right after a window was activated (a dialog closed, a
    // click on the menu bar) must not list the states left from before.
    if (event->type() == QEvent::Show && qobject_cast<QMenu *>(watched))
        UpdateAll();
    return QObject::eventFilter(watched, event);
}

void TActionTargeter::Add(TActionKeltNET *action)
{
    if (action && !m_actions.contains(action))
        m_actions.append(action);
}

void TActionTargeter::Remove(TActionKeltNET *action) { m_actions.removeAll(action); }

QList<QObject *> TActionTargeter::Candidates() const
{
    QList<QObject *> result;
    for (QWidget *w = QApplication::focusWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        result.append(w);
    auto addForm = [&result](QWidget *form) {
        if (form && !result.contains(form))
            result.append(form);
    };
    if (ActiveFormHook)
        addForm(ActiveFormHook());
    addForm(ActiveWindow());
    return result;
}

QWidget *TActionTargeter::ActiveWindow()
{
    // An open menu may be the active window (it is on some platforms): the
    // commands it lists are those of the window that opened it, so the menu
    // stands for that window, and its entries are not disabled while shown.
    QWidget *active = QApplication::activeWindow();
    while (active && active->windowType() == Qt::Popup && active->parentWidget())
        active = active->parentWidget()->window();
    return active;
}

QObject *TActionTargeter::FindTarget(TActionKeltNET *action) const
{
    if (!action)
        return nullptr;
    for (QObject *candidate : Candidates())
        if (action->HandlesTarget(candidate))
            return candidate;
    return nullptr;
}

void TActionTargeter::UpdateAction(TActionKeltNET *action)
{
    if (QObject *target = FindTarget(action))
        action->UpdateTarget(target);
    else if (action)
        action->UpdateNoTarget();
}

void TActionTargeter::UpdateAll()
{
    m_requested = false;
    m_actions.removeAll(nullptr);
    const auto actions = m_actions;   // an update may free actions
    for (const QPointer<TActionKeltNET> &action : actions)
        if (action)
            UpdateAction(action);
}

void TActionTargeter::Execute(TActionKeltNET *action)
{
    if (QObject *target = FindTarget(action))
        action->ExecuteTarget(target);
    RequestUpdate();
}

void TActionTargeter::RequestUpdate()
{
    if (std::exchange(m_requested, true))
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_requested)
            UpdateAll();
    });
}
