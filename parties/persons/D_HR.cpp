/*
 * Builds the datasets and shells of the persons register and of the leave plans, features and mail
 * accounts around it, and ties them together with filters and field events. The constructor goes
 * from components to filters, lookups and events and opens data last, because these steps use what
 * the earlier ones made. Change handlers on the edited person and leave plan fill dependent
 * fields, and flags keep them from setting each other off. The account methods speak to the server
 * directly, and the counterparty list is read by its first user and then kept.
 */
#include "parties/persons/D_HR.h"

#include "parties/persons/D_SlownikiHR.h"
#include "parties/persons/FieldsByName_p.h"
#include "parties/persons/HRDataModule_p.h"
#include "parties/persons/FilterLookUps_p.h"
#include "parties/persons/PersonRecord.h"
#include "parties/persons/PersonsLogging_p.h"
#include "parties/persons/ShellEHR.h"
#include "parties/persons/ShellHR.h"
#include "parties/persons/ShellsHRDict.h"

#include "datasets/FieldCaptions.h"

#include "appmodules/ModuleClasses.h"
#include "objects/Guid.h"
#include "connection/ConnectSupport.h"
#include "connection/WorkConnection.h"
#include "core/DateTime.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "shells/DescribedShell.h"
#include "filters/LocalFilterPersist.h"
#include "datasets/DBSortAgent.h"
#include "services/AfterStartup.h"
#include "services/ScreenApplication.h"
#include "shells/ShellViewsLookupDS.h"
#include "settings/RegKelt.h"
#include "settings/StationSecret.h"

#include <QScopeGuard>
#include <algorithm>
#include <QScopedValueRollback>

const QString TDHR::DateRangeMessage = QStringLiteral("Niepoprawny zakres dat !");
const QString TDHR::LeaveCollisionMessage = QStringLiteral("Zachodzi kolizja między terminami urlopów pracownika");
const QString TDHR::LeaveCollisionSecondLine = QStringLiteral("oraz pracowników go zastępujących");
const QString TDHR::PostalCodeMaskSetting = QStringLiteral("Maska kodu pocztowego adresu osoby");
const QString TDHR::FilterKontrahErrorMessage =
    QStringLiteral("Nie udało się odczytać listy kontrahentów dla filtra osób.");

namespace {

const QString FilterKontrahSQL =
    QStringLiteral("CALL erp_hr_tools('SEARCH_HR_FILTER_KONTRAH_DATASET', '', '', '', '', '');");
// The same procedure asked for its check: it answers with a NeedRefresh column instead of the
// list, and RefreshKontrahFilterIfNeeded uses that to decide on a new reading.
const QString FilterKontrahCheckSQL =
    QStringLiteral("CALL erp_hr_tools('SEARCH_HR_FILTER_KONTRAH_DATASET', '', 'CHECKTIME', '', '', '');");
// The columns of an account a window may show: every one but the password.
const QString UserAccountColumns = QStringLiteral(
    "select idn, GUID, osobaGUID, typ, login, mail, data_od, data_do, status, LastUpdate, RecType, ServerGUID "
    "from user_account");

void showBox(const QString &text, const QString &second, int kind) { ScreenMessageBox(text, second, kind); }

}   // namespace

using hr_module::bind;
using hr_module::makeDataSet;
using hr_module::makeFilters;
using persons_fields::fieldText;

TDHR::TDHR(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DHR"));
    // The defaults of a new account ask this function for the date, so replacing it changes the
    // year they are given.
    Today = [] { return QDate::currentDate(); };
    // The order matters: the filters need the datasets and shells, the lookups need the filter
    // items, and the events have to be in place before the first opening fires AfterOpen.
    createComponents();
    createFilters();
    setFilterLookUps();
    wireEvents();
    // Without a connection the module is complete but its lists stay closed, so callers can still
    // reach the components.
    if (WorkConnection())
        openData();
}

TDHR::~TDHR() = default;

void TDHR::createComponents()
{
    // The planner's resources: one row that stands for no resource.
    cdsRes = new TClientDataSet(this);
    cdsRes->SetName(QStringLiteral("cdsRes"));
    cdsRes->FieldDefs().Add(QStringLiteral("Osoba"), ftString, 100);
    cdsRes->FieldDefs().Add(QStringLiteral("ResourceID"), ftInteger);
    cdsRes->CreateDataSet();
    cdsRes->AppendRecord({Variant(QStringLiteral("<brak zasobu>")), Variant(0)});
    HRSplashStep(QStringLiteral("Wczytywanie danych HR "));

    cdsHR = makeDataSet(this, "cdsHR");
    ShellHR = bind<TShellHR>(this, cdsHR, "O", "GUID");
    ShellHR->CheckFieldName = QStringLiteral("Checked");
    ShellHR->ChangeTimeFieldName = QStringLiteral("aLocaltime");
    cdsHRClone = makeDataSet(this, "cdsHRClone");
    ShellHRClone = bind<TShellHRClone>(this, cdsHRClone, "O", "GUID");
    ShellHRClone->CheckFieldName = QStringLiteral("Checked");
    // Ties the clone to the main register's shell, so both objects have to exist by now.
    ShellHRClone->AddCloneShell(ShellHR);
    // The clone lists active persons only, whatever its counterparty filter.
    auto *activeOnly = new TLocalFilterPersist(ShellHRClone);
    activeOnly->SetName(QStringLiteral("ActiveOnly"));
    activeOnly->SetFilterText(QStringLiteral("nieaktywny=0"));
    activeOnly->SetAutoApply(true);
    activeOnly->SetShell(ShellHRClone);
    ViewsLookupHR = new TShellViewsLookupDS(this);
    ViewsLookupHR->SetName(QStringLiteral("ViewsLookupHR"));
    ViewsLookupHR->SetShell(ShellHR);

    cdsEHR = makeDataSet(this, "cdsEHR");
    ShellEHR = bind<TShellEHR>(this, cdsEHR, "O", "GUID", TPersistentDataSetShell::kkGenerated);
    // The edit shell works on the person chosen in the register, so ShellHR has to be made before
    // it.
    ShellEHR->MasterShell = ShellHR;

    cdsNis = new TClientDataSet(this);
    cdsNis->SetName(QStringLiteral("cdsNis"));
    cdsNis->FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
    cdsNis->CreateDataSet();
    // The single row holds the chosen counterparty filter. Its OnChange is attached only in
    // wireEvents, so this first value does not call SetKontrahFilter; the lookup gets the same
    // start value separately below.
    cdsNis->AppendRecord({Variant(KontrahFilterAll)});
    ViewsLookupHR->SetViewID(KontrahFilterAll);

    cdsOsobyUpr = makeDataSet(this, "cdsOsobyUpr");
    ShellOsobyUpr = bind<TShellOsobyZUprawnieniami>(this, cdsOsobyUpr, "U", "guid_pracownika");

    cdsPotencjalHR = makeDataSet(this, "cdsPotencjalHR");
    ShellPotencjalHR = bind<TShellPotencjalHR>(this, cdsPotencjalHR, "U", "Idn");
    // With no change log, local changes in this list are not gathered as updates waiting to be
    // written.
    ShellPotencjalHR->SetLogChanges(false);
    cdsKlasyfStanowisk = makeDataSet(this, "cdsKlasyfStanowisk");
    // The shell below is made from a registered description, so the registration has to come
    // first.
    RegisterHRDictionaryShells();
    ShellKlasyfStanowisk = CreateDescribedShell(QStringLiteral("TShellKlasyfikacjaCech"), this, cdsKlasyfStanowisk);
    ShellKlasyfStanowisk->SetLogChanges(false);
    cdsEPotencjalHR = makeDataSet(this, "cdsEPotencjalHR");
    ShellEPotencjalHR = bind<TShellEPotencjalHR>(this, cdsEPotencjalHR, "U", "idn");
    ShellEPotencjalHR->MasterShell = ShellPotencjalHR;

    // This dataset gets its statement directly and has no shell of its own, like cdsGrupyUsera and
    // cdsEUserAccount below.
    cdsEUprawn = makeDataSet(this, "cdsEUprawn", QStringLiteral("SELECT * FROM umiejetnosci WHERE TypSlownika=2"));
    cdsEPlanUrlopow = makeDataSet(this, "cdsEPlanUrlopow");
    ShellEPlanUrlopow = bind<TShellEPlanUrlopow>(this, cdsEPlanUrlopow, "", "idn");
    cdsGrupyUsera =
        makeDataSet(this, "cdsGrupyUsera", QStringLiteral("select guid, nazwisko from osoby where rodzaj=0 and deleted=0"));
    // Starts with the plain column list; OpenUserAccounts replaces the text with one limited to a
    // person before the accounts are shown.
    cdsEUserAccount = makeDataSet(this, "cdsEUserAccount", UserAccountColumns);
    JcdsZestBrakiCech = makeDataSet(this, "JcdsZestBrakiCech");
}

void TDHR::createFilters()
{
    // These four sets name the comparisons an item offers; the operator given after the set in an
    // item is the one it starts with and should belong to the set.
    const auto text = FilterFlags({ffEqu, ffLess, ffGreater, ffLike, ffLikeBegin});
    const auto choice = FilterFlags({ffEqu, ffIN});
    const auto dates = FilterFlags({ffEqu, ffLess, ffGreater, ffBetween});
    const auto yesNo = FilterFlags({ffLogic});
    // An item starts with its own name, then the column and the table alias. The name is what
    // ItemByName and the lookups use, so it may differ from the column: "Kierownik" in the second
    // container filters the column dozor.
    FCHR = makeFilters(this, "FCHR", cdsHR,
                       {{"Nazwisko", "Nazwisko", "O", "Nazwisko osoby", ftString, text, ffLike},
                        {"Imiona", "Imiona", "O", "Imiona osoby", ftString, text, ffLike},
                        {"AZAM_Miejscowosc", "AZAM_Miejscowosc", "O", "Miejsce zamieszkania", ftString,
                         FilterFlags({ffEqu, ffIN, ffLikeBegin}), ffEqu},
                        {"niewidoczna_w_HR", "niewidoczna_w_HR", "O", "Niewidoczna w kartotece osób ", ftInteger, yesNo,
                         ffLogic}});
    ShellHR->SetFilters(FCHR);
    FCPotencjalHR = makeFilters(
        this, "FCPotencjalHR", cdsPotencjalHR,
        {{"Pracownik", "GUID_Pracownika", "U", "Wybrany pracownik", ftString, choice, ffEqu},
         {"Stanowisko", "stanowisko", "P", "Wybrane stanowisko", ftString, choice, ffEqu},
         {"KategoriaPracownicza", "KategoriaPracownicza", "P", "Wybrana kategoria", ftInteger, choice, ffEqu},
         {"klasa_cech", "klasa_cech", "OC", "Wybrana klasa cech", ftInteger, choice, ffEqu},
         {"IdnDetalu", "IdnDetalu", "U", "Wybrana cecha", ftInteger, choice, ffEqu},
         {"DataNadania", "DataNadania", "U", "Data nadania", ftDate, dates, ffEqu},
         {"DataWaznosci", "DataWaznosci", "U", "Data ważności uprawnienia", ftDate, dates, ffEqu},
         {"ToPracownik", "ToPracownik", "P", "Tylko pracownicy", ftInteger, yesNo, ffLogic, "P.ToPracownik=1"},
         {"CzyObecniePracuje", "CzyObecniePracuje", "P", "Tylko zatrudnieni", ftInteger, yesNo, ffLogic,
          "P.CzyObecniePracuje=1"},
         {"GUID_division", "GUID_division", "P", "Wydział ERP", ftString, choice, ffEqu},
         {"GUID_workgroup", "GUID_workgroup", "P", "Brygada ERP", ftString, choice, ffEqu},
         {"dzial", "dzial", "P", "Dział", ftInteger, choice, ffEqu},
         {"Kierownik", "dozor", "P", "Wyróżnik osoby", ftInteger, choice, ffEqu}});
    ShellPotencjalHR->SetFilters(FCPotencjalHR);
    // The item stays in the container, where a profile can still refer to it, and is only kept out
    // of sight.
    if (TFilterItem *workgroup = FCPotencjalHR->Filters()->ItemByName(QStringLiteral("GUID_workgroup")))
        workgroup->SetVisible(false);
    FCKlasyfStanowisk = makeFilters(this, "FCKlasyfStanowisk", cdsKlasyfStanowisk,
                                    {{"klasa_cech", "klasa_cech", "ks", "Wybrana klasa cech", ftString, choice, ffEqu},
                                     {"IdnDetalu", "cecha", "ks", "Wybrana cecha", ftString, choice, ffEqu}});
    ShellKlasyfStanowisk->SetFilters(FCKlasyfStanowisk);

    // A restored profile may show what the design hides.
    FCHR->OnAfterRestoreInitialProps = [this](QObject *) { ShellHR->ApplyInvisibleRight(); };
    // Restoring a profile can undo the settings made above, so the hidden item and the caption are
    // set again after each restoring.
    FCPotencjalHR->OnAfterRestoreInitialProps = [this](QObject *) {
        if (TFilterItem *workgroup = FCPotencjalHR->Filters()->ItemByName(QStringLiteral("GUID_workgroup")))
            workgroup->SetVisible(false);
        if (TFilterItem *distinction = FCPotencjalHR->Filters()->ItemByName(QStringLiteral("Kierownik")))
            distinction->SetDisplayLabel(QStringLiteral("Wyróżnik osoby"));
    };
}

void TDHR::setFilterLookUps()
{
    // The dictionaries' lists, while their module exists.
    const auto jsql = [](TJSQLClientDataSet *TDSlownikiHR::*list) {
        return [list]() -> TClientDataSet * {
            // The module is asked for whenever the list is needed and not while the filters are
            // built, so the dictionaries may be made after this module or be gone by then; null
            // then means no list.
            TDSlownikiHR *module = DSlownikiHR();
            return module ? static_cast<TClientDataSet *>(module->*list) : nullptr;
        };
    };
    SetFilterLookUpSQL(FCHR, QStringLiteral("AZAM_Miejscowosc"), QStringLiteral("NazwaMiasta"),
                         QStringLiteral("NazwaMiasta"),
                         QStringLiteral("SELECT DISTINCT NazwaMiasta FROM Miasta WHERE NazwaMiasta <> '' ORDER BY NazwaMiasta"));
    SetFilterLookUp(FCPotencjalHR, QStringLiteral("Stanowisko"), QStringLiteral("GUID"), QStringLiteral("stanowisko"),
                      jsql(&TDSlownikiHR::cdsStanowiska));
    SetFilterLookUp(FCPotencjalHR, QStringLiteral("KategoriaPracownicza"), QStringLiteral("idn"),
                      QStringLiteral("nazwa"), jsql(&TDSlownikiHR::cdsKategPracow));
    SetFilterLookUp(FCPotencjalHR, QStringLiteral("klasa_cech"), QStringLiteral("idn"), QStringLiteral("nazwa_klasy"),
                      [] {
                          TDSlownikiHR *module = DSlownikiHR();
                          return module ? module->KlasyCechLookUp() : nullptr;
                      });
    // This list belongs to the module itself, so the function can return the dataset without
    // asking for another module.
    SetFilterLookUp(FCPotencjalHR, QStringLiteral("Pracownik"), QStringLiteral("guid_pracownika"),
                      QStringLiteral("nazwisko"), [this] { return static_cast<TClientDataSet *>(cdsOsobyUpr); });
    SetFilterLookUp(FCPotencjalHR, QStringLiteral("IdnDetalu"), QStringLiteral("idn"), QStringLiteral("opis"),
                      jsql(&TDSlownikiHR::cdsCechyHR));
    // Lists with no dataset in the modules are given as a statement; the idn is the value compared
    // and the nazwa the text shown.
    SetFilterLookUpSQL(FCPotencjalHR, QStringLiteral("Kierownik"), QStringLiteral("idn"), QStringLiteral("nazwa"),
                         QStringLiteral("SELECT idn, nazwa FROM pl_hr_wyrozniki ORDER BY nazwa"));
    SetFilterLookUpSQL(FCPotencjalHR, QStringLiteral("dzial"), QStringLiteral("idn"), QStringLiteral("opis"),
                         QStringLiteral("SELECT idn, opis FROM dzialy ORDER BY opis"));
    SetFilterLookUp(FCKlasyfStanowisk, QStringLiteral("klasa_cech"), QStringLiteral("GUID"),
                      QStringLiteral("nazwa_klasy"), jsql(&TDSlownikiHR::cdsKlasyStanowisk));
    SetFilterLookUp(FCKlasyfStanowisk, QStringLiteral("IdnDetalu"), QStringLiteral("GUID"), QStringLiteral("opis"),
                      jsql(&TDSlownikiHR::cdsCechyStanowisk));
}

void TDHR::wireEvents()
{
    // The chooser of the counterparty filter.
    cdsNis->FieldByName(QStringLiteral("GUID"))->OnChange = [this](TField *field) {
        // Writing the GUID field of cdsNis is thus enough to change the register's counterparty
        // filter; no further call is needed.
        ShellHR->SetKontrahFilter(field->AsString());
    };
    cdsHR->AfterOpen = [this](TDataSet *ds) {
        // Labels, order and display texts belong to the fields, so they are set after each
        // opening, when the fields are there.
        setBrowseLabels(ds);
        ShellHR->SortAgent()->SortByFieldList(QStringLiteral("idnuser=0"));
    };
    cdsHRClone->AfterOpen = [this](TDataSet *) {
        ShellHRClone->SortAgent()->SortByFieldList(QStringLiteral("reprezentant=1;idnuser=0"));
    };
    cdsEHR->AfterOpen = [this](TDataSet *ds) {
        // The handlers are attached after the opening, once the fields exist. A column that the
        // statement does not give is passed over without an error.
        if (TField *f = ds->FindField(QStringLiteral("NrPesel")))
            f->OnChange = [this](TField *field) { NrPeselChange(field); };
        if (TField *f = ds->FindField(QStringLiteral("NrNIP")))
            f->OnChange = [this](TField *field) { NrNIPChange(field); };
        if (TField *f = ds->FindField(QStringLiteral("DataUrodzenia")))
            f->OnChange = [this](TField *field) { DataUrodzeniaChange(field); };
        ApplyPostalCodeMasks();
        // Switched on as the last step, so each newly opened person starts with the check active,
        // whatever state an earlier edit left.
        ShellEHR->SetPeselCheck(true);
    };
    cdsEPlanUrlopow->AfterOpen = [this](TDataSet *ds) {
        for (const char *name : {"UrlopOd", "UrlopDo"})
            if (TField *f = ds->FindField(QString::fromLatin1(name)))
                f->OnChange = [this](TField *field) { UrlopChange(field); };
    };
    cdsEUserAccount->OnNewRecord = [this](TDataSet *ds) {
        // The date is asked once, so both ends of the validity fall in the same year even if the
        // clock passes midnight. An account made in May runs from 1 January to 31 December of that
        // year.
        const QDate today = Today();
        // The owner's GUID among the values below is taken from cdsEHR, so the person has to be
        // open there when an account is added. Fields that are not in the dataset are skipped.
        const auto set = [ds](const char *name, const Variant &value) {
            if (TField *f = ds->FindField(QString::fromLatin1(name)))
                f->SetAsVariant(value);
        };
        set("GUID", Variant(NewGUIDString()));
        set("osobaGUID", Variant(fieldText(cdsEHR, "GUID")));
        set("RecType", Variant(0));
        set("status", Variant(1));
        set("typ", Variant(2));
        set("mail", Variant(QStringLiteral("?")));
        set("data_od", Variant::FromDateTime(QDateToDateTime(QDate(today.year(), 1, 1))));
        set("data_do", Variant::FromDateTime(QDateToDateTime(QDate(today.year(), 12, 31))));
    };

    // Captions of the fields the statements give.
    SetFieldCaptionsOnOpen(cdsOsobyUpr, {{"nazwisko", "Nazwisko"}, {"imie1", "Imie"}});
    SetFieldCaptionsOnOpen(cdsPotencjalHR, {{"NrEwidencyjny", "Nr ewid."},
                                            {"AMEL_Adres", "Adres"},
                                            {"kategoria", "Kategoria"},
                                            {"nazwa_stanowiska", "Stanowisko"},
                                            {"Opis", "Umiejętność"},
                                            {"OpisUmiejetnosci", "Opis umiejetn."},
                                            {"DataNadania", "Data nadania"},
                                            {"DataWaznosci", "Data ważności"},
                                            {"NrPesel", "PESEL"},
                                            {"Dzial_nazwa", "Wydział", 0, false},
                                            {"Brygada", "Brygada ERP", 0, false},
                                            {"WyroznNazwa", "Wyróżnik osoby", 0, false}});
    SetFieldCaptionsOnOpen(cdsKlasyfStanowisk,
                           {{"stanowisko", "Stanowisko"}, {"nazwa_klasy", "Klasa cech"}, {"cecha", "Cecha"}});
    SetFieldCaptionsOnOpen(cdsEPotencjalHR, {{"OC_opis", "Opis cechy"}, {"DataNadania", "Data od"}, {"DataWaznosci", "Data do"}});
    SetFieldCaptionsOnOpen(cdsEUprawn, {{"DataWaznosci", "Ważne do"}, {"IdnDetaluLK", "Opis"}});
    SetFieldCaptionsOnOpen(cdsEPlanUrlopow, {{"UrlopOd", "Początek urlopu"}, {"UrlopDo", "Koniec urlopu"}});
    SetFieldCaptionsOnOpen(cdsEUserAccount, {{"data_od", "Ważne od"}, {"data_do", "Ważne do"}});
}

void TDHR::setBrowseLabels(TDataSet *DataSet)
{
    // The order of the rows counts: the visible ones become the leading columns in this sequence.
    // A new column of the statement needs a row here, or the loop below hides it.
    static const struct {
        const char *field, *label;
        bool visible;
    } columns[] = {
        {"idnuser", "NIK", true}, {"NazwiskoImie", "Nazwisko, imiona...", true}, {"stanowisko", "Stanowisko", true},
        {"pracownik", "Pracownik", true}, {"rodzaj", "Rodzaj", true}, {"Nick", "Nick", true},
        {"priorytet", "Priorytet", false}, {"idn", "ID", false}, {"GUID", "GUID", false},
        {"symbol", "Kontrahent", false}, {"plec", "Płeć", false}, {"loginname", "login", false},
        {"nazwisko", "Nazwisko", false}, {"imiona", "Imiona", false}, {"nieaktywny", "Nieaktywny", false},
        {"korespondencja", "Słać mail'e", false}, {"AZAM_Adres", "Adres", false},
        {"AZAM_kodpocztowy", "Kod poczt.", false}, {"AZAM_Miejscowosc", "Miasto", false},
        {"AZAM_ulica", "Ulica", false}, {"dzial", "Nazwa rob. działu", false},
        {"nazwa_dzialu", "Nazwa ofic. działu", false}, {"kontrGUID", "kontrGUID", false},
        {"niewidoczna_w_HR", "Niewidoczna w HR", false}, {"Checked", "Checked", false},
        {"ResourceID", "ResourceID", false}, {"mail1", "e-mail 1", false}, {"isRes", "To zasób", false},
        {"group_type", "Typ", false}, {"reprezentant", "reprezentant", false},
        {"Group_Cardinality", "Group_Cardinality", false}, {"Group_Cardinality_Str", "Group_Cardinality_Str", false},
    };
    for (const auto &c : columns)
        if (TField *f = DataSet->FindField(QString::fromLatin1(c.field))) {
            f->SetDisplayLabel(QString::fromUtf8(c.label));
            f->SetVisible(c.visible);
        }
    // Columns the list does not name (info1, info2) are not shown.
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField *f = DataSet->Fields()[i];
        // The comparison ignores case, because the server may spell a column differently from this
        // table, and such a column must not be hidden by mistake.
        if (std::none_of(std::begin(columns), std::end(columns),
                         [f](const auto &c) { return f->FieldName().compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0; }))
            f->SetVisible(false);
    }
    // The shown columns lead in the order above; logins and nicks are short
    // texts whatever type the server gives them.
    int position = 0;
    for (const auto &c : columns)
        if (TField *f = c.visible ? DataSet->FindField(QString::fromLatin1(c.field)) : nullptr)
            f->SetIndex(position++);
    const std::pair<const char *, int> widths[] = {{"idnuser", 15}, {"Nick", 15}, {"NazwiskoImie", 35},
                                                   {"stanowisko", 25}, {"pracownik", 9}, {"rodzaj", 8}};
    for (const auto &[name, width] : widths)
        if (TField *f = DataSet->FindField(QString::fromLatin1(name)))
            f->SetDisplayWidth(width);
    const auto coded = [DataSet](const char *name, std::function<QString(int)> text) {
        // The text function is captured by value, because the handler is called long after this
        // method has returned. Only the shown text changes; the field keeps its number.
        if (TField *f = DataSet->FindField(QString::fromLatin1(name)))
            f->OnGetText = [text](TField *field, QString &out, bool) {
                // Null is tested first, since it would otherwise be read as a number and could
                // show up as "grupa" or "NIE".
                out = field->IsNull() ? QString() : text(field->AsInteger());
            };
    };
    // 0 shows "grupa" and 1 "osoba"; another number gives an empty text instead of a wrong one.
    coded("rodzaj", [](int v) { return v == 0 ? QStringLiteral("grupa") : v == 1 ? QStringLiteral("osoba") : QString(); });
    coded("plec", [](int v) { return v == 0 ? QStringLiteral("K") : v == 1 ? QStringLiteral("M") : QString(); });
    for (const char *name : {"pracownik", "nieaktywny", "korespondencja"})
        coded(name, [](int v) { return v == 0 ? QStringLiteral("NIE") : v == 1 ? QStringLiteral("TAK") : QString(); });
}

void TDHR::openData()
{
    // One open without rows fixes the fields; the stored filters come after it.
    ShellHR->EmptyOpen = true;
    ShellHR->OpenIfClosed(false);
    // The register has to be closed again, because the OpenIfClosed planned at the end would
    // otherwise leave the empty list in place.
    ShellHR->Close();
    // Reset before the planned opening, which would otherwise give no rows again.
    ShellHR->EmptyOpen = false;
    // Stands after the empty opening, when the fields and the restored filters are there.
    ShellHR->ApplyInvisibleRight();
    ShellOsobyUpr->OpenIfClosed(false);
    HRSplashStep(QStringLiteral("Wczytywanie słownika klasyfikacji stanowisk "));
    HRSplashStep(QStringLiteral("Wczytywanie kartoteki planów urlopów "));
    cdsGrupyUsera->Open();
    // The persons register: during a start once the main window shows and
    // after the counterparty register (which the user sees first), its
    // first rows at once and the rest in the background. Neither list of
    // the persons' counterparties is read here: each is read by its first
    // user (cds_HR_Filter_Kontrah, the register window's view choice).
    ShellHR->BackgroundFetch = true;
    // During a start cdsHR is still closed when this method returns, so earlier code that needs
    // its rows has to open it itself; the planned call then finds it open and does nothing.
    AfterStartup(ShellHR, [this] { ShellHR->OpenIfClosed(false); }, 1);
}

void TDHR::ApplyPostalCodeMasks()
{
    IRegKelt *store = RegKelt();
    // The masks are on unless the setting says otherwise: a missing settings store and a missing
    // entry both give true.
    const bool masks = !store || store->ReadBool(PostalCodeMaskSetting, true);
    // In the mask notation a 0 demands a digit while a 9 lets it be left out, so the AZAM code may
    // stay incomplete where the other two may not.
    const std::pair<const char *, const char *> fields[] = {
        {"AMEL_KodPocztowy", "!00-000;1;*"}, {"AKOR_KodPocztowy", "!00-000;1;*"}, {"AZAM_KodPocztowy", "!99-999;1;*"}};
    // An empty mask is written when the setting is off, so a mask from an earlier call is taken
    // away and not merely left unset.
    for (const auto &[name, mask] : fields)
        if (TField *f = cdsEHR->FindField(QString::fromLatin1(name)))
            f->SetEditMask(masks ? QString::fromLatin1(mask) : QString());
}

void TDHR::NrPeselChange(TField *Field)
{
    // The flag is off while code of this module fills in the number, as in DataUrodzeniaChange, so
    // that a value derived from the birth date is not checked as if typed. It is also turned off
    // here, in case CheckPesel writes the field and so calls this handler again.
    if (ShellEHR->GetPeselCheck()) {
        ShellEHR->SetPeselCheck(false);
        // The guard switches the check back on even when CheckPesel raises; otherwise later
        // numbers would go unchecked.
        const auto back = qScopeGuard([this] { ShellEHR->SetPeselCheck(true); });
        ShellEHR->CheckPesel(true);
    }
    TField *birth = cdsEHR->FindField(QStringLiteral("DataUrodzenia"));
    // Read after the check, so that the text is the one CheckPesel left in the field.
    const QString pesel = Field->AsString();
    // Only a full number of 11 characters fills the date, and only an empty one, so a date already
    // entered is kept. Setting it calls DataUrodzeniaChange, which returns at once because the
    // number is complete.
    if (birth && pesel.size() == 11 && birth->IsNull()) {
        const QDate date = PeselBirthDate(pesel);
        // A number that gives no real date leaves the birth date empty.
        if (date.isValid())
            birth->SetAsDateTime(QDateToDateTime(date));
    }
}

void TDHR::NrNIPChange(TField *)
{
    // If CheckNip writes the number back, the field fires this handler again; the flag ends that
    // inner call at once.
    if (m_inNipChange)
        return;
    const QScopedValueRollback guard(m_inNipChange, true);
    ShellEHR->CheckNip();
}

void TDHR::DataUrodzeniaChange(TField *)
{
    // A complete number is not touched by a later change of the date; only an empty or shorter one
    // is filled from it.
    if (fieldText(cdsEHR, "NrPesel").size() >= 11)
        return;
    // Filling the number fires NrPeselChange, which with the flag off skips CheckPesel, since a
    // number made from a date alone is not complete yet.
    ShellEHR->SetPeselCheck(false);
    const auto back = qScopeGuard([this] { ShellEHR->SetPeselCheck(true); });
    ShellEHR->PeselFromBirthDate();
}

void TDHR::UrlopChange(TField *Field)
{
    // Correcting the end date below changes a field with this same handler, and the flag keeps
    // that from showing the messages twice.
    if (m_inLeaveChange || !Field)
        return;
    const QScopedValueRollback guard(m_inLeaveChange, true);
    TDataSet *ds = Field->DataSet();
    const QString employee = fieldText(ds, "GUID_Pracownika");
    QString substitutes[2];
    // Without a connection both substitutes stay empty and the check further down runs with empty
    // GUIDs for them.
    if (IConnectSupport *work = ConnectSupport()) {
        const char *columns[] = {"Zast1GUID", "Zast2GUID"};
        // Only the column name changes between the two queries, and it comes from the fixed list
        // above; the employee's GUID is quoted as a text value.
        for (int i = 0; i < 2; ++i)
            work->GetString(QStringLiteral("SELECT  %1 AS ZastGUID FROM Pracownicy WHERE GUID = %2 ")
                                .arg(QString::fromLatin1(columns[i]), ConnectionQuotedText(employee)),
                            QStringLiteral("ZastGUID"), substitutes[i]);
    }
    TField *from = ds->FindField(QStringLiteral("UrlopOd"));
    TField *to = ds->FindField(QStringLiteral("UrlopDo"));
    // While a new plan has only one of its dates there is no range to compare, so nothing is
    // reported until both are set.
    if (!from || !to || from->IsNull() || to->IsNull())
        return;
    // An end before the start is moved to the start after the message: from the 10th to the 7th
    // becomes the 10th to the 10th, a leave of one day.
    if (from->AsDateTime() > to->AsDateTime()) {
        showBox(DateRangeMessage, QString(), mbkInformation);
        to->SetAsDateTime(from->AsDateTime());
    }
    // Runs after the correction, so it sees a valid range; the end is passed before the start. A
    // collision only gives a warning, and the dates stay as entered.
    if (HasSubstituteLeaveCollision(employee, substitutes[0], substitutes[1], DateTimeToQDate(to->AsDateTime()),
                                    DateTimeToQDate(from->AsDateTime())))
        showBox(LeaveCollisionMessage, LeaveCollisionSecondLine, mbkWarning);
}

void TDHR::OpenUserAccounts(const QString &PersonGUID)
{
    // Closed first, so the new statement takes effect when the dataset is opened again.
    cdsEUserAccount->Close();
    // RecType 0 is also what OnNewRecord gives a new account, so a saved one shows up here at the
    // next opening.
    cdsEUserAccount->SetCommandText(UserAccountColumns +
                                    QStringLiteral(" where RecType=0 and osobaGUID=%1 ").arg(ConnectionQuotedText(PersonGUID)));
    cdsEUserAccount->Open();
}

// The account's own row is left out of the count, so keeping its login unchanged does not look
// like a clash. One other account with the login is enough for false.
bool TDHR::IsLoginFree(const QString &Login, const QString &AccountGUID)
{
    int count = 0;
    IConnectSupport *work = ConnectSupport();
    if (work)
        work->GetInteger(QStringLiteral("select count(*) as ile from user_account where login=%1 and GUID<>%2 ")
                             .arg(ConnectionQuotedText(Login), ConnectionQuotedText(AccountGUID)),
                         QStringLiteral("ile"), count);
    return count < 1;
}

bool TDHR::SetUserAccountPassword(const QString &AccountGUID, const QString &Password, QString *ErrorText)
{
    QString error;
    // Each failure passes through here, so the log and the caller's ErrorText get the same reason
    // and the result is false.
    const auto failed = [&](const QString &reason) {
        qCWarning(lcPersons).noquote() << "Hasło konta nie zostało zapisane:" << reason;
        if (ErrorText)
            *ErrorText = reason;
        return false;
    };
    // Cleared before anything can fail, so after a success the caller does not find the text of an
    // earlier error.
    if (ErrorText)
        ErrorText->clear();
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return failed(QStringLiteral("Brak połączenia z bazą danych."));
    QString stored;
    // The password is turned into its protected form before the statement is built. If that fails,
    // the method ends here and the stored value stays as it was.
    if (!ProtectStationSecret(Password, stored, error))
        return failed(error);
    try {
        // No row changed means that the GUID matched no account, which is reported as an error of
        // its own.
        if (work->ExecSQL(QStringLiteral("UPDATE user_account SET haslo = %1 WHERE GUID = %2")
                              .arg(ConnectionQuotedText(stored), ConnectionQuotedText(AccountGUID))) > 0)
            return true;
        return failed(QStringLiteral("Nie ma takiego konta pocztowego osoby."));
    } catch (const std::exception &e) {
        // An error of the statement is turned into a false result with its text, so a caller needs
        // no handler of its own for it.
        return failed(QString::fromUtf8(e.what()));
    }
}

QString TDHR::UserAccountPassword(const QString &AccountGUID, QString *ErrorText)
{
    // The text is filled only when a stored value was read but could not be turned back. An empty
    // result with an empty text means that no value came from the server.
    if (ErrorText)
        ErrorText->clear();
    QString stored, plain, error;
    IConnectSupport *work = ConnectSupport();
    // The server answers the password to its owner's session, for a public
    // account and to an administrator only.
    if (!work || !work->GetString(QStringLiteral("SELECT user_account_haslo(GUID) AS haslo FROM user_account "
                                                 "WHERE GUID = %1")
                                      .arg(ConnectionQuotedText(AccountGUID)),
                                  QStringLiteral("haslo"), stored))
        return {};
    if (!UnprotectStationSecret(stored, plain, error)) {
        qCWarning(lcPersons).noquote() << "Hasło konta" << AccountGUID << "nie daje się odczytać:" << error;
        if (ErrorText)
            *ErrorText = error;
    }
    return plain;
}

std::unique_ptr<TClientDataSetBrowseShell> TDHR::CreateStatementShell(int StatementId)
{
    // Only the one statement id is known here; for others the caller gets null and has to test for
    // it.
    if (StatementId != LackingFeaturesStatement)
        return nullptr;
    auto shell = std::make_unique<TShellZestBrakiCech>();
    // The shell uses the same filter container as the features list, so what is set there applies
    // to this statement too. It is given before the opening, which needs it.
    shell->PlaceFilters = FCPotencjalHR;
    // The dataset is shared by the shells made here, so making a new one closes the rows of the
    // one before; only the latest should be in use.
    JcdsZestBrakiCech->Close();
    shell->Setup(JcdsZestBrakiCech, JcdsZestBrakiCech->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(),
                 QString());
    shell->OpenIfClosed(false);
    // The caller owns the shell, but its dataset and filters belong to this module, so the shell
    // must not outlive it.
    return shell;
}

TClientDataSet *TDHR::cds_HR_Filter_Kontrah()
{
    // Read on first use only. Later calls return the held list without asking the server; a caller
    // that wants a fresh one calls RefreshKontrahFilterIfNeeded first.
    if (!m_filterKontrah)
        RefreshKontrahFilterIfNeeded();
    // The module keeps the ownership, and a refresh replaces the dataset, so the pointer should be
    // asked for again and not stored. It is null when the first reading failed.
    return m_filterKontrah.get();
}

void TDHR::RefreshKontrahFilterIfNeeded()
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    // A failure is shown: the person lists would otherwise lose their
    // counterparty filter without a word.
    try {
        // Without a list held (the first reading) the list is read at once:
        // asking whether it changed would cost as much and change nothing.
        if (m_filterKontrah && m_filterKontrah->Active() && !m_filterKontrah->IsEmpty()) {
            Variant needRefresh;
            work->GetFieldValue(FilterKontrahCheckSQL, QStringLiteral("NeedRefresh"), needRefresh);
            // Only a clear 0 keeps the held list. A missing answer counts as changed and leads to
            // a new reading.
            if (needRefresh.HasValue() && needRefresh.ToInt() == 0)
                return;
        }
        // The new list replaces the old one only after the query has succeeded, so when it raises,
        // the lists on screen keep the rows they had.
        m_filterKontrah = work->OpenQueryOwned(FilterKontrahSQL);
    } catch (const std::exception &e) {
        qCWarning(lcPersons) << "Lista kontrahentów osób nie została odczytana:" << e.what();
        // The cast gives null for an exception that is not of the application's own type, and the
        // report then has only the message to go by.
        ScreenErrorReport(FilterKontrahErrorMessage, dynamic_cast<const Exception *>(&e));
    }
}

TDHR *DHR() { return ModuleReference<TDHR>(QStringLiteral("DHR")); }
