// The client-dataset browse shell: its dataset link, statements, packets and
// indexes, re-reading single records, the activity log, the apply and cancel
// of cached changes, clones and the remembered key. The refresh of changed
// rows is in ClientShellChangedRows.cpp.
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/ActivityLog.h"
#include "shells/CloneLinks.h"
#include "shells/DescribedShell.h"
#include "shells/ShellWalk_p.h"
#include "shells/ShellsLogging_p.h"

#include "objects/Guid.h"
#include "datasets/ControlsDisabled.h"
#include "datasets/DBSortAgent.h"
#include "datasets/JClientDataSet.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/SqlConnection.h"
#include "db/SqlDataSet.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"
#include "sql/ArrayIN.h"
#include "sql/SQLText.h"
#include "stored/JProfile.h"
#include "stored/Upodobania.h"

#include <QScopedValueRollback>

// %1 is the number of rows read so far and %2 the text of the fetch error.
const QString TClientDataSetBrowseShell::BackgroundFetchBroken =
    QStringLiteral("Wczytywanie kartoteki zostało przerwane po %1 pozycjach:\n%2\n\n"
                   "Kartoteka nie jest kompletna; odśwież ją, aby wczytać wszystkie pozycje.");

const QString TClientDataSetBrowseShell::RecordLimitQuestion =
    QStringLiteral("Zestaw zawiera ograniczoną do %1 liczbę pozycji.\r\n"
                   "Możesz pobrać wszystkie pozycje wybierając \"Tak\", w przeciwnym wypadku system \r\n"
                   "pobierze dane tylko gdy użytkownik przewinie wiersze \r\n"
                   "zestawu na ostatnią pozycję lub \r\n"
                   "gdy będzie przeszukiwał dane w przeglądarce. \r\n"
                   "\r\n"
                   "Czy chcesz pobrać wszystkie pozycje? ");

const QString TClientDataSetBrowseShell::SavedKeyValueName = QStringLiteral("KeyFieldNameValue");

TClientDataSetBrowseShell::TClientDataSetBrowseShell(TComponent *owner)
    : TPersistentDataSetBrowseShell(owner),
      m_modifiedKeys(std::make_unique<TArrayIN>()),
      m_insertedKeys(std::make_unique<TArrayIN>()),
      m_deletedKeys(std::make_unique<TArrayIN>()),
      m_cloneLinks(std::make_unique<TCloneLinks>(this)),
      m_preferences(std::make_unique<TUpodobaniaCDS>())
{
    m_preferences->SetStored_Name(UpodobaniaDefaultName);
    m_preferences->SetStored_Type(upkBrowseShell);
}

TClientDataSetBrowseShell::~TClientDataSetBrowseShell()
{
    // While the overrides still run: the dataset must forget its shell.
    SetDataSet(nullptr);
}

// Null for no dataset or for one of another kind, so the methods below test the result before use.
TClientDataSet *TClientDataSetBrowseShell::GetClientDataSet() const
{
    return qobject_cast<TClientDataSet *>(GetDataSet());
}

TDataSet *TClientDataSetBrowseShell::GetEditDataSet() const
{
    return m_editDataSet ? m_editDataSet.data() : GetDataSet();
}

void TClientDataSetBrowseShell::AttachDataSet()
{
    TPersistentDataSetBrowseShell::AttachDataSet();
    // The link goes both ways: the framework's dataset knows its shell, and DetachDataSet takes
    // that back.
    if (auto *cds = qobject_cast<TJClientDataSet *>(GetDataSet()))
        cds->SetShell(this);
}

void TClientDataSetBrowseShell::DetachDataSet()
{
    TPersistentDataSetBrowseShell::DetachDataSet();
    // The index keeps a plain pointer to the dataset, which must not be left behind once the
    // dataset goes.
    m_keyIndex.Clear();
    // A dataset being freed is no client dataset any more by now.
    auto *cds = qobject_cast<TJClientDataSet *>(GetDataSet());
    // Cleared only while the dataset still names this shell; another shell may have taken it over
    // since.
    if (cds && cds->Shell() == this)
        cds->SetShell(nullptr);
}

void TClientDataSetBrowseShell::AfterSetDataSet()
{
    TPersistentDataSetBrowseShell::AfterSetDataSet();
    // This kind of dataset brings its own inner SQL dataset, which becomes the shell's, so that
    // statements and the connection are reached through it.
    if (auto *tervo = qobject_cast<TTervoSQLClientDataSet *>(GetDataSet()))
        SetSQLDataSet(tervo->GetSQLDataSet());
    if (TClientDataSet *cds = GetClientDataSet())
        cds->SetPacketRecords(RecordLimit);
}

void TClientDataSetBrowseShell::ClearChangeKeys()
{
    m_modifiedKeys->Clear();
    m_insertedKeys->Clear();
    m_deletedKeys->Clear();
}

// The wish is remembered even while the data is closed; Open passes it to the dataset once there
// are rows.
void TClientDataSetBrowseShell::SetLogChanges(bool value)
{
    m_logChangesWanted = value;
    if (IsActive())
        if (TClientDataSet *cds = GetClientDataSet())
            cds->SetLogChanges(value);
}

void TClientDataSetBrowseShell::SetViewName(const QString &name)
{
    if (name == ViewName)
        return;
    ViewName = name;
    emit ViewNameChanged();
}

// Has the browse shell read again the records this shell modified or inserted, then moves it to
// this shell's current record. The keys come from CollectChangeKeys, so this belongs after an
// apply and before the next OpenData, which clears them.
void TClientDataSetBrowseShell::SyncCloneKeys()
{
    TPersistentDataSetBrowseShell *browse = BrowseShell();
    if (!browse || !browse->IsActive())
        return;
    TArrayIN keys;
    TArrayIN::AddAllValues(&keys, m_modifiedKeys.get());
    TArrayIN::AddAllValues(&keys, m_insertedKeys.get());
    browse->RefreshRecordsByKeys(&keys);
    const Variant key = GetKeyValue();
    // Moved only when it stands elsewhere, which spares a needless scroll.
    if (!(browse->GetKeyValue() == key))
        browse->LocateKey(key);
}

void TClientDataSetBrowseShell::UpdateFieldSettings()
{
    UpdateFieldLabels();
    UpdateCategoryColumns();
}

void TClientDataSetBrowseShell::UpdateFieldLabels()
{
    SetDisplayLabels();
    SetComputedLabels();
}

// ---------------------------------------------------------------- statements and packets

void TClientDataSetBrowseShell::SetSQL(const QString &text)
{
    // Kept in both places: the inherited text and the client dataset's own command text have to
    // name the same statement.
    TPersistentDataSetBrowseShell::SetSQL(text);
    if (TClientDataSet *cds = GetClientDataSet())
        cds->SetCommandText(text);
}

// The statement lives in the inner SQL dataset or in the client dataset, depending on
// UsesSQLDataSet; SetCommandText chooses by the same test, so what is written is what is read
// back.
void TClientDataSetBrowseShell::GetCommandText(QString &text) const
{
    if (UsesSQLDataSet()) {
        TPersistentDataSetBrowseShell::GetCommandText(text);
        return;
    }
    const TClientDataSet *cds = GetClientDataSet();
    text = cds ? cds->CommandText() : QString();
}

void TClientDataSetBrowseShell::SetCommandText(const QString &text)
{
    if (UsesSQLDataSet()) {
        TPersistentDataSetBrowseShell::SetCommandText(text);
        return;
    }
    if (TClientDataSet *cds = GetClientDataSet())
        cds->SetCommandText(text);
}

void TClientDataSetBrowseShell::GetInnerCommandText(QString &text) const
{
    const TSQLDataSet *inner = GetSQLDataSet();
    text = inner ? inner->CommandText() : QString();
}

// The source of a clone is told too, so that both agree on whether rows are still to come.
void TClientDataSetBrowseShell::SetProviderEOF(bool eof)
{
    if (TClientDataSet *cds = GetClientDataSet())
        cds->SetProviderEOF(eof);
    if (TClientDataSetBrowseShell *source = m_cloneLinks->CloneSource())
        if (TClientDataSet *cds = source->GetClientDataSet())
            cds->SetProviderEOF(eof);
}

int TClientDataSetBrowseShell::GetNextPacket()
{
    TClientDataSet *cds = GetClientDataSet();
    return cds ? cds->GetNextPacket() : 0;
}

// Prepares packets and background reading, opens, then offers to read past the record limit. The
// settings come before the inherited open because the first packet is read there.
void TClientDataSetBrowseShell::Open()
{
    TClientDataSet *cds = GetClientDataSet();
    if (cds) {
        cds->SetPacketRecords(RecordLimit);
        // Only an unlimited read (a negative RecordLimit) goes to the background; with a limit the
        // rows come packet by packet on demand.
        cds->SetBackgroundFetch(BackgroundFetch && RecordLimit < 0);
        // A background reading that broke (a lost connection) leaves the
        // rows read so far: the user is told the register is not whole.
        cds->OnFetchProgress = [](TClientDataSet *d) {
            if (!d->Fetching() && !d->FetchError().isEmpty())
                ScreenWarning(BackgroundFetchBroken.arg(d->RecordCount()).arg(d->FetchError()));
        };
    }
    TPersistentDataSetBrowseShell::Open();
    // Reaching the limit suggests that more rows wait on the server: with a limit of 500, 499 rows
    // ask nothing and 500 do. The loop ends at the first packet without rows, and after 100
    // packets at the latest.
    if (cds && HasData() && RecordLimit > 0 && cds->RecordCount() >= RecordLimit &&
        ScreenQuestion(RecordLimitQuestion.arg(RecordLimit), false)) {
        for (int packets = 0; packets < 100; ++packets)
            if (cds->GetNextPacket() < 1)
                break;
    }
    m_deletionLogMissing = false;
    // SetLogChanges reaches the dataset only while it is active, so the remembered wish is applied
    // here after each open.
    SetLogChanges(m_logChangesWanted);
    // No statement stays open behind the cached rows.
    if (TSQLDataSet *inner = GetSQLDataSet(); inner && ReleaseSQLDataSet && inner->Active())
        inner->Close();
}

void TClientDataSetBrowseShell::Close()
{
    // Dropping the cached rows is part of reading them again: the next
    // open's measure takes it.
    TClientDataSet *cds = GetClientDataSet();
    // Counted before the close, which drops the rows; the clock is read only when there is
    // something to drop.
    const int64_t rows = cds && cds->Active() ? int64_t(cds->StoredRowCount()) : 0;
    const double began = rows > 0 ? RefreshClockNow() : 0;
    // A read closed before its last row measures nothing.
    m_backgroundRead = {};
    TPersistentDataSetBrowseShell::Close();
    if (TSQLDataSet *inner = GetSQLDataSet(); inner && inner->Active())
        inner->Close();
    // Left for the next OpenData, which adds the time to its own measure if the sizes are alike.
    // Closing an empty or closed dataset keeps the earlier figures.
    if (rows > 0) {
        m_closedRows = rows;
        m_closeSeconds = RefreshClockNow() - began;
    }
}

void TClientDataSetBrowseShell::OpenData()
{
    // A read of the whole statement (an open, or a refresh's reopen) that
    // reads every row tells what reading it again costs; a refresh of an
    // open register measures itself (RefreshChangedRows). Not an open that
    // may wait for the user (the question when no filter is on, the record
    // limit's).
    const bool wasActive = IsActive();
    const bool opening = !wasActive && RecordLimit < 0 && !(GetFilters() && AskWhenNoFilter);
    const double began = opening ? RefreshClockNow() : 0;
    TPersistentDataSetBrowseShell::OpenData();
    TClientDataSet *cds = GetClientDataSet();
    const double seconds = opening ? RefreshClockNow() - began : 0;
    // Must come before the measure below: a changed statement clears the old costs, and the new
    // one's first measure would be lost if it were added earlier.
    if (!wasActive && cds && IsActive()) {
        QString sql;
        GetSQL(sql);
        KeepRefreshCostsOf(sql);
    }
    if (opening && cds && IsActive()) {
        // All rows are here, so the time is complete. A read still running is handed to
        // MeasureBackgroundRead, and a read that stopped with rows left is not measured.
        if (cds->ProviderEOF() && !cds->Fetching())
            AddMeasuredReopen(int64_t(cds->StoredRowCount()), seconds, m_closedRows, m_closeSeconds);
        else if (cds->Fetching())
            MeasureBackgroundRead(cds, seconds);
    }
    // The time of a close counts for one measured open only.
    if (opening)
        m_closedRows = 0;
    // The keys gathered by earlier applies are dropped with every read of the whole statement.
    ClearChangeKeys();
}

void TClientDataSetBrowseShell::KeepRefreshCostsOf(const QString &sql)
{
    // Another statement reads other rows (a filter, a sort, another view):
    // what the old one cost tells nothing of it.
    if (!m_refreshCostsSQL.isEmpty() && sql != m_refreshCostsSQL)
        m_refreshCosts.Clear();
    m_refreshCostsSQL = sql;
}

// Were SizeFactor 2, the close of 1000 rows would count towards an open of 500 to 2000 rows;
// outside that range the close time is left out.
void TClientDataSetBrowseShell::AddMeasuredReopen(int64_t rows, double seconds, int64_t closedRows,
                                                  double closeSeconds)
{
    // The rows dropped just before, about as many: their close too.
    if (closedRows > 0 && double(closedRows) <= double(rows) * TRefreshCostModel::SizeFactor &&
        double(rows) <= double(closedRows) * TRefreshCostModel::SizeFactor)
        seconds += closeSeconds;
    m_refreshCosts.AddReopen(rows, seconds);
}

// Starts the measure with the time the open already took, then wraps the dataset's fetch handlers
// to add the time of each slice.
void TClientDataSetBrowseShell::MeasureBackgroundRead(TClientDataSet *cds, double openSeconds)
{
    // The rest of the rows comes in slices from the event loop (or at once
    // when something needs them all): the read costs its open and the
    // slices' own time, as a read at once costs its open; the time the user
    // spent between the slices is no part of it. A refresh's reopen reads in
    // the background too, so this is what the bound weighs a merge against.
    m_backgroundRead = {true, false, openSeconds, 0, m_closedRows, m_closeSeconds};
    // The handlers belong to the dataset, which may outlive this shell; the guarded pointer turns
    // null then.
    const QPointer<TClientDataSetBrowseShell> self(this);
    cds->OnFetchBegin = [self](TClientDataSet *d) {
        if (self && self->GetClientDataSet() == d && self->m_backgroundRead.Active) {
            self->m_backgroundRead.SliceBegan = self->RefreshClockNow();
            self->m_backgroundRead.InSlice = true;
        }
    };
    // The handler Open set is kept in told and still called, so a broken read goes on warning the
    // user. The next Open assigns its own handler again, which drops this wrapper.
    cds->OnFetchProgress = [self, told = cds->OnFetchProgress](TClientDataSet *d) {
        TBackgroundRead *read =
            self && self->GetClientDataSet() == d && self->m_backgroundRead.Active ? &self->m_backgroundRead : nullptr;
        // False when a progress call comes without a slice begun under this measure; such a call
        // adds no time.
        const bool timed = read && read->InSlice;
        const double now = timed ? self->RefreshClockNow() : 0;
        if (timed) {
            read->Seconds += now - read->SliceBegan;
            read->InSlice = false;
        }
        // The end is measured once, whatever the handlers after it do; their
        // work at the last row counts, as an open at once counts its own.
        const bool ended = read && !d->Fetching();
        // Copied before the handlers run, as one of them may close or reopen the register and so
        // reset m_backgroundRead.
        const TBackgroundRead done = ended ? *read : TBackgroundRead();
        if (ended)
            read->Active = false;
        if (told)
            told(d);
        // Everything is tested again because told may have freed the shell, changed the dataset or
        // closed it. A read that failed or stopped short gives no measure.
        if (!ended || !self || self->GetClientDataSet() != d || !d->Active() || !d->ProviderEOF() ||
            !d->FetchError().isEmpty())
            return;
        // An open of 0.2 s, slices of 0.5 s and 0.4 s and 0.1 s spent in the last handler make 1.2
        // s.
        const double total = done.Seconds + (timed ? self->RefreshClockNow() - now : 0);
        self->AddMeasuredReopen(int64_t(d->StoredRowCount()), total, done.ClosedRows, done.CloseSeconds);
    };
}

// Runs a statement on the connection the shell's data comes from. An answer of 0 can mean no rows
// or no connection; in the latter case result is left untouched.
int TClientDataSetBrowseShell::ExecuteOnDataSetConnection(const QString &sql, const TParams *params,
                                                          std::unique_ptr<TSQLResult> *result)
{
    TSQLDataSet *inner = GetSQLDataSet();
    TSQLConnection *connection = inner ? inner->SQLConnection() : nullptr;
    if (!connection)
        return 0;
    return int(connection->Execute(sql, params, result));
}

// Null when there is no connection, so callers test the pointer before they read.
std::unique_ptr<TSQLResult> TClientDataSetBrowseShell::ExecuteStatement(const QString &sql, const TParams *params)
{
    std::unique_ptr<TSQLResult> result;
    ExecuteOnDataSetConnection(sql, params, &result);
    return result;
}

// ---------------------------------------------------------------- indexes and records

void TClientDataSetBrowseShell::RevertRecord()
{
    if (TClientDataSet *cds = GetClientDataSet(); cds && cds->Active())
        cds->RevertRecord();
}

// Searches by the current index. highestIndex counts from the array's lower bound: for bounds 1 to
// 4 and highestIndex 1 the values at 1 and 2 are used. A single value makes a key of one part.
void TClientDataSetBrowseShell::FindKey(const Variant &values, int highestIndex)
{
    TClientDataSet *cds = GetClientDataSet();
    if (!cds || !cds->Active())
        return;
    std::vector<Variant> keys;
    if (values.IsArray()) {
        for (int i = values.ArrayLow(); i <= values.ArrayHigh() && i - values.ArrayLow() <= highestIndex; ++i)
            keys.push_back(values[i]);
    } else {
        keys.push_back(values);
    }
    cds->FindKey(keys);
}

// Null for a position outside the index, which also makes SetIndexField do nothing there.
TField *TClientDataSetBrowseShell::GetIndexField(int position) const
{
    const TClientDataSet *cds = GetClientDataSet();
    return cds && position >= 0 && position < cds->IndexFieldCount() ? cds->IndexFields(position) : nullptr;
}

// Copies the value, not the field; without a source field the target is set to Null.
void TClientDataSetBrowseShell::SetIndexField(int position, TField *field)
{
    if (TField *target = GetIndexField(position))
        target->SetValue(field ? field->Value() : Variant::Null());
}

void TClientDataSetBrowseShell::FireChoiceForField(TDataSet *dataSet, TField *field, TField *lookupField)
{
    if (auto *cds = qobject_cast<TJClientDataSet *>(dataSet))
        cds->DoChoiceForField(field, lookupField);
}

// The new order would leave the user on another row, so the key is taken before and located after,
// with the controls disabled to hide the moves. The same order again changes nothing.
void TClientDataSetBrowseShell::SetIndexFieldNames(const QString &names)
{
    TClientDataSet *cds = GetClientDataSet();
    if (!cds || cds->IndexFieldNames() == names)
        return;
    const Variant key = GetKeyValue();
    const TControlsDisabled disabled(cds);
    cds->SetIndexFieldNames(names);
    LocateKey(key);
}

// The order comes either from a named index or from a list of fields; SavedIndexIsName records
// which, so that RestoreIndex sets the right property.
void TClientDataSetBrowseShell::SaveIndex()
{
    TPersistentDataSetBrowseShell::SaveIndex();
    const TClientDataSet *cds = GetClientDataSet();
    if (!cds)
        return;
    SavedIndexIsName = !cds->IndexName().isEmpty();
    SavedIndex = SavedIndexIsName ? cds->IndexName() : cds->IndexFieldNames();
}

void TClientDataSetBrowseShell::RestoreIndex()
{
    TPersistentDataSetBrowseShell::RestoreIndex();
    TClientDataSet *cds = GetClientDataSet();
    if (!cds)
        return;
    if (SavedIndexIsName)
        cds->SetIndexName(SavedIndex);
    else
        cds->SetIndexFieldNames(SavedIndex);
}

void TClientDataSetBrowseShell::CalculateFields()
{
    TPersistentDataSetBrowseShell::CalculateFields();
    if (auto *cds = qobject_cast<TJClientDataSet *>(GetDataSet()))
        cds->CalcActiveRecord();
}

// A GUID needs no round trip to the server and lets a new record have its key before it is saved.
void TClientDataSetBrowseShell::NewKeyValue(Variant &value) { value = Variant(NewGUIDString()); }

// Only the field name is handed out; the direction is read because the agent gives both.
void TClientDataSetBrowseShell::GetSortText(QString &text) const
{
    text.clear();
    int direction = 0;
    SortAgent()->GetSortField(text, direction);
}

// A field already sorted in either direction is left alone, so a descending order chosen earlier
// is not turned over.
void TClientDataSetBrowseShell::SortByField(const QString &fieldName)
{
    if (GetClientDataSet() && SortAgent()->GetFieldSortDirection(fieldName, true) == TDBSortAgent::sdNone)
        SortAgent()->SortByField(fieldName, TDBSortAgent::sdAscending, false);
}

// 1 when the cursor was cloned, 0 when either dataset is missing.
int TClientDataSetBrowseShell::CloneCursor(TClientDataSet *source, bool reset, bool keepSettings)
{
    TClientDataSet *cds = GetClientDataSet();
    if (!cds || !source)
        return 0;
    cds->CloneCursor(source, reset, keepSettings);
    return 1;
}

// ---------------------------------------------------------------- clones

void TClientDataSetBrowseShell::AddCloneShell(TPersistentDataSetShell *source)
{
    // Only client-dataset shells can be linked as clone and source; others are ignored.
    if (auto *shell = qobject_cast<TClientDataSetBrowseShell *>(source))
        m_cloneLinks->SetCloneSource(shell);
}

TPersistentDataSetShell *TClientDataSetBrowseShell::GetCloneSource() const { return m_cloneLinks->CloneSource(); }

void TClientDataSetBrowseShell::DataSetAfterOpen(TDataSet *) { m_cloneLinks->UpdateClones(true); }

void TClientDataSetBrowseShell::DataSetAfterClose(TDataSet *)
{
    // Rows that were still coming will not arrive any more, so the unfinished measure is given up.
    m_backgroundRead = {};
    m_cloneLinks->UpdateClones(false);
}

// Clones are posted before the shell's own dataset, so edits open in them are in place when its
// post follows. DoApplyUpdates relies on this before it gathers the changes.
void TClientDataSetBrowseShell::Post()
{
    WalkShellsQuietly(m_cloneLinks->Clones(), &TPersistentDataSetShell::Post,
                      QStringLiteral("Zatwierdzenie w zestawie klonu"));
    TPersistentDataSetBrowseShell::Post();
}

void TClientDataSetBrowseShell::Cancel()
{
    WalkShellsQuietly(m_cloneLinks->Clones(), &TPersistentDataSetShell::Cancel,
                      QStringLiteral("Anulowanie w zestawie klonu"));
    TPersistentDataSetBrowseShell::Cancel();
}

// ---------------------------------------------------------------- the remembered key

IUpodobania *TClientDataSetBrowseShell::Preferences() const { return m_preferences.get(); }

// Writes the current key to the profile, where SaveKeyFieldNameValue finds it later. Compound keys
// are not taken: SavedKeyText then stays as it was.
void TClientDataSetBrowseShell::StoreCurrentKey()
{
    IProfile *profile = Profiles();
    if (!profile)
        return;
    if (IsSingleKey())
        SavedKeyText = VarToStr(GetKeyValue());
    // An empty key, as on an empty register, does not overwrite the one stored before.
    if (SavedKeyText.isEmpty())
        return;
    // The class name serves as the identifier, so shells of one class share the remembered key
    // unless another identifier was set.
    if (m_preferences->GetStored_IdStored().isEmpty())
        m_preferences->SetStored_IdStored(ShellClassName(this));
    m_preferences->GetSupport()->WriteStringValue(SavedKeyValueName, SavedKeyText);
    profile->SaveProfile(m_preferences.get());
}

// Reads the remembered key back, saves the profile again and goes to the record. The identifier
// has to be set before the load, since the profile is stored under it.
void TClientDataSetBrowseShell::SaveKeyFieldNameValue()
{
    IProfile *profile = Profiles();
    if (!profile)
        return;
    m_preferences->SetStored_IdStored(ShellClassName(this));
    profile->LoadLastUsed(m_preferences.get());
    // The text already held is the default, so a profile without a stored key changes nothing.
    SavedKeyText = m_preferences->GetSupport()->ReadStringDef(SavedKeyValueName, SavedKeyText);
    profile->SaveProfile(m_preferences.get());
    LocateSavedKey();
}

void TClientDataSetBrowseShell::LocateSavedKey()
{
    // Only a key of one field can be located from its text.
    if (!Profiles() || SavedKeyText.isEmpty() || !IsSingleKey())
        return;
    Locate(KeyFieldName, Variant(SavedKeyText));
}

// ---------------------------------------------------------------- re-reading records

int TClientDataSetBrowseShell::FetchRowsOf(const QString &sql, const QString &restoreSql)
{
    // Adds the rows of another statement to those already cached and returns how many came. For
    // that it borrows the dataset's provider, and restoreSql is what the dataset and the inner SQL
    // dataset are left with.
    TClientDataSet *cds = GetClientDataSet();
    TDataSetProvider *provider = cds ? cds->Provider() : nullptr;
    if (!provider)
        return 0;
    // The rows still read in the background come first: the provider's
    // statement is about to be replaced.
    cds->FetchAll();
    TSQLDataSet *inner = GetSQLDataSet();
    // Runs after a failed read as well. The end-of-rows mark goes back first, so nothing asks the
    // borrowed statement for more; then its source is closed and the old text put back.
    const TFinally restore([&] {
        cds->SetProviderEOF(true);
        provider->CloseSource();
        cds->SetCommandText(restoreSql);
        if (inner)
            inner->PSSetCommandText(restoreSql);
    });
    cds->SetCommandText(sql);
    provider->SetCommandText(sql);
    provider->OpenSource(cds->Params().Count() > 0 ? &cds->Params() : nullptr);
    // The cached set was read to its end by FetchAll; without this reset the loop below would not
    // run at all.
    cds->SetProviderEOF(false);
    // Every row of the statement, whatever the packet size: a row left
    // behind would be missing from the cached rows.
    int fetched = 0;
    while (!cds->ProviderEOF()) {
        const int n = cds->GetNextPacket();
        // An empty packet ends the loop even when the end was not reported, so it cannot run
        // forever.
        if (n < 1)
            break;
        fetched += n;
    }
    return fetched;
}

// Takes the record out of the cache only. With the change log on, the delete would count as a
// change and go to the server at the next apply.
void TClientDataSetBrowseShell::DropLocalRecord(const Variant &key)
{
    TClientDataSet *cds = GetClientDataSet();
    if (!cds)
        return;
    const bool logChanges = cds->LogChanges();
    const TFinally restore([&] { cds->SetLogChanges(logChanges); });
    cds->SetLogChanges(false);
    if (cds->Locate(KeyFieldName, key))
        cds->Delete();
}

// Reads one record from the server into the cached rows. A key already cached is not read again,
// since its row would then be there twice; to refresh it, drop it first as RefreshKeyRecord does.
// An exception is logged and the record stays missing.
void TClientDataSetBrowseShell::FetchRecordByKey(const Variant &key, const QString &sql)
{
    TClientDataSet *cds = GetClientDataSet();
    if (!cds || !key.HasValue() || cds->Locate(KeyFieldName, key))
        return;
    try {
        // The brackets keep the parts of a compound key together when AddSQLWhere joins them to
        // the statement's own conditions; the alias prefix makes the field names clear in a join.
        const QString condition = QStringLiteral("(") +
            MakeSQLListCondition(KeyFieldName, key, QStringLiteral("="), u'\'', GetAliasPrefix(), oaAND) +
            QStringLiteral(")");
        FetchRowsOf(AddSQLWhere(sql, condition, oaAND), sql);
        cds->Locate(KeyFieldName, key);
    } catch (const Exception &) {
        LogIgnoredError(lcShells(), QStringLiteral("Odczyt rekordu z serwera"));
    }
}

// A record deleted on the server, or one the statement no longer selects, is dropped and not found
// again, so it leaves the view.
void TClientDataSetBrowseShell::RefreshKeyRecord(const QString &sql, const Variant &key)
{
    if (!IsActive() || !key.HasValue())
        return;
    const TControlsDisabled disabled(GetDataSet());
    DropLocalRecord(key);
    FetchRecordByKey(key, sql);
}

// Reads again through DefaultSQL. Without a key value the current record is meant, and its key
// must be taken before the row is dropped.
void TClientDataSetBrowseShell::RefreshRecordByKey(const Variant &keyValue)
{
    TClientDataSet *cds = GetClientDataSet();
    if (!IsActive() || !cds || DefaultSQL.isEmpty())
        return;
    const Variant key = keyValue.HasValue() ? keyValue : GetKeyValue();
    if (!key.HasValue())
        return;
    const bool logChanges = cds->LogChanges();
    const TFinally restore([&] { cds->SetLogChanges(logChanges); });
    const TControlsDisabled disabled(cds);
    RefreshKeyRecord(DefaultSQL, key);
}

// Refreshing drops and appends a row and so moves the cursor; afterwards the user is put back on
// the record that was current, which need not be the refreshed one.
void TClientDataSetBrowseShell::RefreshKeyKeepPosition(const Variant &keyValue)
{
    if (!IsActive())
        return;
    const Variant current = GetKeyValue();
    const Variant key = keyValue.IsEmpty() ? current : keyValue;
    const TControlsDisabled disabled(GetDataSet());
    RefreshRecordByKey(key);
    if (!(GetKeyValue() == current))
        LocateKey(current);
}

// Each key costs a statement of its own. False means only that the data is not open: a null or
// empty list gives true with nothing read.
bool TClientDataSetBrowseShell::RefreshRecordsByKeys(const TArrayIN *keys)
{
    TClientDataSet *cds = GetClientDataSet();
    if (!IsActive() || !cds)
        return false;
    QString sql;
    GetSQL(sql);
    const bool logChanges = cds->LogChanges();
    // Each fetch replaces the command text, so the statement and the log setting are put back even
    // when a key fails.
    const TFinally restore([&] {
        SetSQL(sql);
        cds->SetLogChanges(logChanges);
    });
    for (int i = 0; keys && i < keys->Count(); ++i)
        RefreshKeyRecord(sql, keys->GetValue(i));
    return true;
}

// Handles two refresh codes and leaves the others to the base class. For daRefreshKeys the rows of
// all three lists leave the cache first, and only those of the second and third are read again.
void TClientDataSetBrowseShell::DoAction(int code, const TArrayIN *keysA, const TArrayIN *keysB, const TArrayIN *keysC)
{
    if (code == daRefreshCurrentRecord) {
        RefreshRecordByKey(Variant());
        return;
    }
    if (code != daRefreshKeys) {
        TPersistentDataSetBrowseShell::DoAction(code, keysA, keysB, keysC);
        return;
    }
    TClientDataSet *cds = GetClientDataSet();
    if (!GetSQLDataSet() || !IsActive() || !cds)
        return;
    // A: keys that are gone; B and C: keys to read again.
    const QString saved = cds->CommandText();
    const TControlsDisabled disabled(cds);
    const TFinally restore([&] {
        cds->SetProviderEOF(true);
        cds->SetCommandText(saved);
        GetSQLDataSet()->PSSetCommandText(saved);
    });
    {
        const TFinally logBack([&] { cds->SetLogChanges(true); });
        cds->SetLogChanges(false);
        // The keys to be read again are deleted too, because FetchRecordByKey skips a key that is
        // still cached.
        for (const TArrayIN *list : {keysA, keysB, keysC})
            for (int i = 0; list && i < list->Count(); ++i)
                if (cds->Locate(KeyFieldName, list->GetValue(i)))
                    cds->Delete();
    }
    for (const TArrayIN *list : {keysB, keysC})
        for (int i = 0; list && i < list->Count(); ++i)
            FetchRecordByKey(list->GetValue(i), saved);
}

// ---------------------------------------------------------------- activity log

Variant TClientDataSetBrowseShell::GetRecordKeyValue() const
{
    // A log key field that is set but absent from the dataset gives Null, not the shell's own key.
    if (!LogKeyFieldName.isEmpty()) {
        const TField *f = FindField(LogKeyFieldName);
        return f ? f->Value() : Variant::Null();
    }
    return GetKeyValue();
}

QString TClientDataSetBrowseShell::TableOfStatement() const
{
    QString table;
    GetTableNameOf(QString(), table);
    return table;
}

// Writes an entry for inserts and deletes only; the content of edits is logged by LogApplyAction.
// A PlaceNumber of 0 turns logging off.
void TClientDataSetBrowseShell::LogRecordAction()
{
    IActivityLog *log = ActivityLog();
    if (!LogActions || PlaceNumber == 0 || !log)
        return;
    const QString key = VarToStr(GetRecordKeyValue());
    if (CurrentAction == saInsert)
        log->LogAction(PlaceNumber, alaInsert, key, QStringLiteral("Kreuję"), TableOfStatement());
    else if (CurrentAction == saDelete)
        log->LogAction(PlaceNumber, alaDelete, key, QStringLiteral("Usuwam"), TableOfStatement());
}

// Passes the whole client dataset to the log, so it must run while the changes are still pending.
// A record without a key is not logged.
void TClientDataSetBrowseShell::LogApplyAction()
{
    IActivityLog *log = ActivityLog();
    if (!LogActions || PlaceNumber == 0 || !log)
        return;
    const QString key = VarToStr(GetRecordKeyValue());
    if (!key.isEmpty())
        log->LogDataSetChanges(PlaceNumber, alaChanges, key, GetClientDataSet(), TableOfStatement());
}

void TClientDataSetBrowseShell::DoAfterRecordAction()
{
    TPersistentDataSetBrowseShell::DoAfterRecordAction();
    LogRecordAction();
}

// Logged only when the server changed a row. Restoring uses the same action code as deleting, and
// the text tells them apart.
bool TClientDataSetBrowseShell::MarkDeleted(const Variant &key, int mark)
{
    const bool changed = TPersistentDataSetBrowseShell::MarkDeleted(key, mark);
    if (changed)
        if (IActivityLog *log = ActivityLog())
            log->LogAction(PlaceNumber, alaDelete, VarToStr(key),
                           mark != 0 ? QStringLiteral("Usuwam") : QStringLiteral("Przywracam"), TableOfStatement());
    return changed;
}

// Reached from MarkDeletedKeyValues after its commit, with one entry for each key.
void TClientDataSetBrowseShell::KeysMarkedDeleted(const QList<Variant> &keys, int mark)
{
    if (IActivityLog *log = ActivityLog())
        for (const Variant &key : keys)
            log->LogAction(PlaceNumber, alaDelete, VarToStr(key),
                           mark != 0 ? QStringLiteral("Usuwam") : QStringLiteral("Przywracam"), TableOfStatement());
}

// ---------------------------------------------------------------- apply and cancel

int TClientDataSetBrowseShell::GetChangeCount() const
{
    const TClientDataSet *cds = GetClientDataSet();
    return cds ? cds->ChangeCount() : 0;
}

// Holds back the controls and the calculated fields during mass changes. Each call needs its
// EndUpdate, which undoes the steps in reverse order; pairs nest, as when DoApplyUpdates runs
// inside ApplyChanges.
void TClientDataSetBrowseShell::BeginUpdate()
{
    TPersistentDataSetBrowseShell::BeginUpdate();
    if (TDataSet *dataSet = GetDataSet())
        dataSet->DisableControls();
    if (auto *cds = qobject_cast<TJClientDataSet *>(GetDataSet()))
        cds->BeginCalcSuspend();
}

void TClientDataSetBrowseShell::EndUpdate()
{
    if (auto *cds = qobject_cast<TJClientDataSet *>(GetDataSet()))
        cds->EndCalcSuspend();
    if (TDataSet *dataSet = GetDataSet())
        dataSet->EnableControls();
    TPersistentDataSetBrowseShell::EndUpdate();
}

// Logged before the write, as the applied changes are no longer pending afterwards.
int TClientDataSetBrowseShell::ApplyRecord(int maxErrors)
{
    LogApplyAction();
    return TPersistentDataSetBrowseShell::ApplyRecord(maxErrors);
}

bool TClientDataSetBrowseShell::CanApplyChanges()
{
    if (!TPersistentDataSetBrowseShell::CanApplyChanges())
        return false;
    auto *cds = qobject_cast<TJClientDataSet *>(GetDataSet());
    QString message;
    // Only the framework's own dataset has apply rules; any other passes.
    return !cds || cds->CheckApplyRulesValid(message, true);
}

// Posts, remembers the changed keys and writes the changes. The answer is the dataset's error
// count, which ApplyChanges weighs against maxErrors.
int TClientDataSetBrowseShell::DoApplyUpdates(int maxErrors)
{
    TClientDataSet *cds = GetClientDataSet();
    if (!cds)
        return 0;
    // An edit still open in a row is no change yet; posting makes it part of what is applied.
    Post();
    BeginUpdate();
    const TFinally end([&] { EndUpdate(); });
    // Has to come before ApplyUpdates, since the keys are read from the pending changes.
    CollectChangeKeys();
    // A refused row reaches the user through ReconcileError, once for the
    // apply, unless the dataset's owner handles refusals itself.
    if (cds->OnReconcileError)
        return cds->ApplyUpdates(maxErrors);
    bool told = false;
    cds->OnReconcileError = [this, &told](TClientDataSet *set, EUpdateError &e, TUpdateKind kind, TReconcileAction &) {
        if (!told)
            ReconcileError(set, e, int(kind));
        told = true;
    };
    // The handler refers to the local variable told, so it must be gone before this method
    // returns, by an exception too.
    const TFinally detach([cds] { cds->OnReconcileError = nullptr; });
    // The framework's client dataset makes the stability call before and
    // after writing and tells the shell of refused rows (ApplyUpdatesFailed).
    return cds->ApplyUpdates(maxErrors);
}

// Sorts the keys of the pending changes into the inserted, deleted and modified lists. Compound
// keys are not gathered. The lists grow over several applies until OpenData clears them.
void TClientDataSetBrowseShell::CollectChangeKeys()
{
    const TClientDataSet *cds = GetClientDataSet();
    if (!cds || KeyFieldName.isEmpty() || !IsSingleKey() || cds->ChangeCount() == 0)
        return;
    // The delta has its own columns, so the key is looked up there by name, without regard to
    // case.
    const TClientDataContent delta = cds->Delta();
    int column = -1;
    for (size_t c = 0; c < delta.Columns.size(); ++c)
        if (delta.Columns[c].Name.compare(KeyFieldName, Qt::CaseInsensitive) == 0)
            column = int(c);
    if (column < 0)
        return;
    for (auto row = delta.Rows.crbegin(); row != delta.Rows.crend(); ++row) {
        const Variant &key = row->Values[size_t(column)];
        // A row without a key could not be found again on the server, so it is left out.
        if (!key.HasValue())
            continue;
        if (row->Status == usInserted)
            m_insertedKeys->AddValue(key);
        else if (row->Status == usDeleted)
            m_deletedKeys->AddValue(key);
        else
            m_modifiedKeys->AddValue(key);
    }
}

void TClientDataSetBrowseShell::CancelUpdates()
{
    BeginUpdate();
    const TFinally end([&] { EndUpdate(); });
    if (TClientDataSet *cds = GetClientDataSet(); cds && cds->Active())
        cds->CancelUpdates();
}

// The inherited step's answer is not used; true means the client dataset itself took a change
// back.
bool TClientDataSetBrowseShell::UndoLastChange()
{
    TPersistentDataSetBrowseShell::UndoLastChange();
    TClientDataSet *cds = GetClientDataSet();
    return cds && cds->Active() && cds->UndoLastChange(true);
}

// The default way to tell of a refused row; a shell may override it. DoApplyUpdates calls it for
// the first refusal of an apply only.
void TClientDataSetBrowseShell::ReconcileError(TDataSet *, const EUpdateError &error, int)
{
    ScreenWarning(TJClientDataSet::RefusedChangeText(error));
}
