// Every window class of the counterparties and addresses, at the normal and
// at a large font: each one fits the screen and 1024×600, and none of its
// labels, buttons and edits is cut. The classes are found in the sources,
// so a new window of the area fails here until it is opened.

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/geo/windows/EAdrTypeWizard.h"
#include "parties/geo/windows/EGeoSearchMiescowosci.h"
#include "parties/geo/windows/ESearchSimilar.h"
#include "parties/geo/windows/EditMiasta.h"
#include "parties/geo/tests/GeoSample.h"
#include "parties/registers/windows/DBPlacesBranze.h"
#include "parties/kontrah/ShlEKontrah.h"
#include "parties/kontrah/ShlKontrah.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/persons/ChoiceOsoby.h"
#include "parties/persons/GrupyHR.h"
#include "parties/persons/CrmLinks.h"
#include "parties/persons/windows/EAntropometryczne.h"
#include "parties/kontrah/windows/EBranze.h"
#include "parties/registers/windows/EChoiceOsoby.h"
#include "parties/registers/windows/EGrupyHR.h"
#include "parties/registers/windows/EGrupyHRWizard.h"
#include "parties/registers/windows/EHR.h"
#include "parties/registers/windows/ENewHRWizard.h"
#include "parties/persons/ShellEHR.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "parties/registers/windows/FROsobyLink.h"
#include "parties/registers/windows/FDBCBranze.h"
#include "parties/commaddr/windows/EChoiceKontakt.h"
#include "parties/registers/windows/EInfoKontrahDlg.h"
#include "parties/kontrah/windows/EScalenieKontrahWizard.h"
#include "parties/kontrah/windows/Eerp_cechy_links.h"
#include "parties/kontrah/windows/EKontrahRozrachInfo.h"
#include "parties/kontrah/windows/EKontrahZestaw.h"
#include "parties/commaddr/windows/EMediumAdressChoice.h"
#include "parties/commaddr/windows/EPimAdr.h"
#include "parties/commaddr/windows/EShowPhoneNumber.h"
#include "parties/persons/windows/EDekl_Oddzialy.h"
#include "parties/persons/windows/EJezykiEdycja.h"
#include "parties/persons/windows/EKlasyCech.h"
#include "parties/persons/windows/EStanowiska.h"
#include "parties/registers/windows/FDBCHR.h"
#include "parties/persons/windows/FDBCKlasyCech.h"
#include "parties/registers/windows/FDBCKontrahent.h"
#include "parties/persons/windows/FDBCSlownikiHR.h"
#include "parties/persons/windows/FDBCStanowiska.h"
#include "parties/geo/windows/EAreaGUIDLoc.h"
#include "parties/registers/windows/EKontrahent.h"
#include "parties/registers/windows/EKontrahent_HR.h"
#include "parties/kontrah/windows/ESposobyPlatnKontrahWizard.h"

#include "dialogs/DbGuiSupport.h"
#include <QLabel>
#include <QLineEdit>
#include "mainwin/PlaceDispatcher.h"
#include "services/DbGuiSupport.h"
#include "parties/kontrah/windows/ESimilarKontrahWizard.h"
#include "support/WindowFit.h"
#include "support/MemoryRegistry.h"
#include "support/WorkFixture.h"

namespace {

class PartiesWindowsFit : public WorkFixture {
public:
    // GoogleTest calls this once, before the first test of the suite. The rows have fixed keys, so
    // moving the inserts to SetUp would repeat the same keys as soon as the suite had a second
    // test.
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        ImportGeoSample(c);
        // The firm comes first because the rows below point to it by GUID: its branch, the two
        // persons and, later, most of the windows that show one counterparty. Changing this key
        // means changing it in the table of samples too.
        c.ExecuteDirect(QStringLiteral(
            "INSERT INTO kontrah (GUID, symbol, Nazwa) VALUES ('{K-FIRMA}', 'FIRMA', 'Hurtownia Żółw sp. z o.o.')"));
        // The Symbol written here, '*|Handel', is the text that the branch row below repeats in
        // treenode. The two are tied by that value and not by the GUID {T-H}, so they have to be
        // edited together.
        c.ExecuteDirect(QStringLiteral(
            "INSERT INTO TreeDict (GUID, Id, Symbol, subsymbol, parentGUID, Opis) VALUES "
            "('{T-H}', 600, '*|Handel', 'Handel', 'TREEDICT_600_ROOT', 'Handel towarami')"));
        c.ExecuteDirect(QStringLiteral(
            "INSERT INTO kontrah_branze (idn, kontrGUID, treenode, procent) VALUES (1, '{K-FIRMA}', '*|Handel', 40)"));
        // Persons and groups share this table. The two persons have rodzaj 1 and belong to the
        // firm; the group has rodzaj 0, with its name in Nazwisko and with empty imiona and
        // kontrGUID.
        c.ExecuteDirect(QStringLiteral(
            "INSERT INTO osoby (GUID, rodzaj, Nazwisko, imiona, idnuser, kontrGUID, korespondencja) VALUES "
            "('{O-1}', 1, 'Wiśniewska', 'Małgorzata', 'mwis', '{K-FIRMA}', 1), "
            "('{O-2}', 1, 'Żółkiewski', 'Stanisław', 'szol', '{K-FIRMA}', 1), "
            "('{G-1}', 0, 'Handlowcy regionu północnego', '', 'HANDEL-PN', '', 1)"));
        // The WHERE limits the change to the group's row, so both persons keep whatever group_type
        // the insert gave them.
        c.ExecuteDirect(QStringLiteral("UPDATE osoby SET group_type = 2 WHERE GUID = '{G-1}'"));
        // Memberships live in a second database, named after the work database with _auth
        // appended: for a work database called abc the table is `abc_auth`.grupy_osob. The name is
        // only known at run time, hence the %1. The group has a row for itself besides the rows of
        // its two members.
        c.ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES "
                                       "('{G-1}', '{G-1}'), ('{O-1}', '{G-1}'), ('{O-2}', '{G-1}')")
                            .arg(Db().Name()));
        // The idn values are given explicitly, so that the next insert can name the features by
        // number. The four belong to class 8, which is repeated there as TypSlownika.
        c.ExecuteDirect(QStringLiteral(
            "INSERT INTO osoby_cechy (idn, klasa_cech, opis, wymagane, priorytet) VALUES (901, 8, 'Wzrost [cm]', 1, 1), "
            "(902, 8, 'Obwód klatki piersiowej [cm]', 1, 2), (903, 8, 'Obwód pasa [cm]', 1, 3), "
            "(904, 8, 'Rozmiar obuwia', 1, 4)"));
        // Only features 901 and 904 get a value for {O-1}; 902 and 903 stay without one. The
        // person thus has both filled and missing measurements.
        c.ExecuteDirect(QStringLiteral("INSERT INTO umiejetnosci (GUID_Pracownika, IdnDetalu, TypSlownika, Opis) VALUES "
                                       "('{O-1}', 901, 8, '168'), ('{O-1}', 904, 8, '38')"));
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        services.Support->Title = QStringLiteral("Tarnik");
        // The registry is made by the field's initialiser, so it already exists here. The fixture
        // and the installed service share its ownership.
        Services::Install<IRegistryWin>(registry);
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        // The module has to exist before the place, which is created over a plain pointer to it.
        module = std::make_unique<TDKontrahent>();
        place = CreatePlace<TDBPlacesBranze>(module.get());
        // The builders and kontrahCard reach this place through PlaceKontrahent(), without getting
        // it as an argument, so it must be registered before the test body runs.
        // ReleasePlaceKontrahent in TearDown is its counterpart.
        RegisterPlaceKontrahent();
        // The path is the firm's GUID. It is set here because the "branches" sample passes the
        // place on as it is and sets no firm of its own.
        place->SetBranchPath(QStringLiteral("{K-FIRMA}"));
    }
    // Goes from the users to what they use: the places first, then the module beneath them, then
    // the services. Resetting the module earlier would leave the branch place with a pointer to a
    // destroyed object. The base class comes last, mirroring its first position in SetUp.
    void TearDown() override
    {
        ReleasePlaceKontrahent();
        place.reset();
        module.reset();
        Services::Install<IDbGuiSupport>(nullptr);
        Services::Install<IRegistryWin>(nullptr);
        WorkFixture::TearDown();
    }

    std::shared_ptr<TMemoryRegistry> registry = std::make_shared<TMemoryRegistry>();
    std::unique_ptr<TDKontrahent> module;
    std::shared_ptr<TDBPlacesBranze> place;
    // Kept here because the group wizard is built on this object; as a local of the builder it
    // would be gone before the window is checked.
    std::unique_ptr<TGroupEdit> groupEdit;
    // The person editor's row (the shell outlives its dataset).
    std::unique_ptr<TShellEHR> personShell;
    // Fields are destroyed in reverse order of declaration, so standing after personShell makes
    // this row go first. Swapping the two declarations would turn that order round.
    std::unique_ptr<TJSQLClientDataSet> personRow;
};

// The card of the demo firm over the place's edit shell, without a modal loop.
std::unique_ptr<QWidget> kontrahCard(bool reduced)
{
    // The edit shell must be opened on the firm before the card is run, since the card receives
    // that same shell from place->ShlEKontrah() below.
    TDBPlacesKontrahent *place = PlaceKontrahent();
    place->OpenEditShell(Variant(QStringLiteral("{K-FIRMA}")), pemEdit, Variant(), 0);
    // Both branches give a raw pointer, and the unique_ptr takes over whichever card was made. The
    // reduced card is therefore used through the same TEKontrahent interface in the steps that
    // follow.
    std::unique_ptr<TEKontrahent> card(reduced ? MakeKontrahentHR() : new TEKontrahent());
    card->Modal = false;
    card->ExecuteWithoutAppend(Variant(QStringLiteral("{K-FIRMA}")), TEData::ModeEdit, place->ShlEKontrah());
    // With this attribute set, Qt deletes a widget once its close is accepted. The card is owned
    // by a unique_ptr, which would then delete it a second time.
    card->setAttribute(Qt::WA_DeleteOnClose, false);
    // The card goes back hidden but not closed, as the other builders also return windows without
    // showing them.
    card->hide();
    // The return moves the card into a pointer to its base class. QWidget's destructor is virtual,
    // so the full card is still destroyed through it.
    return card;
}

// The two statements call the same procedure and differ in the place of %s: here it is the second
// argument, in kByKey the third. The marks are not filled in this file; the dialog receives the
// text with %s still in it.
const QString kSearch = QStringLiteral("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', '%s', '', '', '', '');");
const QString kByKey = QStringLiteral("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', '', '%s', '', '', '');");

}   // namespace

TEST_F(PartiesWindowsFit, EveryWindowFitsTheScreenAndShowsItsControlsWhole)
{
    // A sample is a label, a function that builds the window, and a name beginning with fit_.
    // Filling the list opens nothing, because the windows come into being only when a builder is
    // called. A builder passes ownership of its window to the caller, so whatever the window
    // merely points to must live elsewhere.
    const QList<TWindowSample> samples = {
        {"similar search",
         [] {
             auto dlg = std::make_unique<TESearchSimilar>();
             // Both statements are plain QStrings, so the compiler would not notice if kSearch and
             // kByKey were swapped.
             dlg->Prepare(QString(), QStringLiteral("KontrGUID"), QStringLiteral("Kontrahent;AdrSearch;KontrGUID"), 0, 0,
                          0, nullptr, QString(), kSearch, kByKey, QString());
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_podobne"},
        {"address wizard",
         [] {
             auto wizard = std::make_unique<TEAdrTypeWizard>();
             wizard->Mode = QStringLiteral("ALL");
             wizard->ObjectTable = QStringLiteral("kontrah");
             wizard->Types = QStringLiteral(";K;");
             wizard->Country = QStringLiteral("PL");
             // Prepare takes no arguments, so the mode, table, types and country have to be in the
             // fields by now.
             wizard->Prepare();
             return std::unique_ptr<QWidget>(std::move(wizard));
         },
         "fit_kreator_adresu"},
        {"locality search",
         [] {
             auto dlg = std::make_unique<TEGeoSearchMiescowosci>();
             dlg->Prepare(QString(), QStringLiteral("Gdańsk"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_miejscowosci"},
        {"foreign localities",
         [] {
             auto dlg = std::make_unique<TEditMiasta_ExecuteDlg>();
             dlg->Prepare(QString(), QStringLiteral("DE"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_miasta"},
        {"branch editor", [] { return std::unique_ptr<QWidget>(std::make_unique<TEBranze>()); }, "fit_branza"},
        {"branches",
         [this] {
             auto window = std::make_unique<TFDBCBranze>(place.get());
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_branze_kontrahenta"},
        {"contacts editor",
         [] {
             auto editor = std::make_unique<TEPimAdr>();
             editor->Prepare(QStringLiteral("K"), QStringLiteral("{K-FIRMA}"), QString(), QString());
             return std::unique_ptr<QWidget>(std::move(editor));
         },
         "fit_kontakty"},
        {"new contact chooser",
         [] {
             auto chooser = std::make_unique<TEChoiceKontakt>();
             chooser->Header->setText(QStringLiteral("Kontakty firmowe  -  Hurtownia Żółw sp. z o.o."));
             return std::unique_ptr<QWidget>(std::move(chooser));
         },
         "fit_wybierz_nowy_kontakt"},
        {"similar counterparty search", [] { return std::unique_ptr<QWidget>(std::make_unique<TESimilarKontrahWizard>()); },
         "fit_wyszukiwanie_kontrahenta"},
        {"address choice", [] { return std::unique_ptr<QWidget>(std::make_unique<TEMediumAdressChoice>()); },
         "fit_wybierz_adres"},
        {"telephone number",
         [] {
             return std::unique_ptr<QWidget>(std::make_unique<TEShowPhoneNumber>(
                 QStringLiteral("{K-FIRMA}"), QString(), QStringLiteral("+48 58 123 45 67"),
                 QStringLiteral("Hurtownia Żółw sp. z o.o.")));
         },
         "fit_numer_telefonu"},
        {"counterparty register",
         [] {
             // The shell belongs to the place and not to the window, so it may be open already
             // when this builder runs. It is opened before the window gets it.
             PlaceKontrahent()->ShlKontrah()->OpenIfClosed(false);
             auto window = std::make_unique<TFDBCKontrahent>(PlaceKontrahent());
             window->SetShell(PlaceKontrahent()->ShlKontrah());
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_teczka_kontrahentow"},
        {"merge of counterparties",
         [] {
             auto wizard = std::make_unique<TEScalenieKontrahWizard>();
             wizard->SourceGUID = QStringLiteral("{K-INNY}");
             wizard->SourceNip = QStringLiteral("5842739841");
             // The source counterparty is passed through the two fields above, so they are set
             // first. Its key differs from {K-FIRMA}, the firm inserted for the suite.
             wizard->Prepare();
             return std::unique_ptr<QWidget>(std::move(wizard));
         },
         "fit_scalenie_kontrahentow"},
        {"feature links",
         [] {
             auto dialog = std::make_unique<TEerp_cechy_links>();
             dialog->LDotyczy->setText(QStringLiteral("Dotyczy Hurtownia Żółw sp. z o.o."));
             dialog->LDotyczy->setVisible(true);
             dialog->Edit.Key = QStringLiteral("{K-FIRMA}");
             dialog->Edit.Table = QStringLiteral("kontrah");
             // LoadSteps has no parameters either: the record it works for is given by Edit.Key
             // and Edit.Table, which must be filled before it.
             dialog->LoadSteps();
             return std::unique_ptr<QWidget>(std::move(dialog));
         },
         "fit_cechy_kontrahenta"},
        {"counterparty information",
         [] {
             auto dlg = std::make_unique<TEInfoKontrahDlg>();
             dlg->LoadKey(QStringLiteral("{K-FIRMA}"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_informacje_o_kontrahencie"},
        {"settlement information",
         [] {
             auto dlg = std::make_unique<TEKontrahRozrachInfo>();
             dlg->SetCaption(QStringLiteral("Rozliczenia: Hurtownia Żółw sp. z o.o."));
             dlg->LoadForCounterparty(QStringLiteral("{K-FIRMA}"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_rozliczenia_kontrahenta"},
        {"counterparty summary",
         [this] {
             auto dlg = std::make_unique<TEKontrahZestaw>();
             TPersistentDataSetBrowseShell *shell = module->ShlKontrah;
             shell->OpenIfClosed(false);
             // The dialog is bound only when the shell finds the firm. If it does not, the dialog
             // is still returned, unbound, and its layout is checked in that state.
             if (shell->LocateKeyValue(Variant(QStringLiteral("{K-FIRMA}"))))
                 dlg->Bind(shell);
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_zestaw_kontrahenta"},
        {"counterparty register",
         [] {
             // The same window class as in the earlier register sample, this time without
             // SetShell, so it is also opened with no shell handed to it by the builder.
             auto window = std::make_unique<TFDBCKontrahent>(PlaceKontrahent());
             return std::unique_ptr<QWidget>(std::move(window));
         },
         "fit_teczka_kontrahentow"},
        {"person choice",
         [] {
             TChoiceOsoby choice;
             choice.Title = QStringLiteral("Spotkanie handlowe");
             choice.AddStandardLevels();
             // The standard levels must be added before this loop, which touches items 0 to 3.
             // Items count from zero and level numbers from one: i = 0 takes CrmLevelCaption(4, 1)
             // and i = 3 takes CrmLevelCaption(4, 4).
             for (int i = 0; i < 4; ++i)
                 choice.Item(i).Caption = CrmLevelCaption(4, i + 1);
             // The second level mixes a real person's GUID with a bracketed pseudo-person, and
             // PseudoAllowed is switched on for that same level.
             choice.Item(1).Persons = {QStringLiteral("{O-1}"), QStringLiteral("[ZALOGOWANY]")};
             choice.Item(1).PseudoAllowed = true;
             auto dlg = std::make_unique<TEChoiceOsoby>();
             dlg->LoadChoice(choice);
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_wybierz_osoby"},
        {"person search",
         [] {
             auto dlg = std::make_unique<TESearchOsoba>();
             dlg->Prepare(QStringLiteral("{O-2}"));
             dlg->FRList->SetSearchInList(false);
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_szukaj_osoby"},
        {"group editor",
         [] {
             auto dlg = std::make_unique<TEGrupyHR>();
             dlg->Prepare(QStringLiteral("{G-1}"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_grupa_osob"},
        {"group wizard",
         [this] {
             groupEdit = std::make_unique<TGroupEdit>();
             // The empty key names no existing group, unlike the group editor above, which is
             // opened on {G-1}.
             groupEdit->Load(QString());
             return std::unique_ptr<QWidget>(std::make_unique<TEGrupyHRWizard>(*groupEdit));
         },
         "fit_kreator_grup"},
        {"new person wizard",
         [] {
             auto dlg = std::make_unique<TENewHRWizard>();
             dlg->SetArguments(TENewHRWizard::nhmEmployee, TENewHRWizard::NoKontrah, QString(), QString(), QString());
             dlg->Prepare();
             // The page is chosen after Prepare, so the wizard is handed over on its address page.
             dlg->SetCurrentPage(TENewHRWizard::pgAdresy);
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_kreator_osoby"},
        {"person editor",
         [this] {
             personShell = std::make_unique<TShellEHR>();
             personRow = std::make_unique<TJSQLClientDataSet>();
             personRow->SetSQLConnection(conn.get());
             // Setup gets plain pointers to the row's dataset and to its inner SQL dataset. Both
             // stay owned by personRow, which is why the row is a fixture field and not a local.
             // The connection is set before this call.
             personShell->Setup(personRow.get(), personRow->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated,
                                QStringLiteral("O"), QStringLiteral("GUID"));
             personShell->EditRecord(Variant(QStringLiteral("{O-1}")), TPersistentDataSetBrowseShell::saEdit);
             auto dlg = std::make_unique<TEHR>();
             dlg->SetShell(personShell.get());
             // The key and the edit mode repeat those given to EditRecord above, so the shell and
             // the editor work on the same person. The controls are bound last, when the shell and
             // the data are in place.
             dlg->PrepareData(Variant(QStringLiteral("{O-1}")), TEData::ModeEdit);
             dlg->BindData();
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_dane_osobowe"},
        {"measurements",
         [] {
             auto dlg = std::make_unique<TEAntropometryczne>();
             // The name is passed as text beside the key, so it has to be kept in step by hand
             // with the row inserted for {O-1}.
             dlg->Prepare(QStringLiteral("{O-1}"), QStringLiteral("Wiśniewska Małgorzata"));
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_wymiary_osoby"},
        {"link rate",
         [] {
             auto dlg = std::make_unique<TEStawkaOsoby>();
             dlg->Prepare(QStringLiteral("Żółkiewski Stanisław"), 85.5, 100);
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_stawka_osoby"},
        {"counterparty card",
         [] { return kontrahCard(false); },
         "fit_karta_kontrahenta"},
        {"reduced counterparty card",
         [] { return kontrahCard(true); },
         "fit_karta_kontrahenta_kadry"},
        {"location",
         [] {
             auto dlg = std::make_unique<TEAreaGUIDLoc>();
             dlg->Init(QStringLiteral("{K-FIRMA}"), QString(), QStringLiteral("erp_area_nodes"), true);
             dlg->DropUnusedLink();
             return std::unique_ptr<QWidget>(std::move(dlg));
         },
         "fit_lokalizacja"},
        {"special payment methods",
         [] {
             auto wizard = std::make_unique<TESposobyPlatnKontrahWizard>();
             wizard->Load(QStringLiteral("{K-FIRMA}"), QStringLiteral("Hurtownia Żółw sp. z o.o."));
             return std::unique_ptr<QWidget>(std::move(wizard));
         },
         "fit_sposoby_platnosci"},
        // The persons register and the HR dictionaries' windows and editors
        // (their data are tested in the persons' tests).
        {"persons register", [] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCHR>(nullptr)); },
         "fit_zasoby_ludzkie"},
        {"HR dictionary", [] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCSlownikiHR>(nullptr)); },
         "fit_slownik_hr"},
        {"feature classes", [] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCKlasyCech>(nullptr)); },
         "fit_klasy_cech"},
        {"positions", [] { return std::unique_ptr<QWidget>(std::make_unique<TFDBCStanowiska>(nullptr)); },
         "fit_stanowiska"},
        {"feature class editor", [] { return std::unique_ptr<QWidget>(std::make_unique<TEKlasyCech>()); },
         "fit_klasa_cech"},
        {"position editor", [] { return std::unique_ptr<QWidget>(std::make_unique<TEStanowiska>()); },
         "fit_stanowisko"},
        {"skills editor", [] { return std::unique_ptr<QWidget>(std::make_unique<TEJezykiEdycja>()); },
         "fit_umiejetnosci"},
        {"branch editor", [] { return std::unique_ptr<QWidget>(std::make_unique<TEDekl_Oddzialy>()); },
         "fit_oddzial"},
    };
    // Carries the result of the first check to the second. Calling them the other way round would
    // compare the area's window classes with an empty record.
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    // Limits the search for window classes to the parties directory. A class reported here is
    // covered by adding a sample that opens it to the table above.
    ExpectEveryWindowClassOpened({QStringLiteral("parties")}, opened);
}
