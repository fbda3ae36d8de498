// The persons register from the persons node: the levels of "HR_KD_NDE"
// before New, Edit and Delete, the home-address columns that a user without
// "HR_SECURE_DATA_ACCESS" never receives, the caption of a counterparty's
// view, drops of vCard and other files, and the server's similar search,
// which takes the typed text only as a bound value.

#include "PersonsSuite.h"

#include "parties/persons/D_HR.h"
#include "parties/persons/ShellHR.h"
#include "parties/registers/windows/DBPlacesHR.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/registers/windows/DBPlacesPartiesRegisters.h"
#include "parties/registers/windows/FDBCHR.h"

#include "appmodules/ModuleClasses.h"
#include "bases/Window_DB.h"
#include "grids/F_GridList.h"
#include "mainwin/PlaceDispatcher.h"
#include "search/JcxLookupComboBox.h"
#include "grids/GridSearch.h"
#include "grids/JDBGrid.h"
#include "support/Picture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// A user with a level per key (0 for the rest).
class KeyUser : public IUser {
public:
    // The map is taken by value and moved in, so each test can build its levels in place. The
    // administrator flag is off unless a test asks for it, which keeps the level checks in force.
    explicit KeyUser(std::map<QString, int> levels, bool admin = false) : Levels(std::move(levels)), Admin(admin) {}
    QString GetLogin() const override { return u"kadry"_s; }
    // The lookup goes through find because the method is const and a missing key must not be
    // added. With only InvisiblePersonsRight set, a question about SecureDataRight therefore gets
    // 0.
    int GetLevel(const QString &key) const override
    {
        const auto it = Levels.find(key);
        return it == Levels.end() ? 0 : it->second;
    }
    bool IsAdministrator() const override { return Admin; }
    std::map<QString, int> Levels;
    bool Admin;
};

// The rows below are shared by the tests: a person with a counterparty and a home address, a
// person hidden in HR and a group. The user stays the level 5 administrator installed by the base
// until a test installs a KeyUser, so a test about rights must do that before it makes its window.
class PersonsRegister : public PersonsSuite {
protected:
    // The base has to run first, because it empties kontrah and osoby; rows written before it
    // would be deleted again.
    void SetUp() override
    {
        PersonsSuite::SetUp();
        conn->ExecuteDirect(u"INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-LAS}', 'LAS', 'Lasy Państwowe')"_s);
        // This is the row that most tests locate. The assignments are pasted into the SQL text as
        // they stand, so a quote inside a value must be doubled by the caller.
        person(u"{P-ANNA}"_s, u"rodzaj = 1, Nazwisko = 'Nowak', Imiona = 'Anna', idnuser = 'anowak', "
                              "kontrGUID = '{K-LAS}', AZAM_Adres = 'Leśna 5, 00-950 Warszawa', "
                              "AZAM_miejscowosc = 'Warszawa', AZAM_ulica = 'Leśna 5', AZAM_kodpocztowy = '00-950'"_s);
        person(u"{P-JAN}"_s, u"rodzaj = 1, Nazwisko = 'Kowalski', Imiona = 'Jan', niewidoczna_w_HR = 1"_s);
        person(u"{G-KADRY}"_s, u"rodzaj = 0, Nazwisko = 'Kadry'"_s);
        ApplicationModules().Adopt(std::make_unique<TDHR>(), u"DHR"_s);
        RegisterPartiesRegisterPlaces();
        RegisterPlaceKontrahent();
    }
    // Teardown undoes SetUp backwards: the places go first, then the modules with DHR, and the
    // base last.
    void TearDown() override
    {
        ReleasePlaceKontrahent();
        ReleasePartiesRegisterPlaces();
        ApplicationModules().DestroyAll();
        PersonsSuite::TearDown();
    }
    // Gives the caller an initialised and activated window. Its shell comes from the DHR module
    // and outlives it, so a filter or an open data set left by one window is met by the next.
    // Tests call Activated() again to make the window take up a changed filter.
    std::unique_ptr<TFDBCHR> window()
    {
        auto w = std::make_unique<TFDBCHR>(PlaceHR());
        w->Initialize();
        w->Activated();
        return w;
    }
    // Returns the fake screen's own list, not a copy, so a test can clear it and then compare only
    // the messages of the step it checks.
    QStringList &calls() { return services.Screen->Calls; }
};

}   // namespace

TEST_F(PersonsRegister, TheNodeMakesTheRegisterWindow)
{
    // Checked with ASSERT before the lookup by key below, which would otherwise add an empty entry
    // for a missing place and then call it.
    ASSERT_TRUE(TPlaceDispatcher::PlaceWindows().count(PersonsSysId));
    EXPECT_EQ(TPlaceDispatcher::PlaceActions().count(PersonsSysId), 0u) << "no modal window before the merged one";
    std::unique_ptr<TFormMerge> made(TPlaceDispatcher::PlaceWindows()[PersonsSysId](nullptr));
    // The pointer only borrows the window; "made" keeps the ownership and destroys it at the end
    // of the test.
    auto *w = dynamic_cast<TFDBCHR *>(made.get());
    ASSERT_NE(w, nullptr);
    w->Initialize();
    w->Activated();
    TDataSet *ds = w->Shell()->GetDataSet();
    ASSERT_TRUE(ds->Active());
    EXPECT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{P-ANNA}"_s)));
    w->resize(900, 560);
    SavePicture(w, u"persons_register.png"_s);
    SaveLargePicture(w, u"persons_register_large.png"_s);
}

TEST_F(PersonsRegister, RightLevelsGateNewEditAndDelete)
{
    // The thresholds are 2 for New, 4 for Edit and 5 for Delete, so level 3 gives no more than
    // level 2. The last row has level 0 with the administrator flag, which alone opens all three.
    const struct {
        int level;
        bool admin, add, edit, remove;
    } cases[] = {{1, false, false, false, false}, {2, false, true, false, false}, {3, false, true, false, false},
                 {4, false, true, true, false},   {5, false, true, true, true},    {0, true, true, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        Services::Install<IUser>(
            std::make_shared<KeyUser>(std::map<QString, int>{{TFDBCHR::RightKey, c.level}}, c.admin));
        auto w = window();
        // Anything reported while the window was opening is dropped, so the list below holds only
        // what the three questions produce.
        calls().clear();
        EXPECT_EQ(w->CanAdd(), c.add);
        EXPECT_EQ(w->CanEdit(), c.edit);
        EXPECT_EQ(w->CanDelete(), c.remove);
        // The refusals are gathered in the order in which the rights were asked. Level 1 expects
        // three messages, level 4 only the one about deleting and level 5 none, so the comparison
        // also proves that a granted right says nothing.
        QStringList refusals;
        if (!c.add)
            refusals << u"Error:Brak uprawnienia do wprowadzania dokumentu (\"HR_KD_NDE\")."_s;
        if (!c.edit)
            refusals << u"Error:Brak uprawnienia do edycji dokumentu (\"HR_KD_NDE\")."_s;
        if (!c.remove)
            refusals << u"Error:Brak uprawnienia do usuwania dokumentu (\"HR_KD_NDE\")."_s;
        EXPECT_EQ(calls(), refusals);
    }
    // A refused delete leaves the person.
    Services::Install<IUser>(std::make_shared<KeyUser>(std::map<QString, int>{{TFDBCHR::RightKey, 4}}));
    auto w = window();
    ASSERT_TRUE(w->Shell()->LocateKeyValue(Variant(u"{P-ANNA}"_s)));
    // The confirmation is answered with yes in advance, so the missing level is what has to stop
    // the deletion, not a declined question.
    services.Screen->Answers = {true};
    w->ExecuteDelete();
    EXPECT_EQ(one(u"SELECT deleted FROM osoby WHERE GUID = '{P-ANNA}'"_s), u"0"_s);
}

TEST_F(PersonsRegister, HomeAddressesAreNotReadWithoutTheRight)
{
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        // The right to invisible persons is held in both passes, so the secure data right is the
        // single difference between them.
        std::map<QString, int> levels{{InvisiblePersonsRight, 1}};
        if (allowed)
            levels[TFDBCHR::SecureDataRight] = 1;
        Services::Install<IUser>(std::make_shared<KeyUser>(levels));
        TShellHR *shell = DHR()->ShellHR;
        // The shell is shared by both passes. Closing its data set makes the new window read the
        // rows again under the user just installed, instead of showing those of the previous pass.
        shell->GetDataSet()->Close();
        auto w = window();
        TDataSet *ds = w->Shell()->GetDataSet();
        // The stored layout shows the columns; the right decides.
        for (const QString &name : TFDBCHR::SecureColumns)
            ds->FieldByName(name)->SetVisible(true);
        // The layout event is fired by hand after all secure columns were made visible. In the
        // first pass its handler must hide them again; in the second it must leave them.
        w->FGL->OnLayoutChanged(w->FGL);
        ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{P-ANNA}"_s)));
        for (const QString &name : TFDBCHR::SecureColumns) {
            SCOPED_TRACE(name.toStdString());
            TField *f = ds->FindField(name);
            // The field has to exist in both passes: without the right the column stays in the
            // data set, but empty and hidden.
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->Visible(), allowed);
            EXPECT_EQ(f->AsString().isEmpty(), !allowed);
        }
        // The statement itself is checked too. Without the right it does not mention the address
        // column, so the value is never fetched, rather than fetched and then hidden.
        EXPECT_EQ(shell->LastOpenedSQL.contains(u"O.AZAM_Adres"_s, Qt::CaseInsensitive), allowed);
    }
}

TEST_F(PersonsRegister, ACounterpartysViewNamesItInTheCaption)
{
    auto w = window();
    EXPECT_EQ(w->Title(), TFDBCHR::WindowCaption);
    // The filter is set on the shared shell, and the activation that follows carries it into the
    // caption and the view choice.
    DHR()->ShellHR->SetKontrahFilter(u"{K-LAS}"_s);
    w->Activated();
    TDBPlacesKontrahent *kontrah = PlaceKontrahent();
    ASSERT_NE(kontrah, nullptr);
    QString name;
    kontrah->GetKeyDisplayText(Variant(u"{K-LAS}"_s), name);
    // An empty name would let the caption comparison pass with nothing but the prefix.
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(w->Title(), u"Osoby (grupy) dla :  "_s + name);
    EXPECT_EQ(w->ComboWidok->currentData().toString(), u"{K-LAS}"_s);
    DHR()->ShellHR->SetKontrahFilter(KontrahFilterAll);
    w->Activated();
    EXPECT_EQ(w->Title(), TFDBCHR::WindowCaption);
}

// The view choice reads the persons' counterparties at its first use, not
// when the window opens; once read, activating the window again reads and
// refills nothing; a person added drops the list, and the next use reads it.
TEST_F(PersonsRegister, TheViewChoiceReadsItsCounterpartiesAtItsFirstUse)
{
    // A piece of the statement that reads the counterparties, used to count its runs in the trace.
    const QString listRead = u"AS Symbol, K.Nazwa, K.GUID"_s;
    Trace.clear();
    auto w = window();
    EXPECT_EQ(traced(listRead), 0);
    QStringList general;
    for (int i = 0; i < w->ComboWidok->count(); ++i)
        general << w->ComboWidok->itemData(i).toString();
    // The item data holds the filter values, not the captions. Until the list is read, only the
    // two fixed views are there.
    EXPECT_EQ(general, (QStringList{KontrahFilterAll, KontrahFilterOwnFirm}));

    // Two ways a user can reach the list: opening the drop-down, and pressing the down key without
    // opening it. The key event is sent straight to the combo box, so the window needs neither to
    // be shown nor to have the focus.
    const struct {
        const char *use;
        std::function<void()> act;
    } uses[] = {
        {"drop-down", [&] { w->ComboWidok->showPopup(); w->ComboWidok->hidePopup(); }},
        {"key down", [&] { QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                           QCoreApplication::sendEvent(w->ComboWidok, &down); }},
    };
    for (const auto &u : uses) {
        SCOPED_TRACE(u.use);
        // Drops the list so that each way starts from an unread one. Otherwise the second round
        // would find it already loaded and count 0 reads instead of 1.
        DHR()->ShellHR->FreeKontrahList();
        w->Activated();
        EXPECT_EQ(w->ComboWidok->count(), 2);
        Trace.clear();
        u.act();
        EXPECT_EQ(traced(listRead), 1);
        EXPECT_GE(w->ComboWidok->findData(u"{K-LAS}"_s), 0);
        // The trace is not cleared here, so a count that is still 1 after the second use shows
        // that neither the activation nor the use read the list again.
        w->Activated();
        u.act();
        EXPECT_EQ(traced(listRead), 1) << "read once";
    }
    // The counterparty's view is offered by its symbol and name, and chosen.
    const int las = w->ComboWidok->findData(u"{K-LAS}"_s);
    ASSERT_GE(las, 0);
    EXPECT_EQ(w->ComboWidok->itemText(las), u"LAS – Lasy Państwowe"_s);
    EXPECT_EQ(w->ComboWidok->itemText(0), u"wszyscy"_s);
    // The signal is emitted by hand because Qt sends activated only for a choice made by the user,
    // not when the index is set from code.
    emit w->ComboWidok->activated(las);
    EXPECT_EQ(DHR()->ShellHR->KontrahFilter(), u"{K-LAS}"_s);
    w->Activated();
    EXPECT_EQ(w->ComboWidok->currentIndex(), las);
    w->resize(900, 560);
    w->show();
    w->ComboWidok->showPopup();
    SavePicture(w->ComboWidok->view()->window(), u"persons_register_views.png"_s);
    w->ComboWidok->hidePopup();
}

TEST_F(PersonsRegister, DroppedFilesOfferTheCardOrAreAttached)
{
    auto w = window();
    // The card comes second and has its extension in capitals, so it must be found whatever its
    // position and letter case. The test creates neither file; the names are enough for the
    // choice.
    w->DropFiles({u"/tmp/notatka.txt"_s, u"/tmp/wizytowka.VCF"_s});
    EXPECT_EQ(w->DroppedFile, u"/tmp/wizytowka.VCF"_s);
    EXPECT_TRUE(w->ActionImportVCFDoOsoby->isVisible());
    EXPECT_TRUE(w->ActionImportVCFNowaOsoba->isVisible());
    EXPECT_FALSE(w->ActionZapiszZalacznik->isVisible());
    EXPECT_TRUE(calls().isEmpty()) << "nothing is attached while the card is offered";

    // The text file alone, right after the card: attached at once.
    w->DropFiles({u"/tmp/notatka.txt"_s});
    EXPECT_EQ(w->DroppedFile, u"/tmp/notatka.txt"_s);
    EXPECT_FALSE(w->ActionImportVCFDoOsoby->isVisible());
    // The list was empty before this drop, so the comparison demands exactly one message. It also
    // shows that the earlier offer of the card does not hold back the next drop.
    EXPECT_EQ(calls(), QStringList{u"Info:"_s + TPlaceDispatcher::NotBuiltMessage(u"Dokumenty załączone"_s)});
}

TEST_F(PersonsRegister, ADroppedCardIsImportedIntoTheCurrentPerson)
{
    const QString file = QDir::temp().filePath(u"tarnik_wizytowka.vcf"_s);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The bytes begin with the UTF-8 mark, and the "ś" of the title must survive the import. The
    // literal is split after the mark because the "BE" of "BEGIN" would otherwise be read as more
    // digits of the hexadecimal escape.
    out.write("\xEF\xBB\xBF" "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Nowak;Anna;Maria\r\nFN:Anna Nowak\r\nTITLE:Leśniczy\r\nEND:VCARD\r\n");
    out.close();
    // The file is removed even when a failed ASSERT leaves the test early.
    const auto gone = qScopeGuard([&] { QFile::remove(file); });
    // A new person's group rows are written in a logged session.
    conn->ExecuteDirect(u"INSERT INTO `%1_auth`._db_logons (session_key_sha, session_key, server_boot, "
                        "connection_id, state, osobaGUID, login) VALUES (SHA2(UUID(), 256), UUID(), "
                        "_sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '{OSOBA}', 'jan')"_s.arg(Db().Name()));
    auto w = window();
    ASSERT_TRUE(w->Shell()->LocateKeyValue(Variant(u"{P-ANNA}"_s)));
    services.Screen->Answers = {true};
    // The second argument selects the target: false fills the current person, true adds a new one.
    EXPECT_TRUE(w->ImportVCard(file, false));
    EXPECT_EQ(one(u"SELECT stanowisko FROM osoby WHERE GUID = '{P-ANNA}'"_s), u"Leśniczy"_s);
    // As a new person.
    const QString before = one(u"SELECT COUNT(*) FROM osoby WHERE Nazwisko = 'Nowak'"_s);
    services.Screen->Answers = {true};
    EXPECT_TRUE(w->ImportVCard(file, true));
    // The count is compared with the one taken before, so other rows with this surname do not
    // matter.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM osoby WHERE Nazwisko = 'Nowak'"_s).toInt(), before.toInt() + 1);
}

// The search statement is fixed; the text travels as a value.
TEST_F(PersonsRegister, SimilarSearchBindsTheTypedText)
{
    // These rows carry the signs that would betray pasted text: "%" is a wildcard of LIKE, and a
    // quote ends an SQL literal. The third row is a deleted namesake of Anna that must not be
    // found.
    person(u"{P-PROC}"_s, u"rodzaj = 1, Nazwisko = '100% Zadowolony', Imiona = 'Olaf'"_s);
    person(u"{P-QUOT}"_s, u"rodzaj = 1, Nazwisko = 'O''Neil', Imiona = 'Łucja', kontrGUID = '{K-LAS}'"_s);
    person(u"{P-DEL}"_s, u"rodzaj = 1, Nazwisko = 'Nowak', Imiona = 'Usunięta', deleted = 1"_s);
    // Each search uses a fresh data set with the constant statement and sets only the "tekst"
    // parameter. The keys come back in the server's order.
    const auto search = [this](const QString &text) {
        TJSQLClientDataSet ds;
        ds.SetSQLConnection(conn.get());
        ds.SetCommandText(TFDBCHR::SimilarSearchSQL);
        ds.Params().CreateParam(ftString, u"tekst"_s).SetAsString(text);
        ds.Open();
        QStringList keys;
        for (ds.First(); !ds.Eof(); ds.Next())
            keys << ds.FieldByName(u"OsobaGUID"_s)->AsString();
        return keys;
    };
    // Words may come in any order and match different columns: "lasy nowak" takes one from the
    // counterparty and one from the surname. "%" finds only the name that contains the sign; as a
    // wildcard it would return every visible person. Blank text finds nobody, not everybody.
    const struct {
        const char *text;
        QStringList keys;
    } cases[] = {
        {"nowak", {u"{P-ANNA}"_s}},
        {"anna NOWAK", {u"{P-ANNA}"_s}},
        {"lasy nowak", {u"{P-ANNA}"_s}},
        {"o'neil", {u"{P-QUOT}"_s}},
        {"lucja", {}},   // the Polish collation keeps Ł apart from L
        {"łucja", {u"{P-QUOT}"_s}},
        {"100%", {u"{P-PROC}"_s}},
        {"%", {u"{P-PROC}"_s}},
        {"_", {}},
        {"' OR 1=1 -- ", {}},
        {"   ", {}},
        {"kowalski", {}},   // invisible in HR without the right
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(search(QString::fromUtf8(c.text)), c.keys);
    }
    const auto row = conn->ExecuteQuery(u"CALL PIM_Tools('SEARCH_OSOBY_LIKE', 'nowak', '', '', '', '', '', '')"_s);
    ASSERT_TRUE(row && row->RowCount() == 1);
    EXPECT_EQ(VarToStr(row->Value(0, 1)), u"Anna Nowak"_s);
    EXPECT_EQ(VarToStr(row->Value(0, 2)), u"Lasy Państwowe"_s) << "never the home address";

    // The window's similar search fills its list through the same bound call.
    auto w = window();
    // The parameters belong to the search combo box of the window's grid, so this follows the path
    // of text typed there, quote included.
    TSearchSimilarPersist *params = w->GL->GridSearch()->Combo()->Params();
    ASSERT_TRUE(params->EventSearch);
    params->Pause = false;
    params->SetSearchText(u"o'neil"_s);
    TClientDataSet *list = params->GetSimilarDataSet();
    ASSERT_TRUE(list->Active());
    EXPECT_EQ(list->RecordCount(), 1);
    EXPECT_EQ(list->FieldByName(u"OsobaGUID"_s)->AsString(), u"{P-QUOT}"_s);
}

TEST_F(PersonsRegister, ThePersonsCounterpartyCommandTellsWhenThePersonHasNone)
{
    auto w = window();
    // The record is loaded while Anna still has her counterparty. The update below goes round the
    // data set, so the command must notice a value that the loaded row does not show.
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(u"{P-ANNA}"_s)));
    // Moved out of her counterparty by another station meanwhile.
    conn->ExecuteDirect(u"UPDATE osoby SET kontrGUID = '' WHERE GUID = '{P-ANNA}'"_s);
    calls().clear();
    w->ActionKontrahentOsoby->trigger();
    // The size is asserted first because front() must not be called on an empty list.
    ASSERT_EQ(calls().size(), 1);
    EXPECT_TRUE(calls().front().contains(TDBPlacesHR::NoKontrahMessage)) << calls().front().toStdString();
}
