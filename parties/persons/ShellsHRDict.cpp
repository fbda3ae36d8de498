/*
 * Supplies the statements and edit rules of the browse shells for HR dictionaries: job positions
 * and their classification, person features, leave plans and employees lacking a feature.
 * Dictionaries that need little more than a statement and a key are table entries registered in
 * one go; the others are classes that override GetDefaultSQL and, where needed, the new-record and
 * apply steps. Several statements have a binding written into their text (the position's current
 * row, EmployeeGUID, the active place filters), so the binding has to be set before the statement
 * is built. Two of the feature lists also get a group-membership condition, which administrators
 * are spared.
 */
#include "parties/persons/ShellsHRDict.h"

#include "parties/persons/FieldsByName_p.h"
#include "parties/persons/PersonRecord.h"
#include "parties/persons/PersonsLogging_p.h"

#include "objects/Guid.h"
#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/DescribedShell.h"
#include "settings/RegKelt.h"
#include "sql/SQLText.h"

using persons_fields::setField;

namespace {

// ISO form keeps the text independent of the station's locale: 5 March 2024 becomes 2024-03-05. An
// invalid date would give an empty text, so callers check validity first.
QString dateLiteral(const QDate &date) { return ConnectionQuotedText(date.toString(Qt::ISODate)); }

// Shared by TShellStanowiska and TShellEStanowiska, so a column changed here changes both; only
// the former names "checked" as its check field. It is initialised at program start, hence
// RegisterHRDictionaryShells must not be called from another unit's static initialiser, where this
// text might not exist yet.
const QString PositionsStatement =
    QStringLiteral("SELECT '0' as checked, idn, GUID, stanowisko, KodZUS, okresl_stan FROM stanowiska");

}   // namespace

// Builds the condition that leaves a user the feature rows of the groups they belong to. Alias
// goes into the text as given and must be the statement's own alias of the table holding ugrpGUID.
// An empty result means no restriction, so callers test for it before adding it to a WHERE.
QString FeatureRightsCondition(const QString &Alias)
{
    const IUser *user = CurrentUser();
    // With no logged user the code goes on to the condition; the empty, unrestricted result is for
    // administrators alone.
    if (user && user->IsAdministrator())
        return QString();
    return QStringLiteral("(select count(*) from grupy_osob grp where grp.grupaGUID=%1.ugrpGUID and grp.osobaGUID=%2)>0")
        .arg(Alias, ConnectionQuotedText(LoggedOsobaGUID()));
}

// Asks for each named substitute in turn whether a planned leave overlaps the period, stopping at
// the first hit. False also covers a missing connection, an invalid date and a count that could
// not be read. Note the order of the dates: the end comes before the start, and swapped arguments
// would still compile.
bool HasSubstituteLeaveCollision(const QString &EmployeeGUID, const QString &Substitute1GUID,
                                 const QString &Substitute2GUID, const QDate &DateTo, const QDate &DateFrom)
{
    Q_UNUSED(EmployeeGUID)   // the employee's own leaves do not count
    IConnectSupport *work = ConnectSupport();
    if (!work || !DateTo.isValid() || !DateFrom.isValid())
        return false;
    for (const QString &substitute : {Substitute1GUID, Substitute2GUID}) {
        if (substitute.isEmpty())
            continue;
        int count = 0;
        // Two periods sharing at least one day overlap when each starts no later than the other
        // ends. For 10 to 14 June, a planned leave of 14 to 20 June counts (14 <= 14 and 20 >=
        // 10), while one of 15 to 20 June does not (15 <= 14 fails).
        if (work->GetInteger(QStringLiteral("SELECT COUNT(*) AS ile FROM plan_urlopow WHERE UrlopOd <= %1 AND UrlopDo "
                                            ">= %2 AND GUID_Pracownika = %3 ")
                                 .arg(dateLiteral(DateTo), dateLiteral(DateFrom), ConnectionQuotedText(substitute)),
                             QStringLiteral("ile"), count) &&
            count > 0)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- described shells

void RegisterHRDictionaryShells()
{
    // The initialiser of a function-local static runs once, so repeated calls of the function
    // register nothing twice.
    static const bool registered = [] {
        // Designated initialisers must follow the order in which TShellDescription declares its
        // members; members left out keep their defaults. In the TShellCechyStanowisk statement the
        // doubled backslashes reach the server as its own escapes for a line break, which is
        // replaced by a blank before the first 100 characters are cut as "tresc".
        const TShellDescription shells[] = {
            {.ClassName = QStringLiteral("TShellKlasyfikacjaCech"),
             .ObjectName = QStringLiteral("ShellKlasyfikacjaCech"),
             .Statement = QStringLiteral(
                 "SELECT ks.idn, s.KodZUS, s.stanowisko, c.opis as cecha, kl.nazwa_klasy, s.GUID FROM "
                 "klasyfikacja_stanowisk ks JOIN stanowiska s ON ks.GUID_stanowiska = s.GUID JOIN "
                 "klasy_stanowisk kl ON kl.GUID = ks.klasa_cech JOIN cechy_stanowisk c ON c.GUID = ks.cecha "),
             .TableAlias = QStringLiteral("ks"),
             .KeyFieldName = QStringLiteral("Idn")},
            {.ClassName = QStringLiteral("TShellCechyStanowisk"),
             .ObjectName = QStringLiteral("ShellCechyStanowisk"),
             .Statement = QStringLiteral(
                 "SELECT C.idn, C.GUID, C.idn_klasy_cech, C.content, SUBSTRING(REPLACE(C.content, '\\r\\n', "
                 "' '), 1, 100) AS tresc, C.param1, C.param2,  K.nazwa_klasy, C.opis FROM cechy_stanowisk C "
                 "JOIN klasy_stanowisk K ON C.idn_klasy_cech= K.GUID "),
             .TableAlias = QStringLiteral("C"),
             .KeyFieldName = QStringLiteral("GUID")},
            {.ClassName = QStringLiteral("TShellCechyHR"),
             .ObjectName = QStringLiteral("ShellCechyHR"),
             .Statement = QStringLiteral(
                 "SELECT OC.idn, OC.klasa_cech, OKC.nazwa_klasy, OKC.ma_date1 AS czy_data1, OKC.ma_date2 AS "
                 "czy_data2, OKC.tekst_data1 AS tekst_data1, OKC.tekst_data2 AS tekst_data2, OC.opis FROM "
                 "osoby_cechy OC JOIN osoby_klasy_cech OKC ON OC.klasa_cech = OKC.idn "),
             .TableAlias = QStringLiteral("OC"),
             .KeyFieldName = QStringLiteral("idn"),
             .PlaceNumber = 5014},
            {.ClassName = QStringLiteral("TShellKategPracow"),
             .ObjectName = QStringLiteral("ShellKategPracow"),
             .Statement = QStringLiteral("select '0' as Checked, KP.* from kategorie_pracownikow KP "),
             .TableAlias = QStringLiteral("KP"),
             .KeyFieldName = QStringLiteral("idn"),
             .CheckFieldName = QStringLiteral("Checked")},
            {.ClassName = QStringLiteral("TShellGrupyMacierzyste"),
             .ObjectName = QStringLiteral("ShellGrupyMacierzyste"),
             // The group's own columns, never the persons' confidential ones
             // (a whole row of osoby is refused to the program's account).
             .Statement = QStringLiteral("select idn, GUID, idnuser, Nazwisko, rodzaj, user_type, ugrpGUID, deleted, "
                                         "aLocaltime from osoby where rodzaj=0 and user_type=1"),
             .KeyFieldName = QStringLiteral("GUID")},
            {.ClassName = QStringLiteral("TShellEMiejZatrGUS"),
             .ObjectName = QStringLiteral("ShellEMiejZatrGUS"),
             .Statement = QStringLiteral("select * from gus_miejsca_zatr"),
             .KeyFieldName = QStringLiteral("GUID")},
            {.ClassName = QStringLiteral("TShellStanowiska"),
             .ObjectName = QStringLiteral("ShellStanowiska"),
             .Statement = PositionsStatement,
             .KeyFieldName = QStringLiteral("GUID"),
             .CheckFieldName = QStringLiteral("Checked")},
            {.ClassName = QStringLiteral("TShellEStanowiska"),
             .ObjectName = QStringLiteral("ShellEStanowiska"),
             .Statement = PositionsStatement,
             .KeyFieldName = QStringLiteral("GUID")}};
        for (const TShellDescription &shell : shells)
            RegisterShellDescription(shell);
        return true;
    }();
    Q_UNUSED(registered)
}

// ---------------------------------------------------------------- positions

TShellEStanowiskaPo::TShellEStanowiskaPo(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellEStanowiskaPo"));
}

// Reads the GUID from the row Position stands on at the time of the call; empty without a
// Position, with its dataset closed or without the field. The statement and the new rows both take
// their position from here.
QString TShellEStanowiskaPo::positionGUID() const
{
    const TDataSet *ds = Position ? Position->GetDataSet() : nullptr;
    const TField *f = ds && ds->Active() ? ds->FindField(QStringLiteral("GUID")) : nullptr;
    return f ? f->AsString() : QString();
}

void TShellEStanowiskaPo::GetDefaultSQL(QString &sql)
{
    // The left joins keep a classification row whose class or feature no longer exists, showing an
    // empty name. The GUID is part of the text, so after Position moves to another row the
    // statement must be built again to follow it.
    sql = QStringLiteral("SELECT ks.*, ifnull(k.nazwa_klasy, '') as nazwa_klasy, ifnull(c.opis, '') as  nazwa_cechy "
                         "FROM klasyfikacja_stanowisk ks left join klasy_stanowisk k on ks.klasa_cech = k.GUID left "
                         "join cechy_stanowisk c on ks.cecha = c.GUID where ks.GUID_stanowiska = %1 ")
              .arg(ConnectionQuotedText(positionGUID()));
    SQLStage = ssNone;
}

void TShellEStanowiskaPo::DataSetNewRecord(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    // Ties the new row to the position; without this value the statement's WHERE would not find
    // the row after the refresh.
    setField(dataSet, "GUID_stanowiska", Variant(positionGUID()));
}

// Applies the position before its classification rows, because those refer to it by GUID. If the
// position fails, the rows are not sent and this shell is marked as failed too.
int TShellEStanowiskaPo::ApplyChanges(int maxErrors)
{
    if (Position) {
        const int result = Position->ApplyChanges(maxErrors);
        // The error count alone does not decide: Position may return 0 with ApplySucceeded false.
        // That 0 is passed on, so a caller has to look at ApplySucceeded as well.
        if (result > 0 || !Position->ApplySucceeded) {
            ApplySucceeded = false;
            return result;
        }
    }
    const int result = TClientDataSetBrowseShell::ApplyChanges(maxErrors);
    // With errors in the classification rows the refresh is skipped. The position has been applied
    // by now, and nothing here takes that back.
    if (result > 0)
        return result;
    RefreshCycle(false);
    return result;
}

// Drops the classification rows first and the position after them, the reverse of ApplyChanges, so
// one cancel covers both.
void TShellEStanowiskaPo::CancelChanges()
{
    TClientDataSetBrowseShell::CancelChanges();
    if (Position)
        Position->CancelChanges();
}

TShellKlasyStanowisk::TShellKlasyStanowisk(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellKlasyStanowisk"));
}

void TShellKlasyStanowisk::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("select * from klasy_stanowisk");
    SQLStage = ssNone;
}

void TShellKlasyStanowisk::DataSetNewRecord(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    // The key is made on the client, so it is known before the row is saved; features and
    // classifications refer to a class by this GUID.
    setField(dataSet, "GUID", Variant(NewGUIDString()));
}

// ---------------------------------------------------------------- person features

const QString TShellKlasyCech::NoNameMessage = QStringLiteral("Nie podano nazwy klasy!");

TShellKlasyCech::TShellKlasyCech(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellKlasyCech"));
    PlaceNumber = 5052;
}

void TShellKlasyCech::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("SELECT * FROM osoby_klasy_cech ");
    SQLStage = ssNone;
}

void TShellKlasyCech::DataSetNewRecord(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    // A new class starts with both date flags off, for which TShellPotencjalHR shows "nie dotyczy"
    // in place of dates. The empty name is refused by ApplyChanges until one is entered.
    setField(dataSet, "nazwa_klasy", Variant(QString()));
    setField(dataSet, "ma_date1", Variant(0));
    setField(dataSet, "ma_date2", Variant(0));
    setField(dataSet, "tekst_data1", Variant(QString()));
    setField(dataSet, "tekst_data2", Variant(QString()));
}

int TShellKlasyCech::ApplyChanges(int maxErrors)
{
    TDataSet *ds = GetDataSet();
    // An edit still in progress is posted first, so the check below reads the name just typed.
    if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Post();
    const TField *name = ds && ds->Active() ? ds->FindField(QStringLiteral("nazwa_klasy")) : nullptr;
    // Looks at the row the dataset stands on; a name of blanks counts as missing. An empty dataset
    // skips the check, so the deletion of the last class can still be applied.
    if (name && !ds->IsEmpty() && name->AsString().trimmed().isEmpty()) {
        ScreenMessageBox(NoNameMessage, QString(), mbkWarning);
        // Stands for one error: a result above 0 tells the caller that the changes were not
        // applied. The base class is not reached, so nothing is sent.
        return 1;
    }
    return TClientDataSetBrowseShell::ApplyChanges(maxErrors);
}

TShellPotencjalHR::TShellPotencjalHR(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellPotencjalHR"));
    // Must match the "Checked" column that the statement below selects as '0'.
    CheckFieldName = QStringLiteral("Checked");
}

void TShellPotencjalHR::GetDefaultSQL(QString &sql)
{
    // Gives one row per entry of umiejetnosci. Inner joins drop entries whose person, feature or
    // class is missing, while the left joins keep people without employee data. The two dates come
    // out as text: with ma_date1 = 1 and no date stored the column reads "brak"; with ma_date1 = 0
    // it reads "nie dotyczy", even if a date is stored.
    sql = QStringLiteral(
        "SELECT U.idn, U.GUID_Pracownika, IFNULL(P.NrEwidencyjny, '') AS NrEwidencyjny, ifnull(KP.nazwa, '') AS "
        "kategoria, '0' AS Checked, HW.nazwa AS WyroznNazwa, O.Nazwisko, CONCAT(O.Imie1, ' ',O.Imie2) AS Imiona, "
        "OP.NrPesel,  DS.symbol as Dzial_nazwa, WG.symbol AS brygada, O.AMEL_Adres, S.stanowisko AS "
        "nazwa_stanowiska, OC.Opis, U.fullopis, IF(OKC.ma_date1, IF((ISNULL(U.DataNadania) or "
        "U.DataNadania='0000-00-00'),'brak', U.DataNadania),  'nie dotyczy') AS DataNadania, IF(OKC.ma_date2, "
        "IF((ISNULL(U.DataWaznosci) or U.DataWaznosci='0000-00-00'),'brak', U.DataWaznosci),  'nie dotyczy') AS "
        "DataWaznosci, U.Opis as OpisUmiejetnosci FROM umiejetnosci U  JOIN osoby O ON U.GUID_Pracownika = O.GUID  "
        "LEFT JOIN osoby_poufne OP ON OP.GUID = O.GUID LEFT JOIN Pracownicy P ON U.GUID_Pracownika = P.GUID  LEFT JOIN stanowiska S ON P.stanowisko = S.GUID  LEFT "
        "JOIN kategorie_pracownikow KP ON P.KategoriaPracownicza = KP.idn LEFT JOIN erp_workgroups WG ON "
        "P.GUID_workgroup = WG.GUID LEFT JOIN erp_division_schema DS ON P.GUID_division = DS.GUID LEFT JOIN "
        "pl_hr_wyrozniki HW ON P.dozor = HW.idn  JOIN osoby_cechy OC ON U.IdnDetalu = OC.idn JOIN osoby_klasy_cech "
        "OKC ON OC.klasa_cech = OKC.idn GROUP BY U.idn ");
    SQLStage = ssNone;
}

void TShellPotencjalHR::Data_PrepareSQLAfterFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    // "U" is the alias this statement gives umiejetnosci, the table whose ugrpGUID is compared;
    // renaming it there means renaming it here.
    const QString rights = FeatureRightsCondition(QStringLiteral("U"));
    if (!rights.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, rights, oaAND));
}

TShellOsobyZUprawnieniami::TShellOsobyZUprawnieniami(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellOsobyZUprawnieniami"));
}

void TShellOsobyZUprawnieniami::GetDefaultSQL(QString &sql)
{
    // A person with three features matches three rows of umiejetnosci, and "distinct" makes them
    // one. The inner join with Pracownicy leaves out people who are not employees.
    sql = QStringLiteral("select distinct u.guid_pracownika, p.NrEwidencyjny as nrewid, o.nazwisko, o.imie1 from "
                         "umiejetnosci u join osoby o on u.guid_pracownika=o.guid join Pracownicy p on p.guid=o.guid "
                         "order by nazwisko ");
    SQLStage = ssNone;
}

void TShellOsobyZUprawnieniami::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    // The alias is lower case here, as in this shell's statement; the server may treat table
    // aliases as case-sensitive.
    const QString rights = FeatureRightsCondition(QStringLiteral("u"));
    if (!rights.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, rights, oaAND));
}

TShellEPracUmiejetn::TShellEPracUmiejetn(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellEPracUmiejetn"));
}

void TShellEPracUmiejetn::GetDefaultSQL(QString &sql)
{
    // The joined columns carry the prefixes OC_ and OKC_ because U.* already brings an "opis" of
    // its own. The test for 999 sits in the join, not in the WHERE: a feature of that class stays
    // in the list with its OKC_ columns NULL, where a WHERE would remove the row.
    sql = QStringLiteral("SELECT U.*, OC.opis AS OC_opis, OKC.ma_date1 AS OKC_ma_date1, OKC.ma_date2 AS OKC_ma_date2, "
                         "OKC.tekst_data1 AS OKC_tekst_data1, OKC.tekst_data2 AS OKC_tekst_data2 FROM umiejetnosci U "
                         "LEFT JOIN osoby_cechy OC ON U.IdnDetalu = OC.idn LEFT JOIN osoby_klasy_cech OKC ON "
                         "OC.klasa_cech = OKC.idn and OKC.idn <> 999 WHERE GUID_Pracownika=%1 ")
              .arg(ConnectionQuotedText(EmployeeGUID));
    SQLStage = ssNone;
}

void TShellEPracUmiejetn::DataSetNewRecord(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    // TShellEPlanUrlopow inherits this step, which works there because plan_urlopow names its
    // employee column the same.
    setField(dataSet, "GUID_Pracownika", Variant(EmployeeGUID));
}

// Reads the rows again after a result of exactly 0. The derived feature and leave plan shells use
// this method unchanged.
int TShellEPracUmiejetn::ApplyChanges(int maxErrors)
{
    const int result = TClientDataSetBrowseShell::ApplyChanges(maxErrors);
    if (result == 0)
        RefreshCycle(false);
    return result;
}

const QString TShellEPotencjalHR::InitGroupSetting = QStringLiteral("Inicjuj_grupe_upr_pracownik");

TShellEPotencjalHR::TShellEPotencjalHR(TComponent *Owner) : TShellEPracUmiejetn(Owner)
{
    setObjectName(QStringLiteral("ShellEPotencjalHR"));
    PlaceNumber = 1011;
}

void TShellEPotencjalHR::DataSetNewRecord(TDataSet *dataSet)
{
    TShellEPracUmiejetn::DataSetNewRecord(dataSet);
    IRegKelt *store = RegKelt();
    // Without a settings store, or with the setting absent, the new entry goes to the group
    // AllGroupGUID. The choice matters for reading: ugrpGUID is what FeatureRightsCondition
    // compares, so an entry given to the user's own group is listed for its members and
    // administrators.
    const bool ownGroup = store && store->ReadBool(InitGroupSetting, false, QStringLiteral("Place"));
    setField(dataSet, "ugrpGUID", Variant(ownGroup ? LoggedUgrpGUID() : AllGroupGUID));
}

TShellEPlanUrlopow::TShellEPlanUrlopow(TComponent *Owner) : TShellEPracUmiejetn(Owner)
{
    setObjectName(QStringLiteral("ShellEPlanUrlopow"));
}

// Replaces the parent's statement entirely, while new rows and applying still follow
// TShellEPracUmiejetn. Leaves are listed by their first day.
void TShellEPlanUrlopow::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("SELECT * FROM plan_urlopow WHERE GUID_Pracownika=%1 ORDER BY UrlopOd ")
              .arg(ConnectionQuotedText(EmployeeGUID));
    SQLStage = ssNone;
}

// ---------------------------------------------------------------- other dictionaries

TShellZestBrakiCech::TShellZestBrakiCech(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellZestBrakiCech"));
}

// Lists employees for whom the join finds no matching feature. With a filter on feature 5, a
// person having 3 and 7 is listed and one having 5 is not; with no feature filter, those without
// any feature are listed. The filters are read while the text is built, so a changed filter needs
// a new call.
void TShellZestBrakiCech::GetDefaultSQL(QString &sql)
{
    // Gives an empty text when there are no place filters, the item is missing or it is inactive;
    // callers then leave the condition out.
    const auto activeCondition = [this](const char *name) -> QString {
        TFilterItem *item = PlaceFilters ? PlaceFilters->Filters()->ItemByName(QString::fromLatin1(name)) : nullptr;
        return item && item->Active() ? item->GetSQLText() : QString();
    };
    const QString feature = activeCondition("IdnDetalu");
    // The feature condition belongs to the left join. In the WHERE it would be tested against the
    // NULLs of unmatched people and remove the very rows being sought.
    const QString extra = feature.isEmpty() ? QString() : QStringLiteral("and ") + feature;
    sql = QStringLiteral("select O.nazwisko, O.imiona  from osoby O  join Pracownicy P on P.guid=O.guid  left join "
                         "umiejetnosci U on U.guid_pracownika=O.guid  %1  where isnull(U.idndetalu)")
              .arg(extra);
    // These filters choose the employees, not the feature, so they go into the WHERE, each joined
    // with AND.
    for (const char *name : {"Stanowisko", "KategoriaPracownicza", "ToPracownik", "CzyObecniePracuje"}) {
        const QString condition = activeCondition(name);
        if (!condition.isEmpty())
            sql = AddSQLWhere(sql, condition, oaAND);
    }
    SQLStage = ssNone;
}
