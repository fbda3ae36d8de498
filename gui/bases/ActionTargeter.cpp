#include "bases/ActionTargeter.h"

#include "bases/JAction.h"
#include "controls/CtrlTimer.h"

#include <QApplication>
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
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, [this] { RequestUpdate(); });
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
    addForm(QApplication::activeWindow());
    return result;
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
