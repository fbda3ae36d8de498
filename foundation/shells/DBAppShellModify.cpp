/*
 * Carries one record operation (edit, post, cancel, apply, close) from a master shell to the
 * shells that depend on it. SetParentShell ties the two sides together: the detail knows its
 * parent and the parent lists the detail, and free notifications keep that list free of dead
 * pointers. Around a record action the shared Aborted flag passes from the base class to the
 * rights check and then to the initial-state manager, and the first refusal ends the chain.
 * Applying uses ApplyAborted in a similar way, so a failed detail keeps the master's changes from
 * being sent.
 */
#include "shells/DBAppShellModify.h"
#include "shells/InitialShellManager.h"
#include "shells/ShellWalk_p.h"
#include "shells/ShellsLogging_p.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "sql/SQLText.h"

#include <QDateTime>
#include <QFileInfo>

TDBAppShellModify::TDBAppShellModify(TComponent *owner) : TClientDataSetBrowseShell(owner) {}

TDBAppShellModify::~TDBAppShellModify()
{
    // The parent holds a plain pointer to this shell, so it has to drop it here. The details
    // outlive this shell; they only stop reporting their own end to it.
    if (TDBAppShellModify *parent = GetParentModifyShell())
        parent->RemoveDetail(this);
    for (TDBAppShellModify *detail : std::as_const(m_details))
        detail->RemoveFreeNotification(this);
    m_details.clear();
    m_manager.reset();
}

TInitialShellManager *TDBAppShellModify::InitialManager()
{
    // The flag is set before the manager is made, so an answer of nullptr is remembered too and
    // CreateInitialManager is not asked again at each call.
    if (!m_managerMade) {
        m_managerMade = true;
        m_manager = CreateInitialManager();
        if (m_manager)
            m_manager->SetShell(this);
    }
    return m_manager.get();
}

std::unique_ptr<TInitialShellManager> TDBAppShellModify::CreateInitialManager()
{
    return std::make_unique<TInitialShellManager>();
}

void TDBAppShellModify::Notification(TComponent *component, TOperation operation)
{
    TClientDataSetBrowseShell::Notification(component, operation);
    // The component is already being destroyed here, so it is only compared by address and not
    // used as a shell.
    if (operation == opRemove)
        m_details.removeIf([component](const TDBAppShellModify *d) { return d == component; });
}

TPersistentDataSetShell *TDBAppShellModify::RightsShell() const
{
    // The QPointer becomes null when the rights shell is freed, which brings the answer back to
    // this shell.
    return m_rightsShell ? m_rightsShell.data() : const_cast<TDBAppShellModify *>(this);
}

// ---------------------------------------------------------------- details

void TDBAppShellModify::AddDetail(TDBAppShellModify *shell)
{
    // A shell listed twice would be posted, applied and closed twice, and a shell listed as its
    // own detail would make those walks recurse without end.
    if (!shell || shell == this || m_details.contains(shell))
        return;
    m_details.append(shell);
    shell->FreeNotification(this);
}

void TDBAppShellModify::RemoveDetail(TDBAppShellModify *shell)
{
    // The list holds no nullptr, so a null or unknown shell removes nothing and is not
    // dereferenced.
    if (m_details.removeAll(shell) > 0)
        shell->RemoveFreeNotification(this);
}

TDBAppShellModify *TDBAppShellModify::GetDetail(int index) const
{
    return index >= 0 && index < m_details.size() ? m_details.at(index) : nullptr;
}

TDBAppShellModify *TDBAppShellModify::GetParentModifyShell() const
{
    return qobject_cast<TDBAppShellModify *>(ParentShell());
}

void TDBAppShellModify::SetParentShell(TPersistentDataSetBrowseShell *shell)
{
    auto *modify = qobject_cast<TDBAppShellModify *>(shell);
    if (!modify) {
        TClientDataSetBrowseShell::SetParentShell(shell);
        return;
    }
    if (modify == ParentShell())
        return;
    // The old parent is looked up through ParentShell, so it must be left before the base class is
    // given the new one.
    if (TDBAppShellModify *old = GetParentModifyShell())
        old->RemoveDetail(this);
    TClientDataSetBrowseShell::SetParentShell(modify);
    modify->AddDetail(this);
}

// Runs for a new record and again before each post. A detail record begun under one master key is
// therefore posted with the key the parent has at that moment, unless KeepMasterKey is set.
void TDBAppShellModify::AssignMasterKey(TDataSet *dataSet)
{
    TPersistentDataSetBrowseShell *parent = ParentShell();
    if (KeepMasterKey || !parent || !dataSet || MasterLinkFieldName.isEmpty())
        return;
    if (TField *field = dataSet->FindField(MasterLinkFieldName))
        field->SetValue(parent->GetKeyValue());
}

// ---------------------------------------------------------------- rights

bool TDBAppShellModify::CanDoAction(int, const Variant &, TDBAppShellModify *, int) { return true; }

bool TDBAppShellModify::CheckActionRight(int actionKind, const Variant &extra)
{
    // The interface is no QObject, hence dynamic_cast. A rights shell that does not implement it
    // forbids nothing.
    auto *rights = dynamic_cast<IShellActionRights *>(RightsShell());
    return !rights || rights->CanDoAction(actionKind, extra, this, CurrentAction);
}

bool TDBAppShellModify::CanDoCurrentAction() { return CanDoAction(CurrentAction, Variant(), this, CurrentAction); }

void TDBAppShellModify::CloseWithDetails()
{
    // Must come before the rights shell is cleared, or this shell would be asked instead. The
    // answer does not hold up the closing.
    CheckActionRight(sakClose);
    m_rightsShell = nullptr;
    Close();
    // Each detail looks at its own WithDetails to decide whether its details close as well.
    if (WithDetails)
        for (TDBAppShellModify *detail : std::as_const(m_details))
            detail->CloseWithDetails();
}

void TDBAppShellModify::DoBeforeRecordAction()
{
    TClientDataSetBrowseShell::DoBeforeRecordAction();
    if (Aborted)
        return;
    // With the right refused, manager is nullptr and Aborted stays true; the manager is neither
    // asked nor made. With the right given, the manager's answer decides.
    Aborted = !CheckActionRight(sakBeforeRecordAction);
    if (TInitialShellManager *manager = Aborted ? nullptr : InitialManager())
        Aborted = !manager->BeforeAction(this, CurrentAction);
}

void TDBAppShellModify::DoAfterRecordAction()
{
    TClientDataSetBrowseShell::DoAfterRecordAction();
    if (Aborted)
        return;
    Aborted = !CheckActionRight(sakAfterRecordAction);
    if (TInitialShellManager *manager = Aborted ? nullptr : InitialManager())
        Aborted = !manager->AfterAction(this, CurrentAction);
    // Asked last, so that a rights shell can still refuse after seeing what the manager did.
    if (!Aborted)
        Aborted = !CheckActionRight(sakAfterManager);
}

// ---------------------------------------------------------------- initial state

void TDBAppShellModify::AfterSetDataSet()
{
    TClientDataSetBrowseShell::AfterSetDataSet();
    // A manager not made yet takes the dataset's structure when it is made.
    if (m_manager)
        m_manager->Prepare();
}

Variant TDBAppShellModify::GetInitialKey()
{
    if (HasData())
        InitialKey = GetKeyValue();
    return InitialKey;
}

void TDBAppShellModify::ResetInitialState() { InitialKey = GetInitialKey(); }

bool TDBAppShellModify::ApplyAndInsertCopy()
{
    TInitialShellManager *manager = InitialManager();
    if (!manager)
        return false;
    // Drops the captured values on every way out: a failed apply, an insert that did not start, or
    // an exception.
    const TFinally reset([manager] { manager->ResetCaptured(); });
    // The values are taken before applying, while the record to copy is still the current one.
    // Success is read from ApplySucceeded, and the values go back only into an insert that has
    // really started.
    manager->Capture();
    ApplyChanges(-1);
    if (!ApplySucceeded)
        return false;
    const bool started = EditRecord(Variant(), saInsert);
    if (started)
        manager->RestoreCaptured();
    return started;
}

// ---------------------------------------------------------------- applying

bool TDBAppShellModify::applyDetailsFirst(int maxErrors)
{
    for (TDBAppShellModify *detail : std::as_const(m_details)) {
        if (!detail->IsActive())
            continue;
        // Stays false when ApplyChanges throws, so an exception counts as a failure just like
        // ApplySucceeded being false. With three active details and the second failing, the first
        // has been applied and the third is not tried.
        bool ok = false;
        try {
            detail->ApplyChanges(maxErrors);
            ok = detail->ApplySucceeded;
        } catch (const std::exception &) {
            LogIgnoredError(lcShells(), QStringLiteral("Zapis pozycji przed nagłówkiem"));
        }
        if (!ok)
            return false;
    }
    return true;
}

int TDBAppShellModify::ApplyRecord(int maxErrors)
{
    if (ApplyDetailsFirst && !m_details.isEmpty() && !applyDetailsFirst(maxErrors)) {
        // Nothing of this shell was sent: the apply frame must not count it
        // as a success, whatever the error limit.
        ApplyAborted = true;
        LastApplyResult = -1;
        return -1;
    }
    // Called even when there are no details or ApplyDetailsFirst is off. A hook that sets
    // ApplyAborted ends the apply with 0, while a failed detail ends it with -1.
    BeforeApplyDetails();
    if (ApplyAborted)
        return 0;
    return TClientDataSetBrowseShell::ApplyRecord(maxErrors);
}

void TDBAppShellModify::Post()
{
    // Post is virtual, so a detail of this class runs this same override and takes its own details
    // along first.
    WalkShellsQuietly(m_details, &TPersistentDataSetShell::Post, QStringLiteral("Zatwierdzenie pozycji"));
    TClientDataSetBrowseShell::Post();
}

void TDBAppShellModify::Cancel()
{
    WalkShellsQuietly(m_details, &TPersistentDataSetShell::Cancel, QStringLiteral("Anulowanie pozycji"));
    TClientDataSetBrowseShell::Cancel();
}

// ---------------------------------------------------------------- dataset hooks and statement

void TDBAppShellModify::DataSetBeforePost(TDataSet *dataSet)
{
    // The key goes in before the base class's hook, so that hook already sees the record linked to
    // its master.
    AssignMasterKey(dataSet);
    TClientDataSetBrowseShell::DataSetBeforePost(dataSet);
}

void TDBAppShellModify::DataSetNewRecord(TDataSet *dataSet)
{
    AssignMasterKey(dataSet);
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    CheckActionRight(sakNewRecord);
}

void TDBAppShellModify::Data_PrepareSQLBeforeFilter()
{
    // The base class prepares DefaultSQL first; the master condition is then joined to the result
    // with AND. An empty condition leaves the statement as it is.
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    if (!UseMasterCondition)
        return;
    QString condition;
    GetMasterCondition(condition);
    if (!condition.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, condition, oaAND));
}

bool TDBAppShellModify::EditRecordWithDetails(const Variant &key, TRecordAction action, bool callAfterHook)
{
    const bool answer = EditRecord(key, action);
    if (answer && WithDetails && !m_details.isEmpty()) {
        BeforeRefreshDetails();
        bool all = true;
        // The call stands before "&& all" so that a failed detail does not keep the later ones
        // from being edited: false then true still gives false, but both ran. Details get saEdit
        // even when the master's action is an insert, and false for the hook, so
        // AfterEditWithDetails runs once, on the shell first called.
        for (TDBAppShellModify *detail : std::as_const(m_details))
            all = detail->EditRecordWithDetails(key, saEdit, false) && all;
        AfterRefreshDetails(all);
    }
    if (callAfterHook)
        AfterEditWithDetails();
    return answer;
}

// ---------------------------------------------------------------- snapshots

QString TDBAppShellModify::GetSnapshotFileName()
{
    // The name is made once so that LoadSnapshotDefault finds the file SaveSnapshotDefault wrote.
    // The time uses dashes because Windows file names cannot hold colons.
    if (SnapshotFileName.isEmpty())
        SnapshotFileName =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".xml");
    return SnapshotFileName;
}

void TDBAppShellModify::LoadSnapshot(const QString &fileName)
{
    if (!fileName.isEmpty())
        SnapshotFile = fileName;
    if (TClientDataSet *ds = GetSnapshotDataSet())
        ds->LoadFromFile(SnapshotFile);
}

void TDBAppShellModify::SaveSnapshot(const QString &fileName, TDataPacketFormat format)
{
    TClientDataSet *ds = GetSnapshotDataSet();
    if (!ds)
        return;
    // SnapshotFile keeps the final name, suffix included, so a later LoadSnapshot with an empty
    // name reads the file written here. With SnapshotAsXML, "a.b/kopia" becomes "a.b/kopia.xml",
    // while "kopia.dat" stays.
    if (!fileName.isEmpty())
        SnapshotFile = fileName;
    // "name" and "name." get ".xml"; the suffix of the file's own name
    // (not of a folder) decides.
    if (!SnapshotFile.isEmpty() && SnapshotAsXML && QFileInfo(SnapshotFile).suffix().isEmpty())
        SnapshotFile += QStringLiteral(".xml");
    try {
        ds->SaveToFile(SnapshotFile, format);
    } catch (const std::exception &) {
        LogIgnoredError(lcShells(), QStringLiteral("Zapis migawki %1").arg(SnapshotFile));
    }
}
