#pragma once
// TActionTargeter: finds the target of the targeted actions (TActionKeltNET
// with IsTargeted) and keeps their state. The candidates are, in order, the
// focused widget and its ancestors up to its window, the active form (the
// form the active-form hook gives: the main window's merged child), then the
// active window (an open menu counts as the window that opened it); the
// first candidate the action handles is its target.
// States are updated on a coalesced idle pass (after a focus change at the
// next idle moment, else every UpdateInterval ms when idle), and at once when
// a menu is shown, so an opened menu lists the states of that moment.
// Main thread only; actions are not owned and leave when freed.

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class TActionKeltNET;
class TCtrlTimer;

class TActionTargeter : public QObject {
    Q_OBJECT
public:
    static constexpr int UpdateInterval = 250;

    // The program's targeter, made at first use.
    static TActionTargeter &Instance();

    void Add(TActionKeltNET *action);
    void Remove(TActionKeltNET *action);
    // The candidates of the moment, in the order they are asked.
    QList<QObject *> Candidates() const;
    // The first candidate the action handles; nullptr when none.
    QObject *FindTarget(TActionKeltNET *action) const;
    // The action's state from its target (UpdateNoTarget without one).
    void UpdateAction(TActionKeltNET *action);
    // Every listed action.
    void UpdateAll();
    // The action's command on its target; nothing without one.
    void Execute(TActionKeltNET *action);
    // Asks for an update pass at the next idle moment.
    void RequestUpdate();

    // The active window; an open menu stands for the window that opened it.
    static QWidget *ActiveWindow();

    // The active merged form; set by the main window, nullptr when unset.
    std::function<QWidget *()> ActiveFormHook;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TActionTargeter();
    QList<QPointer<TActionKeltNET>> m_actions;
    TCtrlTimer *m_timer;
    bool m_requested = false;
};
