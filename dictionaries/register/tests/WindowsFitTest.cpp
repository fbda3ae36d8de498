// Every window class of the dictionaries, at the normal and at a large font:
// each one fits the screen and 1024×600, and none of its labels, buttons
// and edits is cut. The classes are found in the sources, so a new window
// of the area fails here until it is opened.

#include "support/ValueListsFixture.h"

#include "dictionaries/slowniki/windows/EOdsetki.h"
#include "dictionaries/slowniki/windows/ESpedycje.h"
#include "dictionaries/erp/windows/EERP_cechy_def.h"
#include "dictionaries/keywords/windows/EKeyWords.h"
#include "dictionaries/slowniki/windows/EWzorceDekPo.h"
#include "dictionaries/mail/windows/EMailContents.h"
#include "dictionaries/slownpierw/D_SlownPierw.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/slownpierw/CatColShells.h"
#include "dictionaries/currencies/windows/EWaluty.h"
#include "dictionaries/currencies/windows/FDBCTabelaKursow.h"
#include "dictionaries/currencies/windows/LWalutyKursy.h"
#include "dictionaries/kategorie/Kategorie.h"
#include "dictionaries/kategorie/KategorieIni.h"
#include "dictionaries/slownpierw/SlownPierwShells.h"
#include "dictionaries/treedict/TreeDictShells.h"
#include "dictionaries/slownpierw/windows/CatColWindows.h"
#include "dictionaries/kategorie/windows/EKategorieGUI.h"
#include "dictionaries/treedict/windows/ETreeDict.h"
#include "dictionaries/treedict/windows/ETreeDictEx.h"
#include "dictionaries/slowniki/windows/FDBCSlowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesWzorceDek.h"
#include "dictionaries/slowniki/windows/DBPlacesWzorceDekAlokacji.h"
#include "dictionaries/slowniki/windows/FDBCWzorceDekAlokacji.h"
#include "dictionaries/slowniki/windows/FDBCWzorceDekr.h"
#include "dictionaries/banks/windows/ERachBankowe.h"
#include "dictionaries/erp/windows/EErp.h"
#include "dictionaries/erp/windows/FDBCErp.h"
#include "dictionaries/kategorie/windows/KategorieIniDialogs.h"
#include "dictionaries/slownpierw/windows/SlownPierwWindows.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "support/WindowFit.h"
#include "support/MemoryRegistry.h"

#include <QDate>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// An editor shown on its own without a shell, kept when it closes.
std::unique_ptr<QWidget> runEditor(std::unique_ptr<TEData> editor)
{
    // Runs the editor without the modal state, because the test needs the window back in its hands
    // while it is still there to be measured.
    editor->Modal = false;
    // The unique_ptr owns the editor. If closing it deleted it as well, the pointer would later
    // free the same window a second time.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    // An empty key and a null pointer stand in for the record and its surroundings: the editor is
    // opened for its layout, not for its data.
    editor->Execute(Variant(), TEData::ModeEdit, nullptr);
    // Cleared once more after Execute, so the attribute is off at the hand-over whatever Execute
    // did to it.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    return std::unique_ptr<QWidget>(std::move(editor));
}


// Seeds the rows, the settings and the shells that the sample windows open over. The members live
// until the test ends, so the factories may hand out their addresses to the windows they make.
class DictionaryWindowsFit : public ValueListsFixture {
protected:
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        services.Support->Title = QStringLiteral("Tarnik");
        // Drops the plain dictionaries and keeps the definitions with another IsCatCol, which the
        // category column samples rely on. FormaPrawna is then added with two values.
        exec("DELETE FROM slowniki_pierwotne_def WHERE IsCatCol = 0");
        exec("INSERT INTO slowniki_pierwotne_def (GUID, Nazwa, Kategorie, Opis) VALUES "
             "('FormaPrawna', 'Forma prawna', 'SLOWPRW 0', 'Formy prawne działalności')");
        // IGNORE passes over a row whose key is already in the table instead of failing the
        // set-up.
        exec("INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, System) VALUES "
             "('FormaPrawna', '0', 'Osoba fizyczna', 1), ('FormaPrawna', '1', 'Spółka cywilna', 0)");
        // Type 0 and colnr 1 are the pair the category column choice looks up below with
        // GetLookup(0, 1).
        exec("INSERT INTO katcols (typ, colnr, klucz, valuex, descr, nieaktywna) VALUES "
             "(0, 1, 1, 'Północ', 'Pomorze', 0), (0, 1, 2, 'Południe', '', 0)");
        // A root, a child and a grandchild. Each Symbol is the parent's Symbol, "|" and the node's
        // own subsymbol: "*|Handel" and "Detal" give "*|Handel|Detal". The parentGUID column holds
        // the same chain as keys: 'd' to 'h' to 'r'.
        exec("INSERT INTO TreeDict (idn, GUID, Id, Symbol, subsymbol, parentGUID) VALUES "
             "(201, 'r', 600, '*', '*', ''), (202, 'h', 600, '*|Handel', 'Handel', 'r'), "
             "(204, 'd', 600, '*|Handel|Detal', 'Detal', 'h')");
        // Leaves exactly two categories of the type OKNO, one below the other, so the tree has a
        // nested row to show.
        exec("DELETE FROM kategorie_def WHERE Rodzaj_Kat = 'OKNO'");
        exec("INSERT INTO kategorie_def (GUID, ParentGUID, Symbol, Nazwa, Path, Rodzaj_Kat) VALUES "
             "('w1', 'ALL', 'Klienci', 'Klienci firmy', 'Klienci', 'OKNO'), "
             "('w2', 'w1', 'Hurt', 'Hurt', 'Klienci|Hurt', 'OKNO')");
        // Two rates of currency 978 on neighbouring days, so the rate windows have more than one
        // row.
        exec("DELETE FROM kursy");
        exec("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs, numer_tab_kurs) VALUES "
             "(978, '2026-12-11', 4.2311, 0, '240/A/NBP/2026'), (978, '2026-12-10', 4.2250, 0, '239/A/NBP/2026')");
        // An in-memory registry takes the place of the real one, so window settings neither come
        // from the machine nor stay on it. It is installed before the modules and windows are
        // made.
        Services::Install<IRegistryWin>(registry);
        // The path must be set before the save below, which writes the two names to the file in
        // the temporary folder.
        SetKategorieIniPath(iniFolder.filePath(QStringLiteral("Ulvo_DICT.INI")));
        SaveKategorieIni(QStringLiteral("Kontrahent"), {QStringLiteral("Hurtownie"), QStringLiteral("Sieci handlowe")});

        dictionaries = std::make_unique<TDSlownPierw>();
        currencies = std::make_unique<TDWaluty>();
        // The clock is fixed to one day after the newer rate, so the windows look the same on
        // whichever day the test runs. It is set before AssignDBWaluty, the first call made on the
        // module.
        currencies->Today = [] { return QDateToDateTime(QDate(2026, 12, 12)); };
        currencies->AssignDBWaluty();
        // The rate editor is later run with an empty key, so the currency is picked here by the
        // data set's position.
        currencies->cdsWaluty()->Locate(QStringLiteral("IDN"), Variant(978));
        treeCds.SetName(QStringLiteral("cdsTreeDict"));
        treeCds.SetSQLConnection(conn.get());
        tree.Setup(&treeCds, treeCds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("T"),
                   QStringLiteral("GUID"));
        // No rows are added for dictionary 300, while 600 below is the Id of the three branch
        // nodes.
        tree.DictId = 300;
        branchCds.SetName(QStringLiteral("cdsTreeDictEx"));
        branchCds.SetSQLConnection(conn.get());
        branches.Setup(&branchCds, branchCds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("T"),
                       QStringLiteral("GUID"));
        branches.DictId = 600;
    }
    void TearDown() override
    {
        // The modules go before the base class takes down what they were built on.
        currencies.reset();
        dictionaries.reset();
        // The path and the service are global to the process; without the reset the next test
        // would work with this one's folder and registry.
        SetKategorieIniPath(QString());
        Services::Install<IRegistryWin>(nullptr);
        ValueListsFixture::TearDown();
    }

    std::shared_ptr<TMemoryRegistry> registry = std::make_shared<TMemoryRegistry>();
    // The folder is deleted with the fixture, after TearDown has already taken the path out of
    // use.
    QTemporaryDir iniFolder;
    std::unique_ptr<TDSlownPierw> dictionaries;
    std::unique_ptr<TDWaluty> currencies;
    // Declared before the shells set up over them: members are destroyed in reverse order, so the
    // shells go first.
    TJSQLClientDataSet treeCds, branchCds;
    TShlTreeDict tree;
    TShlTreeDictEx branches;
    // The category window is given the address of this service, and its request is built in a
    // factory that returns before the window is used; as members both outlast it.
    TKategorieDB categories;
    TKategorieDialogRequest request;
};

}   // namespace

// Each sample is a readable name, a factory that makes the window, and a name with the prefix
// "fit_". To add a window, add a sample, and give its factory data to open over where the window
// needs some.
TEST_F(DictionaryWindowsFit, EveryWindowFitsTheScreenAndShowsItsControlsWhole)
{
    // The templates' registers over their places (no rows: the fit is the
    // window's own).
    TDBPlacesWzorceDek templatesPlace;
    // Both places are declared ahead of the samples because the lambdas hold references to them.
    TDBPlacesWzorceDek_Alokacji allocationsPlace;
    const QList<TWindowSample> samples = {
        {"posting templates register",
         [&templatesPlace] {
             // Made as its own type so that its own methods can be called, then moved into a
             // pointer to QWidget, which all factories return.
             auto window = std::make_unique<TFDBCWzorceDekr>(&templatesPlace);
             // The window is made directly and not through its place, so it gets the place's
             // caption here; a long title is part of the picture.
             window->setWindowTitle(TDBPlacesWzorceDek::BrowseCaption);
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_wzorce_dekretacji"},
        {"allocation templates register",
         [&allocationsPlace] {
             auto window = std::make_unique<TFDBCWzorceDek_alokacji>(&allocationsPlace);
             window->setWindowTitle(TDBPlacesWzorceDek_Alokacji::BrowseCaption);
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_wzorce_alokacji"},
        {"dictionaries",
         [this] {
             return std::unique_ptr<QWidget>(std::make_unique<TFSlownPierw>(
                 dictionaries.get(), QStringLiteral("Słowniki"), QString(), true, false));
         },
         "fit_slowniki"},
        {"dictionary values",
         [this] {
             // The dictionary is opened inside the factory, just before its editor is made, so the
             // editor finds FormaPrawna as the module's current dictionary.
             dictionaries->OpenDictionary(QStringLiteral("FormaPrawna"));
             return std::unique_ptr<QWidget>(std::make_unique<TESlownPierw>(dictionaries.get(), nullptr));
         },
         "fit_slownik_wartosci"},
        {"keywords choice",
         [] {
             // Here in choice mode with two words handed over, separated by ";". The next sample
             // opens the class in dictionary mode and passes no words.
             return std::unique_ptr<QWidget>(std::make_unique<TEKeyWords>(
                 QStringLiteral("KONTRAH_KEYWORDS"), QString(), QString(), TEKeyWords::kmChoice,
                 QStringLiteral("hurt;detal")));
         },
         "fit_slowa_kluczowe"},
        {"keywords dictionary",
         [] {
             return std::unique_ptr<QWidget>(std::make_unique<TEKeyWords>(
                 QStringLiteral("KONTRAH_KEYWORDS"), QString(), QString(), TEKeyWords::kmDictionary));
         },
         "fit_slowa_kluczowe_slownik"},
        {"dictionary definition",
         [this] {
             return std::unique_ptr<QWidget>(std::make_unique<TESlownPierwDef>(
                 dictionaries->ShellEDef()->GetDataSet(), nullptr, true, spmDefinition, false));
         },
         "fit_slownik_definicja"},
        {"category columns of a record",
         [this] {
             // No record and no field names: the dialog works in its free mode, with a tick for
             // each column.
             return std::unique_ptr<QWidget>(
                 std::make_unique<TECatColOfRecord>(dictionaries.get(), 0, nullptr, QStringList{}, true));
         },
         "fit_kategorie_kolumnowe_rekordu"},
        {"category column choice",
         [this] {
             // "Połu" is the start of the seeded value "Południe", so the choice opens with a
             // search text that finds a row.
             return std::unique_ptr<QWidget>(std::make_unique<TEKatColDBChoice>(
                 QStringLiteral("Kategoria kolumnowa"), dictionaries->AllCatCols()->FindTypeList(0),
                 dictionaries->CatColsLookups()->GetLookup(0, 1), 650, 500, QStringLiteral("Połu")));
         },
         "fit_kategoria_kolumnowa_wybor"},
        {"tree dictionary",
         [this] {
             // The false argument asks for the editing form of the dialog, which has more buttons
             // to fit than the choice.
             return std::unique_ptr<QWidget>(
                 std::make_unique<TETreeDict>(&tree, false, QStringLiteral("Drzewo"), QString(), QString()));
         },
         "fit_drzewo_slownika"},
        {"branch tree",
         [this] {
             // 'd' is the deepest seeded node, so the tree opens with its whole branch and the
             // longest symbol in view.
             return std::unique_ptr<QWidget>(
                 std::make_unique<TETreeDictEx>(&branches, QStringLiteral("Branże"), QStringLiteral("d"), true));
         },
         "fit_branze"},
        {"categories",
         [this] {
             // Prepare names the type of categories first; the refresh after it then reads the
             // rows of OKNO. A shell that is already active is used as it stands.
             categories.Prepare(QStringLiteral("OKNO"), true, false);
             TShellKategorie_def *shell = categories.EditShell();
             if (!shell->IsActive())
                 shell->RefreshCycle(false);
             // Assigned to the fixture's member, not to a local, which would end with this lambda.
             request = TKategorieDialogRequest{TKategorieMode::Edit, shell, false};
             return std::unique_ptr<QWidget>(std::make_unique<TEKategorieGUI>(request, &categories));
         },
         "fit_kategorie"},
        {"categories of the station",
         [] {
             return std::unique_ptr<QWidget>(
                 std::make_unique<TSelectKategorieDlg>(QStringLiteral("Kontrahent"), QStringLiteral("Hurtownie;")));
         },
         "fit_kategorie_stanowiska"},
        {"category names",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TKategorieDlg>(QStringLiteral("Kontrahent"))); },
         "fit_kategorie_nazwy"},
        {"rate editor",
         [this] {
             // Written out instead of using runEditor, with the same care for ownership: the close
             // must not delete what the pointer owns.
             auto editor = std::make_unique<TEWaluty>(currencies.get());
             editor->Modal = false;
             editor->setAttribute(Qt::WA_DeleteOnClose, false);
             // The cast makes the call look up Execute in TEData, whatever TEWaluty declares under
             // that name.
             static_cast<TEData *>(editor.get())->Execute(Variant(), TEData::ModeEdit, nullptr);
             editor->setAttribute(Qt::WA_DeleteOnClose, false);
             return std::unique_ptr<QWidget>(std::move(editor));
         },
         "fit_kurs_waluty"},
        {"currencies and rates",
         [this] {
             auto window = std::make_unique<TLWalutyKursy>(currencies.get());
             // Starts on currency 978, the one that has rates.
             window->Prepare(TLWalutyKursy::lmBrowse, 978, 0);
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_waluty_kursy"},
        {"rate tables",
         [this] {
             auto window = std::make_unique<TFDBCTabelaKursow>(currencies.get());
             window->Initialize();
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_tabelki_kursowe"},
        {"dictionary browse",
         [] {
             // There is no place behind this window, so the title is supplied by the test.
             auto window = std::make_unique<TFDBCSlowniki>(nullptr);
             window->setWindowTitle(QStringLiteral("Słowniki"));
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_slownik_przegladanie"},
        {"bank accounts editor", [] { return runEditor(std::make_unique<TERachBankowe>()); }, "fit_rachunki_bankowe"},
        {"place editor", [] { return runEditor(std::make_unique<TEErp_Area_Nodes>()); }, "fit_miejsca_edycja"},
        {"schema node editor", [] { return runEditor(std::make_unique<TEErp_Division_Schema>()); },
         "fit_lokalizacje_edycja"},
        {"workgroup editor", [] { return runEditor(std::make_unique<TEERP_WorkGrp>()); }, "fit_brygady_edycja"},
        {"posting template editor", [] { return runEditor(std::make_unique<TEEWzorceDekPo>()); },
         "fit_wzorzec_dekretacji"},
        {"rate table editor", [] { return runEditor(std::make_unique<TEOdsetki>()); }, "fit_odsetki"},
        {"delivery method editor", [] { return runEditor(std::make_unique<TESpedycje>()); }, "fit_sposob_dostawy"},
        {"feature class editor", [] { return runEditor(std::make_unique<TEERP_cechy_def>()); },
         "fit_definicja_cech"},
        {"mail template editor", [] { return runEditor(std::make_unique<TEMailContents>()); }, "fit_szablon_maila"},
        {"places chart",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCErp_Area_Nodes>(nullptr)); },
         "fit_miejsca_schemat"},
        {"organisation schema chart",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCErp_Division_Schema>(nullptr)); },
         "fit_schemat_organizacyjny"},
    };
    // CheckWindowsFit fills this record of what was opened, and the check after it compares it
    // with the window classes of the area; the order of the two calls is therefore fixed.
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("dictionaries")}, opened);
}
