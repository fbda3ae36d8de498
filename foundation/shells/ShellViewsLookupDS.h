#pragma once
// TShellViewsLookupDS: the one-record dataset through which a window picks
// the view of a browse shell. Its record's "ID" holds the view's name; a
// change of it (by SetViewID or by a lookup control bound to the dataset)
// becomes the shell's view name.

#include "core/Component.h"

#include <QString>
#include <memory>

class TClientDataSet;
class TClientDataSetBrowseShell;
class TField;

class TShellViewsLookupDS : public TComponent {
    Q_OBJECT
public:
    // The width of the "ID" field of the lookup dataset.
    static constexpr int IDSize = 250;

    explicit TShellViewsLookupDS(TComponent *owner = nullptr);
    ~TShellViewsLookupDS() override;

    // The shell whose view is chosen (not owned; cleared when it is freed).
    TClientDataSetBrowseShell *Shell() const { return m_shell; }
    void SetShell(TClientDataSetBrowseShell *shell);
    // The lookup dataset (owned), made by CreateLookupDataSet on first use;
    // a change of its "ID" field runs IDChanged.
    TClientDataSet *DataSet() const;

    // The "ID" of the one record; empty when the dataset holds none.
    QString GetViewID() const;
    // Writes "ID" into the one record (appended when there is none) and
    // posts it.
    void SetViewID(const QString &id);

protected:
    // The "ID" field changed: it becomes the shell's view name.
    virtual void IDChanged(TField *field);
    // The open, empty dataset with the text field "ID"; override to give
    // another (it must have "ID" for the view to follow it).
    virtual std::unique_ptr<TClientDataSet> CreateLookupDataSet() const;
    void Notification(TComponent *component, TOperation operation) override;

private:
    TClientDataSetBrowseShell *m_shell = nullptr;
    mutable std::unique_ptr<TClientDataSet> m_dataSet;
};
