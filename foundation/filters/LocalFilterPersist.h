#pragma once
// TLocalFilterPersist: a client-side filter attached to a dataset shell. The
// shell joins the texts of its filters that apply automatically into the
// dataset's own filter; activating one tells the others. Search components
// derive from it.

#include "objects/VqInterfacedComponent.h"

#include <QString>

class TPersistentDataSetShell;

class TLocalFilterPersist : public TVqInterfacedComponent {
    Q_OBJECT
public:
    explicit TLocalFilterPersist(TComponent *owner = nullptr);
    ~TLocalFilterPersist() override;

    const QString &FilterText() const { return m_filterText; }
    void SetFilterText(const QString &text);
    bool AutoApply() const { return m_autoApply; }
    void SetAutoApply(bool on) { m_autoApply = on; }
    TPersistentDataSetShell *Shell() const { return m_shell; }
    // Moves the filter from its old shell's list to the new shell's.
    void SetShell(TPersistentDataSetShell *shell);

    // Virtual operations, in slot order.
    virtual void FilterTextChanged() {}
    virtual void OtherFilterActivated(TLocalFilterPersist *) {}
    // Tells this filter that a filter (possibly itself) was activated.
    virtual void NotifyActivated(TLocalFilterPersist *filter);
    virtual void ShellChanged() {}
    // Asks the shell to activate this filter.
    virtual void Activate();

private:
    QString m_filterText;
    TPersistentDataSetShell *m_shell = nullptr;
    bool m_autoApply = false;
};
