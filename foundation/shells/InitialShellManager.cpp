/*
 * Keeps one record between two inserts, filled in one of two ways. On the marks route BeforeAction
 * copies tagged fields from the compare dataset into that record, and AfterAction writes them to
 * the shell's new record. On the capture route Capture stores the shell's whole record and
 * RestoreCaptured puts it back. Both share the same record, so while Captured is set the marks
 * route neither refills it nor clears tags.
 */
#include "shells/InitialShellManager.h"
#include "shells/DBAppShellModify.h"
#include "shells/ShellsLogging_p.h"

#include "datasets/DataSetRoutines.h"
#include "db/Field.h"

TInitialShellManager::TInitialShellManager(TComponent *owner) : TClientDataSet(owner) {}

TDataSet *TInitialShellManager::shellDataSet() const { return m_shell ? m_shell->GetDataSet() : nullptr; }

void TInitialShellManager::Notification(TComponent *component, TOperation operation)
{
    TClientDataSet::Notification(component, operation);
    if (operation == opRemove && component == m_compare)
        m_compare = nullptr;
}

void TInitialShellManager::SetShell(TDBAppShellModify *shell)
{
    if (shell == m_shell)
        return;
    m_shell = shell;
    Prepare();
}

void TInitialShellManager::SetCompareDataSet(TDataSet *dataSet)
{
    if (dataSet == m_compare)
        return;
    if (m_compare)
        m_compare->RemoveFreeNotification(this);
    m_compare = dataSet;
    if (m_compare)
        m_compare->FreeNotification(this);
}

void TInitialShellManager::Prepare()
{
    if (shellDataSet())
        BuildStructure();
}

void TInitialShellManager::BuildStructure()
{
    const TDataSet *source = shellDataSet();
    if (!source)
        return;
    try {
        Close();
        FieldDefs().Clear();
        for (const TField *f : source->Fields()) {
            if (f->FieldKind() != fkData || f->DataType() == ftDataSet)
                continue;
            FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
        }
        // A source that has no fields yet gives no definitions: the manager stays closed, and a
        // later TakeStructure can still build it.
        if (FieldDefs().Count() > 0)
            CreateDataSet();
    } catch (const Exception &) {
        LogIgnoredError(lcShells(), QStringLiteral("Struktura stanu początkowego"));
    }
}

void TInitialShellManager::TakeStructure(bool force)
{
    const TDataSet *source = shellDataSet();
    // An open manager is kept as it is unless forced, so Capture, which passes false, does not
    // lose the marks set on its fields.
    if (!source || !source->Active() || (Active() && !force))
        return;
    BuildStructure();
    ClearMarks();
}

void TInitialShellManager::CopyFieldToManager(const TField *source, TField *target)
{
    target->SetValue(source->Value());
}

void TInitialShellManager::CopyFieldToShell(const TField *source, TField *target) { target->SetValue(source->Value()); }

bool TInitialShellManager::BeforeAction(TDBAppShellModify *, TPersistentDataSetBrowseShell::TRecordAction action)
{
    if (action == TPersistentDataSetBrowseShell::saInsert)
        TakeMarkedFromCompare();
    return true;
}

bool TInitialShellManager::AfterAction(TDBAppShellModify *, TPersistentDataSetBrowseShell::TRecordAction action)
{
    if (action == TPersistentDataSetBrowseShell::saInsert)
        WriteMarkedToShell();
    return true;
}

void TInitialShellManager::ClearMarksIfFree()
{
    if (!Captured)
        ClearMarks();
}

void TInitialShellManager::ClearMarks()
{
    if (Captured)
        return;
    for (TField *f : Fields())
        f->SetTag(0);
}

void TInitialShellManager::TakeMarkedFromCompare()
{
    // While Captured is set the record holds the copy meant for RestoreCaptured, so it must not be
    // overwritten.
    if (Captured || !m_compare || !Active())
        return;
    bool edited = false;
    for (TField *f : Fields()) {
        const TField *source = f->Tag() != 0 ? m_compare->FindField(f->FieldName()) : nullptr;
        if (!source)
            continue;
        // Editing starts at the first field that really gets a value. With tags A=1, B=0 and C=1,
        // and no C in the compare dataset, only A is copied and one Post follows; with no match no
        // blank record appears, and an empty manager makes WriteMarkedToShell return early.
        if (!edited) {
            if (IsEmpty())
                Append();
            else
                DataSetEnsureEdit(this);
            edited = true;
        }
        CopyFieldToManager(source, f);
    }
    if (edited)
        Post();
}

void TInitialShellManager::WriteMarkedToShell()
{
    TDataSet *target = shellDataSet();
    if (!target || !Active() || IsEmpty())
        return;
    bool edited = false;
    for (const TField *f : Fields()) {
        TField *field = f->Tag() != 0 ? target->FindField(f->FieldName()) : nullptr;
        if (!field)
            continue;
        if (!edited) {
            DataSetEnsureEdit(target);
            edited = true;
        }
        CopyFieldToShell(f, field);
    }
    // The shell's record is posted only when a marked value went into it; otherwise its state is
    // left untouched.
    if (edited)
        target->Post();
}

void TInitialShellManager::Capture()
{
    TDataSet *source = shellDataSet();
    if (!source)
        return;
    TakeStructure(false);
    if (!Active())
        return;
    // Emptied first, so that the copy is the only record and First in RestoreCaptured lands on it.
    EmptyDataSet();
    CopyRecordValues(source, this, ExcludeFields, true);
    Post();
    // Set last: if copying or posting throws, the flag keeps its earlier value.
    Captured = true;
}

void TInitialShellManager::RestoreCaptured()
{
    TDataSet *target = shellDataSet();
    if (!target)
        return;
    if (Active() && !IsEmpty()) {
        First();
        // The record an insert has just started takes the values; else one
        // is appended.
        CopyRecordValues(this, target, ExcludeFields, target->State() != dsInsert);
    }
    // Only the flag is cleared, which lets marks be taken and cleared again; the copied record
    // itself stays in the manager.
    Captured = false;
}
