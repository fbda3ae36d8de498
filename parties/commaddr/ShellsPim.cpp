/*
 * Drives the editing and viewing of contact records of companies and persons. One family of shells
 * selects rows under the alias KON and narrows them by owner. The editing shell instead has the
 * server procedure PIM_E_Tool fill the table t_pim_e, edits those rows in a client dataset, writes
 * them back to that table and then calls the procedure again with APPLY. Filling, reading and
 * applying must happen in one database session, so the connection's id is kept and compared before
 * writing. RecordMode and MediaTab choose the rows shown by a filter, and the last position is
 * remembered for each pair of them. The remaining shells show the procedure's result sets
 * read-only.
 */
#include "parties/commaddr/ShellsPim.h"

#include "parties/commaddr/PartiesLogging_p.h"

#include "objects/Guid.h"
#include "services/ScreenApplication.h"
#include "text/TextRoutines.h"
#include "connection/ConnectSupport.h"
#include "core/ScopeGuard.h"
#include "datasets/ControlsDisabled.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "sql/SQLText.h"

#include <functional>

namespace {

const QString fGUID = QStringLiteral("GUID");
const QString fRecordMode = QStringLiteral("RecordMode");
const QString fMediaTab = QStringLiteral("ex_media_TAB");
const QString EditTable = QStringLiteral("t_pim_e");

// The order of both lists counts: PositionIndex turns a mode and a tab into a slot of
// LastPositions by their places here.
const QStringList PimModes = {PimModeOK, PimModeKK, PimModeOO};
const QStringList PimTabs = {PimTabPhone, PimTabInternet, PimTabOther};

// The columns of t_pim_e the editor writes back; the rest are the server's.
const QStringList EditWrittenColumns = {
    QStringLiteral("GUID"),        QStringLiteral("NewRecord"),  QStringLiteral("RecordChanged"),
    QStringLiteral("kontrGUID"),   QStringLiteral("osobaGUID"),  QStringLiteral("typ_medium"),
    QStringLiteral("rodzaj"),      QStringLiteral("adres"),      QStringLiteral("opis"),
    QStringLiteral("nieaktywny"),  QStringLiteral("priorytet"),  QStringLiteral("newsletter"),
    QStringLiteral("InvalidNumber"), QStringLiteral("ex_Numer_Edit")};

// Gives empty text for a null dataset and for a column the rows do not have, so a caller cannot
// tell these from an empty value. Columns that must exist are read with FieldByName instead.
QString fieldText(TDataSet *ds, const QString &name)
{
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f ? f->AsString() : QString();
}

// Sets the field, also one the windows show read-only (the owner's names).
void setField(TDataSet *ds, const QString &name, const Variant &value)
{
    // A column missing from the dataset is skipped silently, so the same setup code can run over
    // rowsets with different columns.
    TField *f = ds->FindField(name);
    if (!f)
        return;
    // The read-only mark is lifted for this one assignment only; the guard puts the earlier state
    // back even when the assignment throws.
    const bool readOnly = f->ReadOnly();
    f->SetReadOnly(false);
    const TFinally back([f, readOnly] { f->SetReadOnly(readOnly); });
    f->SetAsVariant(value);
}

// The dataset's own connection comes first, because the session that holds t_pim_e must be the one
// the dataset reads from. The shared connection is only the fallback, and the result may be null,
// so callers check it.
TSQLConnection *connectionOf(TDataSet *ds)
{
    if (auto *cds = dynamic_cast<TJSQLClientDataSet *>(ds))
        if (cds->SQLConnection())
            return cds->SQLConnection();
    IConnectSupport *work = ConnectSupport();
    return work ? work->GetConnection() : nullptr;
}

}   // namespace

// Each argument is quoted before it enters the statement. The three go into one arg() call, which
// replaces all the places in a single pass, so a "%2" inside a value is left as it is.
QString PimEToolCall(const QString &action, const QString &kind, const QString &key)
{
    return QStringLiteral("CALL PIM_E_Tool(%1, %2, %3)")
        .arg(ConnectionQuotedText(action), ConnectionQuotedText(kind), ConnectionQuotedText(key));
}

QString PimMediaTabCaption(const QString &Tab)
{
    if (Tab == PimTabPhone)
        return QStringLiteral("Telefony");
    if (Tab == PimTabInternet)
        return QStringLiteral("Internet");
    // An unknown tab is captioned with its own code.
    return Tab == PimTabOther ? QStringLiteral("Pozostałe") : Tab;
}

// Business decides the title before OwnerKind is looked at, while the column with the owner's name
// depends on OwnerKind alone. The name comes from the current row, so closed or empty rows add
// none.
QString PimOwnerHeader(const QString &OwnerKind, bool Business, TDataSet *Rows)
{
    const QString title = Business
        ? QStringLiteral("Kontakty służbowe")
        : (OwnerKind == PimOwnerKontrah ? QStringLiteral("Kontakty firmowe") : QStringLiteral("Kontakty osobiste"));
    const QString owner = Rows && Rows->Active() && !Rows->IsEmpty()
        ? fieldText(Rows, OwnerKind == PimOwnerKontrah ? QStringLiteral("K_Nazwa") : QStringLiteral("O_Nazwisko"))
        : QString();
    return JoinNonEmpty(title, owner, QStringLiteral("  -  "));
}

// ------------------------------------------------------------------ TShlEKontakty

TShlEKontakty::TShlEKontakty(TComponent *owner) : TDBAppShellModify(owner)
{
    setObjectName(QStringLiteral("ShlEKontakty"));
    TableAlias = QStringLiteral("KON");
    KeyFieldName = fGUID;
}

// Only the joins are filled in here; the owner's conditions are added later, in
// Data_PrepareSQLAfterFilter.
void TShlEKontakty::GetDefaultSQL(QString &sql)
{
    sql = DefaultSQLFormat.arg(OwnerNameJoin, OwnerJoin);
    SQLStage = ssNone;
}

// A blank GUID in a row means that it has no owner on that side. Thus pomKontrah takes the
// company's rows without a person and pomOsoba the person's rows without a company, while
// pomOsobaAll takes the person's rows whatever the company.
QString TShlEKontakty::OwnerConditions() const
{
    const QString kontr = QStringLiteral("KON.KontrGUID = %1").arg(ConnectionQuotedText(KontrGUID));
    const QString osoba = QStringLiteral("KON.OsobaGUID = %1").arg(ConnectionQuotedText(OsobaGUID));
    const QString noKontr = QStringLiteral("KON.KontrGUID = ''");
    const QString noOsoba = QStringLiteral("KON.OsobaGUID = ''");
    switch (OwnerMode) {
    case pomOsobaKontrah: return kontr + QStringLiteral(" AND ") + osoba;
    case pomKontrah: return kontr + QStringLiteral(" AND ") + noOsoba;
    case pomOsoba: return osoba + QStringLiteral(" AND ") + noKontr;
    case pomOsobaAll: return osoba;
    // A mode without a case selects no rows at all, rather than the contacts of every owner.
    default: return QStringLiteral("1 = 0");
    }
}

// The inherited preparation runs first, and the owner's conditions are then joined with AND, so a
// filter can narrow the owner's rows but not reach beyond them.
void TShlEKontakty::Data_PrepareSQLAfterFilter()
{
    TDBAppShellModify::Data_PrepareSQLAfterFilter();
    SetDefaultSQL(AddSQLWhere(DefaultSQL, OwnerConditions(), oaAND));
}

// Reads the owner's name again after a record action. Only the two single-owner modes do it;
// without a connection, or when the query gives no value, the name held so far stays.
void TShlEKontakty::DoAfterRecordAction()
{
    TDBAppShellModify::DoAfterRecordAction();
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    QString name;
    if (OwnerMode == pomKontrah) {
        if (work->GetString(QStringLiteral("SELECT Nazwa FROM kontrah WHERE GUID = %1 ").arg(ConnectionQuotedText(KontrGUID)),
                            QStringLiteral("Nazwa"), name))
            KontrName = name;
    } else if (OwnerMode == pomOsoba) {
        if (work->GetString(QStringLiteral("SELECT CONCAT(Nazwisko, ' ', Imiona) As Nazwa FROM osoby WHERE GUID = %1 ")
                                .arg(ConnectionQuotedText(OsobaGUID)),
                            QStringLiteral("Nazwa"), name))
            OsobaName = name;
    }
}

// The rows are read again only after an apply without errors; otherwise the dataset is left as it
// stands, with the count passed to the caller.
int TShlEKontakty::ApplyRecord(int maxErrors)
{
    const int errors = TDBAppShellModify::ApplyRecord(maxErrors);
    if (errors == 0 && IsActive())
        ReopenAndRelocate();
    return errors;
}

// Tells whether the key changed, not whether rows were rewritten: with a closed or empty dataset
// the new key is only kept and the answer is still true.
bool TShlEKontakty::SetKontrGUID(const QString &key)
{
    if (key == KontrGUID)
        return false;
    // Must be set before the loop below: DataSetBeforePost writes KontrGUID into the row being
    // posted, so with the old value there the old key would come back.
    KontrGUID = key;
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return true;
    const TControlsDisabled quiet(ds);
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ds->Edit();
        ds->FieldByName(QStringLiteral("kontrGUID"))->SetAsString(key);
        ds->Post();
    }
    return true;
}

// Both owner keys start blank and are then filled according to OwnerMode, so a side the mode does
// not use stays blank, which is what OwnerConditions looks for when it selects the rows again.
void TShlEKontakty::DataSetNewRecord(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetNewRecord(dataSet);
    setField(dataSet, fGUID, NewGUIDString());
    setField(dataSet, QStringLiteral("kontrGUID"), QString());
    setField(dataSet, QStringLiteral("osobaGUID"), QString());
    for (const char *name : {"typ_medium", "rodzaj", "nieaktywny", "priorytet", "newsletter"})
        setField(dataSet, QString::fromLatin1(name), 0);
    setField(dataSet, QStringLiteral("adres"), QString());
    if (OwnerMode == pomKontrah || OwnerMode == pomOsobaKontrah)
        setField(dataSet, QStringLiteral("kontrGUID"), KontrGUID);
    if (OwnerMode == pomOsoba || OwnerMode == pomOsobaKontrah)
        setField(dataSet, QStringLiteral("osobaGUID"), OsobaGUID);
}

void TShlEKontakty::DataSetBeforePost(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetBeforePost(dataSet);
    // The key is taken at the moment of posting, so a row begun before SetKontrGUID changed it
    // still gets the current one.
    setField(dataSet, QStringLiteral("kontrGUID"), KontrGUID);
}

// ------------------------------------------------------------------ TShellPimPersist

TShellPimPersist::TShellPimPersist(TComponent *owner) : TShlEKontakty(owner)
{
    setObjectName(QStringLiteral("ShellPimPersist"));
}

// Always tests both keys, unlike the inherited version, and a side whose letter is missing from
// OwnerLetters must be blank. With "K" the rows have this KontrGUID and a blank OsobaGUID; with
// "KO" both keys must match.
QString TShellPimPersist::OwnerConditions() const
{
    const QString kontr = OwnerLetters.contains(u'K') ? KontrGUID : QString();
    const QString osoba = OwnerLetters.contains(u'O') ? OsobaGUID : QString();
    return QStringLiteral("KON.KontrGUID = %1 AND KON.OsobaGUID = %2")
        .arg(ConnectionQuotedText(kontr), ConnectionQuotedText(osoba));
}

TShellEPim::TShellEPim(TComponent *owner) : TShellPimPersist(owner) { setObjectName(QStringLiteral("ShellEPim")); }

// ------------------------------------------------------------------ TShellEPimExt_Persist

TShellEPimExt_Persist::TShellEPimExt_Persist(TComponent *owner)
    : TDBAppShellModify(owner), m_formatter(std::make_unique<TPimAddrFmt>())
{
    TableAlias = QStringLiteral("k");
    KeyFieldName = fGUID;
    // One slot for each pair of mode and tab, three by three, so nine. They are made here because
    // RememberPosition assigns by index and needs the slot to exist.
    for (int i = 0; i < PimModes.size() * PimTabs.size(); ++i)
        LastPositions << QString();
}

TShellEPimExt_Persist::~TShellEPimExt_Persist() = default;

// Slots run tab by tab within each mode. PimModeKK is at 1 and PimTabOther at 2, so the pair gives
// 1 * 3 + 2 = 5. A mode or tab outside the lists gives -1, which callers must test before
// indexing.
int TShellEPimExt_Persist::PositionIndex(const QString &mode, const QString &tab)
{
    const int m = PimModes.indexOf(mode);
    const int t = PimTabs.indexOf(tab);
    return m < 0 || t < 0 ? -1 : m * int(PimTabs.size()) + t;
}

QString TShellEPimExt_Persist::LastPosition(const QString &mode, const QString &tab) const
{
    const int i = PositionIndex(mode, tab);
    return i < 0 ? QString() : LastPositions.value(i);
}

// Shows the rows of one mode and one tab. Code that has to reach the other rows must switch the
// filter off first and call this again afterwards.
void TShellEPimExt_Persist::ApplyFilter()
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    // The values are the shell's own codes; quotes are doubled all the same.
    auto literal = [](QString v) { return v.replace(u'\'', QStringLiteral("''")); };
    ds->SetFilter(QStringLiteral("RecordMode = '%1' AND ex_Media_TAB = '%2' ").arg(literal(RecordMode), literal(MediaTab)));
    ds->SetFiltered(true);
}

// A closed dataset or an unknown pair leaves the slots untouched, while an open one without rows
// clears its slot, so that RestorePosition does not look for a row that is gone.
void TShellEPimExt_Persist::RememberPosition()
{
    TDataSet *ds = GetDataSet();
    const int i = PositionIndex(RecordMode, MediaTab);
    if (!ds || !ds->Active() || i < 0)
        return;
    LastPositions[i] = ds->IsEmpty() ? QString() : fieldText(ds, fGUID);
}

void TShellEPimExt_Persist::RestorePosition()
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return;
    // When nothing was remembered, or the remembered row no longer exists, the first row becomes
    // current.
    const QString key = LastPosition(RecordMode, MediaTab);
    if (key.isEmpty() || !ds->Locate(fGUID, Variant(key)))
        ds->First();
}

// The filter goes off before the reload so that the searches below see rows of every mode and tab.
// It is not switched on again here: whoever calls this applies it afterwards, with the mode and
// tab chosen below.
void TShellEPimExt_Persist::RefreshCycle(bool ask)
{
    if (TDataSet *ds = GetDataSet())
        ds->SetFiltered(false);
    TDBAppShellModify::RefreshCycle(ask);
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return;
    // The row last worked on wins, and the shell moves to that row's mode and tab. When it is not
    // found, the first row located in the current mode supplies the tab and the key. If neither is
    // found, the fields keep their values.
    if (!CurrentKey.isEmpty() && ds->Locate(fGUID, Variant(CurrentKey))) {
        RecordMode = fieldText(ds, fRecordMode);
        MediaTab = ds->FindField(fMediaTab) ? fieldText(ds, fMediaTab) : QString();
        RememberPosition();
    } else if (!RecordMode.isEmpty() && ds->Locate(fRecordMode, Variant(RecordMode))) {
        MediaTab = fieldText(ds, fMediaTab);
        CurrentKey = fieldText(ds, fGUID);
        RememberPosition();
    }
}

// Names t_pim_e for any SQL, also for a CALL statement, which has no table name to be read from
// it.
void TShellEPimExt_Persist::GetTableNameOf(const QString &sql, QString &name) const
{
    Q_UNUSED(sql);
    name = EditTable;
}

// ------------------------------------------------------------------ TShellEPimExt

TShellEPimExt::TShellEPimExt(TComponent *owner) : TShellEPimExt_Persist(owner)
{
    setObjectName(QStringLiteral("ShellEPimExt"));
    Options = {soEdit, soInsert};
}

void TShellEPimExt::GetDefaultSQL(QString &sql)
{
    sql = DefaultSQLText;
    SQLStage = ssNone;
}

void TShellEPimExt::OpenData()
{
    // With no dataset or an aborted shell the edit table is not filled either.
    if (!GetDataSet() || Aborted)
        return;
    // The edit table belongs to the session: the calls go on the connection
    // that then reads it, one statement at a time.
    TSQLConnection *c = connectionOf(GetDataSet());
    if (!c)
        return;
    if (!c->Connected())
        c->Open();
    // The calls run in this order, each with the same owner, before any row is read.
    for (const char *action : {"INIT", "PREPARE", "EDIT"})
        c->ExecuteDirect(PimEToolCall(QString::fromLatin1(action), OwnerKind, OwnerGUID));
    // ApplyChanges compares this id with the one at that time; a connection opened anew in between
    // has another id, which shows that the filled table is no longer behind the rows.
    m_filledOn = c->ConnectionId();
    // The rows are the table's as just filled: always read whole.
    Close();
    TShellEPimExt_Persist::OpenData();
}

void TShellEPimExt::DataSetAfterOpen(TDataSet *dataSet)
{
    TShellEPimExt_Persist::DataSetAfterOpen(dataSet);
    // Updates find their row by the key columns alone, so the GUID must carry pfInKey below.
    if (auto *cds = dynamic_cast<TJSQLClientDataSet *>(dataSet))
        cds->SetUpdateMode(upWhereKeyOnly);
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField *f = dataSet->Fields()[i];
        // Column names are compared without regard to case. A column outside the list loses all
        // its provider flags and so takes no part in the update statements, although it can still
        // be set in the dataset.
        const bool written = EditWrittenColumns.contains(f->FieldName(), Qt::CaseInsensitive);
        TProviderFlags flags = written ? DefaultProviderFlags : TProviderFlags{};
        // The GUID is both written, for new rows, and used as the key for finding existing ones.
        if (f->FieldName().compare(fGUID, Qt::CaseInsensitive) == 0)
            flags = DefaultProviderFlags | pfInKey;
        f->SetProviderFlags(flags);
    }
    // The flags and the priority are shown in words and edited as numbers.
    const auto words = [](std::function<QString(int)> word) {
        // Makes a text handler out of a function from number to word. Display and editing part
        // here: a "nieaktywny" of 1 is displayed as a word and edited as "1", while 0 is displayed
        // as nothing.
        return [word = std::move(word)](TField *f, QString &text, bool displayText) {
            text = displayText ? word(f->AsInteger()) : f->AsString();
        };
    };
    if (TField *f = dataSet->FindField(QStringLiteral("nieaktywny")))
        f->OnGetText = words([](int v) { return v == 1 ? QStringLiteral("nieaktywny") : QString(); });
    if (TField *f = dataSet->FindField(QStringLiteral("priorytet")))
        f->OnGetText = words([](int v) { return QStringLiteral("priorytet %1").arg(v); });
    if (TField *f = dataSet->FindField(QStringLiteral("newsletter")))
        f->OnGetText = words([](int v) { return v == 0 ? QStringLiteral("-") : QStringLiteral("Newsletter"); });
    // The number is shown in the display form; its edit text stays the stored text.
    if (TField *number = dataSet->FindField(QStringLiteral("ex_Numer_Edit")))
        number->OnGetText = [this](TField *f, QString &text, bool displayText) {
            // The field's own text is the result in all cases but one: display, on the phone tab,
            // of a number not marked InvalidNumber. Only then does the formatter replace it.
            text = f->AsString();
            TDataSet *ds = f->DataSet();
            if (!displayText || fieldText(ds, fMediaTab) != PimTabPhone ||
                ds->FieldByName(QStringLiteral("InvalidNumber"))->AsInteger() != 0)
                return;
            QString shown;
            Formatter().FormatText(QStringLiteral("FMT1"), text, ds->FieldByName(QStringLiteral("typ_medium"))->AsInteger(),
                                   shown);
            text = shown;
        };
}

// The mode and the tab must be set on a new row, because the filter tests both and would otherwise
// hide it.
void TShellEPimExt::DataSetNewRecord(TDataSet *dataSet)
{
    TShellEPimExt_Persist::DataSetNewRecord(dataSet);
    setField(dataSet, fGUID, NewGUIDString());
    setField(dataSet, fRecordMode, RecordMode);
    setField(dataSet, fMediaTab, MediaTab);
    for (const char *name : {"adres", "opis", "ex_Numer_CC", "ex_Numer_Ext", "ex_Numer_Edit"})
        setField(dataSet, QString::fromLatin1(name), QString());
    // Both marks are among the written columns, so they reach t_pim_e with the row.
    setField(dataSet, QStringLiteral("NewRecord"), 1);
    setField(dataSet, QStringLiteral("RecordChanged"), 1);
    setField(dataSet, QStringLiteral("LP"), 0);
    setField(dataSet, QStringLiteral("IsDefaultOpis"), 1);
    for (const char *name : {"rodzaj", "nieaktywny", "priorytet", "newsletter", "InvalidNumber"})
        setField(dataSet, QString::fromLatin1(name), 0);
}

// Derives adres, the text that is stored, from ex_Numer_Edit, the text that is typed. Rows of the
// other tabs keep the adres they have.
void TShellEPimExt::DataSetBeforePost(TDataSet *dataSet)
{
    TShellEPimExt_Persist::DataSetBeforePost(dataSet);
    if (fieldText(dataSet, fMediaTab) != PimTabPhone)
        return;
    const QString typed = fieldText(dataSet, QStringLiteral("ex_Numer_Edit"));
    // A number marked invalid is stored exactly as typed: it is not parsed, and no warning is
    // shown for it.
    if (dataSet->FieldByName(QStringLiteral("InvalidNumber"))->AsInteger() != 0) {
        setField(dataSet, QStringLiteral("adres"), typed);
        return;
    }
    QString stored;
    // The extension is joined with "w" so that the formatter reads it as one and keeps its digits
    // out of the number. "58 123 45 67" with extension "12" is passed as "58 123 45 67w12" and,
    // with the default country 48, stored as "+48581234567w12".
    Formatter().FormatByCode(pfcStored, JoinNonEmpty(typed, fieldText(dataSet, QStringLiteral("ex_Numer_Ext")),
                                                     QStringLiteral("w")),
                             stored);
    setField(dataSet, QStringLiteral("adres"), stored);
    // The row is saved all the same: nothing typed is lost, the user is told.
    if (!Formatter().Warning().isEmpty()) {
        // A warning can come with a proper number that is merely outside its country's numbering
        // plan; its stored form is built, so the warning is enough. When the text is not one
        // number, it was stored as typed, and the added sentences say so and tell how to enter it.
        const QString text = Formatter().IsNumber()
            ? Formatter().Warning()
            : Formatter().Warning() + QStringLiteral(" Zapisano tekst tak, jak go wpisano; takiego numeru nie da się "
                                                     "wybrać. Każdy numer wpisz jako osobny kontakt, a numer "
                                                     "wewnętrzny po „wew.” za numerem.");
        qCInfo(lcParties).noquote() << text;
        ScreenMessageBox(text, QString(), mbkWarning);
    }
}

int TShellEPimExt::ApplyChanges(int maxErrors)
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return TShellEPimExt_Persist::ApplyChanges(maxErrors);
    // A row still being edited is posted first, so that it counts among the changes and
    // DataSetBeforePost can derive its adres.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    // Changes may lie in any mode and tab; under the filter the loop below would miss the rows not
    // shown.
    ds->SetFiltered(false);
    CurrentKey = ds->IsEmpty() ? QString() : fieldText(ds, fGUID);
    // Back on the row and under the filter however the apply ends.
    const TFinally back([this] {
        TDataSet *d = GetDataSet();
        if (!d || !d->Active())
            return;
        if (CurrentKey.isEmpty() || !d->Locate(fGUID, Variant(CurrentKey)))
            d->First();
        ApplyFilter();
        if (!CurrentKey.isEmpty())
            d->Locate(fGUID, Variant(CurrentKey));
    });

    TSQLConnection *c = connectionOf(ds);
    if (!c || !c->Connected() || c->ConnectionId() != m_filledOn) {
        // The rows of t_pim_e went with the old session: written now they
        // would find no table (or another one). Read the owner's contacts again.
        CancelUpdates();
        Close();
        RefreshCycle(false);
        throw Exception(PimEditLostMessage);
    }
    {
        const TControlsDisabled quiet(ds);
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // Only changed and new rows are marked; untouched ones keep the RecordChanged they
            // were read with.
            const TUpdateStatus status = ds->UpdateStatus();
            if (status != usModified && status != usInserted)
                continue;
            ds->Edit();
            ds->FieldByName(QStringLiteral("RecordChanged"))->SetAsInteger(1);
            ds->Post();
        }
    }
    // This writes the rows to t_pim_e only. An error, or a change still pending, ends the method
    // before APPLY, so the procedure does not run on a half-written table.
    const int answer = TShellEPimExt_Persist::ApplyChanges(maxErrors);
    if (answer != 0 || GetChangeCount() != 0)
        return answer;
    // Goes on the connection that was checked above, because the session's table is visible only
    // there. The reload afterwards fills the edit table afresh from what was applied.
    c->ExecuteDirect(PimEToolCall(QStringLiteral("APPLY"), OwnerKind, OwnerGUID));
    Close();
    RefreshCycle(false);
    return answer;
}

// Adds a contact of the kind the example describes, taking the owner's keys and names from an
// existing row of the same mode where it can.
void TShellEPimExt::AddFromExample(TDataSet *example, const QString &address)
{
    TDataSet *ds = GetDataSet();
    if (!ds || !example)
        return;
    const QString description = fieldText(example, QStringLiteral("Descryption_Example"));
    QString kontr, kontrName, osoba, osobaName;
    {
        const TControlsDisabled quiet(ds);
        // The result is not tested: if no row has this description, the row the cursor stands on
        // can serve as well, provided that its RecordMode is the current one, as checked next.
        ds->Locate(QStringLiteral("Opis"), Variant(description));
        if (!ds->IsEmpty() && fieldText(ds, fRecordMode) == RecordMode) {
            kontr = fieldText(ds, QStringLiteral("kontrGUID"));
            kontrName = fieldText(ds, QStringLiteral("K_Nazwa"));
            osoba = fieldText(ds, QStringLiteral("osobaGUID"));
            osobaName = fieldText(ds, QStringLiteral("O_Nazwisko"));
        }
    }
    // Without a row of the mode to copy from, the keys are the owner's by the mode.
    if (kontr.isEmpty() && osoba.isEmpty()) {
        // In this mode OwnerGUID is a company's key; in the others it is a person's. PimModeOK
        // needs both keys, so the company is looked up from the person's record. The names stay
        // empty on this path.
        if (RecordMode == PimModeKK) {
            kontr = OwnerGUID;
        } else {
            osoba = OwnerGUID;
            if (RecordMode == PimModeOK)
                if (IConnectSupport *work = ConnectSupport())
                    work->GetString(QStringLiteral("SELECT kontrGUID FROM osoby WHERE GUID = %1")
                                        .arg(ConnectionQuotedText(OwnerGUID)),
                                    QStringLiteral("kontrGUID"), kontr);
        }
    }
    // The defaults of DataSetNewRecord come first, and the lines below then overwrite them with
    // the example's values and the owner found above.
    ds->Append();
    setField(ds, QStringLiteral("typ_medium"), example->FieldByName(QStringLiteral("ID_Media"))->AsInteger());
    for (const char *name : {"opis", "Descryption_Input", "ex_Descryption"})
        setField(ds, QString::fromLatin1(name), description);
    setField(ds, QStringLiteral("ex_media_notify"), fieldText(example, QStringLiteral("media_notify")));
    setField(ds, QStringLiteral("ex_media_notify_code"), fieldText(example, QStringLiteral("media_notify_code")));
    setField(ds, QStringLiteral("ex_ImgIdx"), example->FieldByName(QStringLiteral("ImgIdx"))->AsInteger());
    setField(ds, QStringLiteral("kontrGUID"), kontr);
    setField(ds, QStringLiteral("K_Nazwa"), kontrName);
    setField(ds, QStringLiteral("osobaGUID"), osoba);
    setField(ds, QStringLiteral("O_Nazwisko"), osobaName);
    ds->Post();
    if (!address.isEmpty()) {
        ds->Edit();
        setField(ds, QStringLiteral("Adres"), address);
        ds->Post();
    }
}

// ------------------------------------------------------------------ TShellPim_fr_view

TShellPim_fr_view::TShellPim_fr_view(TComponent *owner) : TShellEPimExt_Persist(owner)
{
    setObjectName(QStringLiteral("ShellPim_fr_view"));
    Options = {};
}

void TShellPim_fr_view::GetDefaultSQL(QString &sql)
{
    sql = PimEToolCall(QStringLiteral("FR_VIEW"), OwnerKind, OwnerGUID);
    SQLStage = ssNone;
}

// Filters by mode alone, so unlike in the inherited version the contacts of all tabs show
// together.
void TShellPim_fr_view::ApplyFilter()
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    // A copy is needed because replace() changes the string it is called on; RecordMode itself
    // must keep its plain value.
    QString mode = RecordMode;
    ds->SetFilter(QStringLiteral("RecordMode = '%1' ").arg(mode.replace(u'\'', QStringLiteral("''"))));
    ds->SetFiltered(true);
}

// No column can be edited in place; ToggleNewsletter and DeleteCurrent change the data by
// statements of their own and then read the rows again.
void TShellPim_fr_view::DataSetAfterOpen(TDataSet *dataSet)
{
    TShellEPimExt_Persist::DataSetAfterOpen(dataSet);
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        dataSet->Fields()[i]->SetReadOnly(true);
}

// Works on e-mail rows only and returns false, with nothing changed, for any other kind or when
// there is no row.
bool TShellPim_fr_view::ToggleNewsletter()
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active() || ds->IsEmpty() || ds->FieldByName(QStringLiteral("typ_medium"))->AsInteger() != akEmail)
        return false;
    // Zero becomes 1, and every other value becomes 0.
    const int value = ds->FieldByName(QStringLiteral("newsletter"))->AsInteger() == 0 ? 1 : 0;
    // Kept before the reload, so that RefreshCycle finds the same row and stays in its mode.
    CurrentKey = fieldText(ds, fGUID);
    if (IConnectSupport *work = ConnectSupport())
        work->ExecSQL(QStringLiteral("UPDATE kontakty SET newsletter = %1 WHERE GUID = %2")
                          .arg(value)
                          .arg(ConnectionQuotedText(CurrentKey)));
    Close();
    RefreshCycle(false);
    ApplyFilter();
    // Applying the filter can move the cursor, so the row is sought once more.
    ds->Locate(fGUID, Variant(CurrentKey));
    return true;
}

void TShellPim_fr_view::DeleteCurrent()
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // Read while the row is still there, since the reload below replaces the rows.
    const QString key = fieldText(ds, fGUID);
    if (IConnectSupport *work = ConnectSupport())
        work->ExecSQL(PimEToolCall(QStringLiteral("DELETE"), QString(), key));
    // The deleted row must not be sought again: with no key, RefreshCycle takes the first row it
    // locates in the current mode.
    CurrentKey.clear();
    Close();
    RefreshCycle(false);
    ApplyFilter();
}

// ------------------------------------------------------------------ TShellDetalPim

TShellDetalPim::TShellDetalPim(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShellDetalPim"));
    KeyFieldName = QStringLiteral("Nazwa_NazwiskoImiona");
    Options = {};
}

void TShellDetalPim::GetDefaultSQL(QString &sql)
{
    sql = PimEToolCall(QStringLiteral("FR_DETAL"), OwnerKind, OwnerKey);
    SQLStage = ssNone;
}

// Gives the columns their captions, visibility and read-only state from one table. A listed column
// that the result lacks is skipped, and one not listed keeps its own settings.
void TShellDetalPim::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    const struct {
        const char *name, *caption;
        bool visible;
    } columns[] = {
        {"Nazwa_NazwiskoImiona", "Nazwa / Nazwisko", true},
        {"Stanowisko", "Stanowisko", true},
        {"ZakresZadan", "Zakres zadań", true},
        {"Dzial_Opis", "Dział", false},
        {"nazwa_dzialu", "Nazwa działu", true},
        {"PriorytetOsoby", "Priorytet Osoby", false},
        {"A_Tel", "Numery telefonów", true},
        {"A_Fax", "Numery faksów", true},
        {"A_Gsm", "Numery telefonów komórkowych", true},
        {"A_Email", "Adresy e-mail", true},
        {"A_www", "Adresy WWW", true},
        {"OsobaGUID", "OsobaGUID", false},
        {"KontrGUID", "KontrGUID", false},
    };
    for (const auto &c : columns)
        if (TField *f = dataSet->FindField(QString::fromLatin1(c.name))) {
            // The captions hold Polish letters and are decoded as UTF-8, while the column names
            // are plain ASCII, for which Latin-1 does.
            f->SetDisplayLabel(QString::fromUtf8(c.caption));
            f->SetVisible(c.visible);
            f->SetReadOnly(true);
        }
    // The text PimNoNumber is shown as blank in these two columns, for display and editing alike.
    // Only the shown text changes; the field's value stays, so code reading the field still meets
    // it.
    for (const char *name : {"A_Tel", "A_Gsm"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(name)))
            f->OnGetText = [](TField *field, QString &text, bool) {
                text = field->AsString();
                if (text == PimNoNumber)
                    text.clear();
            };
}
