// The HR places and their dictionary windows: each place refuses a user
// without its right itself, the dictionaries edited in their window do
// nothing through GUI_Edit, the positions take a feature for many rows at
// once, and the windows (and the server behind them) keep the system
// classes and the GUS workplaces in use.

#include "PersonsSuite.h"

#include "parties/persons/D_HR.h"
#include "parties/persons/D_SlownikiHR.h"
#include "parties/persons/ShellsHRDict.h"
#include "parties/registers/windows/DBPlacesPartiesRegisters.h"
#include "parties/persons/windows/DBPlacesSlownikiHR.h"
#include "parties/persons/windows/EDekl_Oddzialy.h"
#include "parties/persons/windows/EJezykiEdycja.h"
#include "parties/persons/windows/EKlasyCech.h"
#include "parties/persons/windows/EStanowiska.h"
#include "parties/persons/windows/FDBCKlasyCech.h"
#include "parties/persons/windows/FDBCSlownikiHR.h"
#include "parties/persons/windows/FDBCStanowiska.h"

#include "appmodules/ModuleClasses.h"
#include "bases/F_DBChild.h"
#include "controls/DBKeyCombo.h"
#include "controls/JDBControls.h"
#include "controls/PostalCodeEdit.h"
#include "grids/F_GridList.h"
#include "records/DBEdit.h"
#include "records/EEditRecord.h"
#include "grids/JDBGrid.h"
#include "ui/Button.h"
#include "mainwin/PlaceDispatcher.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "gui/tests/EditorDriver.h"
#include "core/DateTime.h"
#include "ui/Form.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QLabel>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A user with no way to any right: every key gives level 0 and the administrator answer is no. The
// rights test installs it in place of the suite's user, so a refusal can only come from the place
// asking for the user's level.
class NoRightsUser : public IUser {
public:
    QString GetLogin() const override { return u"gosc"_s; }
    int GetLevel(const QString &) const override { return 0; }
    bool IsAdministrator() const override { return false; }
};

// Gives each test the same small set of rows, both HR data modules and the registered places.
// Tests count rows and compare whole lists of screen calls, so another seeded row changes the
// expected numbers in several of them.
class HRPlaces : public PersonsSuite {
protected:
    // The order matters: the base opens the connection that exec uses, the rows are written next,
    // then the modules are adopted, and the places come last. A list read while the places are
    // made therefore already sees the seeded rows.
    void SetUp() override
    {
        PersonsSuite::SetUp();
        // Rows that use others go before the rows they use, as the server refuses to delete a GUS
        // workplace still held by prac_gus. The systemowa flag is cleared before the position
        // classes are deleted, and osoby_klasy_cech is truncated, because a plain delete of a
        // system class is refused.
        for (const char *sql :
             {"DELETE FROM klasyfikacja_stanowisk", "DELETE FROM stanowiska", "DELETE FROM cechy_stanowisk",
              "UPDATE klasy_stanowisk SET systemowa = 0", "DELETE FROM klasy_stanowisk", "DELETE FROM prac_gus",
              "DELETE FROM gus_miejsca_zatr", "TRUNCATE osoby_klasy_cech", "DELETE FROM osoby_cechy",
              "DELETE FROM kategorie_pracownikow"})
            exec(sql);
        exec("INSERT INTO klasy_stanowisk (GUID, nazwa_klasy, systemowa) VALUES "
             "('{KS-1}', 'Uprawnienia', 0), ('{KS-SYS}', 'Systemowa', 1)");
        // Both features belong to the one class {KS-1}. A position holding {C-A} therefore already
        // has a feature of the class when {C-B} is offered, which is the case the replace question
        // decides.
        exec("INSERT INTO cechy_stanowisk (GUID, idn_klasy_cech, opis, content) VALUES "
             "('{C-A}', '{KS-1}', 'Wózek widłowy', ''), ('{C-B}', '{KS-1}', 'Suwnica', '')");
        exec("INSERT INTO stanowiska (GUID, stanowisko) VALUES ('{S-MAG}', 'Magazynier'), ('{S-KIE}', 'Kierowca')");
        // Only {S-MAG} gets a feature; {S-KIE} starts with none, so one run over all positions
        // meets both an occupied and a free class.
        exec("INSERT INTO klasyfikacja_stanowisk (GUID_stanowiska, klasa_cech, cecha) VALUES "
             "('{S-MAG}', '{KS-1}', '{C-A}')");
        // The numbers matter: class 2 is refused as a system class by the window and the server,
        // while class 3 can be deleted.
        exec("INSERT INTO osoby_klasy_cech (idn, nazwa_klasy) VALUES (1, 'Języki'), (2, 'Uprawnienia'), "
             "(3, 'Kursy')");
        // {G-1} is taken by a worker in the next statement and {G-2} stays free, so one can be
        // deleted and the other cannot. The miasto value 2 is the one the grid test expects to
        // read as a village.
        exec("INSERT INTO gus_miejsca_zatr (GUID, symbol, nazwa, miasto) VALUES ('{G-1}', 'W1', 'Warszawa', 1), "
             "('{G-2}', 'K1', 'Kraków', 2)");
        exec("INSERT INTO prac_gus (GUID_Pracownika, MiejsceZatrGUID) VALUES ('{E-1}', '{G-1}')");
        ApplicationModules().Adopt(std::make_unique<TDSlownikiHR>(), u"DSlownikiHR"_s);
        ApplicationModules().Adopt(std::make_unique<TDHR>(), u"DHR"_s);
        RegisterPartiesRegisterPlaces();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the places are released while the data modules they were
        // registered over still exist.
        ReleasePartiesRegisterPlaces();
        ApplicationModules().DestroyAll();
        // The system classes go with the rows; a delete would be refused.
        exec("TRUNCATE osoby_klasy_cech");
        PersonsSuite::TearDown();
    }
    void exec(const char *sql) { conn->ExecuteDirect(QString::fromUtf8(sql)); }
    QStringList &calls() { return services.Screen->Calls; }
    // The window of the class over the place's shell, as the place opens it.
    template <class W, class P> std::unique_ptr<W> windowOf(P *place)
    {
        // The window and its inner grid get the same dataset, the one of the place's shell. A test
        // can then move to a row with LocateKeyValue on the shell and the window's next command
        // acts on that row. Initialize comes last, once both sources have their data.
        TPersistentDataSetBrowseShell *shell = place->BrowseShell();
        shell->OpenIfClosed(false);
        auto w = std::make_unique<W>(place);
        w->SetShell(shell);
        w->DS->SetDataSet(shell->GetDataSet());
        w->FGL->DS->SetDataSet(shell->GetDataSet());
        w->Initialize();
        return w;
    }
    // The next modal choice window: OK on the row whose field holds the value.
    void choose(const QString &field, const QString &value)
    {
        // Only arms the answer, so it must be called before the action that opens the window. The
        // field and value are captured by copy because the handler runs after this method has
        // returned. A value that is not found cancels the window, so the test fails on its result
        // and no wrong row is taken.
        WhenModalShown([field, value](QWidget *dialog) {
            auto *browse = dialog->findChild<TFDBChild *>();
            ASSERT_NE(browse, nullptr);
            const bool found = browse->Shell()->GetDataSet()->Locate(field, Variant(value));
            qobject_cast<TDialogForm *>(dialog)->SetModalResult(found ? mrOk : mrCancel);
        });
    }
    QString featuresOf(const char *position)
    {
        // The features are joined by commas in idn order, and a position without any gives an
        // empty string. Comparing with a single GUID thus also proves that there is no second row:
        // two would read {C-A},{C-B}.
        return one(u"SELECT IFNULL(GROUP_CONCAT(cecha ORDER BY idn), '') FROM klasyfikacja_stanowisk WHERE "
                   "GUID_stanowiska = '%1'"_s.arg(QString::fromLatin1(position)));
    }
};

}   // namespace

TEST_F(HRPlaces, TheTenPlacesAreRegisteredUnderTheirNodes)
{
    for (const int id : {hrpKategPracow, hrpGrupyMacierzyste, hrpCechyHR, hrpPotencjalHR, hrpMiejZatrGUS,
                         hrpKlasyCech, hrpKlasyCechStanowisk, hrpCechyStanowisk, hrpStanowiska,
                         hrpKlasyfikacjaStanowisk}) {
        SCOPED_TRACE(id);
        ASSERT_NE(PartiesRegisterPlace(id), nullptr);
        // Asking the place for its own id catches a place registered under another's number, which
        // the null check above would let through.
        EXPECT_EQ(PartiesRegisterPlace(id)->GetSysId(), id);
        EXPECT_TRUE(TPlaceDispatcher::PlaceActions().count(id));
    }
}

TEST_F(HRPlaces, DictionariesEditedInTheirWindowDoNothingThroughTheirPlace)
{
    for (const int id : {hrpKategPracow, hrpGrupyMacierzyste, hrpKlasyCechStanowisk, hrpCechyStanowisk,
                         hrpKlasyfikacjaStanowisk})
        for (const int mode : {pemDelete, pemEdit, pemNew}) {
            SCOPED_TRACE(id * 10 + mode);
            EXPECT_FALSE(PartiesRegisterPlace(id)->GUI_Edit(Variant::Null(), mode, Variant(), 0));
        }
    // The refusal is silent: no question, error or message was recorded for any of the fifteen
    // calls, unlike a refusal for a missing right, which shows a warning.
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM klasy_stanowisk"_s), u"2"_s);
    // A statement other than the persons lacking a feature shows nothing.
    PlacePotencjalHR()->ShowStatement(42261, 0);
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(HRPlaces, APlaceRefusesAUserWithoutItsRightItself)
{
    // The user is swapped after SetUp has registered the places, so this also proves that they
    // look at the user when called and not when they are made.
    Services::Install<IUser>(std::make_shared<NoRightsUser>());
    const QString refusal = u"Warning:"_s + TPlaceDispatcher::RightsMessage;
    for (const int id : {hrpStanowiska, hrpKategPracow, hrpCechyHR, hrpKlasyCech, hrpMiejZatrGUS}) {
        SCOPED_TRACE(id);
        TDBPlacesSlowniki *place = PartiesRegisterPlace(id);
        // Cleared for every place, so that the list below must hold exactly three warnings, one
        // each from browse, choice and edit. A check made in only one of them, or made twice on
        // the way, would give another count.
        calls().clear();
        Variant key;
        EXPECT_FALSE(place->GUI_Browse());
        EXPECT_FALSE(place->GUI_Choice(key, QString()));
        EXPECT_FALSE(place->GUI_Edit(Variant::Null(), pemNew, Variant(), 0));
        EXPECT_EQ(calls(), (QStringList{refusal, refusal, refusal}));
    }
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM stanowiska"_s), u"2"_s);
    // Places without a right key of their own stay open to him.
    EXPECT_TRUE(HRPlaceAllowed(hrpKlasyCechStanowisk, false));
    // hrpStanowiska turned the former user away; with this one installed it is open, so the answer
    // follows the user installed at the moment.
    Services::Install<IUser>(std::make_shared<LevelUser>(1, false));
    EXPECT_TRUE(HRPlaceAllowed(hrpStanowiska, false));
}

TEST_F(HRPlaces, SettingAFeatureKeepsOrReplacesTheClassesFeature)
{
    TDBPlacesStanowiska *place = PlaceStanowiska();
    ASSERT_NE(place, nullptr);
    // The shell must be open before the call, since the run over every position goes through its
    // rows.
    place->BrowseShell()->OpenIfClosed(false);
    auto &screen = *services.Screen;
    // Replace off, every position, feature B of the class A is in.
    screen.Answers = {false};
    // Answers, Values and the armed choice are a script for the dialogs to come. They are laid out
    // in full before each call, because SetFeatureForPositions goes through all its dialogs before
    // it returns. The value 2 picks every position, 1 the checked rows.
    screen.Values = {Variant(2)};
    choose(u"GUID"_s, u"{C-B}"_s);
    // The result counts the positions written. {S-MAG} already holds {C-A} of the same class and
    // is passed over, {S-KIE} has nothing and gets {C-B}, so the count is 1.
    EXPECT_EQ(place->SetFeatureForPositions(), 1);
    EXPECT_EQ(featuresOf("{S-MAG}"), u"{C-A}"_s) << "kept without replacing";
    EXPECT_EQ(featuresOf("{S-KIE}"), u"{C-B}"_s);
    EXPECT_TRUE(screen.Calls.contains(u"Question:"_s + TDBPlacesStanowiskaBase::ReplaceQuestion));
    // Replace on: the class's feature is overwritten, no second row.
    screen.Answers = {true};
    screen.Values = {Variant(2)};
    choose(u"GUID"_s, u"{C-B}"_s);
    // Both count now, even {S-KIE}, which already held {C-B} from the first run: with replacing
    // on, a position is counted whether or not its feature really differs.
    EXPECT_EQ(place->SetFeatureForPositions(), 2);
    EXPECT_EQ(featuresOf("{S-MAG}"), u"{C-B}"_s);
    EXPECT_EQ(featuresOf("{S-KIE}"), u"{C-B}"_s);
    // The checked rows when none is checked: nothing after the choices.
    screen.Answers = {true};
    screen.Values = {Variant(1)};
    choose(u"GUID"_s, u"{C-A}"_s);
    EXPECT_EQ(place->SetFeatureForPositions(), 0);
    EXPECT_EQ(featuresOf("{S-MAG}"), u"{C-B}"_s);
}

TEST_F(HRPlaces, SystemFeatureClassesStay)
{
    TDBPlacesKlasyCech *place = PlaceKlasyCech();
    ASSERT_NE(place, nullptr);
    // The cast picks the base type that the window's constructor takes, as windowOf passes the
    // place on under the type it was given.
    auto w = windowOf<TFDBCKlasyCech>(static_cast<TDBPlacesKlasyCechBase *>(place));
    ASSERT_TRUE(w->Shell()->LocateKeyValue(Variant(2)));
    w->ExecuteDelete();
    // The whole list is compared: the message box is the only call, so a system class is refused
    // before the delete question is even put.
    EXPECT_EQ(calls(), QStringList{u"MessageBox4:Nie można usunąć tej klasy!|Jest to klasa systemowa"_s});
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM osoby_klasy_cech"_s), u"3"_s);
    // Straight SQL goes round the window, so only the server itself can stop this delete.
    EXPECT_ANY_THROW(conn->ExecuteDirect(u"DELETE FROM osoby_klasy_cech WHERE idn = 2"_s)) << "the server refuses too";
    // Class 3 goes after the place's question.
    calls().clear();
    ASSERT_TRUE(w->Shell()->LocateKeyValue(Variant(3)));
    services.Screen->Answers = {true};
    w->ExecuteDelete();
    EXPECT_EQ(calls(), QStringList{u"Question:"_s + TDBPlacesPersistant::DeleteQuestion});
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM osoby_klasy_cech"_s), u"2"_s);
}

TEST_F(HRPlaces, PositionFeatureClassesInTheDictionaryWindow)
{
    // PartiesRegisterPlace returns the general dictionary type, while the window needs the HR one.
    // A null here means that another kind of place is registered under this id.
    auto *place = dynamic_cast<TDBPlacesSlownikiHRBase *>(PartiesRegisterPlace(hrpKlasyCechStanowisk));
    ASSERT_NE(place, nullptr);
    auto w = windowOf<TFDBCSlownikiHR>(place);
    // No input is queued at this point, and the name prompt then counts as cancelled.
    auto &screen = *services.Screen;
    // A cancelled name leaves nothing.
    EXPECT_FALSE(w->RunHRAction(pemNew));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM klasy_stanowisk"_s), u"2"_s);
    // Besides the table, the window's own dataset must be back to browsing with two rows; an
    // insert left open would show as another state or a third row.
    EXPECT_EQ(w->Shell()->GetDataSet()->State(), dsBrowse);
    EXPECT_EQ(w->Shell()->GetDataSet()->RecordCount(), 2);
    // A new one, then renamed.
    screen.Inputs = {u"Badania"_s};
    EXPECT_TRUE(w->RunHRAction(pemNew));
    // The GUID is checked because only the name was typed: the new row has to get its key on the
    // way to the server.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM klasy_stanowisk WHERE nazwa_klasy = 'Badania' AND GUID <> ''"_s), u"1"_s);
    screen.Inputs = {u"Badania okresowe"_s};
    // No row is located first: the rename acts on the current row, so this also shows that the
    // class just added stayed current. The prompt offers its old name, Badania, as the starting
    // text.
    EXPECT_TRUE(w->RunHRAction(pemEdit));
    EXPECT_TRUE(screen.Calls.contains(u"Input:Klasy cech stanowisk|Nowa nazwa klasy : |Badania"_s));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM klasy_stanowisk WHERE nazwa_klasy = 'Badania okresowe'"_s), u"1"_s);
    // The system class is refused, by the window and by the server.
    screen.Calls.clear();
    ASSERT_TRUE(w->Shell()->LocateKeyValue(Variant(u"{KS-SYS}"_s)));
    EXPECT_FALSE(w->RunHRAction(pemDelete));
    EXPECT_EQ(screen.Calls, QStringList{u"Error:Klasa systemowa nie może zostać usunięta"_s});
    EXPECT_ANY_THROW(conn->ExecuteDirect(u"DELETE FROM klasy_stanowisk WHERE GUID = '{KS-SYS}'"_s));
    // Three rows: the two seeded classes and the added one, which shows that neither refused
    // delete removed anything.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM klasy_stanowisk"_s), u"3"_s);
}

TEST_F(HRPlaces, APositionFeatureIsAskedForPieceByPiece)
{
    auto *place = dynamic_cast<TDBPlacesSlownikiHRBase *>(PartiesRegisterPlace(hrpCechyStanowisk));
    ASSERT_NE(place, nullptr);
    auto w = windowOf<TFDBCSlownikiHR>(place);
    auto &screen = *services.Screen;
    // The content cancelled: nothing.
    choose(u"GUID"_s, u"{KS-1}"_s);
    // The class and the name are given but Values is empty, so the question for the content ends
    // the whole action. Nothing is stored from the answers already collected.
    screen.Inputs = {u"Spawanie"_s};
    EXPECT_FALSE(w->RunHRAction(pemNew));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM cechy_stanowisk"_s), u"2"_s);
    // Every answer given.
    choose(u"GUID"_s, u"{KS-1}"_s);
    screen.Inputs = {u"Spawanie"_s};
    // The answers are taken in the order of the questions: the content first, then the two
    // parameters. The row therefore reads {KS-1}|Metoda TIG|3|7, its class coming from the choice
    // window.
    screen.Values = {Variant(u"Metoda TIG"_s), Variant(3), Variant(7)};
    EXPECT_TRUE(w->RunHRAction(pemNew));
    EXPECT_EQ(one(u"SELECT CONCAT(idn_klasy_cech, '|', content, '|', param1, '|', param2) FROM cechy_stanowisk "
                  "WHERE opis = 'Spawanie' AND GUID <> ''"_s),
              u"{KS-1}|Metoda TIG|3|7"_s);
}

TEST_F(HRPlaces, AGusWorkplaceInUseStays)
{
    auto *place = dynamic_cast<TDBPlacesSlownikiHRBase *>(PartiesRegisterPlace(hrpMiejZatrGUS));
    ASSERT_NE(place, nullptr);
    auto w = windowOf<TFDBCSlownikiHR>(place);
    ASSERT_TRUE(w->Shell()->LocateKeyValue(Variant(u"{G-1}"_s)));
    EXPECT_FALSE(w->RunHRAction(pemDelete));
    // The only call is the error, so a workplace in use is refused before the user is asked to
    // confirm.
    EXPECT_EQ(calls(), QStringList{u"Error:To miejsce zatrudnienia jest używane"_s});
    EXPECT_ANY_THROW(conn->ExecuteDirect(u"DELETE FROM gus_miejsca_zatr WHERE GUID = '{G-1}'"_s));
    // One nobody uses goes after the question.
    calls().clear();
    ASSERT_TRUE(w->Shell()->LocateKeyValue(Variant(u"{G-2}"_s)));
    services.Screen->Answers = {true};
    EXPECT_TRUE(w->RunHRAction(pemDelete));
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(GUID) FROM gus_miejsca_zatr"_s), u"{G-1}"_s);
}

// The workplaces' register and its record editor speak Polish: every
// column has its own title (the town-or-village kind apart from the
// locality's name).
TEST_F(HRPlaces, TheGusWorkplacesShowPolishTitles)
{
    // Collects the titles as the user sees them: hidden columns are left out, so a key column
    // without a title of its own does not disturb the comparison.
    const auto titles = [](TGridList *grid) {
        QStringList list;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                list << grid->model()->headerData(c, Qt::Horizontal).toString();
        return list;
    };
    auto *place = dynamic_cast<TDBPlacesSlownikiHRBase *>(PartiesRegisterPlace(hrpMiejZatrGUS));
    ASSERT_NE(place, nullptr);
    auto w = windowOf<TFDBCSlownikiHR>(place);
    const QStringList columns = titles(w->GL);
    for (const QString &title : {u"Symbol"_s, u"Nazwa"_s, u"Miasto/wieś"_s, u"Miejscowość"_s})
        EXPECT_EQ(columns.count(title), 1) << title.toStdString() << " in " << columns.join(u'|').toStdString();
    // A set drops repeated titles, so equal sizes mean that no two visible columns share one,
    // including those not named in the list above.
    EXPECT_EQ(QSet<QString>(columns.begin(), columns.end()).size(), columns.size()) << columns.join(u'|').toStdString();
    ASSERT_TRUE(w->Shell()->LocateKeyValue(Variant(u"{G-2}"_s)));
    // DisplayText gives what the grid shows and not what is stored: the row holds the number 2 and
    // must read as Wieś.
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"miasto"_s)->DisplayText(), u"Wieś"_s);
    w->resize(900, 360);
    SavePicture(w.get(), u"hr_gus_workplaces.png"_s);
    SaveLargePicture(w.get(), u"hr_gus_workplaces_large.png"_s);
}

// A branch in its own editor, opened by New of the workplaces' window:
// refused for each missing datum in turn (the editor stays, nothing is
// stored) and for a start of business before the first CIT-ST day; the
// postal code typed box by box; then stored whole, edited, and what the
// server holds of it. Pictured at both fonts.
TEST_F(HRPlaces, ABranchIsRefusedUntilWholeThenStoredAndEdited)
{
    // SetUp does not touch Miasta, so towns left by a broken run are removed first. Otherwise a
    // name could match two rows and the idn read below might not be the one the editor stores.
    exec("DELETE FROM Miasta WHERE NazwaMiasta IN ('Oddziałowo', 'Gałęziów')");
    exec("INSERT INTO Miasta (NazwaMiasta, IDNKraju) VALUES ('Oddziałowo', 'PL'), ('Gałęziów', 'PL')");
    const QString city = one(u"SELECT idn FROM Miasta WHERE NazwaMiasta = 'Oddziałowo'"_s);
    // Pairs of the key that is stored and the name that is shown. The test hands them to the
    // editor itself, so it does not depend on a list of communes from elsewhere.
    const QList<QPair<QString, QString>> communes = {{u"{GM-1}"_s, u"Oddziałowo gmina miejska"_s},
                                                     {u"{GM-2}"_s, u"Gałęziów gmina wiejska"_s}};
    auto *place = dynamic_cast<TDBPlacesSlownikiHRBase *>(PartiesRegisterPlace(hrpMiejZatrGUS));
    ASSERT_NE(place, nullptr);
    auto w = windowOf<TFDBCSlownikiHR>(place);
    // A name a statement built from text would break on.
    const QString name = u"Oddział \"Północ\" O'Brien \\ Łódź"_s;
    const auto stored = [this](const QString &where) {
        // CONCAT_WS leaves out NULL arguments together with their separator. The date is therefore
        // turned into a dash when missing, so that it keeps its place in the line.
        return one(u"SELECT CONCAT_WS('|', nazwa_skrocona, nazwa, kod_pocztowy, miejscowosc, gminaGUID, NIP, "
                   "IFNULL(data_rozp, '-')) FROM gus_miejsca_zatr WHERE "_s + where);
    };
    // The handler is armed before RunHRAction and runs inside it while the editor is modal. The
    // locals it captures by reference are still alive then, and its expectations are checked
    // before the call returns.
    WhenModalShown([&](QWidget *dialog) {
        auto *editor = qobject_cast<TEDekl_Oddzialy *>(dialog);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->Caption(), TEDekl_Oddzialy::EditorCaption);
        EXPECT_TRUE(editor->ComboMiejscowosc->findText(u"Oddziałowo"_s) >= 0) << "the cities list is offered";
        editor->SetCommunes(communes);
        // One refused save: the editor must still be visible once pending events have run, exactly
        // one error must have been shown, and the table must still hold the two seeded rows. The
        // calls are cleared first, so an earlier refusal cannot satisfy the check.
        const auto refusedWith = [&](const QString &message) {
            calls().clear();
            editor->ActionApplyUpdatesAndExit->trigger();
            QApplication::processEvents();
            EXPECT_TRUE(editor->isVisible()) << message.toStdString();
            EXPECT_EQ(calls(), QStringList{u"Error:"_s + message + u'\n' + TEDekl_Oddzialy::NotSavedLine});
            EXPECT_EQ(one(u"SELECT COUNT(*) FROM gus_miejsca_zatr"_s), u"2"_s);
        };
        // Each step fills in only what the last refusal named, which fixes the order of the
        // checks: name, commune, city, then the start of business. Changing that order in the
        // editor breaks this sequence even if every check remains.
        refusedWith(TEDekl_Oddzialy::NoNameMessage);
        TypeInto(editor->EditNazwaSkrocona, u"Północ"_s);
        TypeInto(editor->EditNazwa, name);
        refusedWith(TEDekl_Oddzialy::NoCommuneMessage);
        editor->ComboGmina->setCurrentIndex(1);
        // A combo box emits activated only when the user picks an item, not on setCurrentIndex.
        // The signal is sent by hand so that the editor takes the choice as a user's.
        emit editor->ComboGmina->activated(1);
        refusedWith(TEDekl_Oddzialy::NoCityMessage);

        // Letters vanish, two digits move on; two digits in the second box
        // already make a code, the third one the whole code.
        TPostalCodeEdit *code = editor->EditKodPocztowy;
        // From 0a1 the box keeps 01, and being full it passes the focus to the second box.
        TypeInto(code->FirstBox(), u"0a1"_s);
        EXPECT_EQ(code->FirstBox()->text(), u"01"_s);
        EXPECT_TRUE(code->SecondBox()->hasFocus());
        // Reads the dataset's field and not the boxes, so the checks below prove that the code
        // reaches the record while it is being typed.
        const auto codeField = [editor] { return editor->DS->DataSet()->FieldByName(u"kod_pocztowy"_s)->AsString(); };
        TypeInto(code->SecondBox(), u"2b3"_s);
        EXPECT_EQ(codeField(), u"01-23"_s);
        // A single key, because it must add to the 23 already in the box: 01-23 becomes 01-234.
        QTest::keyClick(code->SecondBox(), Qt::Key_4);
        EXPECT_EQ(codeField(), u"01-234"_s);
        EXPECT_TRUE(editor->ComboMiejscowosc->hasFocus()) << "the last digit moves on to the city";
        const int cityIndex = editor->ComboMiejscowosc->findText(u"Oddziałowo"_s);
        editor->ComboMiejscowosc->setCurrentIndex(cityIndex);
        emit editor->ComboMiejscowosc->activated(cityIndex);
        TypeInto(editor->EditNIP, u"5260250274"_s);
        editor->DS->DataSet()->Edit();
        // The last day that is refused. The next attempt uses 1 April 2013, one day later, and
        // passes, so the limit itself belongs to the allowed range.
        editor->DS->DataSet()->FieldByName(u"data_rozp"_s)->SetAsDateTime(QDateToDateTime(QDate(2013, 3, 31)));
        refusedWith(TEDekl_Oddzialy::EarlyStartMessage);
        // A field can be written only while its dataset is in an editing state, so Edit is called
        // again and nothing is assumed about the state the refused save left.
        editor->DS->DataSet()->Edit();
        editor->DS->DataSet()->FieldByName(u"data_rozp"_s)->SetAsDateTime(QDateToDateTime(QDate(2013, 4, 1)));
        SavePicture(editor, u"hr_branch_editor.png"_s);
        SaveLargePicture(editor, u"hr_branch_editor_large.png"_s);
        // Clears the former refusals, so that if the editor stays open the failure text lists only
        // what this save reported.
        calls().clear();
        editor->ActionApplyUpdatesAndExit->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(editor->isVisible()) << calls().join(u'\n').toStdString();
    });
    EXPECT_TRUE(w->RunHRAction(pemNew));
    // The symbol was not typed and is stored empty. The city is stored as its idn and the commune
    // as its GUID, while the name must come back with its quotes, apostrophe and backslash intact.
    EXPECT_EQ(stored(u"symbol = '' AND nazwa_skrocona = 'Północ'"_s),
              u"Północ|"_s + name + u"|01-234|"_s + city + u"|{GM-2}|5260250274|2013-04-01"_s);

    // Edit: the stored code shows split into its boxes, the city and the
    // commune by their names; a changed code and city are stored.
    ASSERT_TRUE(w->Shell()->LocateKeyValue(Variant(one(u"SELECT GUID FROM gus_miejsca_zatr WHERE nazwa_skrocona = 'Północ'"_s))));
    WhenModalShown([&](QWidget *dialog) {
        auto *editor = qobject_cast<TEDekl_Oddzialy *>(dialog);
        ASSERT_NE(editor, nullptr);
        editor->SetCommunes(communes);
        EXPECT_EQ(editor->EditKodPocztowy->FirstBox()->text(), u"01"_s);
        EXPECT_EQ(editor->EditKodPocztowy->SecondBox()->text(), u"234"_s);
        EXPECT_EQ(editor->ComboMiejscowosc->currentText(), u"Oddziałowo"_s);
        EXPECT_EQ(editor->ComboGmina->currentText(), communes[1].second);
        // Only the first box is changed. The second keeps 234, so the stored code must become
        // 99-234, which shows that the two halves are joined again on a partial change.
        TypeInto(editor->EditKodPocztowy->FirstBox(), u"99"_s);
        const int other = editor->ComboMiejscowosc->findText(u"Gałęziów"_s);
        editor->ComboMiejscowosc->setCurrentIndex(other);
        emit editor->ComboMiejscowosc->activated(other);
        editor->ActionApplyUpdatesAndExit->trigger();
    });
    EXPECT_TRUE(w->RunHRAction(pemEdit));
    EXPECT_EQ(stored(u"nazwa_skrocona = 'Północ'"_s),
              u"Północ|"_s + name + u"|99-234|"_s + one(u"SELECT idn FROM Miasta WHERE NazwaMiasta = 'Gałęziów'"_s) +
                  u"|{GM-2}|5260250274|2013-04-01"_s);

    // Cancel keeps what the server holds.
    WhenModalShown([&](QWidget *dialog) {
        auto *editor = qobject_cast<TEDekl_Oddzialy *>(dialog);
        ASSERT_NE(editor, nullptr);
        TypeInto(editor->EditNazwa, u"Porzucony"_s);
        // A yes is queued for a question about dropping the typed change, so closing does not
        // depend on the default answer.
        services.Screen->Answers = {true};
        editor->CancelAndClose();
    });
    w->RunHRAction(pemEdit);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM gus_miejsca_zatr WHERE nazwa = 'Porzucony'"_s), u"0"_s);
    // The branch goes before the towns because it refers to one of them. The towns must be removed
    // here, as the fixture does not clear Miasta.
    exec("DELETE FROM gus_miejsca_zatr WHERE nazwa_skrocona = 'Północ'");
    exec("DELETE FROM Miasta WHERE NazwaMiasta IN ('Oddziałowo', 'Gałęziów')");
}

// The position's editor, opened by its place, works on the position's list
// of features: it offers new, edit and delete, Ctrl+N adds a row for a
// feature chosen from the position features' dictionary, and the save
// stores the position and its new feature.
TEST_F(HRPlaces, ThePositionEditorAddsAFeatureByItsNewCommand)
{
    // OK on the row of the choice window shown over the editor.
    const auto chooseOver = [](QWidget *editor, const QString &field, const QString &value) {
        // The editor is already modal here, so it is passed as the window over which the choice is
        // to appear; the fixture's choose has no such argument.
        WhenModalShown(
            [field, value](QWidget *dialog) {
                auto *browse = dialog->findChild<TFDBChild *>();
                ASSERT_NE(browse, nullptr);
                const bool found = browse->Shell()->GetDataSet()->Locate(field, Variant(value));
                qobject_cast<TDialogForm *>(dialog)->SetModalResult(found ? mrOk : mrCancel);
            },
            editor);
    };
    const auto addAndSave = [&](TEData *editor, const QString &field, const QString &value) {
        for (QAction *action : {editor->ActionvprNew, editor->ActionvptEdit, editor->ActionvptDelete})
            EXPECT_TRUE(action->isVisible()) << action->text().toStdString();
        EXPECT_TRUE(editor->ActionvprNew->isEnabled());
        // Armed before the shortcut is pressed, since Ctrl+N opens the choice and does not come
        // back until it is closed.
        chooseOver(editor, field, value);
        editor->activateWindow();
        // A window's shortcut answers only once the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
        // The editor's DS stands on the list of features here and not on the position, which is
        // why the chosen GUID is looked for in the cecha field.
        TDataSet *rows = editor->DS->DataSet();
        ASSERT_TRUE(rows && rows->Active());
        EXPECT_TRUE(rows->Locate(u"cecha"_s, Variant(value))) << "Ctrl+N added the chosen feature";
        // The position's own name typed too: both are saved by one save.
        auto *name = qobject_cast<TEStanowiska *>(editor)->EditNazwa;
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, u"Kierowca C+E"_s);
        // The choice window has taken the activation in the meantime, so the editor is made active
        // again before Ctrl+F10, the save shortcut, is sent.
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        QTest::keyClick(name, Qt::Key_F10, Qt::ControlModifier);
    };

    TDBPlacesStanowiska *positions = PlaceStanowiska();
    ASSERT_NE(positions, nullptr);
    positions->BrowseShell()->OpenIfClosed(false);
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TEStanowiska *>(w);
        ASSERT_NE(editor, nullptr);
        addAndSave(editor, u"GUID"_s, u"{C-B}"_s);
    });
    positions->GUI_Edit(Variant(u"{S-KIE}"_s), pemEdit, Variant(), 0);
    EXPECT_EQ(featuresOf("{S-KIE}"), u"{C-B}"_s) << "the feature is stored with the position";
    EXPECT_EQ(one(u"SELECT stanowisko FROM stanowiska WHERE GUID = '{S-KIE}'"_s), u"Kierowca C+E"_s);
    // The other position keeps its own feature, so the save wrote only to the position being
    // edited.
    EXPECT_EQ(featuresOf("{S-MAG}"), u"{C-A}"_s);
}

// A person's skills opened as the place's EditForPerson opens them: the
// description of a row the person has is changed, Ctrl+N adds a feature
// whose class has a first date, the date is typed, and the save stores both
// rows of that person alone.
TEST_F(HRPlaces, APersonsSkillsAreChangedThroughEditForPerson)
{
    // Only the first date is switched on for class 2, with its own caption. The editor must
    // therefore enable one date field, leave the second disabled and show this text as the label.
    exec("UPDATE osoby_klasy_cech SET ma_date1 = 1, tekst_data1 = 'Data egzaminu' WHERE idn = 2");
    exec("INSERT INTO osoby_cechy (idn, klasa_cech, opis) VALUES (10, 1, 'Angielski'), (11, 2, 'Prawo jazdy C')");
    // Both people have the same feature 10, so an editor that filtered by feature alone, or a save
    // without the person, would touch the row of {E-2} and show in the final comparison.
    exec("INSERT INTO umiejetnosci (GUID_Pracownika, IdnDetalu, TypSlownika, Opis) VALUES "
         "('{E-1}', 10, 1, 'B1'), ('{E-2}', 10, 1, 'C2')");
    TDBPlacesPotencjalHR *place = PlacePotencjalHR();
    ASSERT_NE(place, nullptr);
    // The features' choice list was read when the places were made.
    PlaceSlownikiHR(hrpCechyHR)->BrowseShell()->RefreshCycle(false);
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TEJezykiEdycja *>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        TDataSet *rows = editor->DS->DataSet();
        ASSERT_TRUE(rows && rows->Active());
        EXPECT_EQ(rows->RecordCount(), 1) << "the person's own rows";
        // The row's description typed anew.
        editor->EditOpis->setFocus();
        editor->EditOpis->selectAll();
        QTest::keyClicks(editor->EditOpis, u"B2"_s);
        // A new feature by Ctrl+N, chosen in the features' window.
        WhenModalShown(
            [](QWidget *dialog) {
                auto *browse = dialog->findChild<TFDBChild *>();
                ASSERT_NE(browse, nullptr);
                const bool found = browse->Shell()->GetDataSet()->Locate(u"idn"_s, Variant(11));
                qobject_cast<TDialogForm *>(dialog)->SetModalResult(found ? mrOk : mrCancel);
            },
            editor);
        QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        // The added row is also the current one: the label, the enabled date and the text typed
        // next all belong to feature 11, while B2 stays with feature 10.
        EXPECT_EQ(rows->RecordCount(), 2);
        EXPECT_EQ(editor->LabelData1->text(), u"Data egzaminu :"_s);
        EXPECT_TRUE(editor->EditData1->isEnabled());
        EXPECT_FALSE(editor->EditData2->isEnabled());
        editor->EditOpis->setFocus();
        QTest::keyClicks(editor->EditOpis, u"kat. C"_s);
        editor->EditData1->setFocus();
        editor->EditData1->setDate(QDate(2025, 3, 14));
        // The save is sent from the date field while it still has the focus, so it must also take
        // a date that has not been left yet.
        QTest::keyClick(editor->EditData1, Qt::Key_F10, Qt::ControlModifier);
    });
    EXPECT_TRUE(place->EditForPerson(u"{E-1}"_s, pemEdit, 0));
    // All rows are read and not just those of {E-1}, so a change to the other person would show.
    // Feature 10 has no date and gives a dash, and ugrpGUID reads ALL although the test sets it
    // nowhere.
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(CONCAT_WS('|', GUID_Pracownika, IdnDetalu, TypSlownika, Opis, "
                  "IFNULL(DataNadania, '-'), ugrpGUID) ORDER BY GUID_Pracownika, IdnDetalu SEPARATOR ';') "
                  "FROM umiejetnosci"_s),
              u"{E-1}|10|1|B2|-|ALL;{E-1}|11|2|kat. C|2025-03-14|ALL;{E-2}|10|1|C2|-|ALL"_s);
}

TEST_F(HRPlaces, TheWindowsAndEditorsOpen)
{
    auto positions = windowOf<TFDBCStanowiska>(static_cast<TDBPlacesStanowiskaBase *>(PlaceStanowiska()));
    positions->resize(760, 480);
    SavePicture(positions.get(), u"hr_positions.png"_s);
    auto classes = windowOf<TFDBCKlasyCech>(static_cast<TDBPlacesKlasyCechBase *>(PlaceKlasyCech()));
    SavePicture(classes.get(), u"hr_feature_classes.png"_s);
    auto dictionary = windowOf<TFDBCSlownikiHR>(
        dynamic_cast<TDBPlacesSlownikiHRBase *>(PartiesRegisterPlace(hrpKategPracow)));
    SaveLargePicture(dictionary.get(), u"hr_dictionary_large.png"_s);

    TEKlasyCech classEditor;
    TDSlownikiHR *dict = DSlownikiHR();
    dict->ShellKlasyCech->OpenIfClosed(false);
    ASSERT_TRUE(dict->ShellKlasyCech->LocateKeyValue(Variant(3)));
    classEditor.DS->SetDataSet(dict->ShellKlasyCech->GetDataSet());
    // The editor is used without its place here, so the date fields are brought in line with the
    // current class by hand after the dataset is attached.
    classEditor.UpdateDateEdits();
    EXPECT_FALSE(classEditor.EditData1->isEnabled()) << "class 3 has no first date";
    classEditor.resize(520, 280);
    SavePicture(&classEditor, u"hr_feature_class_editor.png"_s);

    TEStanowiska positionEditor;
    positionEditor.resize(640, 520);
    SaveLargePicture(&positionEditor, u"hr_position_editor_large.png"_s);

    TEJezykiEdycja skills;
    // No dataset is attached at all: with no feature to ask, the label must say that the date does
    // not apply and the field must stay disabled.
    skills.UpdateDates();
    EXPECT_EQ(skills.LabelData1->text(), u"Data 1 : nie dotyczy"_s);
    EXPECT_FALSE(skills.EditData1->isEnabled());
    SavePicture(&skills, u"hr_skills_editor.png"_s);
}
