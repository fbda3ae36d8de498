#pragma once
// TInitialShellManager: the private dataset of an editor shell's initial
// state. It holds a copy of the edited record, so that a new record can start
// as a copy of the one just saved (ApplyAndInsertCopy), and it carries the
// values of marked fields into new records: a field of the manager whose Tag
// is not 0 takes its value from CompareDataSet before an insert and gives it
// to the new record after it.

#include "db/ClientDataSet.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QPointer>

class TDBAppShellModify;

class TInitialShellManager : public TClientDataSet {
    Q_OBJECT
public:
    explicit TInitialShellManager(TComponent *owner = nullptr);

    // The owning shell (not owned); SetShell prepares the structure.
    TDBAppShellModify *Shell() const { return m_shell; }
    void SetShell(TDBAppShellModify *shell);
    // Between Capture and the next RestoreCaptured or ResetCaptured.
    bool Captured = false;
    // Fields never copied between the shell and the manager.
    QString ExcludeFields = QStringLiteral("idn;GUID");

    void ResetCaptured() { Captured = false; }
    // A field definition for every data field of the shell's dataset (no
    // lookup, calculated or nested dataset fields), then the dataset made and
    // opened; errors leave the manager without structure (logged).
    void BuildStructure();
    // When the shell's dataset is open and the manager closed (or force):
    // the manager is made again with exactly the shell's data fields, empty,
    // its marks cleared.
    void TakeStructure(bool force);

    // ---- hooks, in their slot order

    // BuildStructure when the shell has a dataset.
    virtual void Prepare();
    // The dataset whose values new records take (not owned; cleared when freed).
    virtual TDataSet *GetCompareDataSet() const { return m_compare; }
    virtual void SetCompareDataSet(TDataSet *dataSet);
    virtual void CopyFieldToManager(const TField *source, TField *target);
    virtual void CopyFieldToShell(const TField *source, TField *target);
    // Before an insert the marked values come from CompareDataSet; true.
    virtual bool BeforeAction(TDBAppShellModify *context, TPersistentDataSetBrowseShell::TRecordAction action);
    // After an insert the new record takes them; true.
    virtual bool AfterAction(TDBAppShellModify *context, TPersistentDataSetBrowseShell::TRecordAction action);
    virtual void ClearMarksIfFree();
    // Every field's Tag 0, unless captured.
    virtual void ClearMarks();
    virtual void TakeMarkedFromCompare();
    virtual void WriteMarkedToShell();
    // The shell's current record, but ExcludeFields, becomes the manager's
    // one record; Captured.
    virtual void Capture();
    // A record appended to the shell's dataset with the captured values, but
    // ExcludeFields (not posted); Captured cleared.
    virtual void RestoreCaptured();

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    TDataSet *shellDataSet() const;

    TDBAppShellModify *m_shell = nullptr;
    TDataSet *m_compare = nullptr;
};
