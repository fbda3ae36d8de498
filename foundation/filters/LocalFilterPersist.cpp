/*
 * Ties a local filter to one shell at a time and reports changes of its text or shell through
 * hooks, but only when the new value differs. Activation is left to the shell; without one,
 * Activate does nothing.
 */
#include "filters/LocalFilterPersist.h"

#include "shells/PersistentDataSetShell.h"

TLocalFilterPersist::TLocalFilterPersist(TComponent *owner) : TVqInterfacedComponent(owner) {}

// Leaves the shell, so that it does not keep a destroyed filter in its list.
TLocalFilterPersist::~TLocalFilterPersist() { SetShell(nullptr); }

void TLocalFilterPersist::SetFilterText(const QString &text)
{
    if (text == m_filterText)
        return;
    m_filterText = text;
    FilterTextChanged();
}

void TLocalFilterPersist::SetShell(TPersistentDataSetShell *shell)
{
    if (shell == m_shell)
        return;
    // The old shell is left before the new one is joined, so the filter is not registered with
    // both.
    if (m_shell)
        m_shell->removeLocalFilter(this);
    m_shell = shell;
    if (m_shell)
        m_shell->addLocalFilter(this);
    ShellChanged();
}

void TLocalFilterPersist::NotifyActivated(TLocalFilterPersist *filter)
{
    if (filter != this)
        OtherFilterActivated(filter);
}

void TLocalFilterPersist::Activate()
{
    if (m_shell)
        m_shell->ActivateLocalFilter(this);
}
