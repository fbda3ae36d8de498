// The browse shell's record actions with their rights checks, deleting and
// restoring by the deleted marker, and the frames of apply and cancel.
#include "shells/PersistentDataSetBrowseShell.h"
#include "shells/DescribedShell.h"
#include "shells/ShellRights.h"
#include "shells/ShellsLogging_p.h"

#include "connection/ConnectSupport.h"
#include "connection/WorkTransaction.h"
#include "db/DataSet.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "sql/SQLText.h"

#include <utility>

// Codes other than insert and delete, rtaView among them, become saEdit, so a view code does not
// survive the way through EditModeToActionCode and back.
int TPersistentDataSetBrowseShell::ActionCodeToEditMode(int code)
{
    switch (code) {
    case rtaInsert: return saInsert;
    case rtaDelete: return saDelete;
    default: return saEdit;
    }
}

// saView and unknown modes end as rtaEdit here; GetEditActionCode, in contrast, keeps viewing
// apart as rtaView, which is what the rights checks need.
int TPersistentDataSetBrowseShell::EditModeToActionCode(int mode)
{
    switch (mode) {
    case saDelete: return rtaDelete;
    case saInsert: return rtaInsert;
    default: return rtaEdit;
    }
}

// Reads the action EditRecord stored in CurrentAction. Both kinds of rights check are asked with
// this code, so CurrentAction must be set before them.
int TPersistentDataSetBrowseShell::GetEditActionCode() const
{
    switch (CurrentAction) {
    case saDelete: return rtaDelete;
    case saEdit: return rtaEdit;
    case saInsert: return rtaInsert;
    default: return rtaView; // viewing, and no action at all
    }
}

// RightsChanged is emitted only on a real change, so setting the same level again does not stir
// the listeners.
void TPersistentDataSetBrowseShell::SetExternalUprawnienie(int level)
{
    if (level == ExternalRightsLevel)
        return;
    ExternalRightsLevel = level;
    emit RightsChanged();
}

// The common body of the level check and the record check. The level comes from the user's rights
// when there is a key (the argument first, then RightsKey), else from ExternalRightsLevel. The
// level found is handed back through the reference, and without a current user it is 0.
bool TPersistentDataSetBrowseShell::CheckShellRights(bool levelCheck, int &level, const QString &recordText,
                                                     const QString &rightsKey, bool notOwner)
{
    QString key = rightsKey.isEmpty() ? RightsKey : rightsKey;
    if (!key.isEmpty()) {
        // The user object answers 5 for every key in administrator mode.
        const IUser *user = CurrentUser();
        level = user ? user->GetLevel(key) : 0;
    } else if (ExternalRightsLevel == -1) {
        // Neither a key nor an external level: nothing restricts the shell. The caller's level and
        // Aborted stay as they were.
        return true;
    } else {
        level = ExternalRightsLevel;
        // No rights key exists here, so the checker gets a text in its place that tells where the
        // level came from: the class name, then for example ".ExternalUprawnienie=3".
        key = QStringLiteral("%1.ExternalUprawnienie=%2")
                  .arg(ShellClassName(this), QString::number(level));
    }
    // The level check knows nothing of a record's owner; notOwner and the shell itself go to the
    // record check only.
    const bool allowed = levelCheck
        ? ShellRights()->CheckRightLevel(GetEditActionCode(), level, key, recordText)
        : ShellRights()->CheckRecordRight(GetEditActionCode(), level, notOwner, recordText, key, this);
    // Written on a grant as well as on a refusal: a granted check clears an Aborted set before it.
    // Code that must keep an earlier abort tests the flag before it asks.
    Aborted = !allowed;
    return allowed;
}

bool TPersistentDataSetBrowseShell::CheckRightLevelOfShell(int &level, const QString &rightsKey)
{
    return CheckShellRights(true, level, QString(), rightsKey, false);
}

bool TPersistentDataSetBrowseShell::CheckRecordRightOfShell(int &level, bool notOwner, const QString &recordText,
                                                            const QString &rightsKey)
{
    return CheckShellRights(false, level, recordText, rightsKey, notOwner);
}

// Ownership is read through IsRecordOwner at the time of the call, so the dataset has to stand on
// the record in question already.
bool TPersistentDataSetBrowseShell::CheckOwnRecordRight(int &level, const QString &rightsKey)
{
    return CheckRecordRightOfShell(level, !IsRecordOwner(), QString(), rightsKey);
}

// The default new key is an empty text; a shell with generated keys overrides this, as the
// client-dataset shell does with a GUID.
void TPersistentDataSetBrowseShell::NewKeyValue(Variant &value) { value = Variant(QString()); }

void TPersistentDataSetBrowseShell::DoBeforeRecordAction() { OnBeforeRecordAction(this); }

void TPersistentDataSetBrowseShell::DoAfterRecordAction() { OnAfterRecordAction(this); }

// Runs one record action from start to end: prepares the statement, checks the level right,
// reopens the data, goes to the record or appends one, then checks the right to that record. Hooks
// and handlers stop it by setting Aborted, which is tested after each stage. True means the
// dataset is open and no stage aborted.
bool TPersistentDataSetBrowseShell::EditRecord(const Variant &keyValue, TRecordAction action)
{
    TDataSet *dataSet = GetDataSet();
    if (!dataSet)
        return false;
    Variant key = keyValue;
    // Set before the hooks run so that they can read it; it is set again below, once
    // BeforeEditRecord or NewKeyValue may have changed the key.
    ActionKey = key;
    AppliedTotal = 0;
    Aborted = false;
    ApplySucceeded = false;
    CurrentAction = action;

    // Only a statement narrowed to the key is prepared here. The order matters: the step before
    // the filter, the hook that may change the key, the filter dialog, then the step after the
    // filter.
    if (RestrictToKey) {
        Data_PrepareSQLBeforeFilter();
        if (!Aborted)
            BeforeEditRecord(key);
        if (!Aborted) {
            // Any answer but 0 from the dialog (-1 when cancelled) ends the action, except while
            // the view mode is being changed.
            if (AskFilterOnEdit && NeedsFilterDialog() != 0 && !ViewModeChanging)
                Aborted = true;
            else
                Data_PrepareSQLAfterFilter();
        }
        if (Aborted)
            return false;
    }
    // A key is generated only for an insert, and before the condition is built, so the restricted
    // statement and the appended row carry the same key.
    if (KeyKind == kkOrdered || KeyKind == kkGenerated) {
        if (action == saInsert && KeyKind == kkGenerated && GenerateKeyOnInsert)
            NewKeyValue(key);
        // The statement opens exactly the edited record (the record and
        // the ones after it for ordered keys).
        if (RestrictToKey)
            SetDefaultSQL(AddSQLWhere(DefaultSQL, BuildKeyCondition(key, u'\''), oaAND));
    }
    ActionKey = key;
    // The data is closed before the rights check and opened again by AutoOpen after it, so the
    // statement prepared above is the one that gets read and a refused user causes no read.
    AutoClose();

    int level = 0;
    // The hook runs only for a user whose level allows the action, and it may still set Aborted
    // itself.
    if (CheckRightLevelOfShell(level))
        DoBeforeRecordAction();
    if (Aborted)
        return false;

    AutoOpen();
    if (Aborted)
        return false;
    bool answer = false;
    {
        // The record right can be checked only once the dataset stands on its row, hence at the
        // end of this block. The block closes before the return below, so a refusal here still
        // turns the answer to false. DoAfterRecordAction runs only after a grant.
        const TFinally after([&] {
            if (!Aborted && CheckOwnRecordRight(level))
                DoAfterRecordAction();
            // A false set by the caller serves one action; the next insert generates its key
            // again.
            GenerateKeyOnInsert = true;
        });
        // An empty text counts as no key, so the action then stays on the row the open left
        // current.
        const bool hasKey = key.HasValue() && !(key.IsText() && key.ToString().isEmpty());
        if ((action == saDelete || action == saEdit || action == saView) && hasKey) {
            // In an unrestricted set a missing row aborts a delete only, since the delete would
            // otherwise go on with whichever row is current.
            if (RestrictToKey)
                LocateKeyFetching(key);
            else if (!LocateKeyValue(key) && action == saDelete)
                Aborted = true;
        } else if (action == saInsert) {
            dataSet->Append();
            // An unrestricted insert without a key leaves the key field as Append made it;
            // otherwise the key generated or passed in is written to the new row.
            if (KeyKind == kkGenerated && (RestrictToKey || hasKey))
                dataSet->SetFieldValues(KeyFieldName, key);
        }
        answer = true;
    }
    return answer && !Aborted;
}

// Sets the marker field of one record on the server: mark is the value written, and the bulk
// method below treats 0 as restoring. True only when the UPDATE touched at least one row; a
// missing key, table or connection, a refusal by CanDelete and a caught exception all give false.
bool TPersistentDataSetBrowseShell::MarkDeleted(const Variant &keyValue, int mark)
{
    if (DeletedFieldName.isEmpty())
        return false;
    try {
        // Without a key the current row is meant.
        const Variant key = keyValue.HasValue() ? keyValue : GetKeyValue();
        if (!key.HasValue() || !CanDelete(key, mark))
            return false;
        QString table;
        GetTableNameOf(QString(), table);
        if (table.isEmpty() || !ConnectSupport())
            return false;
        const QString condition = MakeSQLListCondition(KeyFieldName, key, QStringLiteral("="), u'\'', QString(), oaAND);
        const QString sql =
            AddSQLWhere(QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, DeletedFieldName, QString::number(mark)),
                        condition, oaAND);
        return ConnectSupport()->ExecSQL(sql) > 0;
    } catch (const Exception &) {
        LogIgnoredError(lcShells(), QStringLiteral("Oznaczenie rekordu jako usuniętego"));
        return false;
    }
}

// Turns bookmarks into key values and leaves the work to MarkDeletedKeyValues. The keys are
// gathered inside KeepingBookmark because reading them moves the dataset; bookmarks that are no
// longer valid are skipped.
void TPersistentDataSetBrowseShell::MarkDeletedKeys(const QList<TBookmark> &bookmarks, int mark, bool progress)
{
    TDataSet *dataSet = GetDataSet();
    if (bookmarks.isEmpty() || !dataSet)
        return;
    QList<Variant> keys;
    KeepingBookmark([&] {
        for (const TBookmark &b : bookmarks) {
            if (!dataSet->BookmarkValid(b))
                continue;
            dataSet->GotoBookmark(b);
            keys << GetKeyValue();
        }
    });
    MarkDeletedKeyValues(keys, mark, progress);
}

// Marks many records in batches, each with one UPDATE, all within one transaction. Keys without a
// value and those CanDelete refuses are left out without a message, and the rest are still marked.
void TPersistentDataSetBrowseShell::MarkDeletedKeyValues(const QList<Variant> &keyValues, int mark, bool progress)
{
    IConnectSupport *work = ConnectSupport();
    if (keyValues.isEmpty() || !work || DeletedFieldName.isEmpty())
        return;
    QString table;
    GetTableNameOf(QString(), table);
    if (table.isEmpty())
        return;
    QList<Variant> keys;
    for (const Variant &key : keyValues)
        if (key.HasValue() && CanDelete(key, mark))
            keys << key;
    if (keys.isEmpty())
        return;

    TScreenApplication *screen = progress ? &Screen() : nullptr;
    // Rounded up, so a last partial batch has its own step: were the batch size 100, 250 keys
    // would give (250 + 99) / 100 = 3 batches.
    const int batches = int((keys.size() + MarkDeletedBatchSize - 1) / MarkDeletedBatchSize);
    if (screen) {
        screen->Busy().ShowBusyProgress(mark != 0 ? 5 : 6,
                                        mark != 0 ? QStringLiteral("Usuwanie") : QStringLiteral("Odzyskiwanie"));
        screen->Busy().SetBusyRange(1, batches, 1);
        screen->Busy().SetBusyCancelAllowed(true);
    }
    // Declared before the transaction and so destroyed after it: the progress window stays until
    // the transaction has ended.
    const TFinally closeProgress([screen] {
        if (screen)
            screen->Busy().CloseBusy();
    });
    // One transaction: a failure or a cancel leaves every row as it was.
    TWorkTransaction transaction(*work);
    // A semicolon in KeyFieldName separates the fields of a compound key. IN lists serve one field
    // only; compound keys need a condition for each row.
    const bool singleKey = !KeyFieldName.contains(u';');
    for (qsizetype from = 0; from < keys.size(); from += MarkDeletedBatchSize) {
        const qsizetype to = std::min<qsizetype>(keys.size(), from + MarkDeletedBatchSize);
        QString condition;
        if (singleKey) {
            QStringList literals;
            for (qsizetype i = from; i < to; ++i)
                literals << VariantToSQLLiteral(keys[i], u'\'');
            condition = QStringLiteral("%1 IN (%2)").arg(KeyFieldName, literals.join(u','));
        } else {
            QStringList rows;
            // Each row's fields are joined by AND inside brackets and the rows by OR, as in (A =
            // '1' AND B = '2') OR (A = '1' AND B = '3').
            for (qsizetype i = from; i < to; ++i)
                rows << u'(' + MakeSQLListCondition(KeyFieldName, keys[i], QStringLiteral("="), u'\'', QString(), oaAND) +
                                u')';
            condition = rows.join(QStringLiteral(" OR "));
        }
        work->ExecSQL(AddSQLWhere(
            QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, DeletedFieldName, QString::number(mark)), condition,
            oaAND));
        if (screen) {
            screen->Busy().BusyStep(
                1, mark != 0 ? QStringLiteral("Usuwam pozycje...") : QStringLiteral("Przywracam pozycje..."));
            screen->Busy().ProcessMessages();
            // Leaves before Commit, so the batches already sent are not kept and KeysMarkedDeleted
            // is not called.
            if (screen->Busy().GetBusyCancelled())
                return;
        }
    }
    transaction.Commit();
    // Told only after the commit, so that the hook (the activity log in the client-dataset shell)
    // hears of lasting changes only. It gets the keys that passed CanDelete, whether or not a row
    // was found for them.
    KeysMarkedDeleted(keys, mark);
}

// ---------------------------------------------------------------- apply and cancel

int TPersistentDataSetBrowseShell::ApplyRecord(int maxErrors)
{
    // A shell that skips applying answers -1 and raises ApplyAborted, so ApplyChanges does not
    // count it as a success; DoApplyUpdates is not called then.
    ApplyAborted = SkipApply();
    const int answer = SkipApply() ? -1 : DoApplyUpdates(maxErrors);
    LastApplyResult = answer;
    return answer;
}

void TPersistentDataSetBrowseShell::CancelRecord()
{
    CancelUpdates();
    ApplySucceeded = false;
}

// The frame around ApplyRecord: messages, events, the abort tests and the success flag. The answer
// is the number ApplyRecord gave, -1 when stopped before OnBeforeApplyChanges, and 0 when that
// event itself aborted; ApplySucceeded tells these cases apart from a real apply.
int TPersistentDataSetBrowseShell::ApplyChanges(int maxErrors)
{
    ApplyAborted = false;
    ApplySucceeded = false;
    LastApplyResult = 0;
    const bool messages = MessageOptions.testFlag(moApplyMessages);
    BeginUpdate();
    // Runs on every way out, an exception included. EndUpdate comes first so that the report's
    // handlers work with the update already ended. While a TAppliedReportHeld lives the report is
    // only noted, together with whether messages were wanted.
    const TFinally after([&] {
        EndUpdate();
        if (m_appliedReportHeld)
            m_appliedReportPending = messages;
        else
            reportApplied(messages);
    });
    if (messages)
        SendShellMessage(smBeforeApply);
    // A receiver of smBeforeApply may already have set ApplyAborted; CanApplyChanges is then not
    // asked.
    if (!ApplyAborted)
        ApplyAborted = !CanApplyChanges();
    int answer = -1;
    int changes = 0;
    if (!ApplyAborted) {
        OnBeforeApplyChanges(this);
        if (ApplyAborted) {
            answer = 0;
        } else {
            // Counted before the write, because the number of pending changes is no longer the
            // same after it.
            changes = GetChangeCount();
            answer = ApplyRecord(maxErrors);
        }
    }
    LastApplyResult = answer;
    // With maxErrors -1 only an answer of 0 succeeds; with 2, answers up to 2 do. The -1 of a
    // skipped apply would pass that second test, so ApplyAborted is tested as well.
    const bool success = !ApplyAborted && (maxErrors == -1 ? answer == 0 : answer <= maxErrors);
    ApplySucceeded = success;
    if (success)
        AppliedTotal += changes;
    return answer;
}

// Reached after failed and aborted applies too, so handlers must look at ApplySucceeded before
// they rely on written data.
void TPersistentDataSetBrowseShell::reportApplied(bool messages)
{
    OnAfterApplyChanges(this);
    emit ChangesApplied();
    if (messages)
        SendShellMessage(smAfterApply);
}

// While it lives, ApplyChanges keeps its report back. The pending value is optional: empty means
// no apply has asked for a report, and otherwise the bool says whether to send the message.
// Several applies under one hold end in a single report, with the last one's setting.
TPersistentDataSetBrowseShell::TAppliedReportHeld::TAppliedReportHeld(TPersistentDataSetBrowseShell &shell)
    : m_shell(shell)
{
    m_shell.m_appliedReportHeld = true;
    m_shell.m_appliedReportPending.reset();
}

TPersistentDataSetBrowseShell::TAppliedReportHeld::~TAppliedReportHeld()
{
    try {
        Release();
    } catch (...) {
        // A report's handler that raises while the save unwinds is dropped:
        // the save's own failure is the one to tell.
    }
}

// May be called early to let the report out at a chosen moment; the destructor's call then does
// nothing. The flags are cleared and the pending value taken before the handlers run, so an apply
// started by a handler reports by itself.
void TPersistentDataSetBrowseShell::TAppliedReportHeld::Release()
{
    if (m_released)
        return;
    m_released = true;
    m_shell.m_appliedReportHeld = false;
    const std::optional<bool> pending = std::exchange(m_shell.m_appliedReportPending, std::nullopt);
    if (pending)
        m_shell.reportApplied(*pending);
}

// The frame around CancelRecord. A handler of the message or of OnBeforeCancelChanges can set
// ApplyAborted to keep the changes; the closing events are sent all the same, with ApplySucceeded
// false.
void TPersistentDataSetBrowseShell::CancelChanges()
{
    ApplyAborted = false;
    ApplySucceeded = false;
    const bool messages = MessageOptions.testFlag(moApplyMessages);
    const TFinally after([&] {
        ApplySucceeded = false;
        OnAfterCancelChanges(this);
        emit ChangesCancelled();
        if (messages)
            SendShellMessage(smAfterApply);
    });
    if (messages)
        SendShellMessage(smBeforeApply);
    OnBeforeCancelChanges(this);
    if (!ApplyAborted)
        CancelRecord();
}
