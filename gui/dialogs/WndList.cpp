/*
 * Keeps forms in the order they were added and finds the next or previous one, going round at the
 * ends. The list holds guarded pointers, which turn null when a form is freed; UpdateList clears
 * those out.
 */
#include "dialogs/WndList.h"

#include <QApplication>

// Returns the new form's index, or -1 for null or a form already listed.
int TWndList::AddForm(QWidget *form)
{
    if (!form || m_forms.contains(form))
        return -1;
    m_forms.append(form);
    OnUpdate(this);
    return int(m_forms.size()) - 1;
}

void TWndList::DeleteForm(QWidget *form)
{
    if (m_forms.removeAll(form) > 0)
        OnUpdate(this);
}

QWidget *TWndList::GetAt(int index) const { return index >= 0 && index < m_forms.size() ? m_forms[index] : nullptr; }

QWidget *TWndList::CurrentForm() const
{
    QWidget *active = QApplication::activeWindow();
    // When the main form is active, its active child counts as current, if there is one.
    if (m_mdiAware && active && active == MainForm && ActiveChild)
        if (QWidget *child = ActiveChild())
            return child;
    return active;
}

int TWndList::GetCurrIndex(QWidget *form) const
{
    if (!form)
        form = CurrentForm();
    return form ? int(m_forms.indexOf(form)) : -1;
}

QWidget *TWndList::GetMove(bool forward, QWidget *form) const
{
    if (m_forms.isEmpty())
        return nullptr;
    // With 3 forms, forward from 2 gives 0 and back from 0 gives 2. A form not in the list counts
    // as -1, so forward gives 0 and back gives the last.
    int i = GetCurrIndex(form) + (forward ? 1 : -1);
    if (i >= m_forms.size())
        i = 0;
    else if (i < 0)
        i = int(m_forms.size()) - 1;
    return m_forms[i];
}

void TWndList::UpdateList(int tag)
{
    QWidget *current = CurrentForm();
    if (!current || (m_mdiAware && current == MainForm))
        return;
    // A form without a "Tag" property reads as 0 and so matches tag 0.
    if (!m_forms.contains(current) && current->property("Tag").toInt() == tag)
        m_forms.append(current);
    m_forms.removeIf([](const QPointer<QWidget> &f) { return f.isNull(); });
}
