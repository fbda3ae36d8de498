#include "parties/persons/D_SlownikiHR.h"

#include "datasets/FieldCaptions.h"

#include "parties/persons/HRDataModule_p.h"
#include "parties/persons/FilterLookUps_p.h"
#include "parties/persons/PersonsLogging_p.h"
#include "parties/persons/ShellsHRDict.h"

#include "appmodules/ModuleClasses.h"
#include "services/AppServices.h"
#include "connection/ConnectSupport.h"
#include "connection/WorkConnection.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "objects/Guid.h"
#include "shells/DescribedShell.h"
#include "user/IUser60.h"

const QString TDSlownikiHR::MiejZatrGUSSQL = QStringLiteral(
    "SELECT m.idn, m.GUID, m.symbol, m.nazwa, m.miasto, m.symbolZ12, c.NazwaMiasta,  "
    "CONCAT(v.GUS_WOJ, v.GUS_POW, v.GUS_GMI, v.Typ_GMI) as kod_gminy FROM gus_miejsca_zatr m left join "
    "v_geo_kelt_adm_gmi v ON v.ID = m.gminaGUID left join Miasta c ON m.miejscowosc = c.idn ");

namespace {

TClientDataSet *makeList(TComponent *owner, const char *name, std::initializer_list<std::pair<int, const char *>> rows)
{
    auto *list = new TClientDataSet(owner);
    list->SetName(QString::fromLatin1(name));
    list->FieldDefs().Add(QStringLiteral("idn"), ftInteger);
    list->FieldDefs().Add(QStringLiteral("opis"), ftString, 50);
    list->CreateDataSet();
    for (const auto &[idn, text] : rows)
        list->AppendRecord({Variant(idn), Variant(QString::fromUtf8(text))});
    list->First();
    return list;
}

}   // namespace

using hr_module::bind;
using hr_module::makeDataSet;
using hr_module::makeFilters;

void HRSplashStep(const QString &Text)
{
    if (ISplashScreen *splash = SplashScreen().get())
        splash->Step(Text);
}

TDSlownikiHR::TDSlownikiHR(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DSlownikiHR"));
    fillLists();
    createShells();
    wireEvents();
    setFilterLookUps();
    if (WorkConnection())
        openShells();
}

TDSlownikiHR::~TDSlownikiHR() = default;

void TDSlownikiHR::fillLists()
{
    CDS_Check = makeList(this, "CDS_Check", {{0, "nieużywana"}, {1, "używana"}});
    CDS_Bool = makeList(this, "CDS_Bool", {{0, "nie"}, {1, "tak"}});
    CDS_Serwis = makeList(this, "CDS_Serwis",
                          {{0, "osoba bez serwisu"}, {1, "osoba jest serwisowana"}, {2, "osoba już nie jest serwisowana"}});
    CDS_MiastoWies = makeList(this, "CDS_MiastoWies", {{1, "Miasto"}, {2, "Wieś"}});
}

void TDSlownikiHR::createShells()
{
    RegisterHRDictionaryShells();
    const auto equalOrIn = FilterFlags({ffEqu, ffIN});
    cdsKlasyStanowisk = makeDataSet(this, "cdsKlasyStanowisk");
    ShellKlasyStanowisk = bind<TShellKlasyStanowisk>(this, cdsKlasyStanowisk, "", "GUID");

    cdsStanowiska = makeDataSet(this, "cdsStanowiska");
    ShellStanowiska = CreateDescribedShell(QStringLiteral("TShellStanowiska"), this, cdsStanowiska);
    FCStanowiska = makeFilters(this, "FCStanowiska", cdsStanowiska,
                               {{"klasa_stanowisk", "idn_klasy", "", "Wybrana klasa ", ftString, equalOrIn, ffEqu}});
    cdsEStanowiska = makeDataSet(this, "cdsEStanowiska");
    ShellEStanowiska = CreateDescribedShell(QStringLiteral("TShellEStanowiska"), this, cdsEStanowiska);
    ShellEStanowiska->MasterShell = ShellStanowiska;
    cdsEStanowiskaPo = makeDataSet(this, "cdsEStanowiskaPo");
    ShellEStanowiskaPo = bind<TShellEStanowiskaPo>(this, cdsEStanowiskaPo, "ks", "idn");
    ShellEStanowiskaPo->Position = ShellEStanowiska;
    ShellEStanowiskaPo->MasterShell = ShellEStanowiska;

    cdsCechyStanowisk = makeDataSet(this, "cdsCechyStanowisk");
    ShellCechyStanowisk = CreateDescribedShell(QStringLiteral("TShellCechyStanowisk"), this, cdsCechyStanowisk);
    FCCechyStanowisk =
        makeFilters(this, "FCCechyStanowisk", cdsCechyStanowisk,
                    {{"klasa_cech", "idn_klasy_cech", "C", "Wybrana klasa cech", ftString, equalOrIn, ffEqu}});
    ShellCechyStanowisk->SetFilters(FCCechyStanowisk);

    cdsCechyHR = makeDataSet(this, "cdsCechyHR");
    ShellCechyHR = CreateDescribedShell(QStringLiteral("TShellCechyHR"), this, cdsCechyHR);
    FCCechyHR = makeFilters(this, "FCCechyHR", cdsCechyHR,
                            {{"klasa_cech", "klasa_cech", "OC", "Wybrana klasa cech", ftInteger, equalOrIn, ffEqu}});
    ShellCechyHR->SetFilters(FCCechyHR);

    cdsKlasyCech = makeDataSet(this, "cdsKlasyCech");
    ShellKlasyCech = bind<TShellKlasyCech>(this, cdsKlasyCech, "", "idn");

    cdsKategPracow = makeDataSet(this, "cdsKategPracow");
    ShellKategPracow = CreateDescribedShell(QStringLiteral("TShellKategPracow"), this, cdsKategPracow);
    FCKategPracow =
        makeFilters(this, "FCKategPracow", cdsKategPracow,
                    {{"tylko_uzywane", "uzywana", "KP", "Tylko używane", ftInteger, FilterFlags({ffLogic}), ffLogic}});
    ShellKategPracow->SetFilters(FCKategPracow);

    cdsGrupyMacierzyste = makeDataSet(this, "cdsGrupyMacierzyste", QStringLiteral("select GUID, Nazwisko from osoby where rodzaj=0"));
    ShellGrupyMacierzyste = CreateDescribedShell(QStringLiteral("TShellGrupyMacierzyste"), this, cdsGrupyMacierzyste);

    cdsMiejZatrGUS = makeDataSet(this, "cdsMiejZatrGUS");
    ShellMiejZatrGUS = bind<TClientDataSetBrowseShell>(this, cdsMiejZatrGUS, "m", "GUID");
    ShellMiejZatrGUS->BaseSQL = MiejZatrGUSSQL;
    cdsEMiejZatrGUS = makeDataSet(this, "cdsEMiejZatrGUS");
    ShellEMiejZatrGUS = CreateDescribedShell(QStringLiteral("TShellEMiejZatrGUS"), this, cdsEMiejZatrGUS);
}

void TDSlownikiHR::wireEvents()
{
    // Yes/no columns of the classes and features, once their fields exist.
    cdsKlasyCech->AfterOpen = [](TDataSet *ds) {
        for (const char *name : {"ma_date1", "ma_date2"})
            if (TField *f = ds->FindField(QString::fromLatin1(name))) {
                f->OnGetText = [](TField *field, QString &text, bool) { text = YesNoText(field); };
                f->OnSetText = [](TField *field, const QString &text) { SetYesNoText(field, text); };
            }
        if (TField *f = ds->FindField(QStringLiteral("widoczna_web")))
            f->SetVisible(false);
    };
    cdsCechyHR->AfterOpen = [](TDataSet *ds) {
        for (const char *name : {"czy_data1", "czy_data2"})
            if (TField *f = ds->FindField(QString::fromLatin1(name)))
                f->OnGetText = [](TField *field, QString &text, bool) { text = YesNoText(field); };
    };
    // A new workplace's key is made here: the table does not number it.
    cdsEMiejZatrGUS->OnNewRecord = [](TDataSet *ds) {
        if (TField *f = ds->FindField(QStringLiteral("GUID")))
            f->SetAsString(NewGUIDString());
    };
    cdsEMiejZatrGUS->AfterOpen = [this](TDataSet *ds) {
        if (TField *f = ds->FindField(QStringLiteral("nazwa")))
            f->OnChange = [this](TField *field) { MiejZatrGUSNazwaChange(field); };
        if (TField *f = ds->FindField(QStringLiteral("gminaGUID")))
            f->OnChange = [this](TField *field) { MiejZatrGUSGminaChange(field); };
    };

    // Captions of the fields the statements give.
    SetFieldCaptionsOnOpen(cdsStanowiska, {{"KodZUS", "Kod ZUS"}, {"stanowisko", "Stanowisko", 80}});
    SetFieldCaptionsOnOpen(cdsEStanowiskaPo, {{"nazwa_cechy", "Cecha"}, {"nazwa_klasy", "Klasa"}});
    SetFieldCaptionsOnOpen(cdsKlasyStanowisk, {{"nazwa_klasy", "Klasa", 60}});
    SetFieldCaptionsOnOpen(cdsCechyStanowisk, {{"nazwa_klasy", "Klasa"},
                                               {"opis", "Cecha", 50},
                                               {"content", "Pole tech."},
                                               {"tresc", "Treść"},
                                               {"param1", "Par. 1"},
                                               {"param2", "Par. 2"}});
    SetFieldCaptionsOnOpen(cdsCechyHR, {{"nazwa_klasy", "Klasa"},
                                        {"opis", "Opis", 255},
                                        {"czy_data1", "Ma 1. datę ? "},
                                        {"czy_data2", "Ma 2. datę ? "}});
    SetFieldCaptionsOnOpen(cdsKlasyCech, {{"nazwa_klasy", "Nazwa klasy", 60},
                                          {"ma_date1", "Ma pierwszą datę "},
                                          {"ma_date2", "Ma drugą datę "},
                                          {"tekst_data1", "Opis pierwszej daty", 50},
                                          {"tekst_data2", "Opis drugiej daty", 50},
                                          {"widoczna_web", "Widoczna na WWW", 0, false}});
    SetFieldCaptionsOnOpen(cdsKategPracow, {{"symbol", "Symbol"}, {"nazwa", "Nazwa", 100}});
    SetFieldCaptionsOnOpen(cdsGrupyMacierzyste, {{"Nazwisko", "Nazwa", 30}});
    // "miasto" holds the kind of the locality (1 town, 2 village), shown in
    // words so that it is not mistaken for the locality's name beside it.
    const auto townOrVillage = [](TDataSet *ds) {
        if (TField *f = ds->FindField(QStringLiteral("miasto"))) {
            f->SetAlignment(taLeftJustify);
            f->OnGetText = [](TField *field, QString &text, bool display) {
                text = !display || field->IsNull() ? field->AsString()
                       : field->AsInteger() == 2 ? QStringLiteral("Wieś")
                       : field->AsInteger() == 1 ? QStringLiteral("Miasto")
                                                 : field->AsString();
            };
        }
    };
    for (TDataSet *ds : {static_cast<TDataSet *>(cdsMiejZatrGUS), static_cast<TDataSet *>(cdsEMiejZatrGUS)}) {
        TDataSetNotifyEvent previous = ds->AfterOpen;
        ds->AfterOpen = [previous, townOrVillage](TDataSet *d) {
            if (previous)
                previous(d);
            townOrVillage(d);
        };
    }
    SetFieldCaptionsOnOpen(cdsMiejZatrGUS, {{"symbol", "Symbol"},
                                            {"nazwa", "Nazwa", 60},
                                            {"miasto", "Miasto/wieś", 12},
                                            {"symbolZ12", "Symbol GUS Z-12"},
                                            {"kod_gminy", "Kod gminy", 7},
                                            {"NazwaMiasta", "Miejscowość", 35}});
    SetFieldCaptionsOnOpen(cdsEMiejZatrGUS, {{"symbol", "Symbol"},
                                             {"nazwa", "Nazwa", 60},
                                             {"nazwa_skrocona", "Nazwa skrócona", 40},
                                             {"miasto", "Miasto/wieś (1 - miasto, 2 - wieś)"},
                                             {"symbolZ12", "Symbol GUS Z-12"},
                                             {"SymbolTeryt", "Symbol TERYT"},
                                             {"REGON", "REGON"},
                                             {"NIP", "NIP"},
                                             {"data_rozp", "Data rozpoczęcia działalności"},
                                             {"kod_kraju", "Kod kraju"},
                                             {"ulica", "Ulica"},
                                             {"nr_domu", "Nr domu"},
                                             {"nr_lokalu", "Nr lokalu"},
                                             {"miejscowosc", "Miejscowość (nr w kartotece miast)"},
                                             {"kod_pocztowy", "Kod pocztowy"},
                                             {"poczta", "Poczta"},
                                             {"powiat", "Powiat"},
                                             {"gmina", "Gmina"},
                                             {"wojewodztwo", "Województwo"},
                                             {"gminaGUID", "Identyfikator gminy"},
                                             {"powiatGUID", "Identyfikator powiatu"},
                                             {"wojewodztwoGUID", "Identyfikator województwa"},
                                             {"idn", nullptr, 0, false},
                                             {"GUID", nullptr, 0, false}});
}

void TDSlownikiHR::setFilterLookUps()
{
    const auto positionClasses = [this] { return static_cast<TClientDataSet *>(cdsKlasyStanowisk); };
    SetFilterLookUp(FCCechyHR, QStringLiteral("klasa_cech"), QStringLiteral("idn"), QStringLiteral("nazwa_klasy"),
                      [this] { return KlasyCechLookUp(); });
    SetFilterLookUp(FCStanowiska, QStringLiteral("klasa_stanowisk"), QStringLiteral("GUID"),
                      QStringLiteral("nazwa_klasy"), positionClasses);
    SetFilterLookUp(FCCechyStanowisk, QStringLiteral("klasa_cech"), QStringLiteral("GUID"),
                      QStringLiteral("nazwa_klasy"), positionClasses);
}

TClientDataSet *TDSlownikiHR::KlasyCechLookUp()
{
    if (m_klasyCechLookUp && m_klasyCechLookUp->Active())
        return m_klasyCechLookUp.get();
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    try {
        m_klasyCechLookUp = work->OpenQueryOwned(
            QStringLiteral("SELECT idn, nazwa_klasy, ma_date1, ma_date2, tekst_data1, tekst_data2 "
                           "FROM osoby_klasy_cech ORDER BY nazwa_klasy"));
    } catch (const std::exception &e) {
        qCWarning(lcPersons) << "Lista klas cech nie została odczytana:" << e.what();
        m_klasyCechLookUp.reset();
    }
    if (!m_klasyCechLookUp)
        return nullptr;
    for (const char *name : {"ma_date1", "ma_date2", "tekst_data1", "tekst_data2"})
        if (TField *f = m_klasyCechLookUp->FindField(QString::fromLatin1(name)))
            f->SetVisible(false);
    return m_klasyCechLookUp.get();
}

void TDSlownikiHR::openShells()
{
    HRSplashStep(QStringLiteral("Wczytywanie słowników - słownik klas stanowisk "));
    ShellKlasyStanowisk->OpenIfClosed(false);
    HRSplashStep(QStringLiteral("Wczytywanie słowników - słownik stanowisk "));
    ShellStanowiska->OpenIfClosed(false);
    HRSplashStep(QStringLiteral("Wczytywanie kartoteki stanowisk "));
    HRSplashStep(QStringLiteral("Wczytywanie słowników - słownik cech stanowisk "));
    ShellCechyStanowisk->OpenIfClosed(false);
    HRSplashStep(QStringLiteral("Wczytywanie kartoteki cech HR "));
    ShellCechyHR->OpenIfClosed(false);
    HRSplashStep(QStringLiteral("Wczytywanie słowników - słownik klas cech "));
    ShellKlasyCech->OpenIfClosed(false);
    // The parent groups: the groups that are some person's rights group, from the user service.
    QString packet;
    if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser()))
        user->GetParentGroupsList(false, packet);
    if (!packet.isEmpty())
        cdsGrupyMacierzyste->SetXMLData(packet);
    else
        cdsGrupyMacierzyste->Open();
    cdsGrupyMacierzyste->SetIndexFieldNames(QStringLiteral("Nazwisko"));
    ShellMiejZatrGUS->OpenIfClosed(false);
    HRSplashStep(QStringLiteral("Wczytywanie słowników - słownik kategori pracowników "));
    ShellKategPracow->OpenIfClosed(false);
}

QString TDSlownikiHR::YesNoText(const TField *Field)
{
    return Field && !Field->IsNull() && Field->AsInteger() != 0 ? QStringLiteral("TAK") : QStringLiteral("NIE");
}

void TDSlownikiHR::SetYesNoText(TField *Field, const QString &Text)
{
    if (Field)
        Field->SetAsInteger(Text == QLatin1String("NIE") ? 0 : 1);
}

void TDSlownikiHR::MiejZatrGUSNazwaChange(TField *Field)
{
    TDataSet *ds = Field ? Field->DataSet() : nullptr;
    TField *shortName = ds ? ds->FindField(QStringLiteral("nazwa_skrocona")) : nullptr;
    if (shortName && !Field->AsString().isEmpty() && shortName->AsString().isEmpty())
        shortName->SetAsString(Field->AsString().left(70));
}

void TDSlownikiHR::MiejZatrGUSGminaChange(TField *Field)
{
    TDataSet *ds = Field ? Field->DataSet() : nullptr;
    IConnectSupport *work = ConnectSupport();
    if (!ds || !work || Field->AsString().isEmpty())
        return;
    Variant row;
    if (!work->GetRowValues(QStringLiteral("SELECT Typ_GMI, ID_POW, ID_WOJ, CONCAT(GUS_WOJ, GUS_POW, GUS_GMI, Typ_GMI) "
                                           "FROM v_geo_kelt_adm_gmi WHERE ID = %1")
                                .arg(ConnectionQuotedText(Field->AsString())),
                            row) ||
        !row.IsArray())
        return;
    const auto set = [ds](const char *name, const Variant &value) {
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->SetAsVariant(value);
    };
    const int kind = VarToStr(row[0]).toInt();
    if (kind == 1 || kind == 2)
        set("miasto", Variant(kind));
    set("powiatGUID", row[1]);
    set("wojewodztwoGUID", row[2]);
    set("SymbolTeryt", row[3]);
}

TDSlownikiHR *DSlownikiHR() { return ModuleReference<TDSlownikiHR>(QStringLiteral("DSlownikiHR")); }
