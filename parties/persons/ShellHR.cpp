#include "parties/persons/ShellHR.h"

#include "parties/persons/PersonPrivateData.h"
#include "parties/persons/PersonsLogging_p.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "filters/LocalFilterPersist.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "sql/SQLText.h"

namespace {

// The login shown for a person: idnuser, else the counterparty's symbol
// (given as the statement reads it) for a representative person, else
// "Surname.I".
QString loginNameColumn(const QString &symbol)
{
    return QStringLiteral("IF(IFNULL(O.idnuser, '') <> '', O.idnuser, IF(LEFT(O.Nazwisko, 15) = 'Osoba reprezent', %1, "
                          "CONCAT(concat( upper(substring(O.Nazwisko,1,1)),lower(substring(O.Nazwisko,2))), '.', "
                          "LEFT(O.Imie1, 1))))  as loginname, ")
        .arg(symbol);
}

// The members of a group other than the group itself, asked only for a
// group's row (the IF around it leaves every person out): the server counts
// each group in the memberships' index (grupy_osob_liczebnosc, split by the
// group asked), where a join with the counts of every group cost each
// person's row a join step and counted every person's own membership.
#define GROUP_COUNT "IFNULL((SELECT GC.ile FROM grupy_osob_liczebnosc GC WHERE GC.grupaGUID = O.GUID), 0)"

// The name of the person's department (its key is a number, which an
// empty text equals as 0). Asked per person, the server answers each text
// of a department once from its cache of the statement (departments are a
// short dictionary, most persons name none): a join looked the department
// up, or stepped over it, in every person's row.
#define DZIAL_NAME "(SELECT D.opis FROM dzialy D WHERE D.idn = O.dzial)"

// The symbol of the person's counterparty, kept by the server with the
// person's row (osoby.kontr_symbol, NULL without a counterparty of the key,
// read through osoby_rejestr): looking the counterparty up for every
// person read cost the register a third of reading its rows.
const QString KontrahSymbolColumn = QStringLiteral("O.kontr_symbol");

// The person's e-mail addresses joined with "," in the order they were
// added (at most 250 characters), kept by the server with the person's row
// (osoby.maile, made again by the contacts' triggers, read through
// osoby_rejestr): grouping the person's contacts for every row read cost
// the register more than reading the rest of the row.
const QString MailListColumn = QStringLiteral("O.maile AS mail1, ");

// A text as a VARCHAR(255) of the database's character set, as _VarStr gives
// it, written out in the statement: a stored function called per person
// costs microseconds each.
#define VARSTR(x) "CAST(LEFT(" x ", 255) AS CHAR(255) CHARACTER SET cp1250) COLLATE cp1250_polish_ci"

// The n-th e-mail address (from 0) of the person, "." when there is none.
QString mailColumn(int n)
{
    return QStringLiteral("LEFT(IFNULL((select IFNULL(k%1.adres,\".\") from kontakty k%1 force index(osobaguid)  "
                          "where k%1.typ_medium=3 and k%1.osobaguid=O.guid  limit %2,1),\".\"), 250) as mail%1,  ")
        .arg(n + 1)
        .arg(n);
}

// The person's value of a measurement feature, 0 without one.
QString featureColumn(int idnDetalu, const char *name)
{
    return QStringLiteral("IFNULL((select GROUP_CONCAT(UM1.opis) from umiejetnosci UM1 where "
                          "UM1.GUID_Pracownika=O.GUID and UM1.idndetalu=%1),0) as %2")
        .arg(idnDetalu)
        .arg(QString::fromLatin1(name));
}

}   // namespace

bool HasSecureDataAccess()
{
    const IUser *user = CurrentUser();
    return user && (user->IsAdministrator() || user->GetLevel(SecureDataAccessRight) > 0);
}

QString SecureAddressColumn(const QString &Column)
{
    return HasSecureDataAccess() ? ResidenceFilterAlias + u'.' + Column : QStringLiteral("CAST('' AS CHAR(100))");
}

QString SecureAddressColumns()
{
    // Without the right the columns stay (layouts and printouts name them)
    // but their values are not asked for; the server would send none.
    return SecureAddressColumn(QStringLiteral("AZAM_Adres")) + QStringLiteral(" AS AZAM_Adres, ") +
        SecureAddressColumn(QStringLiteral("AZAM_Miejscowosc")) + QStringLiteral(" AS AZAM_miejscowosc, ") +
        SecureAddressColumn(QStringLiteral("AZAM_Ulica")) + QStringLiteral(" AS AZAM_ulica, ") +
        SecureAddressColumn(QStringLiteral("AZAM_KodPocztowy")) + QStringLiteral(" AS AZAM_kodpocztowy, ");
}

QString SecureAddressJoin()
{
    return HasSecureDataAccess() ? PersonPrivateJoin(QStringLiteral("O"), ResidenceFilterAlias) + u' ' : QString();
}

namespace {

// The register's home address columns: with the right, those of its rows
// read through osoby_rejestr (NULL where the server refuses the right).
QString registerAddressColumns(bool home)
{
    if (!home)
        return SecureAddressColumns();
    return QStringLiteral("O.AZAM_Adres AS AZAM_Adres, O.AZAM_Miejscowosc AS AZAM_miejscowosc, O.AZAM_Ulica AS "
                          "AZAM_ulica, O.AZAM_KodPocztowy AS AZAM_kodpocztowy, ");
}

}   // namespace

bool ShowInactivePersons()
{
    try {
        IRegKelt *store = RegKelt();
        return store ? store->ReadBool(ShowInactivePersonsSetting, false, HRSettingsSection) : false;
    } catch (const std::exception &e) {
        // Without the settings the browse keeps to active persons.
        qCWarning(lcPersons) << "Ustawienie" << ShowInactivePersonsSetting << "nie zostało odczytane:" << e.what();
        return false;
    }
}

// ---------------------------------------------------------------- TShellHR

// Each counterparty with a name that has an active person, once: asked per
// counterparty (EXISTS over the persons' index of counterparty, deleted and
// inactive) instead of grouping the join of every person, which at 200 000
// persons took seconds in a temporary table. The GUID orders equal symbols,
// so the order is the same on every reading.
const QString TShellHR::KontrahListSQL = QStringLiteral(
    "SELECT IF(K.Symbol <> '', K.Symbol, SUBSTRING(K.Nazwa, 1, 10)) AS Symbol, K.Nazwa, K.GUID FROM kontrah K "
    "WHERE K.Nazwa <> '' AND EXISTS (SELECT 1 FROM osoby O WHERE O.kontrGUID = K.GUID AND O.nieaktywny = 0 "
    "AND O.deleted = 0) ORDER BY Symbol, K.GUID");

TShellHR::TShellHR(TComponent *Owner) : TClientDataSetBrowseShell(Owner), m_kontrahFilter(KontrahFilterAll)
{
    setObjectName(QStringLiteral("ShellHR"));
    DeletedFieldName = QStringLiteral("deleted");
    ShowInactive = ShowInactivePersons();
    m_localFilter = new TLocalFilterPersist(this);
    m_localFilter->SetName(QStringLiteral("FMyLocalFilterPersist"));
    m_localFilter->SetShell(this);
    // The view name chosen for the browse is its counterparty filter.
    connect(this, &TShellHR::ViewNameChanged, this, [this] { SetKontrahFilter(ViewName); });
}

TShellHR::~TShellHR() = default;

void TShellHR::GetTableNameOf(const QString &, QString &name) const { name = QStringLiteral("osoby"); }

void TShellHR::GetDefaultSQL(QString &sql)
{
    // The group's count is asked once per group: the text column names the
    // number column through a subquery, which the server answers with that
    // column's own expression for the row (its cached count of the group),
    // so "ALL" and its members are counted once, not once per column. A
    // user variable would not do: the order in which the server evaluates
    // the select list is not defined.
    // The rows come from osoby_rejestr: the e-mail list and the
    // counterparty's symbol kept with the person's row are read there only,
    // and with the right to the home
    // address the view has it in the row too; the fields keep the names as
    // written here (a view gives its columns' own letters).
    const bool home = HasSecureDataAccess();
    sql = QStringLiteral(
              "SELECT '0' as Checked, '0' As ResourceID,  " VARSTR("O.idnuser") " AS Nick, " VARSTR("O.idnuser") " as idnuser, "
              "TRIM(IF(O.Rodzaj = 0, O.Nazwisko, CONCAT(O.Nazwisko, ' ', O.Imiona))) AS NazwiskoImie,  "
              "CAST(IF(O.Rodzaj = 0, " GROUP_COUNT ", -1) AS SIGNED) AS Group_Cardinality, "
              VARSTR("IF(O.Rodzaj = 0, CONCAT('(', (SELECT Group_Cardinality), ')'), '')") " AS Group_Cardinality_Str, "
              "O.isRes, O.group_type, O.reprezentant, O.nazwa_dzialu AS nazwa_dzialu, O.idn, O.GUID, ") +
        KontrahSymbolColumn + QStringLiteral(" AS symbol,  ") + loginNameColumn(KontrahSymbolColumn) +
        QStringLiteral(
            "O.pracownik, O.niewidoczna_w_HR,  O.info1, O.info2, O.rodzaj, O.nazwisko AS nazwisko, O.imiona, "
            "O.stanowisko AS stanowisko, " DZIAL_NAME " AS dzial, O.plec,   ") +
        registerAddressColumns(home) + MailListColumn +
        QStringLiteral("O.nieaktywny, O.korespondencja, O.priorytet, O.kontrGUID, O.aLocaltime  FROM ") +
        QStringLiteral("osoby_rejestr O   ");
    SQLStage = ssNone;
}

#undef VARSTR
#undef GROUP_COUNT
#undef DZIAL_NAME

void TShellHR::Data_PrepareSQLBeforeFilter()
{
    ApplyInvisibleRight();
    // The residence filter reads the home address from the view of the
    // confidential data, joined only with the right (a stored profile may
    // still name the persons' own alias, whose column the server refuses).
    if (TFilterItem *residence = GetFilters() ? GetFilters()->Filters()->ItemByName(ResidenceFilterName) : nullptr) {
        residence->SetAliasName(ResidenceAlias);
        if (!HasSecureDataAccess()) {
            residence->SetVisible(false);
            residence->SetActive(false);
        }
    }
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    if (EmptyOpen)
        SetDefaultSQL(AddSQLWhere(DefaultSQL, QStringLiteral("1=0"), oaAND));
    if (!ShowInactive)
        SetDefaultSQL(AddSQLWhere(DefaultSQL, QStringLiteral("O.nieaktywny=0"), oaAND));
}

QString TShellHR::KontrahCondition() const
{
    return KontrahGUID.isEmpty() ? QString()
                                 : QStringLiteral("O.kontrGUID=%1 ").arg(ConnectionQuotedText(KontrahGUID));
}

void TShellHR::Data_PrepareSQLAfterFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    if (!KontrahGUID.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, KontrahCondition(), oaAND));
}

void TShellHR::DataSetBeforeOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetBeforeOpen(dataSet);
    if (dataSet)
        dataSet->SetFiltered(false);
}

void TShellHR::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    ApplyKontrahFilter();
}

void TShellHR::SetKontrahFilter(const QString &Value)
{
    if (Value == m_kontrahFilter)
        return;
    m_kontrahFilter = Value;
    ApplyKontrahFilter();
}

void TShellHR::ApplyKontrahFilter()
{
    TLocalFilterPersist *filter = m_localFilter;
    if (!filter || !GetDataSet())
        return;
    QString text;
    if (m_kontrahFilter == KontrahFilterOwnFirm)
        text = QStringLiteral("(pracownik = 1) or (rodzaj = 0)");
    else if (!m_kontrahFilter.isEmpty() && m_kontrahFilter != KontrahFilterAll)
        text = QStringLiteral("(kontrGUID = '%1') ").arg(QString(m_kontrahFilter).replace(u'\'', QStringLiteral("''")));
    filter->SetFilterText(text);
    filter->SetAutoApply(!text.isEmpty());
    ApplyLocalFilters();
}

void TShellHR::FreeKontrahList()
{
    m_kontrahList.reset();
    ++m_kontrahListVersion;
}

void TShellHR::BuildKontrahList()
{
    FreeKontrahList();
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    try {
        m_kontrahList = work->OpenQueryOwned(KontrahListSQL);
    } catch (const std::exception &e) {
        qCWarning(lcPersons) << "Lista kontrahentów osób nie została odczytana:" << e.what();
        m_kontrahList.reset();
        return;
    }
    if (!m_kontrahList || !m_kontrahList->Active())
        return;
    m_kontrahList->FieldByName(QStringLiteral("GUID"))->SetVisible(false);
    m_kontrahList->FieldByName(QStringLiteral("Nazwa"))->SetDisplayWidth(30);
    const std::pair<QString, QString> specials[] = {{KontrahFilterAll, QStringLiteral("  wszyscy")},
                                                    {KontrahFilterOwnFirm, QStringLiteral("  z naszej firmy")}};
    for (const auto &[guid, symbol] : specials) {
        m_kontrahList->Append();
        m_kontrahList->FieldByName(QStringLiteral("GUID"))->SetAsString(guid);
        m_kontrahList->FieldByName(QStringLiteral("Symbol"))->SetAsString(symbol);
        m_kontrahList->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("."));
        m_kontrahList->Post();
    }
    // The two leading blanks put the added rows first.
    m_kontrahList->SetIndexFieldNames(QStringLiteral("Symbol"));
    m_kontrahList->First();
}

void TShellHR::ApplyInvisibleRight()
{
    TFilterConteners *container = GetFilters();
    TFilterItem *item = container ? container->Filters()->ItemByName(InvisibleFilterName) : nullptr;
    if (!item)
        return;
    const IUser *user = CurrentUser();
    const int level = user ? user->GetLevel(InvisiblePersonsRight) : 0;
    if (level > 0)
        return;
    item->SetVisible(false);
    item->SetActive(true);
    item->SetNeg(true);
}

// ---------------------------------------------------------------- clone and search

TShellHRClone::TShellHRClone(TComponent *Owner) : TShellHR(Owner) { setObjectName(QStringLiteral("ShellHRClone")); }

TShell_Search_HR::TShell_Search_HR(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("Shell_Search_HR"));
}

// ---------------------------------------------------------------- TShellKontrahHR

const QString TShellKontrahHR::CannotDeleteMessage = QStringLiteral(
    "Ta osoba jest pracownikiem bądź aktywnym użytkownikiem systemu. Usunięcie jest więc niemożliwe!");

TShellKontrahHR::TShellKontrahHR(TComponent *Owner) : TShellHR(Owner)
{
    setObjectName(QStringLiteral("ShellKontrahHR"));
    ResidenceAlias = ResidenceFilterAlias;
}

void TShellKontrahHR::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("SELECT '0' as Checked, '0' As ResourceID,  O.isRes, O.group_type, O.idn, O.GUID, K.symbol,  ") +
        loginNameColumn(QStringLiteral("K.symbol")) +
        QStringLiteral(
            " O.pracownik, O.idnuser, O.niewidoczna_w_HR, O.reprezentant,  O.rodzaj, O.nazwisko, O.imiona, "
            "O.stanowisko, O.plec, ") +
        SecureAddressColumn(QStringLiteral("AZAM_KodPocztowy")) +
        QStringLiteral(" AS AZAM_kodpocztowy,  D.opis AS dzial, O.nazwa_dzialu, "
                       "concat(O.Nazwisko,' ',O.Imiona) As NazwiskoImie,  SUBSTRING(concat(") +
        SecureAddressColumn(QStringLiteral("AZAM_Ulica")) + QStringLiteral(",' ', ") +
        SecureAddressColumn(QStringLiteral("AZAM_KodPocztowy")) + QStringLiteral(",' ', ") +
        SecureAddressColumn(QStringLiteral("AZAM_Miejscowosc")) + QStringLiteral("),1,70) As Adres,  ");
    for (int n = 0; n < 4; ++n)
        sql += mailColumn(n);
    sql += QStringLiteral(" O.info1,  O.info2   AS info2,  ") + featureColumn(413, "wzrost") + QStringLiteral(",  ") +
        featureColumn(414, "obw_kl_piers") + QStringLiteral(",  ") + featureColumn(415, "obw_pasa") +
        QStringLiteral(",  ") + featureColumn(416, "obw_bioder") +
        QStringLiteral(", O.serwis, ") + SecureAddressColumn(QStringLiteral("AZAM_Adres")) +
        QStringLiteral(" AS AZAM_Adres, ") + SecureAddressColumn(QStringLiteral("AZAM_Miejscowosc")) +
        QStringLiteral(" AS AZAM_miejscowosc, ") + SecureAddressColumn(QStringLiteral("AZAM_Ulica")) +
        QStringLiteral(" AS AZAM_ulica, O.nieaktywny, O.korespondencja, "
                       "O.priorytet, O.kontrGUID, O.aLocaltime  FROM osoby O  LEFT JOIN kontrah K ON O.kontrGUID = "
                       "K.GUID  LEFT JOIN dzialy D ON O.dzial = D.idn  ") +
        SecureAddressJoin();
    SQLStage = ssNone;
}

void TShellKontrahHR::Data_PrepareSQLBeforeFilter()
{
    ShowInactive = ShowInactivePersons();
    TShellHR::Data_PrepareSQLBeforeFilter();
}

void TShellKontrahHR::Data_PrepareSQLAfterFilter()
{
    TShellHR::Data_PrepareSQLAfterFilter();
    const IUser *user = CurrentUser();
    if (!user || user->GetLevel(InvisiblePersonsRight) < 1)
        SetDefaultSQL(AddSQLWhere(DefaultSQL, QStringLiteral(" O.niewidoczna_w_HR = 0 "), oaAND));
}

bool TShellKontrahHR::CanDelete(const Variant &key, int mode)
{
    if (!TShellHR::CanDelete(key, mode))
        return false;
    if (mode != saDelete)
        return true;
    int count = 0;
    IConnectSupport *work = ConnectSupport();
    if (!work ||
        !work->GetInteger(QStringLiteral("SELECT   (o.user_type=1) +   (SELECT count(*) FROM Pracownicy p WHERE "
                                         "p.guid=o.guid) + (SELECT count(*) FROM _user_accounts a WHERE "
                                         "a.osobaGUID=o.guid) AS Ile FROM osoby o WHERE o.guid=%1 ")
                              .arg(ConnectionQuotedText(VarToStr(key))),
                          QStringLiteral("Ile"), count))
        count = 0;   // an unreadable answer lets the deletion go on
    if (count == 0)
        return true;
    ScreenMessageBox(CannotDeleteMessage, QString(), mbkWarning);
    return false;
}

bool TShellKontrahHR::DetachFromKontrah(const QString &Key)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    try {
        work->ExecSQL(QStringLiteral("UPDATE osoby SET kontrGUID = '' WHERE guid=%1 ").arg(ConnectionQuotedText(Key)));
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcPersons) << "Osoba nie została odłączona od kontrahenta:" << e.what();
        return false;
    }
}

QString TShellHR::GetObjectName() const
{
    if (!IsActive())
        return {};
    const TField *name = FindField(QStringLiteral("Nazwisko"));
    return name ? name->AsString() : QString();
}

Variant TShellHR::GetObjectKey() const { return Variant(IsActive() ? GetKeyValueText() : QString()); }
