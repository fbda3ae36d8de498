/*
 * Connects one dataset to the windows and logic that use it, forwarding opening, moving, editing,
 * locating and filtering and mostly doing nothing while no dataset is set. SetDataSet is the hub:
 * replacement, the dataset's own destruction and the shell's destructor all pass through it, so
 * linking and unlinking stay in one place. Statements go down from OpenSQL through ApplySQL and
 * SetSQL to SetCommandText, which picks the object that receives them. Work that disturbs the
 * current row runs inside KeepingBookmark, which shares the single SavedBookmark field and the
 * calculated-field flags. Subclasses supply packets, indexes and record refresh through virtual
 * methods whose versions here are empty or trivial.
 */
#include "shells/PersistentDataSetShell.h"
#include "shells/ShellsLogging_p.h"

#include "db/DataSet.h"
#include "db/SqlDataSet.h"
#include "connection/ConnectSupport.h"
#include "datasets/DBSortAgent.h"
#include "datasets/DataSetRoutines.h"
#include "filters/LocalFilterPersist.h"
#include "services/ScreenApplication.h"
#include "shells/ServerLookups.h"
#include "shells/TagShellTool.h"
#include "sql/ArrayIN.h"
#include "sql/SQLText.h"
#include "sql/ScriptTokenizer.h"

#include <cerrno>

TPersistentDataSetShell::TPersistentDataSetShell(TComponent *owner)
    : TVqInterfacedComponent(owner),
      m_checkedKeys(std::make_unique<TArrayIN>()),
      m_serverLookups(std::make_unique<TLokupFieldsFromServerList>(this)),
      m_tagTool(std::make_unique<TTagShellTool>(this)),
      m_sortAgent(std::make_unique<TDBSortAgent>())
{}

// Virtual calls made from here reach this class's versions, not a subclass's. A subclass that
// links more to the dataset in AttachDataSet therefore has to unlink it in its own destructor. The
// filter loop ends only because each SetShell(nullptr) takes that filter out of m_localFilters.
TPersistentDataSetShell::~TPersistentDataSetShell()
{
    m_serverLookups.reset();
    // The filters outlive the shell: they must not keep pointing at it.
    while (!m_localFilters.isEmpty())
        m_localFilters.first()->SetShell(nullptr);
    m_tagTool.reset();
    SetEditor(nullptr);
    // Detaching reaches the sort agent: it goes after the dataset.
    SetDataSet(nullptr);
    m_sortAgent.reset();
    m_checkedKeys.reset();
    m_extension.reset();
}

// Runs while m_dataSet still points at the old dataset, so an override can still reach what it has
// to unlink.
void TPersistentDataSetShell::DetachDataSet() { m_sortAgent->SetDataSet(nullptr); }

void TPersistentDataSetShell::AttachDataSet() { m_sortAgent->SetDataSet(m_dataSet); }

TShellExtension *TPersistentDataSetShell::Extension()
{
    // The separate flag lets a factory that answers nullptr count as asked, so it is not called
    // again. It is set before the factory runs, so a call to Extension() from inside the factory
    // gets nullptr instead of recursing.
    if (!m_extensionAsked) {
        m_extensionAsked = true;
        m_extension.reset(CreateShellExtension());
        if (m_extension)
            m_extension->Shell = this;
    }
    return m_extension.get();
}

void TPersistentDataSetShell::SetEditor(TComponent *editor)
{
    // Setting the same editor again leaves its one free notification alone. For a new one, the old
    // registration is dropped before the pointer changes, since afterwards the old editor could no
    // longer be reached.
    if (editor == m_editor)
        return;
    if (m_editor)
        m_editor->RemoveFreeNotification(this);
    m_editor = editor;
    if (m_editor)
        m_editor->FreeNotification(this);
}

void TPersistentDataSetShell::addLocalFilter(TLocalFilterPersist *filter)
{
    // Null and repeated filters are ignored, so a filter contributes its text at most once to the
    // combined condition.
    if (filter && !m_localFilters.contains(filter))
        m_localFilters.append(filter);
}

void TPersistentDataSetShell::removeLocalFilter(TLocalFilterPersist *filter) { m_localFilters.removeAll(filter); }

void TPersistentDataSetShell::ActivateLocalFilter(TLocalFilterPersist *filter)
{
    if (!filter)
        return;
    // Activating also attaches a filter that was not in the list yet, so it hears its own
    // activation along with the others.
    addLocalFilter(filter);
    // A filter may detach itself while hearing of another: walk a copy.
    const QList<TLocalFilterPersist *> filters = m_localFilters;
    for (TLocalFilterPersist *f : filters)
        f->NotifyActivated(filter);
    ApplyLocalFilters();
}

void TPersistentDataSetShell::ApplyLocalFilters()
{
    if (!m_dataSet)
        return;
    QStringList texts;
    for (const TLocalFilterPersist *f : std::as_const(m_localFilters))
        if (f->AutoApply())
            texts << QStringLiteral("(%1)").arg(f->FilterText());
    // Two filters with the texts "A = 1 or A = 2" and "B = 3" give "(A = 1 or A = 2) and (B = 3)";
    // without the brackets the "or" would mix with the neighbouring condition. With no AutoApply
    // filter the text is empty, and filtering is switched off below.
    const QString text = texts.join(QStringLiteral(" and "));
    KeepingBookmark([&] {
        m_dataSet->SetFilter(text);
        m_dataSet->SetFiltered(!text.isEmpty());
    });
}

void TPersistentDataSetShell::SetDataSet(TDataSet *dataSet)
{
    // Setting the current dataset again does nothing, so AfterSetDataSet does not run a second
    // time for it.
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet) {
        DetachDataSet();
        m_dataSet->RemoveFreeNotification(this);
    }
    // The pointer changes between the two hooks: DetachDataSet sees the old dataset, AttachDataSet
    // and AfterSetDataSet the new one. With nullptr only the detaching half runs.
    m_dataSet = dataSet;
    if (m_dataSet) {
        m_dataSet->FreeNotification(this);
        AttachDataSet();
        AfterSetDataSet();
    }
}

void TPersistentDataSetShell::Notification(TComponent *component, TOperation operation)
{
    TVqInterfacedComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    // Goes through SetDataSet rather than clearing the pointer, so that DetachDataSet also makes
    // the sort agent let go of the dying dataset.
    if (component == m_dataSet)
        SetDataSet(nullptr);
    if (component == m_editor)
        m_editor = nullptr;
    if (auto *filter = qobject_cast<TLocalFilterPersist *>(component))
        removeLocalFilter(filter);
}

QString TPersistentDataSetShell::GetAliasPrefix() const { return AliasPrefix(TableAlias); }

void TPersistentDataSetShell::GetSQL(QString &text) const { GetCommandText(text); }

void TPersistentDataSetShell::SetSQL(const QString &text)
{
    // The comparison uses what GetSQL can read. Where that is empty, as it is without an inner SQL
    // dataset, every non-empty text is passed on and an empty one is dropped.
    QString current;
    GetSQL(current);
    if (text != current)
        SetCommandText(text);
}

void TPersistentDataSetShell::GetCommandText(QString &text) const
{
    text.clear();
    if (UsesSQLDataSet())
        GetInnerCommandText(text);
}

void TPersistentDataSetShell::SetCommandText(const QString &text)
{
    // The inner SQL dataset comes first and takes the text even when the shell has no dataset of
    // its own. ConnectSupport is used only when there is no inner one or UseSQLDataSet is off.
    if (UsesSQLDataSet())
        GetSQLDataSet()->PSSetCommandText(text);
    else if (m_dataSet)
        ConnectSupport()->SetCommandText(m_dataSet, text);
}

TPersistentDataSetShell *TPersistentDataSetShell::SetSkipApply(bool flag)
{
    m_skipApply = flag;
    return this;
}

void TPersistentDataSetShell::Open()
{
    if (!m_dataSet)
        return;
    if (PrepareFieldsOnOpen)
        PrepareSQLDataSetFields();
    m_dataSet->Open();
}

void TPersistentDataSetShell::PrepareSQLDataSetFields()
{
    if (!UsesSQLDataSet() || !m_dataSet)
        return;
    TSQLDataSet *inner = GetSQLDataSet();
    // The statement's fields take the keys, flags and labels the shell's
    // dataset was given, so the provider writes back by the right key.
    if (inner->FieldCount() == 0 && !inner->Active())
        CloneFieldDefinitions(inner->Owner() ? inner->Owner() : inner, m_dataSet, inner);
    // Also runs when the inner dataset already had its fields, so property changes made on the
    // shell's dataset since the last opening are carried over.
    CopyFieldProperties(m_dataSet, inner, false);
}

void TPersistentDataSetShell::Close()
{
    if (m_dataSet)
        m_dataSet->Close();
}

void TPersistentDataSetShell::ApplySQL(const QString &text) { SetSQL(text.isEmpty() ? DefaultSQL : text); }

void TPersistentDataSetShell::OpenSQL(const QString &sql)
{
    // Cleared first, so a successful call does not leave the error of an earlier one behind.
    LastErrorCode = 0;
    LastErrorMessage.clear();
    try {
        ApplySQL(sql);
        Open();
    } catch (const Exception &e) {
        // The code is never 0 after a caught failure, so a caller with SuppressOpenErrors on can
        // test LastErrorCode alone. Setting the statement lies inside the try as well, so its
        // errors are recorded in the same way.
        LastErrorCode = errno != 0 ? errno : -1;
        LastErrorMessage = e.Message();
        if (!SuppressOpenErrors)
            throw;
    }
}

int TPersistentDataSetShell::AddRecordsFromSQL(const QString &sql)
{
    // On an open dataset the statement is replaced without closing, and the end-of-rows flag is
    // cleared so that GetNextPacket asks for rows of the new statement. The answer is then the
    // size of that one packet. On a closed dataset it is the record count after opening, or 0 when
    // OpenSQL suppressed an error and there is no data.
    if (IsActive()) {
        ApplySQL(sql);
        SetProviderEOF(false);
        return GetNextPacket();
    }
    OpenSQL(sql);
    return HasData() ? m_dataSet->RecordCount() : 0;
}

void TPersistentDataSetShell::RefreshWithDetails()
{
    if (!m_dataSet)
        return;
    // Details follow the master's current record: closed while it reopens.
    std::vector<TDataSet *> details;
    CloseDetailDataSets(m_dataSet, false, details);
    // Declared after the details list and so destroyed before it: the list is still alive when the
    // details are reopened, also when RefreshDataSet raises.
    const TFinally reopen([&] { ReopenDetailDataSets(m_dataSet, details); });
    RefreshDataSet(m_dataSet);
}

void TPersistentDataSetShell::FindKeyText(const QString &text, QString &found)
{
    FindKey(Variant(text), 0);
    if (TField *f = GetIndexField(0))
        found = f->AsString();
}

void TPersistentDataSetShell::GetTableName(QString &name) const { GetTableNameOf(QString(), name); }

void TPersistentDataSetShell::GetTableNameOf(const QString &sql, QString &name) const
{
    name = GetTableNameFromSQL(sql.isEmpty() ? DefaultSQL : sql, SQLTextDialect);
}

bool TPersistentDataSetShell::TryRefreshRecord()
{
    // Catches everything, not only Exception, and the cause is neither kept nor logged; the caller
    // learns just that the refresh failed. An error raised by RevertRecord itself still gets out.
    try {
        RefreshRecord();
    } catch (...) {
        RevertRecord();
        return false;
    }
    return true;
}

void TPersistentDataSetShell::Cancel()
{
    if (IsEditing())
        m_dataSet->Cancel();
}

// Does nothing unless the dataset is being edited, so callers such as AppendCopy can call it
// without testing first.
void TPersistentDataSetShell::Post()
{
    if (IsEditing())
        m_dataSet->Post();
}

bool TPersistentDataSetShell::IsActive() const { return m_dataSet && m_dataSet->Active(); }

void TPersistentDataSetShell::SetActive(bool active)
{
    if (m_dataSet)
        m_dataSet->SetActive(active);
}

TUpdateStatus TPersistentDataSetShell::GetUpdateStatus() const
{
    // A closed dataset is answered like a missing one, so UpdateStatus is asked only of an open
    // dataset.
    return m_dataSet && m_dataSet->Active() ? m_dataSet->UpdateStatus() : usUnmodified;
}
bool TPersistentDataSetShell::HasData() const { return DataSetHasData(m_dataSet); }
// False without a dataset, so a false answer does not prove that there are rows; HasData is the
// test for that.
bool TPersistentDataSetShell::IsEmpty() const { return m_dataSet && m_dataSet->IsEmpty(); }
bool TPersistentDataSetShell::IsEditing() const { return DataSetIsEditing(m_dataSet); }
// Answering true without a dataset lets a loop of the form "while not Eof" end at once.
bool TPersistentDataSetShell::Eof() const { return !m_dataSet || m_dataSet->Eof(); }

void TPersistentDataSetShell::First()
{
    if (m_dataSet)
        m_dataSet->First();
}
void TPersistentDataSetShell::Last()
{
    if (m_dataSet)
        m_dataSet->Last();
}
void TPersistentDataSetShell::Next()
{
    if (m_dataSet)
        m_dataSet->Next();
}
void TPersistentDataSetShell::Prior()
{
    if (m_dataSet)
        m_dataSet->Prior();
}

void TPersistentDataSetShell::Edit()
{
    if (m_dataSet && Options.testFlag(soEdit))
        m_dataSet->Edit();
}

void TPersistentDataSetShell::Append()
{
    if (m_dataSet && Options.testFlag(soInsert))
        m_dataSet->Append();
}

void TPersistentDataSetShell::Insert()
{
    if (m_dataSet && Options.testFlag(soInsert))
        m_dataSet->Insert();
}

bool TPersistentDataSetShell::DeleteRecord()
{
    // soDelete is not among the default Options, so a shell deletes nothing until it is switched
    // on.
    if (!m_dataSet || !Options.testFlag(soDelete))
        return false;
    m_dataSet->Delete();
    return true;
}

bool TPersistentDataSetShell::ConfirmDelete(const QString &question)
{
    const QString text = question.isEmpty() ? QStringLiteral("Czy chcesz usunąć tę pozycję?") : question;
    if (!ScreenQuestion(text, true))
        return false;
    return DeleteRecord();
}

void TPersistentDataSetShell::EnsureEdit() { DataSetEnsureEdit(m_dataSet); }

TField *TPersistentDataSetShell::FindField(const QString &name) const
{
    return m_dataSet ? m_dataSet->FindField(name) : nullptr;
}

TField *TPersistentDataSetShell::FieldByName(const QString &name) const
{
    return m_dataSet ? m_dataSet->FieldByName(name) : nullptr;
}

Variant TPersistentDataSetShell::GetKeyValue() const
{
    if (!m_dataSet || KeyFieldName.isEmpty())
        return Variant::Null();
    return m_dataSet->FieldValues(KeyFieldName);
}

QString TPersistentDataSetShell::GetKeyValueText() const
{
    const Variant key = GetKeyValue();
    if (!key.IsArray())
        return VarToStr(key);
    // A key over two fields with the values 7 and 12 becomes "7;12". The bounds are taken from the
    // array itself, so it need not start at 0.
    QStringList parts;
    for (int i = key.ArrayLow(); i <= key.ArrayHigh(); ++i)
        parts << VarToStr(key[i]);
    return parts.join(u';');
}

bool TPersistentDataSetShell::Locate(const QString &fields, const Variant &values, TLocateOptions options)
{
    return IsActive() && m_dataSet->Locate(fields, values, options);
}

bool TPersistentDataSetShell::LocateKeyValue(const Variant &value)
{
    return m_dataSet && m_dataSet->Locate(KeyFieldName, value);
}

bool TPersistentDataSetShell::LocateKeyFetching(const Variant &value)
{
    // An empty value leaves the current record where it is, unlike a key that was searched for and
    // not found.
    if (!value.HasValue())
        return false;
    const bool eof = GetProviderEOF();
    bool found = false;
    {
        const TFinally restoreEOF([&] { SetProviderEOF(eof); });
        // The locate itself must fetch nothing: packets come one at a time.
        SetProviderEOF(true);
        found = LocateKeyValue(value);
        bool allFetched = eof;
        // Each round opens the gate for one packet, notes whether it was the last, closes the gate
        // and searches again. With one packet loaded and the key in the third, two rounds are
        // needed. Where GetProviderEOF already answers true, as it does in this class, the loop is
        // skipped and the single locate above decides.
        while (!found && !allFetched) {
            SetProviderEOF(false);
            GetNextPacket();
            allFetched = GetProviderEOF();
            SetProviderEOF(true);
            found = LocateKeyValue(value);
        }
    }
    if (!found)
        First();
    return found;
}

QString TPersistentDataSetShell::BuildKeyCondition(const Variant &value, QChar quote) const
{
    const Variant key = value.HasValue() ? value : GetKeyValue();
    // Only kkOrdered changes the operator; kkPlain and kkGenerated both compare with "=".
    const QString op = KeyKind == kkOrdered ? QStringLiteral(">=") : QStringLiteral("=");
    return MakeSQLListCondition(KeyFieldName, key, op, quote, GetAliasPrefix(), oaAND);
}

QString TPersistentDataSetShell::SaveBookmark(bool suspendCalc)
{
    if (!m_dataSet)
        return QString();
    m_dataSet->DisableControls();
    if (suspendCalc)
        SuspendAutoCalcFields();
    // There is one slot for the bookmark, so a nested SaveBookmark overwrites the outer one. A
    // closed dataset stores an empty text, which RestoreBookmark then treats as nothing to return
    // to.
    SavedBookmark = m_dataSet->Active() ? m_dataSet->GetBookmark().ToString() : QString();
    return SavedBookmark;
}

bool TPersistentDataSetShell::RestoreBookmark()
{
    if (!m_dataSet)
        return false;
    // The guard holds its own copy of the pointer, so the controls are enabled on this same
    // dataset even if moving the cursor causes m_dataSet to change.
    TDataSet *dataSet = m_dataSet;
    const TFinally enable([dataSet] { dataSet->EnableControls(); });
    // Runs before the jump, so automatic calculation is back when the cursor reaches the saved
    // row. It also ends a suspension begun separately with SuspendAutoCalcFields.
    ResumeAutoCalcFields();
    // An empty or invalid bookmark leaves the cursor in place; the move to the first record
    // happens only when GotoBookmark itself fails.
    if (!IsBookmarkValid(SavedBookmark))
        return false;
    try {
        m_dataSet->GotoBookmark(TBookmark::FromString(SavedBookmark));
        return true;
    } catch (const Exception &) {
        LogIgnoredError(lcShells(), QStringLiteral("Powrót do zakładki"));
        m_dataSet->First();
        return false;
    }
}

bool TPersistentDataSetShell::IsBookmarkValid(const QString &bookmark) const
{
    return m_dataSet && !bookmark.isEmpty() && m_dataSet->Active() &&
        m_dataSet->BookmarkValid(TBookmark::FromString(bookmark));
}

void TPersistentDataSetShell::SuspendAutoCalcFields()
{
    // A second suspension would read the false set by the first and save that, and the original
    // setting would be lost.
    if (!m_dataSet || m_autoCalcSuspended)
        return;
    m_savedAutoCalc = m_dataSet->AutoCalcFields();
    m_dataSet->SetAutoCalcFields(false);
    m_autoCalcSuspended = true;
}

void TPersistentDataSetShell::ResumeAutoCalcFields()
{
    if (!m_autoCalcSuspended)
        return;
    m_autoCalcSuspended = false;
    if (m_dataSet)
        m_dataSet->SetAutoCalcFields(m_savedAutoCalc);
}

void TPersistentDataSetShell::ToggleFiltered()
{
    if (!IsActive())
        return;
    KeepingBookmark([&] { m_dataSet->SetFiltered(!m_dataSet->Filtered()); });
}

void TPersistentDataSetShell::ServerLookupField(TField *field, bool run)
{
    if (!field)
        return;
    // With run false the definition is not even looked up, so the call takes the same branch as a
    // field without a lookup.
    TSetFieldsFromServer *def = run ? m_serverLookups->FindLookup(field->FieldName()) : nullptr;
    if (def) {
        TDataSet *lookup = def->GetLookupDataSet();
        bool proceed = true;
        BeforeServerLookup(field, def, proceed, lookup);
        if (proceed) {
            def->LookupDataSet = lookup;
            def->Run(lookup, nullptr, field->Value());
        }
        // Also reached after a veto, and then still with the lookup dataset, so a non-null dataset
        // here does not prove that Run was called.
        AfterServerLookup(field, lookup, def->GetTargetDataSet());
    } else {
        // Placeholders for the hook's reference parameters; whatever the hook writes into them is
        // ignored.
        bool proceed = false;
        TDataSet *none = nullptr;
        BeforeServerLookup(field, nullptr, proceed, none);
        AfterServerLookup(field, nullptr, field->DataSet());
    }
}

void TPersistentDataSetShell::AppendCopy(const QString &fieldList)
{
    if (!m_dataSet || !Options.testFlag(soAppendCopy))
        return;
    // Pending edits are posted before the values are read. This happens even if the field list
    // then turns out to be empty and nothing is copied.
    Post();
    const QString list = fieldList.isEmpty() ? CopyFieldNames : fieldList;
    if (list.isEmpty())
        return;
    // Read before Append, which makes the new blank record the current one. The dataset is called
    // directly, so soAppendCopy suffices without soInsert, and the copy is left unposted for the
    // user or caller to finish.
    const Variant values = m_dataSet->FieldValues(list);
    m_dataSet->Append();
    m_dataSet->SetFieldValues(list, values);
}

void TPersistentDataSetShell::AppendCopyExcept(const QString &excluded)
{
    if (!m_dataSet)
        return;
    QStringList names;
    for (int i = 0; i < m_dataSet->FieldCount(); ++i) {
        const QString name = m_dataSet->Fields().Fields(i)->FieldName();
        if (!NameInExcludedList(name, excluded))
            names << name;
    }
    // With fields ID, NAME and CITY and "ID" excluded, the list is "NAME;CITY". When everything is
    // excluded the call must be skipped, because AppendCopy takes an empty list to mean
    // CopyFieldNames.
    if (!names.isEmpty())
        AppendCopy(names.join(u';'));
}
