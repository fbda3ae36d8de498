#pragma once
// TWndList: the list of open windows for moving from one window to the next
// (and back) in the order they were opened. Windows are not owned; one that
// is freed drops out at the next UpdateList. A window's tag is its "Tag"
// property.

#include "core/Event.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class TWndList {
public:
    explicit TWndList(bool mdiAware = false) : m_mdiAware(mdiAware) {}

    // -1 when listed already; else appended (OnUpdate fires) and its index.
    int AddForm(QWidget *form);
    // Removes a listed window; OnUpdate fires.
    void DeleteForm(QWidget *form);
    QWidget *GetAt(int index) const;
    int Count() const { return int(m_forms.size()); }
    // The index of the window (of the current window for none); -1 when not listed.
    int GetCurrIndex(QWidget *form = nullptr) const;
    // The window after (or before) the given one, round the end of the list.
    QWidget *GetMove(bool forward, QWidget *form = nullptr) const;
    QWidget *GetNext(QWidget *form = nullptr) const { return GetMove(true, form); }
    QWidget *GetPrior(QWidget *form = nullptr) const { return GetMove(false, form); }
    // Lists the current window when its tag is the one given (never the main
    // window when aware of merged child windows), then drops the freed ones.
    void UpdateList(int tag);
    void WndUpdate() { OnUpdate(this); }
    // The active window or, aware of merged child windows, the active child
    // of the main window (given by ActiveChild).
    QWidget *CurrentForm() const;

    bool MdiAware() const { return m_mdiAware; }
    // The main window and the way to its active merged child (set by the shell).
    QPointer<QWidget> MainForm;
    std::function<QWidget *()> ActiveChild;
    TEvent<TWndList *> OnUpdate;

private:
    bool m_mdiAware;
    QList<QPointer<QWidget>> m_forms;
};
