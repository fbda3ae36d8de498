/*
 * Builds the data module of the counterparties: it creates the datasets, sets up a shell over most
 * of them and hangs display texts, look-ups and defaults on their events. The constructor does
 * most of the wiring, and its order counts, because filters, shells and handlers refer to one
 * another. Opening the register then sets off the rest: its AfterOpen handler applies the display
 * texts and opens the role lists. Filter values pass through FiltersRestored whenever stored
 * filters are read. The remaining methods serve single actions, such as calling a contact or
 * opening the additional data of one counterparty.
 */
#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/KontrahWindows.h"

#include "parties/kontrah/ShlEKontrah.h"
#include "parties/kontrah/ShlKontrah.h"
#include "parties/kontrah/ShlKontrahBranze.h"
#include "parties/kontrah/KontrahServices.h"
#include "parties/commaddr/PartiesLogging_p.h"
#include "parties/commaddr/Telephony.h"
#include "parties/persons/D_HR.h"
#include "parties/persons/ShellHR.h"
#include "parties/persons/FilterLookUps_p.h"

#include "dictionaries/slowniki/PlanKontServices.h"
#include "dictionaries/slownpierw/CatColNames.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slownpierw/CatColShells.h"
#include "dictionaries/slownpierw/D_SlownPierw.h"

#include "dictionaries/treedict/TreeDictShells.h"

#include "appmodules/ModuleClasses.h"
#include "services/AppServices.h"
#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/AggregateField.h"
#include "db/Field.h"
#include "text/TextRoutines.h"
#include "filters/FilterItemRows.h"
#include "services/DbGuiSupport.h"
#include "settings/RegKelt.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/DescribedShell.h"
#include "sql/SQLText.h"

#include <QLocale>

// One row comes out per GrpF, which is the person's GUID followed by '0' or '1'. Contacts without
// a person thus fall into two rows: '1' for those whose note contains "efaktur", '0' for the other
// company contacts. Within a row each medium from 0 to 4 gets its own column; contacts of another
// medium count there as an empty text, and the trim removes the separator this leaves at an end.
const QString TDKontrahent::KontaktyDetalSQL = QStringLiteral(
    "SELECT  IF(k.osobaGUID <> '', CONCAT(o.nazwisko, CONCAT(' ', o.imiona)), IF(k.osobaGUID = '' AND k.opis LIKE "
    "'%efaktur%', CONCAT('  ',k.opis), ' Kontakty firmowe')) AS NazwiskoImiona, o.stanowisko, "
    "LEFT(IFNULL(op.uwagi_poufne, ''), 256) AS ZakresZadan, o.priorytet AS PriorytetOsoby, k.OsobaGUID, k.KontrGUID, "
    "d.opis, "
    "_varSTR(cast(trim(group_concat(distinct if(k.typ_medium=0,k.adres,\"\") order by k.priorytet DESC separator \" "
    "\")) as char)) AS tel, "
    "_varSTR(cast(trim(group_concat(distinct if(k.typ_medium=1,k.adres,\"\") order by k.priorytet DESC separator \" "
    "\")) as char)) AS fax, "
    "_varSTR(cast(trim(group_concat(distinct if(k.typ_medium=2,k.adres,\"\") order by k.priorytet DESC separator \" "
    "\")) as char)) AS gsm, "
    "_varSTR(cast(trim(group_concat(distinct if(k.typ_medium=3,k.adres,\"\") order by k.priorytet DESC separator \" "
    "\")) as char)) AS email, "
    "_varSTR(cast(trim(group_concat(distinct if(k.typ_medium=4,k.adres,\"\") order by k.priorytet DESC separator \" "
    "\")) as char)) AS www, "
    "CONCAT(k.osobaguid, IF(k.osobaGUID = '' AND k.opis LIKE '%efaktur%', '1', '0')) AS GrpF "
    "FROM kontakty k LEFT JOIN osoby o ON o.GUID = k.osobaGUID LEFT JOIN osoby_poufne op ON op.GUID = o.GUID "
    "LEFT JOIN dzialy d ON CAST(d.idn AS CHAR) = o.Dzial "
    "WHERE k.adres<>'' and k.kontrguid=:GUID and (IFNULL(o.nieaktywny,0)=0) "
    "GROUP BY GrpF ORDER BY o.priorytet desc, k.priorytet desc, NazwiskoImiona");

// GUID and Nazwa are the columns the filter "rewir" uses as key and caption, so both must stay in
// the list.
const QString TDKontrahent::RewirSQL = QStringLiteral(
    "SELECT GUID, Symbol, Nazwa FROM erp_area_nodes WHERE Type = 'REW' AND deleted = 0 ORDER BY Symbol");

namespace {

TJSQLClientDataSet *makeDataSet(TComponent *owner, const QString &name)
{
    // Without a connection service the dataset is still made, but has no connection. That is why
    // the code that opens datasets later asks for SQLConnection() first.
    auto *ds = new TJSQLClientDataSet(owner);
    ds->SetName(name);
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    return ds;
}

TField *addField(TDataSet *ds, TFieldType type, const QString &name, int size, const QString &label)
{
    // A size of 0 keeps the size the field class starts with, as for the integer, float and other
    // fields that have no length of their own.
    TField *f = CreateDataSetField(DefaultFieldClass(type), ds, name, DefaultProviderFlags, fkData, label);
    if (size > 0)
        f->SetSize(size);
    return f;
}

// The browse's fields as the branch list shows them, with the sum of the
// shares for the footer.
void createBranchFields(TDataSet *ds)
{
    // The fields are made before the dataset is first opened, so the labels, widths and formats
    // set here belong to lasting fields and the sum has a column to work on.
    addField(ds, ftInteger, QStringLiteral("idn"), 0, QStringLiteral("idn"))->SetVisible(false);
    TField *node = addField(ds, ftString, QStringLiteral("treenode"), 150, QStringLiteral("Branża"));
    node->SetDisplayWidth(40);
    addField(ds, ftString, QStringLiteral("kontrGUID"), 38, QStringLiteral("kontrGUID"))->SetVisible(false);
    auto *share = static_cast<TNumericField *>(addField(ds, ftFloat, QStringLiteral("procent"), 0,
                                                         QStringLiteral("Procent")));
    share->SetDisplayFormat(TShlKontrahBranze::ProcentDisplayFormat);
    share->SetEditFormat(TShlKontrahBranze::ProcentEditFormat);
    share->SetDisplayWidth(12);
    addField(ds, ftString, QStringLiteral("Opis"), 255, QStringLiteral("Opis branży..."))->SetDisplayWidth(40);
    // The aggregate's name, ProcentSumField, is used again in the constructor, where AggLinks ties
    // it to the column "procent". Both places must keep the same name or the footer loses its sum.
    TAggregateField *sum = CreateAggregateField(ds, TDKontrahent::ProcentSumField, QStringLiteral("Procent"),
                                                QStringLiteral("Sum(procent)"));
    sum->SetDisplayFormat(TShlKontrahBranze::ProcentSumFormat);
    sum->SetActive(true);
}

void splashStep(const QString &text)
{
    // The module can also be made when no splash screen is up; the step is then left out.
    if (ISplashScreen *splash = SplashScreen().get())
        splash->Step(text);
}

const QString ZrodlaPozyskaniaSQL =
    QStringLiteral("SELECT * FROM slowniki_pierwotne WHERE slownik_GUID='K_ZrodloPozyskania'");
// The activity log's place of the sources' edits.
constexpr int ZrodlaPozyskaniaPlace = 5168;

// The sources' window and editor show the number and the name only.
void ShowOnlySourceColumns(TDataSet *ds)
{
    // Everything is hidden first and two columns are shown again, so a column added to the table
    // later stays hidden without a change here.
    for (TField *f : ds->Fields())
        f->SetVisible(false);
    if (TField *f = ds->FindField(QStringLiteral("Value"))) {
        f->SetVisible(true);
        f->SetDisplayLabel(QStringLiteral("Nr"));
        f->SetDisplayWidth(6);
    }
    if (TField *f = ds->FindField(QStringLiteral("DisplayValue"))) {
        f->SetVisible(true);
        f->SetDisplayLabel(QStringLiteral("Źródło pozyskania"));
        f->SetDisplayWidth(40);
    }
}

}   // namespace

// The order of the steps matters. The role list classes are registered before shells are made from
// their names, the filters exist before the register's shell gets them, and AfterOpen handlers are
// set before the first opening they must catch. RewirList needs cdsRewir, which is made near the
// end, so nothing may ask for the routes earlier.
TDKontrahent::TDKontrahent(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DKontrahent"));

    cdsKontaktyDetal = makeDataSet(this, QStringLiteral("cdsKontaktyDetal"));
    cdsKontaktyDetal->SetCommandText(KontaktyDetalSQL);
    cdsFormaPrawna = makeDataSet(this, QStringLiteral("cdsFormaPrawna"));
    // The numbers are stored as text, so the list is sorted by their integer value: 2 comes before
    // 10.
    openList(cdsFormaPrawna, QStringLiteral("select Value as IDN, DisplayValue as Opis, _varInt(0) as Checked from "
                                            "slowniki_pierwotne where  Slownik_GUID = 'FormaPrawna' ORDER BY "
                                            "_varInt(IDN)"));
    splashStep(QStringLiteral("Konfiguracja kartotek Zelto - Teczka kontrahentów"));

    // The role lists: all counterparties and the four roles over it.
    RegisterKontrahRoleListShells();
    // Makes a dataset and the shell named by its class, and returns them as a pair, so that
    // std::tie can fill both members in one statement.
    auto roleList = [this](const QString &className, const char *dataSetName) {
        TJSQLClientDataSet *ds = makeDataSet(this, QString::fromLatin1(dataSetName));
        TClientDataSetBrowseShell *shell = CreateShell(className, this, ds);
        shell->ChangeTimeFieldName = QStringLiteral("localtime");
        return std::pair{ds, shell};
    };
    cdsKontrahDisct = makeDataSet(this, QStringLiteral("cdsKontrahDisct"));
    ShlKontrahDisct = new TShlKontrahDisct(this);
    // This list has a shell class of its own and is set up by hand, with the alias K and the key
    // GUID, instead of through the helper for the roles.
    ShlKontrahDisct->Setup(cdsKontrahDisct, cdsKontrahDisct->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                           QStringLiteral("K"), QStringLiteral("GUID"));
    ShlKontrahDisct->ChangeTimeFieldName = QStringLiteral("localtime");
    std::tie(cds_Dostawcy, ShlKontrahDostawcy) = roleList(ShlKontrahDostawcyClass, "cds_Dostawcy");
    std::tie(cds_Spedytorzy, ShlKontrahSpedytorzy) = roleList(ShlKontrahSpedytorzyClass, "cds_Spedytorzy");
    std::tie(cds_Akwizytorzy, ShlKontrahAkwizytorzy) = roleList(ShlKontrahAkwizytorzyClass, "cds_Akwizytorzy");
    std::tie(cdsGrupyKontrah, ShlKontrahGrupyKontrah) = roleList(ShlKontrahGrupyKontrahClass, "cdsGrupyKontrah");

    // The register.
    cdsKontrah = makeDataSet(this, QStringLiteral("cdsKontrah"));
    ShlKontrah = new TShlKontrah(this);
    ShlKontrah->Setup(cdsKontrah, cdsKontrah->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("K"),
                      QStringLiteral("GUID"));
    ShlKontrah->CheckFieldName = QStringLiteral("Checked");
    ShlKontrah->ChangeTimeFieldName = QStringLiteral("localtime");
    ShlKontrah->DeletedFieldName = QStringLiteral("deleted");
    ShlKontrah->RightsKey = TShlKontrah::BrowserRightsKey;
    ShlKontrah->HelpPageName = QStringLiteral("HELP_TeczkaKontrahenci");
    // FC must exist before it is handed to the shell in the next step.
    createFilters();
    ShlKontrah->SetFilters(FC);
    // Every reading of stored filters (a profile, the last used one, the
    // initial state) is followed by the module's own settings.
    FC->OnAfterSetProps = [this](QObject *) { FiltersRestored(); };
    // The hook runs when stored filters are read; this call gives the freshly made set the same
    // settings when nothing has been read yet.
    FiltersRestored();
    // The display texts are hung on the fields of the opened dataset, so they are applied after
    // each opening. The role lists are opened from here too, so they follow the register without a
    // call of their own.
    cdsKontrah->AfterOpen = [this](TDataSet *ds) {
        ApplyRegisterDisplayTexts(ds);
        OpenRoleShells();
        // The contacts are closed and get their standard statement back, but are not reopened
        // here; whoever shows them next reads them afresh.
        if (cdsKontaktyDetal->SQLConnection()) {
            cdsKontaktyDetal->Close();
            cdsKontaktyDetal->SetCommandText(KontaktyDetalSQL);
        }
    };

    // The set editor and the edit shell over one dataset; the edit shell,
    // set up last, is the one the dataset's events reach.
    cdsEEKontrah = makeDataSet(this, QStringLiteral("cdsEEKontrah"));
    ShlEKontrahSet = new TShlEKontrah(this);
    ShlEKontrahSet->setObjectName(QStringLiteral("ShlEKontrahSet"));
    ShlEKontrahSet->Setup(cdsEEKontrah, cdsEEKontrah->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated,
                          QStringLiteral("K"), QStringLiteral("GUID"));
    ShlEKontrahSet->RightsKey.clear();
    // This is the unrestricted statement; PrepareSetEditSQL replaces it with one that starts near
    // the register's current row.
    ShlEKontrahSet->DefaultSQL = EditSQLText;
    ShlEEKontrah = new TShlEKontrah(this);
    ShlEEKontrah->setObjectName(QStringLiteral("ShlEEKontrah"));
    ShlEEKontrah->Setup(cdsEEKontrah, cdsEEKontrah->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated,
                        QStringLiteral("K"), QStringLiteral("GUID"));
    // The register is both the master and the browse shell of the edit shell, so the register's
    // shell must already be set up at this point.
    ShlEEKontrah->MasterShell = ShlKontrah;
    ShlEEKontrah->SetBrowseShell(ShlKontrah);
    ShlEEKontrah->PlaceNumber = 1000;
    ShlEEKontrah->HelpPageName = QStringLiteral("HELP_EditKontrahent");
    cdsEEKontrah->AfterOpen = [](TDataSet *ds) { ApplyEditDisplayTexts(ds); };

    splashStep(QStringLiteral("Wczytywanie kartoteki kontrahentów (branże) "));
    cdsKontrahBranze = makeDataSet(this, QStringLiteral("cdsKontrahBranze"));
    // The fields come first, before the shell is set up, because the shell's sum link below refers
    // to the aggregate made here.
    createBranchFields(cdsKontrahBranze);
    ShlKontrahBranze = new TShlKontrahBranze(this);
    ShlKontrahBranze->Setup(cdsKontrahBranze, cdsKontrahBranze->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                            QStringLiteral("B"), QStringLiteral("idn"));
    // The entry has the form "column;aggregate": the column procent gets its total from the field
    // named by ProcentSumField.
    ShlKontrahBranze->AggLinks() << QStringLiteral("procent;") + ProcentSumField;

    cdsEKontrahBranze = makeDataSet(this, QStringLiteral("cdsEKontrahBranze"));
    ShlEKontrahBranze = new TShlEKontrahBranze(this);
    ShlEKontrahBranze->Setup(cdsEKontrahBranze, cdsEKontrahBranze->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                             QString(), QStringLiteral("idn"));
    ShlEKontrahBranze->SetBranzeShell(ShlKontrahBranze);
    cdsEKontrahBranze->AfterOpen = [](TDataSet *ds) { ApplyBranchShareText(ds); };

    cdsTreeDictEx = makeDataSet(this, QStringLiteral("cdsTreeDictEx"));
    ShlTreeDictEx = new TShlTreeDictEx(this);
    ShlTreeDictEx->DictId = tdBranze;
    ShlTreeDictEx->Setup(cdsTreeDictEx, cdsTreeDictEx->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                         QStringLiteral("T"), QStringLiteral("GUID"));

    // The sources of acquisition: a plain browse shell the sources' place
    // (5168) shows; a new source takes the next number. Value is text, so
    // the highest number is taken as a number: as text "9" outranks "10",
    // and the tenth source would have collided with an existing key.
    cdsZrodlaPozyskania = makeDataSet(this, QStringLiteral("cdsZrodlaPozyskania"));
    // The number is read when the record is inserted. An empty dictionary gives a NULL maximum,
    // turned into 0, so the first source becomes "1"; with the sources 1 to 10 stored, the new one
    // becomes "11".
    cdsZrodlaPozyskania->OnNewRecord = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("Slownik_GUID"))->SetAsString(QStringLiteral("K_ZrodloPozyskania"));
        d->FieldByName(QStringLiteral("system"))->SetAsInteger(0);
        int last = 0;
        if (IConnectSupport *work = ConnectSupport())
            work->GetInteger(QStringLiteral("SELECT IFNULL(MAX(CAST(Value AS SIGNED)),0) AS ile FROM slowniki_pierwotne "
                                            "WHERE slownik_guid='K_ZrodloPozyskania'"),
                             QStringLiteral("ile"), last);
        d->FieldByName(QStringLiteral("Value"))->SetAsString(QString::number(last + 1));
    };
    // Set before openList below, so that the first opening already hides the other columns.
    cdsZrodlaPozyskania->AfterOpen = [](TDataSet *d) { ShowOnlySourceColumns(d); };
    ShlZrodlaPozyskania = new TClientDataSetBrowseShell(this);
    ShlZrodlaPozyskania->setObjectName(QStringLiteral("ShlZrodlaPozyskania"));
    // The key needs both columns, because slowniki_pierwotne holds several dictionaries, the legal
    // forms among them, and the same Value can occur in more than one.
    ShlZrodlaPozyskania->Setup(cdsZrodlaPozyskania, cdsZrodlaPozyskania->GetSQLDataSet(),
                               TPersistentDataSetShell::kkPlain, QString(), QStringLiteral("Slownik_GUID;Value"));
    // The shell gets the same statement the list is opened with below, so a refresh through the
    // shell reads the same rows.
    ShlZrodlaPozyskania->BaseSQL = ZrodlaPozyskaniaSQL;
    ShlZrodlaPozyskania->PlaceNumber = ZrodlaPozyskaniaPlace;
    ShlZrodlaPozyskania->LogActions = true;
    openList(cdsZrodlaPozyskania, ZrodlaPozyskaniaSQL);

    // The mailing list follows the register's filters.
    ShlKontrahMailing = new TShlKontrahMailing(this);
    ShlKontrahMailing->SetKontrahShell(ShlKontrah);
    ShlKontrahMailing->CheckFieldName = QStringLiteral("Checked");
    // The user's last used filters of the register (the hook above follows).
    ShlKontrah->Filters_OpenLastUsed();

    // The hierarchical categories; a new one belongs to their tree.
    cdsTreeDict = makeDataSet(this, QStringLiteral("cdsTreeDict"));
    // A new category gets the Id the statement below selects by; without it the row would be
    // missing from the list at the next reading. Symbol and Opis start as empty texts.
    cdsTreeDict->OnNewRecord = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("Id"))->SetAsInteger(TreeDictCategories);
        d->FieldByName(QStringLiteral("Symbol"))->SetAsString(QString());
        d->FieldByName(QStringLiteral("Opis"))->SetAsString(QString());
    };
    openList(cdsTreeDict,
             QStringLiteral("SELECT * FROM TreeDict WHERE Id = %1 ORDER BY sort,Id, replace(Symbol, ' ', "
                            "Char(254))")
                 .arg(TreeDictCategories));

    // Made without a statement and left closed; OpenKontrahInfo writes the statement for one
    // counterparty.
    cdsht_kontrah_info = makeDataSet(this, QStringLiteral("cdsht_kontrah_info"));
    // The routes are read when the filter "rewir" first asks for them.
    cdsRewir = makeDataSet(this, QStringLiteral("cdsRewir"));
    cdsRewir->SetCommandText(RewirSQL);
    // A member function object stands between CallContact and the telephony, so the dialling can
    // be replaced without touching the choice of the number. A result of 0 counts as success
    // there.
    Dialler = [](const QString &number, const QString &person) { return DialNumber(number, person); };
}

// Opens a list while the module is being made. The statement is set even when there is no
// connection, and a failed opening is logged and not passed on, so one unreadable list doesn't
// stop the constructor. The caller must expect that the dataset may still be closed.
void TDKontrahent::openList(TJSQLClientDataSet *ds, const QString &sql)
{
    ds->SetCommandText(sql);
    if (!ds->SQLConnection())
        return;
    try {
        ds->Open();
    } catch (const std::exception &e) {
        qCWarning(lcParties) << ds->Name() << e.what();
    }
}

void TDKontrahent::createFilters()
{
    // MakeRegisterFilters has already bound "rewir" to the module found at run time. The binding
    // after it points the filter to this object's own list, so it must stay the later of the two.
    FC = MakeRegisterFilters(this, cdsKontrah);
    SetFilterLookUp(FC, QStringLiteral("rewir"), QStringLiteral("GUID"), QStringLiteral("Nazwa"),
                    [this]() -> TClientDataSet * { return RewirList(); });
}

// Opens the routes at the first request and returns the same dataset from then on. After a failure
// the dataset stays closed, so the next request tries again; the caller gets the dataset in either
// case and may find it closed.
TClientDataSet *TDKontrahent::RewirList()
{
    if (!cdsRewir->Active() && cdsRewir->SQLConnection()) {
        try {
            cdsRewir->Open();
        } catch (const std::exception &e) {
            qCWarning(lcParties) << "cdsRewir" << e.what();
        }
    }
    return cdsRewir;
}

// Makes the full set of filters for the given owner and dataset, so it also serves a dataset other
// than this module's register. A row gives the item's name, the field or expression, the table
// alias, the caption, the type, the allowed comparisons and the starting one. The aliases K, B, M,
// Woj, KL and KTG go into the conditions, so the statement that receives them must use the same
// ones.
TFilterConteners *TDKontrahent::MakeRegisterFilters(TComponent *Owner, TDataSet *DataSet)
{
    const auto text = FilterFlags({ffEqu, ffBetween, ffLike, ffLikeBegin});
    const auto choice = FilterFlags({ffEqu, ffIN});
    const auto dates = FilterFlags({ffEqu, ffLess, ffGreater, ffBetween});
    const auto yesNo = FilterFlags({ffLogic});
    // These items don't compare a field with a value; they carry a ready condition in their row,
    // such as K.vat=1.
    const auto sql = FilterFlags({ffLogicSQL});
    const auto starts = FilterFlags({ffEqu, ffLike, ffLikeBegin});
    TFilterConteners *fc = MakeFilterConteners(
        Owner, QStringLiteral("FC"), DataSet,
        {
            {"Nazwa", "Nazwa", "K", "Nazwa kontrahenta", ftString, text, ffBetween},
            {"Symbol", "Symbol", "K", "Symbol kontrahenta", ftString, text, ffBetween},
            {"klasarabatowa", "klasarabatowa", "K", "Klasa rabatowa", ftInteger, FilterFlags({ffEqu}), ffEqu},
            {"kategoria", "kategoria", "K", "Kategoria", ftString, FilterFlags({ffLike, ffLikeBegin}), ffLike},
            {"katcol0", "katcol0", "K", "Kategoria kolumnowa 1", ftString, choice, ffEqu},
            {"katcol1", "katcol1", "K", "Kategoria kolumnowa 2", ftString, choice, ffEqu},
            {"katcol2", "katcol2", "K", "Kategoria kolumnowa 3", ftString, choice, ffEqu},
            {"katcol3", "katcol3", "K", "Kategoria kolumnowa 4", ftString, choice, ffEqu},
            {"katcol4", "katcol4", "K", "Kategoria kolumnowa 5", ftString, choice, ffEqu},
            {"TreeNode", "TreeNode", "B", "Branża...", ftString, starts, ffLike},
            {"Akwizytor", "akwizytor", "K", "Akwizytor", ftInteger, yesNo, ffLogic},
            {"Spedytor", "Spedytor", "K", "Spedytor", ftInteger, yesNo, ffLogic},
            {"Odbiorca", "Odbiorca", "K", "Odbiorca", ftInteger, yesNo, ffLogic},
            {"Dostawca", "Dostawca", "K", "Dostawca", ftInteger, yesNo, ffLogic},
            {"grupakontrahentow", "grupakontrahentow", "K", "Grupa kontrahentow", ftInteger, yesNo, ffLogic},
            {"dostawca_inny", "dostawca_inny", "K", "Dostawca inny", ftInteger, yesNo, ffLogic, nullptr, false},
            {"kraj", "idnkraju", "M", "Kraj", ftString, text, ffEqu},
            {"miasto", "NazwaMiasta", "K", "Nazwa miasta", ftString, text, ffEqu},
            {"wojewodztwo", "idn", "Woj", "Województwo", ftInteger, text, ffEqu},
            {"GUID_Kat", "GUID_Kat", "KL", "Kategoria kontrahenta", ftString, choice, ffEqu, nullptr, false},
            {"KTGPath", "Path", "KTG", "Foldery kategorii kontrahenta ", ftString,
             FilterFlags({ffEqu, ffIN, ffLikeBegin}), ffEqu, nullptr, false},
            {"nas_kontakt", "addDate(K.ostkontakt,K.dlmagazynu)", "", "Nast. kontakt", ftDate, dates, ffEqu, nullptr,
             false},
            {"rewir", "areaGUID", "K", "Rewir", ftString, choice, ffEqu, nullptr, false},
            {"wysylacFVviaMail", "wysylacFVviaMail", "K", "Wysyłka emailem", ftInteger, sql, ffLogicSQL,
             "K.wysylacFVviaMail=1"},
            {"zipcode", "zipcode", "K", "Kod pocztowy", ftString, starts, ffEqu},
            {"pesel", "pesel", "K", "Nr PESEL", ftString, starts, ffEqu},
            {"data_inwent", "data_inwent", "K", "Data inwentaryzacji", ftDate, dates, ffEqu},
            {"data_waznosci_umowy", "data_waznosci_umowy", "K", "Data umowy od", ftDate, dates, ffEqu},
            {"data_waznosci_umowy_do", "data_waznosci_umowy_do", "K", "Data zakończenia umowy", ftDate, dates, ffEqu},
            {"TreNode", "Treenode", "K", "Kategoria hier.", ftString, text, ffEqu},
            {"loginname", "odpowiada", "K", "Odpowiada", ftString, choice, ffEqu},
            {"nast_kontakt", "nast_kontakt", "K", "Data nast. kontaktu", ftDate, dates, ffEqu},
            {"reprezentant", "reprezentant", "K", "Reprezentuje", ftString, starts, ffEqu},
            {"Odbierajacy", "Odbierajacy", "K", "Odbierający", ftString, starts, ffEqu},
            {"stawkaPodatkuDzialGosp", "stawkaPodatkuDzialGosp", "K", "Stawka podatku z dział. gosp.", ftCurrency,
             dates, ffEqu},
            {"vat", "vat", "", "Kontrahent jest płatnikem podatku VAT", ftInteger, sql, ffLogicSQL, "K.vat=1"},
            {"zatrudnienie", "zatrudnienie", "K", "Zatrudnienie", ftString, FilterFlags({ffEqu}), ffEqu},
            {"KlasaCenowa", "KlasaCenowa", "K", "Klasa cenowa", ftInteger, choice, ffEqu},
        },
        // Every item's condition is built, active or not: numbers start from
        // 0, dates from the trade documents' view period up to today.
        TFilterStarts{true, DefaultViewLastDays});
    // The look-ups are bound by the item's name, so this can only follow the creation of the
    // items.
    attachFilterLookUps(fc);
    return fc;
}

// Binds lists to the filter items by name. Most bindings hold a function and not a dataset, so a
// list is looked for when the filter needs it, and a module that is absent gives no list instead
// of an invalid pointer.
void TDKontrahent::attachFilterLookUps(TFilterConteners *FC)
{
    // The general dictionaries' lists, read when an item first asks (the
    // dictionaries' module may come after this one).
    const auto dictionary = [](const char *name) {
        // The function keeps just the pointer to the name, so the name must be a string literal,
        // which lives as long as the program.
        return [name]() -> TClientDataSet * {
            TDSlowniki *module = DSlowniki();
            TClientDataSet *list = module ? module->DataSet(QString::fromLatin1(name)) : nullptr;
            // Only a dataset of this class can be opened here. Another kind, or a missing list,
            // gives a null pointer, skips the opening and is returned as it was found.
            auto *query = dynamic_cast<TJSQLClientDataSet *>(list);
            if (query && !query->Active() && query->SQLConnection()) {
                try {
                    query->Open();
                } catch (const std::exception &e) {
                    qCWarning(lcParties) << query->Name() << e.what();
                }
            }
            return list;
        };
    };
    SetFilterLookUp(FC, QStringLiteral("loginname"), QStringLiteral("loginname"), QStringLiteral("user_name"),
                    dictionary("cdsUserList"));
    SetFilterLookUp(FC, QStringLiteral("wojewodztwo"), QStringLiteral("idn"), QStringLiteral("opis"),
                    dictionary("CDS_WOJ"));
    SetFilterLookUp(FC, QStringLiteral("kraj"), QStringLiteral("IDN_KRAJU"), QStringLiteral("Nazwa"),
                    dictionary("cdsKraje"));
    // The city is both key and caption, because this filter compares the name of the city itself,
    // K.NazwaMiasta, and not a number.
    SetFilterLookUp(FC, QStringLiteral("miasto"), QStringLiteral("NazwaMiasta"), QStringLiteral("NazwaMiasta"),
                    dictionary("cdsMiasta"));
    SetFilterLookUp(FC, QStringLiteral("KlasaCenowa"), QStringLiteral("idn"), QStringLiteral("nazwa"),
                    dictionary("cdsKlasycen"));
    // The routes of the module of the run (the module's own set binds its own).
    SetFilterLookUp(FC, QStringLiteral("rewir"), QStringLiteral("GUID"), QStringLiteral("Nazwa"),
                    []() -> TClientDataSet * {
                        // The module is looked up at each request, so a set of filters made
                        // elsewhere can outlive or precede it.
                        TDKontrahent *module = DKontrahent();
                        return module ? module->RewirList() : nullptr;
                    });
    SetFilterLookUpSQL(FC, QStringLiteral("klasarabatowa"), QStringLiteral("idn"), QStringLiteral("nazwa"),
                       QStringLiteral("SELECT idn, nazwa FROM klasyrabatowe WHERE typ = 'K' ORDER BY nazwa"));
    // The values of the counterparties' category columns 1..5 of the
    // fiscal year.
    for (int column = 0; column < CatColLookupColumns; ++column)
        SetFilterLookUp(FC, QStringLiteral("katcol%1").arg(column), QStringLiteral("klucz"), QStringLiteral("valuex"),
                        [column]() -> TClientDataSet * {
                            // The items count from 0 and the look-ups from 1: katcol0 takes
                            // GetLookup(0, 1) and katcol4 takes GetLookup(0, 5).
                            TDSlownPierw *module = DSlownPierw();
                            return module && module->CatColsLookups() ? module->CatColsLookups()->GetLookup(0, column + 1)
                                                                      : nullptr;
                        });
}

// Puts the module's own settings over whatever a stored set of filters has brought: date ranges,
// captions of the category columns and the visibility of three items. It runs after each reading,
// so a change made to these by a profile doesn't last. It needs FC to be set.
void TDKontrahent::FiltersRestored()
{
    // These values hold when there is no settings service. If a reading fails, what was read
    // before it is kept: a failure at the second setting leaves the number of days already read.
    int days = DefaultViewLastDays;
    bool contractEnd = false;
    if (IRegKelt *reg = RegKelt()) {
        try {
            days = reg->ReadInteger(QStringLiteral("ViewLastDni"), DefaultViewLastDays, KontrahSettingsPath);
            contractEnd = reg->ReadBool(QStringLiteral("Kontrah_nr_umowy_widoczny"), false);
        } catch (const std::exception &e) {
            qCWarning(lcParties) << "counterparty filters:" << e.what();
        }
    }
    const TDateTime today = Date();
    TFilterCollection *items = FC->Filters();
    for (int i = 0; i < items->Count(); ++i) {
        TFilterItem *item = items->Item(i);
        // Other types keep their restored values. Dates are moved to the view period: with 30 days
        // and today 31 March, the item runs from 1 March to 31 March, whatever dates were stored.
        if (item->FieldType() != ftDate && item->FieldType() != ftDateTime)
            continue;
        item->SetValueDown(Variant::FromDateTime(today - days));
        item->SetValueUp(Variant::FromDateTime(today));
    }
    // Without this service the captions from MakeRegisterFilters, "Kategoria kolumnowa 1" and so
    // on, remain.
    if (IDBPlacesKatColsName *names = CatColNames())
        names->SetCatColTypeFilterCaptions(FC, 0);
    // A stored set may have made these two visible, so they are hidden again after each reading.
    for (const char *name : {"GUID_Kat", "KTGPath"})
        if (TFilterItem *item = items->ItemByName(QString::fromLatin1(name)))
            item->SetVisible(false);
    // The end date of the contract is offered as a filter just when the setting for the contract
    // number's visibility is on.
    if (TFilterItem *item = items->ItemByName(QStringLiteral("data_waznosci_umowy_do")))
        item->SetVisible(contractEnd);
}

// Reads the register at the first call and does nothing while it is open. The opening runs the
// AfterOpen handler, which opens the role lists as well.
void TDKontrahent::OpenKontrah()
{
    if (!cdsKontrah->Active())
        ShlKontrah->Refresh(false);
}

// Four of the lists are read just once, when they are still closed. The list of groups is
// refreshed at each call, and so after each opening of the register.
void TDKontrahent::OpenRoleShells()
{
    // The cast gives the elements of the list one type, since ShlKontrahDisct is of a derived
    // class; without it the list's type can't be deduced.
    for (TClientDataSetBrowseShell *shell :
         {static_cast<TClientDataSetBrowseShell *>(ShlKontrahDisct), ShlKontrahDostawcy, ShlKontrahSpedytorzy,
          ShlKontrahAkwizytorzy})
        if (shell->GetDataSet() && !shell->IsActive())
            shell->Refresh(false);
    ShlKontrahGrupyKontrah->Refresh(false);
}

// Brings the open role lists up to date after a change. Closed ones are passed over, because they
// are read from the server when they open. Unlike OpenRoleShells, the list of groups is treated
// like the others here.
void TDKontrahent::RefreshRoleShells()
{
    for (TClientDataSetBrowseShell *shell :
         {static_cast<TClientDataSetBrowseShell *>(ShlKontrahDisct), ShlKontrahDostawcy, ShlKontrahSpedytorzy,
          ShlKontrahAkwizytorzy, ShlKontrahGrupyKontrah})
        if (shell->IsActive())
            shell->RefreshWithMaxTime();
}

// Prepares the statement of the set editor, so it must be called before that editor's dataset is
// opened. The condition comes from the register's sort order and a position SetEditBackRows rows
// back from the current one, so the set also contains some rows ahead of it.
void TDKontrahent::PrepareSetEditSQL()
{
    QString condition;
    if (ShlKontrah->IsActive() && !ShlKontrah->IsEmpty())
        ShlKontrah->GetSortPositionCondition(QStringLiteral("K"), -SetEditBackRows, condition, QStringLiteral(">="));
    // With the register closed or empty there is no condition and the whole statement is used. It
    // is built from EditSQLText each time, so conditions of earlier calls don't pile up.
    ShlEKontrahSet->DefaultSQL =
        condition.isEmpty() ? EditSQLText : AddSQLWhere(EditSQLText, condition, oaAND);
}

QString TDKontrahent::FormaPrawnaText(const QString &value) const
{
    bool number = false;
    value.trimmed().toInt(&number);
    if (!number || !cdsFormaPrawna->Active())
        return QString();
    if (!cdsFormaPrawna->Locate(QStringLiteral("IDN"), Variant(value.trimmed())))
        return QStringLiteral("???");
    return cdsFormaPrawna->FieldByName(QStringLiteral("Opis"))->AsString();
}

namespace {

// A flag column shown in words: 1 (or any non-zero with nonZero) as yes.
void showFlag(TDataSet *ds, const char *name, const QString &yes, const QString &no, bool nonZero)
{
    // A column missing from the dataset is passed over, so the same call works for statements with
    // different columns. The words are copied into the handler, which runs long after this
    // function has returned.
    if (TField *f = ds->FindField(QString::fromLatin1(name)))
        f->OnGetText = [yes, no, nonZero](TField *field, QString &text, bool displayText) {
            // An editor asks for the text with displayText off and must get the stored value, not
            // the word shown in the list.
            if (!displayText) {
                text = field->AsString();
                return;
            }
            // The two readings differ for values other than 0 and 1: a 2 is shown as yes with
            // nonZero and as no without it.
            const int v = field->AsInteger();
            text = (nonZero ? v != 0 : v == 1) ? yes : no;
        };
}

}   // namespace

// Hangs handlers on the register's fields that change what is shown and leave the stored values as
// they are. Columns the statement doesn't have are skipped. The handler of forma_prawna keeps a
// pointer to this module, so the dataset must not be used after the module is gone.
void TDKontrahent::ApplyRegisterDisplayTexts(TDataSet *ds) const
{
    if (!ds)
        return;
    const QString yes = QStringLiteral("Tak"), no = QStringLiteral("Nie");
    for (const char *name :
         {"wysylacFVviaMail", "powiazany", "MK", "samofakturowanie", "FDA", "vat", "faktura_na_platnika"})
        showFlag(ds, name, yes, no, false);
    showFlag(ds, "potencjalny", QStringLiteral("Potencjalny"), QStringLiteral("Zwykły"), false);
    for (const char *name : {"Druk_zaleglosci_na_FV", "Druk_przekazu_na_FV", "wys_rap_godzin"})
        showFlag(ds, name, yes, no, true);
    // The ledger accounts by the chart of accounts' rule.
    for (const char *name : {"KontoFK", "KontoFK2"})
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->OnGetText = [](TField *field, QString &text, bool displayText) {
                text = displayText ? PlanKont()->SymbolGetTextFormatted(field->AsString()) : field->AsString();
            };
    if (TField *f = ds->FindField(QStringLiteral("forma_prawna")))
        f->OnGetText = [this](TField *field, QString &text, bool displayText) {
            text = displayText ? FormaPrawnaText(field->AsString()) : field->AsString();
        };
    // The statement pads the payment method on the left.
    if (TField *f = ds->FindField(QStringLiteral("Sposob_Platnosci")))
        f->OnGetText = [](TField *field, QString &text, bool) { text = TrimLeftText(field->AsString()); };
    if (TField *f = ds->FindField(QStringLiteral("stawkaPodatkuDzialGosp")))
        f->OnGetText = [](TField *field, QString &text, bool displayText) {
            // A zero rate is shown as an empty cell. Others get the Polish decimal comma and no
            // needless zeros: 19 gives "19%" and 8.5 gives "8,5%". An editor gets the plain number
            // without the sign.
            if (!displayText)
                text = field->AsString();
            else if (field->AsFloat() == 0)
                text.clear();
            else
                text = QLocale(QLocale::Polish).toString(field->AsFloat(), 'f', QLocale::FloatingPointShortest) + u'%';
        };
    if (TField *f = ds->FindField(QStringLiteral("zrodlo_pozyskania")))
        f->OnGetText = [](TField *field, QString &text, bool displayText) {
            // Line breaks become spaces so that a text of several lines fits one row of the list;
            // a pair of CR and LF gives two spaces. The stored text keeps its breaks.
            text = field->AsString();
            if (displayText)
                text.replace(u'\r', u' ').replace(u'\n', u' ');
        };
}

// Sets the texts of the edit dataset. It is static and its handlers keep no pointer to the module,
// so it can be used for a dataset that lives elsewhere.
void TDKontrahent::ApplyEditDisplayTexts(TDataSet *ds)
{
    if (!ds)
        return;
    if (TField *f = ds->FindField(QStringLiteral("nazwa")))
        f->OnGetText = [](TField *field, QString &text, bool displayText) {
            // The placeholder appears in the display text alone. An editor gets the empty name, so
            // "(nowy kontrahent)" can't be saved as the name by accident.
            text = field->AsString();
            if (displayText && text.isEmpty())
                text = QStringLiteral("(nowy kontrahent)");
        };
    if (TField *f = ds->FindField(QStringLiteral("ilosc_kopii")))
        f->OnGetText = [](TField *field, QString &text, bool displayText) {
            // The number of copies has two special values: 0 is shown as "Domyślna" and -1 as "Nie
            // drukuj". Others stay numbers, so 2 is shown as "2", and a null is not taken for 0.
            text = field->AsString();
            if (!displayText || field->IsNull())
                return;
            if (field->AsInteger() == 0)
                text = QStringLiteral("Domyślna");
            else if (field->AsInteger() == -1)
                text = QStringLiteral("Nie drukuj");
        };
    for (const char *name : {"Druk_zaleglosci_na_FV", "Druk_przekazu_na_FV"})
        if (TField *f = ds->FindField(QString::fromLatin1(name))) {
            // The words are also given to an editor, not just for display, because the handler
            // below reads the same words back. A null gives an empty text and so stays distinct
            // from "false".
            f->OnGetText = [](TField *field, QString &text, bool) {
                text = field->IsNull() ? QString() : field->AsInteger() != 0 ? QStringLiteral("True")
                                                                             : QStringLiteral("false");
            };
            // The comparison is exact, capital letter included: "True" writes 1 and any other text
            // writes 0. A change to the words above must be made here too.
            f->OnSetText = [](TField *field, const QString &text) {
                field->SetAsInteger(text == QStringLiteral("True") ? 1 : 0);
            };
        }
}

void TDKontrahent::ApplyBranchShareText(TDataSet *ds)
{
    if (TField *f = ds ? ds->FindField(QStringLiteral("procent")) : nullptr)
        f->OnGetText = [](TField *field, QString &text, bool displayText) {
            // The sign is added for display alone, so 25 is shown as "25 %" while an editor gets
            // "25", which can be read back as a number. A null share gets no sign.
            text = field->AsString();
            if (displayText && !field->IsNull())
                text += QStringLiteral(" %");
        };
}

bool TDKontrahent::ChooseMailingAddresses()
{
    IDbGuiSupport *gui = DbGuiSupport();
    if (!gui)
        return false;
    // The mailing list follows the register's filters, so it is read again before each choice;
    // otherwise it could show the rows of earlier filters.
    ShlKontrahMailing->Refresh(false);
    return gui->ChoiceChecked(MailingCaption, ShlKontrahMailing, 350, 600, nullptr, QString());
}

// Builds the statement for the list of people to call, one row per person, with the contacts
// without a person together in one row. Only media 0, 1 and 2 are taken, and HAVING drops a row
// left with no number at all. The aliases tel, gsm and NazwiskoImiona are read by CallContact and
// must keep their names.
QString TDKontrahent::CallContactSQL(const QString &KontrGUID)
{
    // Makes one column of numbers for a medium: media(2, "gsm", 25) joins the addresses of
    // typ_medium 2, highest priority first, cuts the result to 25 characters and names it gsm.
    // Rows of other media add an empty text, whose separator TRIM takes off at the ends.
    auto media = [](int kind, const char *name, int length) {
        return QStringLiteral("LEFT(TRIM(GROUP_CONCAT(DISTINCT IF(k.typ_medium=%1, k.adres, '') ORDER BY k.priorytet "
                              "DESC SEPARATOR ' ')), %2) AS %3")
            .arg(kind)
            .arg(length)
            .arg(QLatin1String(name));
    };
    // The four texts are put in by one call of arg, which replaces the markers in a single pass,
    // so a percent sign inside a text already put in can't be taken for a marker. The key goes in
    // quoted by the connection.
    return QStringLiteral("SELECT  LEFT(if(k.osobaGUID<>'',concat(o.nazwisko, concat(' ', o.imiona)), ' Kontakt "
                          "firmowy'),15) as NazwiskoImiona, LEFT(o.stanowisko,10) as Stanowisko, %1, %2, %3, "
                          "LEFT(IFNULL(d.opis, ''), 20) AS Dzial "
                          "FROM kontakty k LEFT JOIN osoby o ON o.GUID = k.osobaGUID "
                          "LEFT JOIN dzialy d ON d.idn = o.Dzial AND o.Dzial <> '' "
                          "WHERE k.kontrGUID = %4 AND k.typ_medium IN (0, 1, 2) AND k.adres <> '' "
                          "AND IFNULL(o.nieaktywny, 0) = 0 "
                          "GROUP BY k.osobaGUID HAVING tel <> '' OR fax <> '' OR gsm <> '' "
                          "ORDER BY NazwiskoImiona, tel, gsm, fax")
        .arg(media(0, "tel", 25), media(1, "fax", 25), media(2, "gsm", 25), ConnectionQuotedText(KontrGUID));
}

// Lets the user choose a person of the counterparty and dials the first number. It gives false
// when a service or the key is missing, there is nobody to call, the choice is cancelled, the
// chosen row has neither a telephone nor a mobile, or the dialling doesn't return 0.
bool TDKontrahent::CallContact(const QString &KontrGUID)
{
    IDbGuiSupport *gui = DbGuiSupport();
    IConnectSupport *work = ConnectSupport();
    if (!gui || !work || KontrGUID.isEmpty())
        return false;
    // The dataset lives for this call alone. The choice is made on it directly, so afterwards its
    // current row is the chosen one and the fields are read from there.
    TJSQLClientDataSet rows;
    rows.SetSQLConnection(work->GetConnection());
    rows.SetCommandText(CallContactSQL(KontrGUID));
    rows.Open();
    if (rows.IsEmpty() || !gui->ChoiceFromDataSet(CallContactCaption, &rows, 600, 700))
        return false;
    // The first number of the telephones, else of the mobiles.
    QString number = rows.FieldByName(QStringLiteral("tel"))->AsString().trimmed().section(u' ', 0, 0);
    // The statement joins the numbers with spaces, so the part before the first space is one
    // number: "111222333 444555666" gives "111222333". The mobile is used when the person has no
    // telephone; a fax number is never dialled.
    if (number.isEmpty())
        number = rows.FieldByName(QStringLiteral("gsm"))->AsString().trimmed().section(u' ', 0, 0);
    if (number.isEmpty())
        return false;
    // The trim also removes the space that the statement puts before the name of the company
    // contacts.
    return Dialler(number, rows.FieldByName(QStringLiteral("NazwiskoImiona"))->AsString().trimmed()) == 0;
}

bool TDKontrahent::PrintKontrahKUWH(const QString &KontrGUID, int Mode)
{
    KontrahPresentations()->Present(KUWHScenario, KontrGUID, Mode);
    return false;
}

// Gives the key of the register's current row, or an empty text when the register is closed or has
// no rows, so callers can ask without checking its state.
QString TDKontrahent::CurrentKey() const
{
    return cdsKontrah->Active() && !cdsKontrah->IsEmpty() ? cdsKontrah->FieldByName(QStringLiteral("GUID"))->AsString()
                                                          : QString();
}

// An empty key stands for the register's current row. If there is none either, nothing is shown.
void TDKontrahent::ShowGoodsTurnover(const QString &KontrGUID)
{
    const QString key = KontrGUID.isEmpty() ? CurrentKey() : KontrGUID;
    if (!key.isEmpty())
        KontrahPresentations()->ShowGoodsTurnover(key);
}

bool TDKontrahent::ShowPersons(const QString &KontrGUID)
{
    // An empty key falls back to the current row here as well, but if that gives nothing the empty
    // key is still passed on and the window's service decides.
    return ShowKontrahPersons(KontrGUID.isEmpty() ? CurrentKey() : KontrGUID);
}

// A free function, so persons can be shown without this module. Without the windows' service the
// result is false.
bool ShowKontrahPersons(const QString &KontrGUID)
{
    IKontrahWindows *windows = KontrahWindows();
    return windows && windows->ShowPersons(KontrGUID);
}

// Reads the additional data of one counterparty into cdsht_kontrah_info, replacing what the last
// call read. Unlike openList, it doesn't catch a failed opening, so the exception reaches the
// caller.
void TDKontrahent::OpenKontrahInfo(const QString &KontrGUID)
{
    // Closing comes first: the statement is about to change, and without a connection the rows of
    // the previous counterparty must not stay visible.
    cdsht_kontrah_info->Close();
    if (!cdsht_kontrah_info->SQLConnection())
        return;
    cdsht_kontrah_info->SetCommandText(
        QStringLiteral("SELECT KontrGUID, zam_prev_date, zam_interval, zam_next_date, zam_inactive, "
                       "KreujOsobnyDocDlaKazdegoOryg, druk_KP_z_WZ_FV, kor_interval, prom_data_start, prom_interval, "
                       "prom_dsb FROM zelto_kontrah_info WHERE KontrGUID = %1")
            .arg(ConnectionQuotedText(KontrGUID)));
    cdsht_kontrah_info->Open();
}

// Finds the module under the name its constructor sets as the object's name, so the two texts must
// agree. The result can be null, and callers such as the look-up of "rewir" check for it.
TDKontrahent *DKontrahent() { return ModuleReference<TDKontrahent>(QStringLiteral("DKontrahent")); }
