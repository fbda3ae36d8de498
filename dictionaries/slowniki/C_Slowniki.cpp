/*
 * Builds the statements of the general dictionaries' shells, gives new rows their defaults and
 * guards what may be saved or deleted. A shell's SQL starts in GetDefaultSQL or BaseSQL and the
 * Data_PrepareSQL steps add conditions to it, so a changed filter shows after the next read.
 * Saving goes through ApplyChanges, and the ChangesApplied signal then registers rights for
 * warehouses and cash desks or reloads the legal interest tables. Those tables are kept in
 * function-level statics shared by the whole program, filled on first use or after rates are
 * saved. Shells that edit a table with its rates, or a class with its features, are linked by
 * pointers that may be null.
 */
#include "dictionaries/slowniki/C_Slowniki.h"

#include "objects/Guid.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/DescribedShell.h"
#include "sql/SQLText.h"
#include "user/IUser60.h"
#include "user/c_User60.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QScopeGuard>

#include <utility>

namespace {
// A data packet with field definitions and no rows: loading it gives the dataset its structure
// without a database.
const QString CheckListPacket = QStringLiteral(
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"IDN\" "
    "fieldtype=\"i4\"/><FIELD attrname=\"Opis\" fieldtype=\"string\" WIDTH=\"100\"/><FIELD attrname=\"Checked\" "
    "fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>");

void hideCheckListKeys(TClientDataSet *ds)
{
    ds->FieldByName(QStringLiteral("IDN"))->SetVisible(false);
    ds->FieldByName(QStringLiteral("Checked"))->SetVisible(false);
}

// The numbers of the key field of every row, each registered as two rights.
void registerRights(TDataSet *ds, const QString &keyField, const QString &key1, const QString &caption1,
                    const QString &key2, const QString &caption2)
{
    // Scrolls through the whole dataset, so the row number is kept and the controls are frozen;
    // the guard puts both back even when a registration throws. A RecNo of 0 or less means there
    // was no row to return to.
    if (!ds || !ds->Active())
        return;
    const int keep = ds->RecNo();
    ds->DisableControls();
    const auto restore = qScopeGuard([ds, keep] {
        if (keep > 0)
            ds->SetRecNo(keep);
        ds->EnableControls();
    });
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int n = ds->FieldByName(keyField)->AsInteger();
        // The row's number goes into both patterns: for number 3, "magazyny|%1|przychod" becomes
        // "magazyny|3|przychod". These texts are the keys under which rights are registered, so a
        // changed pattern makes a different right.
        RegisterRightKey(key1.arg(n), caption1.arg(n), 0);
        RegisterRightKey(key2.arg(n), caption2.arg(n), 0);
    }
}

constexpr TDateTime FirstRateDay = 2.0;       // 1900-01-01
constexpr TDateTime LastRateDay = 73415.0;    // 2100-12-31
}   // namespace

// ---------------------------------------------------------------- check list and rate arrays

void CreateCheckListDataSet(TClientDataSet *DataSet)
{
    // The structure can be replaced only while the dataset is closed, hence close, load, open.
    // Whatever rows it held are gone afterwards.
    DataSet->Close();
    DataSet->SetXMLData(CheckListPacket);
    DataSet->Open();
    hideCheckListKeys(DataSet);
}

void AddCheckListItem(TClientDataSet *DataSet, int Value, const QString &Text)
{
    // The values go by position and must follow the field order of CheckListPacket: IDN, Opis,
    // Checked.
    DataSet->AppendRecord({Variant(Value), Variant(Text), Variant(0)});
    hideCheckListKeys(DataSet);
}

void DataSetToDateValueArrays(TDataSet *DataSet, const QString &DateField, const QString &ValueField,
                              TDateValueArrays &Arrays)
{
    if (!DataSet || !DataSet->Active() || DataSet->IsEmpty())
        return;
    // Past this point the old content is replaced, never extended. One row of 2020-01-01 with 5.5
    // gives Dates {2, 43831, 73415} and Values {0, 5.5, 0}, so both vectors have the same length
    // and a day between the end marks always has a neighbour on each side.
    Arrays.Dates = {FirstRateDay};
    Arrays.Values = {0};
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        Arrays.Dates.push_back(DataSet->FieldByName(DateField)->AsDateTime());
        Arrays.Values.push_back(DataSet->FieldByName(ValueField)->AsFloat());
    }
    Arrays.Dates.push_back(LastRateDay);
    Arrays.Values.push_back(0);
}

namespace {
// Set by ReadLegalInterestTablesAtFirstUse, taken by the first reader.
bool &legalInterestPending()
{
    static bool pending = false;
    return pending;
}

void readPendingLegalInterest()
{
    // The flag is cleared before the load starts, because LoadLegalInterestTables itself calls
    // StatutoryInterest and CommercialInterest; with the flag still set those calls would come
    // back here without end.
    if (std::exchange(legalInterestPending(), false))
        LoadLegalInterestTables();
}
}   // namespace

TDateValueArrays &StatutoryInterest()
{
    // The reference stays valid for the life of the program, but a later load rewrites the vectors
    // behind it, so iterators and element pointers must not be kept across a save of rates.
    static TDateValueArrays arrays;
    readPendingLegalInterest();
    return arrays;
}

TDateValueArrays &CommercialInterest()
{
    static TDateValueArrays arrays;
    readPendingLegalInterest();
    return arrays;
}

// Sets the flag without touching the database; the query waits for the first call of either
// accessor.
void ReadLegalInterestTablesAtFirstUse() { legalInterestPending() = true; }

void LoadLegalInterestTables()
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    // Asking for the addresses goes through the accessors, so a load called directly while the
    // flag is set first runs the pending one, then reads the tables again.
    const std::pair<QString, TDateValueArrays *> tables[] = {{QStringLiteral("{ODSETKI}"), &StatutoryInterest()},
                                                            {QStringLiteral("{ODSETKI KUPIECKIE}"), &CommercialInterest()}};
    for (const auto &[guid, arrays] : tables) {
        if (guid.isEmpty()) {
            ShowErrorText(QStringLiteral("Brak nazwy tabeli odsetek"));
            continue;
        }
        // Ordering by data matters: DataSetToDateValueArrays keeps the row order, and the dates
        // must rise between its two end marks.
        const auto rates = work->OpenQueryOwned(
            QStringLiteral("SELECT * FROM tabodsetki WHERE tabelaGUID=%1 Order by data ").arg(ConnectionQuotedText(guid)));
        // A table without rates leaves its array as it was, since an empty dataset is not copied.
        DataSetToDateValueArrays(rates.get(), QStringLiteral("data"), QStringLiteral("procent"), *arrays);
    }
}

// ---------------------------------------------------------------- bank accounts of counterparties

TShlRachBankowe::TShlRachBankowe(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShlRachBankowe"));
    KeyFieldName = QStringLiteral("idn");
    TableAlias = QStringLiteral("R");
}

TShlRachBankowe *TShlRachBankowe::SetKontrahFilter(bool On)
{
    // Neither this nor SetKontrGUID reads anything; both values are used when the statement is
    // next prepared.
    m_kontrahFilter = On;
    return this;
}

void TShlRachBankowe::SetKontrGUID(const QString &GUID) { m_kontrGUID = GUID; }

void TShlRachBankowe::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("SELECT Concat(B.nazwa, ' ', B.Oddzial) as BankNazwa, SubString(B.miasto, 1, 20) as BankMiasto, "
                         "R.*, W.symbol as walutaStr FROM rachbankowe R LEFT JOIN waluty W ON R.waluta = W.idn LEFT JOIN "
                         "bankidef B ON R.BankGUID = B.GUID ");
}

void TShlRachBankowe::Data_PrepareSQLBeforeFilter()
{
    // The inherited step comes first, as the condition is added to the DefaultSQL it leaves. With
    // the filter on but no counterparty set no condition is added, so the accounts of all
    // counterparties are read.
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    if (m_kontrahFilter && !m_kontrGUID.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, QStringLiteral("KontrGUID = %1 ").arg(ConnectionQuotedText(m_kontrGUID)),
                                  oaAND));
}

TShlERachBankowe::TShlERachBankowe(TComponent *Owner) : TShlRachBankowe(Owner)
{
    setObjectName(QStringLiteral("ShlERachBankowe"));
    m_kontrahFilter = false;
    m_kontrGUID.clear();
}

void TShlERachBankowe::GetDefaultSQL(QString &sql)
{
    // Unlike the parent's statement this one does not join waluty, so there is no walutaStr here.
    // IsChange is a constant 0 on reading, so a row just read counts as unchanged.
    sql = QStringLiteral("SELECT  _varINT((select count(*) from rachbankowe rr where rr.idn = R.idn)) as tech, "
                         "Concat(B.nazwa, ' ' ,B.Oddzial) as BankNazwa, SubString(B.miasto, 1, 20) as BankMiasto, R.*, "
                         "_varINT_NOTNULL((SELECT COUNT(*) FROM opng o WHERE o.IdnRachunku = R.idn)) as ExistInDoc , "
                         "_varINT(0) as IsChange FROM rachbankowe R LEFT JOIN bankidef B ON R.BankGUID = B.GUID ");
}

void TShlERachBankowe::DataSetNewRecord(TDataSet *dataSet)
{
    TShlRachBankowe::DataSetNewRecord(dataSet);
    dataSet->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(1);
    // The new account must carry the same counterparty that the filter asks for, or it would drop
    // out of the list at the next read.
    if (m_kontrahFilter && !m_kontrGUID.isEmpty())
        dataSet->FieldByName(QStringLiteral("KontrGUID"))->SetAsString(m_kontrGUID);
    dataSet->FieldByName(QStringLiteral("nieaktywny"))->SetAsInteger(0);
    // IsChange is a computed column, looked up with FindField so that a dataset without it is
    // accepted; the other fields are required.
    if (TField *changed = dataSet->FindField(QStringLiteral("IsChange")))
        changed->SetAsInteger(1);
    dataSet->FieldByName(QStringLiteral("waluta"))->SetAsInteger(0);
}

void TShlERachBankowe::DoAfterRecordAction()
{
    TShlRachBankowe::DoAfterRecordAction();
    const IUser *user = CurrentUser();
    // Level 1 or no logged-in user switches the apply off, level 2 and above switches it on. It is
    // set again after each record action, so a changed user or level takes effect from the next
    // action.
    SetSkipApply(!user || user->GetLevel(RightsKeyRachunki) < ApplyLevel);
}

// ---------------------------------------------------------------- warehouses

TShlMagazyny::TShlMagazyny(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShlMagazyny"));
    KeyFieldName = QStringLiteral("IdnMagazynu");
    // Connected here so that rights follow each successful save without the callers asking for it.
    connect(this, &TShlMagazyny::ChangesApplied, this, &TShlMagazyny::registerWarehouseRights);
}

void TShlMagazyny::GetDefaultSQL(QString &sql)
{
    // Both rights columns are read as 0.0, so until they are filled no warehouse qualifies in any
    // mode.
    sql = QStringLiteral(
        "SELECT  ( select count(*) from Magazyny limit 0 ) as PoleTechniczne, '0' as Checked, m.grupa, "
        "_varDOUBLE(0.0) AS upr_roz, _varDOUBLE(0.0) AS upr_prz, m.IdnMagazynu, m.Opis, m.Alert, m.ParentIdn, "
        "m.Kategoria, m.Status,  m.IdnWork, m.primarymag, m.symbol, m.grupa_dekretacji, m.pozabilans, m.ugrpguid, "
        "m.wybor_dostawy , m.param1, m.param2, m.param3, m.param4, m.param5 FROM Magazyny m ");
    auto *user = dynamic_cast<TIUser60 *>(CurrentUser());
    // The warehouse's ugrpGUID must be a group that the person belongs to in grupy_osob. The
    // condition is part of the default statement, so filters added later can narrow the list but
    // not widen it.
    if (user && !user->IsAdministrator())
        sql = AddSQLWhere(sql,
                          QStringLiteral("(select count(*) from grupy_osob grp where grp.grupaGUID=m.ugrpGUID and "
                                         "grp.osobaGUID=%1)>0")
                              .arg(ConnectionQuotedText(user->GetPersonGUID())),
                          oaAND);
}

void TShlMagazyny::GetTableNameOf(const QString &, QString &name) const { name = QStringLiteral("Magazyny"); }

bool TShlMagazyny::qualifies(int Mode)
{
    // Judges the dataset's current row, so the caller must have moved to the warehouse first. Any
    // nonzero value counts as a right.
    TDataSet *ds = GetDataSet();
    const bool issue = ds->FieldByName(QStringLiteral("upr_roz"))->AsFloat() != 0;
    const bool receipt = ds->FieldByName(QStringLiteral("upr_prz"))->AsFloat() != 0;
    switch (Mode) {
    case 0: return issue || receipt;
    case 1: return issue;
    case 2: return receipt;
    default: return false;
    }
}

void TShlMagazyny::GetWarehouseList(int Mode, QString &List)
{
    List.clear();
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active() || Mode < 0 || Mode > 2)
        return;
    // The filter state is taken before it is switched off, and the guard returns it on every way
    // out, an exception included.
    const bool filtered = ds->Filtered();
    ds->DisableControls();
    const auto restore = qScopeGuard([ds, filtered] {
        ds->SetFiltered(filtered);
        ds->EnableControls();
    });
    ds->SetFiltered(false);
    QStringList numbers;
    // With warehouse 1 holding the issue right, 2 the receipt right and 3 neither, mode 0 gives
    // "1,2", mode 1 "1" and mode 2 "2". No match gives an empty string, which a caller must not
    // put into an SQL IN list as it is.
    for (ds->First(); !ds->Eof(); ds->Next())
        if (qualifies(Mode))
            numbers << ds->FieldByName(QStringLiteral("IdnMagazynu"))->AsString();
    List = numbers.join(u',');
}

bool TShlMagazyny::HasWarehouseRight(int Mode, int Warehouse)
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active())
        return false;
    const bool filtered = ds->Filtered();
    const auto restore = qScopeGuard([ds, filtered] { ds->SetFiltered(filtered); });
    ds->SetFiltered(false);
    // Locate has to come first: it moves to the warehouse whose row qualifies then reads. When it
    // finds nothing the second test is skipped, so the rights of some other row are not taken for
    // the answer.
    return ds->Locate(QStringLiteral("IdnMagazynu"), Variant(Warehouse)) && qualifies(Mode);
}

void TShlMagazyny::DataSetBeforeDelete(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetBeforeDelete(dataSet);
    const int n = dataSet->FieldByName(QStringLiteral("IdnMagazynu"))->AsInteger();
    int exists = 0;
    // Both uses of %1 take the same number, so a warehouse counts as used whether goods went out
    // of it or came into it.
    ConnectSupport()->GetInteger(
        QStringLiteral("SELECT EXISTS (SELECT idn FROM oppo WHERE zmagazynu = %1 OR domagazynu = %1 LIMIT 1) AS f_exists")
            .arg(n),
        QStringLiteral("f_exists"), exists);
    if (exists > 0) {
        ScreenMessageBox(QStringLiteral("Wskazanego magazynu nie można usunąć,"),
                         QStringLiteral("gdyż zarejestrowano na nim obroty!"), mbkWarning);
        // The exception is what stops the delete; a plain return would let it go on. Its text is
        // empty because the user has already been told.
        throw EAbort(QString());
    }
}

void TShlMagazyny::registerWarehouseRights()
{
    // The list is read again first, so that warehouses added by this save are among the rows whose
    // rights are registered.
    ReopenAndRelocate();
    registerRights(GetDataSet(), QStringLiteral("idnmagazynu"), QStringLiteral("magazyny|%1|przychod"),
                   QStringLiteral("Magazyny %1 - przychód"), QStringLiteral("magazyny|%1|rozchod"),
                   QStringLiteral("Magazyny %1 - rozchód"));
}

// ---------------------------------------------------------------- cash desks

TShlKasy::TShlKasy(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShlKasy"));
    KeyFieldName = QStringLiteral("idn");
    connect(this, &TShlKasy::ChangesApplied, this, &TShlKasy::registerCashDeskRights);
}

void TShlKasy::GetDefaultSQL(QString &sql)
{
    // The KP and KW rights are constants of 0.0 in the statement, the same pattern as the
    // warehouses' rights columns.
    sql = QStringLiteral("SELECT (select idn from kasy limit 0) as poletechniczne, _varDOUBLE(0.0) as upr_kp, "
                         "_varDOUBLE(0.0) as upr_kw, k.idn, k.nazwakasy,  k.kontoFK, k.waluta, k.buffer_of, k.symbol, "
                         "k.rodzajdowodu, k.nieaktywna FROM kasy k ");
}

void TShlKasy::registerCashDeskRights()
{
    // Reopened before registering, for the same reason as the warehouses; desk 2 gives the keys
    // "kasy|2|KP" and "kasy|2|KW".
    ReopenAndRelocate();
    registerRights(GetDataSet(), QStringLiteral("idn"), QStringLiteral("kasy|%1|KP"), QStringLiteral("Kasy %1 - KP"),
                   QStringLiteral("kasy|%1|KW"), QStringLiteral("Kasy %1 - KW"));
}

// ---------------------------------------------------------------- interest tables

TShlOdsetkiNg::TShlOdsetkiNg(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShlOdsetkiNg"));
    KeyFieldName = QStringLiteral("GUID");
}

void TShlOdsetkiNg::GetDefaultSQL(QString &sql)
{
    // The negative filter is tested first, so it never reaches the last branch, which serves kinds
    // 0 and 1 together: a filter of 0 also lists the tables of kind 1. The 2 in the statement is
    // ikDepreciation.
    if (KindFilter < 0)
        sql = QStringLiteral("SELECT * FROM tabeleodsetek ORDER BY rodzaj");
    else if (KindFilter == ikDepreciation)
        sql = QStringLiteral("SELECT * FROM tabeleodsetek WHERE rodzaj = 2 ORDER BY rodzaj, nazwa");
    else
        sql = QStringLiteral("SELECT * FROM tabeleodsetek where rodzaj in (0,1) ORDER BY rodzaj");
}

TShlEOdsetkiNg::TShlEOdsetkiNg(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShlEOdsetkiNg"));
    KeyFieldName = QStringLiteral("GUID");
}

void TShlEOdsetkiNg::DataSetNewRecord(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    // The key is made here and not by the server, so it is known before the table is saved.
    dataSet->FieldByName(QStringLiteral("GUID"))->SetAsString(NewGUIDString());
    dataSet->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(ListShell ? ListShell->KindFilter : 0);
}

TShlOdsetki::TShlOdsetki(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShlOdsetki"));
    KeyFieldName = QStringLiteral("idn");
    BaseSQL = QStringLiteral("SELECT * FROM tabodsetki ");
    // A replaceable function, so the date given to new rates can be fixed from outside. It is
    // called without a check and must not be left empty.
    Today = [] { return Date(); };
    // The program's statutory and commercial rates follow every save.
    connect(this, &TShlOdsetki::ChangesApplied, this, [] { LoadLegalInterestTables(); });
}

TShlOdsetki::~TShlOdsetki()
{
    // The flag goes first: with it still set, the accessor below would query the database during
    // destruction. The arrays are program-wide, so destroying this shell empties them for their
    // other readers too.
    legalInterestPending() = false;
    StatutoryInterest() = {};
    CommercialInterest() = {};
}

void TShlOdsetki::Data_PrepareSQLAfterFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    // Runs after the stored filters, so the table's condition is joined to them with AND. An empty
    // TableGUID adds nothing and leaves the rates of all tables in view.
    if (!TableGUID.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, QStringLiteral("tabelaGUID=%1 ").arg(ConnectionQuotedText(TableGUID)), oaAND));
}

void TShlOdsetki::DataSetNewRecord(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    dataSet->FieldByName(QStringLiteral("data"))->SetAsDateTime(Today());
    // Ties the rate to its table; it must be the GUID used in the read condition, or the new rate
    // would be missing after a refresh. Miesiac starts at 1 because ApplyChanges refuses 0 for
    // depreciation.
    dataSet->FieldByName(QStringLiteral("tabelaGUID"))->SetAsString(TableGUID);
    dataSet->FieldByName(QStringLiteral("Miesiac"))->SetAsInteger(1);
}

int TShlOdsetki::ApplyChanges(int maxErrors)
{
    TDataSet *rates = GetDataSet();
    TDataSet *table = TableShell ? TableShell->GetDataSet() : nullptr;
    // Rows still being edited are posted first, the table before its rates, so that the checks and
    // the save below see what the user typed last.
    for (TDataSet *ds : {table, rates})
        if (ds && ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert))
            ds->Post();
    // Without an open table row the kind falls back to ikDelay, which skips the depreciation
    // checks.
    const int kind = table && table->Active() && !table->IsEmpty()
                         ? table->FieldByName(QStringLiteral("rodzaj"))->AsInteger()
                         : ikDelay;
    if (kind != ikDepreciation) {
        // Here the rates are sent even when the table reports errors: 1 from the table and 2 from
        // the rates give 3.
        const int tableErrors = TableShell ? TableShell->ApplyChanges(maxErrors) : 0;
        return tableErrors + TClientDataSetBrowseShell::ApplyChanges(maxErrors);
    }
    bool zeroMonth = false;
    const int keep = rates->RecNo();
    rates->DisableControls();
    // The whole set is scanned, not just the current row: months 1, 0 and 5 refuse the save. The
    // current row is put back before the message, so the user stays where he was.
    for (rates->First(); !rates->Eof(); rates->Next())
        zeroMonth = zeroMonth || rates->FieldByName(QStringLiteral("Miesiac"))->AsInteger() == 0;
    if (keep > 0)
        rates->SetRecNo(keep);
    rates->EnableControls();
    if (zeroMonth || rates->IsEmpty()) {
        ShowErrorText(zeroMonth ? QStringLiteral("Pole 'Miesiąc' nie może przyjmować wartości zerowej!")
                            : QStringLiteral("Należy podać przynajmniej jedną wartość stawki!"));
        return 1;
    }
    // The table follows only when the rates report 0 errors, so a failed save of rates leaves the
    // table's changes unsent.
    const int rateErrors = TClientDataSetBrowseShell::ApplyChanges(maxErrors);
    if (rateErrors != 0)
        return rateErrors;
    return TableShell ? TableShell->ApplyChanges(maxErrors) : 0;
}

void TShlOdsetki::CancelChanges()
{
    // Undoes both halves, as ApplyChanges saves both; cancelling the rates alone would leave the
    // table's edits waiting for the next save.
    TClientDataSetBrowseShell::CancelChanges();
    if (TableShell)
        TableShell->CancelChanges();
}

// ---------------------------------------------------------------- banks, marks, forwarding, features

TShellWyrozniki::TShellWyrozniki(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellWyrozniki"));
    KeyFieldName = QStringLiteral("symbol");
    ProgramFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// The first two characters of the file name are the mark's owner: "Plabc.exe" gives "Pl",
// "Erabc.exe" gives "Er". Renaming the executable therefore changes which marks are shown and how
// new ones are stamped.
QString TShellWyrozniki::app() const { return ProgramFileName.left(2); }

void TShellWyrozniki::GetDefaultSQL(QString &sql)
{
    // The case of the file name does not matter here. A program other than "Pl" sees the marks of
    // all non-payroll programs, not just those with its own two letters.
    const bool payroll = app().compare(QLatin1String("Pl"), Qt::CaseInsensitive) == 0;
    sql = QStringLiteral("select * from wyrozniki where app %1 'Pl' ").arg(payroll ? QStringLiteral("=") : QStringLiteral("<>"));
}

void TShellWyrozniki::DataSetNewRecord(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    dataSet->FieldByName(QStringLiteral("app"))->SetAsString(app());
}

void RegisterGeneralDictionaryShells()
{
    // A local static is initialised once, so repeated calls register nothing more.
    static const bool registered = [] {
        RegisterShellDescription({.ClassName = ShlBankiClass,
                                  .ObjectName = QStringLiteral("ShlBanki"),
                                  .Statement = QStringLiteral("SELECT b.* FROM banki b order by b.NazwaKonta"),
                                  .TableAlias = QStringLiteral("b"),
                                  .KeyFieldName = QStringLiteral("Idn")});
        // The left join keeps forwarding rows whose forwarder is not found, with an empty nazwa.
        // The edited counterpart below reads the table alone, so its rows hold no joined column.
        RegisterShellDescription(
            {.ClassName = ShlSpedycjeClass,
             .ObjectName = QStringLiteral("ShlSpedycje"),
             .Statement = QStringLiteral("SELECT S.*, K.nazwa FROM spedycje S LEFT JOIN kontrah K ON S.Spedytor=K.GUID"),
             .TableAlias = QStringLiteral("S"),
             .KeyFieldName = QStringLiteral("GUID")});
        RegisterShellDescription({.ClassName = ShlESpedycjeClass,
                                  .ObjectName = QStringLiteral("ShlESpedycje"),
                                  .Statement = QStringLiteral("SELECT S.* FROM spedycje S "),
                                  .TableAlias = QStringLiteral("S"),
                                  .KeyFieldName = QStringLiteral("GUID")});
        return true;
    }();
    Q_UNUSED(registered)
}

TShellERP_cechy_def::TShellERP_cechy_def(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellERP_cechy_def"));
    KeyFieldName = QStringLiteral("idn");
}

void TShellERP_cechy_def::GetDefaultSQL(QString &sql)
{
    // The wildcards are added before quoting, so they end up inside the SQL text: the context
    // "abc" gives LIKE '%abc%'. It matches anywhere in kontekst_tabel, so a context that is part
    // of another's name finds that one as well.
    sql = QStringLiteral("SELECT * FROM erp_cechy_def WHERE kontekst_tabel LIKE %1 ")
              .arg(ConnectionQuotedText(u'%' + TableContext + u'%'));
}

void TShellERP_cechy_def::DataSetNewRecord(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    // The name starts empty on purpose of the check in ApplyChanges: a new class is refused until
    // it has one.
    dataSet->FieldByName(QStringLiteral("nazwa"))->SetAsString(QString());
    dataSet->FieldByName(QStringLiteral("kontekst_tabel"))->SetAsString(TableContext);
    for (const char *name : {"ma_DataOd", "ma_DataDo", "radio_button", "EditValue"})
        dataSet->FieldByName(QString::fromLatin1(name))->SetAsInteger(0);
    dataSet->FieldByName(QStringLiteral("tekst_DataOd"))->SetAsString(QStringLiteral("data nadania"));
    dataSet->FieldByName(QStringLiteral("tekst_DataDo"))->SetAsString(QStringLiteral("data ważności"));
}

int TShellERP_cechy_def::ApplyChanges(int maxErrors)
{
    TDataSet *ds = GetDataSet();
    if (ds && ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Post();
    // The check looks at the current row after it was posted. Trimming makes a name of spaces
    // count as none; the answer 1 stands for one error, and nothing is sent.
    if (ds && ds->Active() && !ds->IsEmpty() && ds->FieldByName(QStringLiteral("nazwa"))->AsString().trimmed().isEmpty()) {
        ScreenMessageBox(QStringLiteral("Nie podano nazwy klasy!"), QString(), mbkWarning);
        return 1;
    }
    return TClientDataSetBrowseShell::ApplyChanges(maxErrors);
}

TShellERP_cechy::TShellERP_cechy(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellERP_cechy"));
    KeyFieldName = QStringLiteral("idn");
}

int TShellERP_cechy::classIdn() const
{
    TDataSet *ds = Definitions ? Definitions->GetDataSet() : nullptr;
    // 0 stands for no class: definitions shell not set or already destroyed, closed, or without
    // rows.
    return ds && ds->Active() && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("idn"))->AsInteger() : 0;
}

void TShellERP_cechy::GetDefaultSQL(QString &sql)
{
    // The class number is written into the text when the statement is built, so after a move to
    // another class the features must be read again with a new statement.
    sql = QStringLiteral("SELECT C.idn, C.IdnCechyDef, C.wymagane, C.priorytet, C.opis FROM erp_cechy C WHERE "
                         "C.IdnCechyDef = %1 ")
              .arg(classIdn());
}

void TShellERP_cechy::DataSetNewRecord(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    dataSet->FieldByName(QStringLiteral("wymagane"))->SetAsInteger(0);
    dataSet->FieldByName(QStringLiteral("priorytet"))->SetAsInteger(0);
    // The feature joins the class that is current at this moment, so the definitions shell must
    // stand on the intended class when a feature is added.
    dataSet->FieldByName(QStringLiteral("IdnCechyDef"))->SetAsInteger(classIdn());
}
