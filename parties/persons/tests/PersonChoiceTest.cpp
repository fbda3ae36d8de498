// The choice of persons, groups of persons with their wizard, the person
// place, the CRM links and the measurements, against the suite's server.

#include "PersonsSuite.h"

#include "parties/persons/Antropometria.h"
#include "parties/persons/ChoiceOsoby.h"
#include "parties/persons/CrmLinks.h"
#include "parties/persons/GrupyHR.h"
#include "parties/persons/PersonAddress.h"
#include "parties/registers/windows/DBPlacesGrupyHR.h"
#include "parties/registers/windows/DBPlacesHR.h"
#include "parties/registers/windows/EChoiceOsoby.h"
#include "parties/registers/windows/EGrupyHRWizard.h"
#include "parties/registers/windows/FROsobyLink.h"

#include "connection/ConnectSupport.h"
#include "core/Cp1250.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlErrors.h"
#include "grids/JDBGrid.h"
#include "services/ScreenApplication.h"
#include "services/SystemInfo.h"

#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The same keys stand as plain literals in the SQL of SetUp and of the tests below, so a changed
// value has to be changed there too.
const QString P1 = u"{P-0001}"_s, P2 = u"{P-0002}"_s, P3 = u"{P-0003}"_s, K1 = u"{K-0001}"_s, K2 = u"{K-0002}"_s;

// Every test here starts from two counterparties and three persons: P1 and P2 belong to K1, P3
// alone to K2. Most expected counts and row orders below follow from that split, so another person
// or counterparty in SetUp would shift them.
class PersonChoice : public PersonsSuite {
protected:
    void SetUp() override
    {
        PersonsSuite::SetUp();
        // The links and their objects are emptied for each test because several tests insert fixed
        // object keys and count the links they find.
        for (const char *sql : {"DELETE FROM crm_usr_links", "DELETE FROM crm_commisions"})
            conn->ExecuteDirect(QString::fromLatin1(sql));
        conn->ExecuteDirect(u"INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-0001}', 'ABC', 'Firma ABC'), "
                            "('{K-0002}', 'XYZ', 'Firma XYZ')"_s);
        // P1 differs from the others in the fields that tests filter or copy: the one with
        // korespondencja = 1, and the one with a rate, 45.5, which the link test expects to find
        // in a new link.
        person(P1, u"rodzaj = 1, Nazwisko = 'Kowalski', imiona = 'Jan', idnuser = 'jkow', kontrGUID = '{K-0001}', "
                   "korespondencja = 1, priorytet = 0, stawka_h = 45.5"_s);
        // Priority 1 against P1's 0 makes this the person that the wizard's priority check box
        // drops.
        person(P2, u"rodzaj = 1, Nazwisko = 'Nowak', imiona = 'Anna', idnuser = 'anow', kontrGUID = '{K-0001}', "
                   "korespondencja = 0, priorytet = 1"_s);
        // No priority and no rate are given here, so the column defaults count: the wizard test
        // expects P3 to stay beside P1's priority 0, and the link test expects a rate of 0.
        person(P3, u"rodzaj = 1, Nazwisko = 'Zieliński', imiona = 'Piotr', idnuser = 'pzie', kontrGUID = '{K-0002}', "
                   "korespondencja = 0"_s);
    }
    // The connection's program session of the person (the server's session table).
    void logOn(const QString &personGUID)
    {
        // The row is tied to CONNECTION_ID(), so it speaks for conn as it is connected now; a
        // second connection needs a row of its own. The login is 'jan' whoever the person is, and
        // the SetGlobals test reads it back. Both texts go into one arg() call, so a percent sign
        // in the first is not taken for a placeholder.
        conn->ExecuteDirect(u"INSERT INTO `%1_auth`._db_logons (session_key_sha, session_key, server_boot, "
                            "connection_id, state, osobaGUID, login) VALUES (SHA2(UUID(), 256), UUID(), "
                            "_sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '%2', 'jan')"_s
                                .arg(Db().Name(), personGUID));
    }
};

// ------------------------------------------------------------------ the choice dialog

TEST_F(PersonChoice, OneEnabledDrawerFillsTheDialogAndEachAddMovesTheListOn)
{
    // Items are counted from 0 and levels from 1: the item of level 2 is Item(1), and its drawer
    // and its add action have index 1 as well.
    TChoiceOsoby choice;
    choice.AddStandardLevels();
    for (int i = 0; i < 4; ++i)
        choice.Item(i).Enabled = choice.Item(i).Level == 2;
    choice.Item(1).Caption = u"Wykonawcy"_s;
    TEChoiceOsoby dialog;
    dialog.LoadChoice(choice);
    // The dialog is never shown, so isVisible() would be false for every drawer. isVisibleTo()
    // asks whether the drawer would appear if the dialog did.
    int visible = 0;
    for (TFROsobyChoice *drawer : dialog.Drawers)
        visible += drawer->isVisibleTo(&dialog) ? 1 : 0;
    EXPECT_EQ(visible, 1);
    EXPECT_TRUE(dialog.Drawers[1]->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.Drawers[1]->AdvanceAfterAdd);
    TClientDataSet *list = dialog.FRList->List();
    // Two adds that each move on need rows to move to, hence the check for at least the three
    // persons of SetUp before the cursor is used.
    ASSERT_TRUE(list && list->RecordCount() >= 3);
    list->First();
    // The key is read before the trigger because the add changes the list's current row;
    // afterwards the list stands on the next person.
    const QString first = list->FieldByName(u"GUID"_s)->AsString();
    dialog.ActionAddTo[1]->trigger();
    const QString second = list->FieldByName(u"GUID"_s)->AsString();
    EXPECT_NE(first, second) << "the list moved on";
    dialog.ActionAddTo[1]->trigger();
    dialog.ActionAddTo[0]->trigger();   // level 1 is not enabled: nothing
    dialog.StoreChoice(choice);
    // The stored keys keep the order in which they were added, and the trigger for level 1 has
    // left its item empty.
    EXPECT_EQ(choice.Item(1).Persons, (QStringList{first, second}));
    EXPECT_TRUE(choice.Item(0).Persons.isEmpty());
}

TEST_F(PersonChoice, PseudoPersonsLoadAsTheirCaptionsAndAreStoredAsTokensAndOnlyFourItemsCount)
{
    TChoiceOsoby choice;
    // Five levels, each holding P1, against the dialog's four drawers: the fifth shows that
    // StoreChoice leaves alone an item that was not loaded.
    for (int level = 1; level <= 5; ++level)
        choice.AddLevel(level).Persons = {P1};
    // Four entries come down to two rows: the pseudo-person's token and P2 once. The repeated P2
    // and the key that no person has are dropped on loading, so they are missing from the stored
    // list too.
    choice.Item(0).Persons = {u"[KONTRAHENT]"_s, P2, P2, u"{NIE-MA}"_s};
    choice.SetPseudoAllowed(true);
    TEChoiceOsoby dialog;
    dialog.LoadChoice(choice);
    TClientDataSet *rows = dialog.Drawers[0]->Rows();
    ASSERT_EQ(rows->RecordCount(), 2) << "a key once, an unknown key left out";
    rows->First();
    EXPECT_EQ(rows->FieldByName(u"NazwiskoImie"_s)->AsString(), u"<Osoba repr.KONTRAHENTA>"_s);
    // A kind of -1 tells a pseudo-person's row from a real person, who is added with kind 1
    // further down.
    EXPECT_EQ(rows->FieldByName(u"Rodzaj"_s)->AsInteger(), -1);
    // Replacing the content of one drawer has to reach its own item and no other: item 3 ends with
    // P3 in place of the loaded P1.
    dialog.Drawers[3]->Clear();
    dialog.Drawers[3]->AddPerson(P3, 1, u"Zieliński Piotr"_s);
    dialog.StoreChoice(choice);
    EXPECT_EQ(choice.Item(0).Persons, (QStringList{u"[KONTRAHENT]"_s, P2}));
    EXPECT_EQ(choice.Item(3).Persons, (QStringList{P3}));
    EXPECT_EQ(choice.Item(4).Persons, (QStringList{P1})) << "the fifth item is neither shown nor stored";
    // IndexOfLevel answers the position counted from 0, so level 5 is at 4, while FindLevel
    // answers a null pointer for a level that was never added.
    EXPECT_EQ(choice.IndexOfLevel(5), 4);
    EXPECT_EQ(choice.FindLevel(7), nullptr);
}

TEST_F(PersonChoice, TheListFilterAndTheSimilarNameSearchShowAPersonOfAnotherCounterparty)
{
    TFRHR_Choice frame;
    frame.Load();
    // K1 leaves P1 and P2 in the list. P3 is thus outside the view for the whole test, and each
    // time the search finds that person it shows that the filter does not bind the search.
    frame.SetKontrahFilter(K1);
    TClientDataSet *list = frame.List();
    EXPECT_EQ(list->RecordCount(), 2);
    frame.Search(u"Z"_s);
    EXPECT_EQ(frame.SearchResult->count(), 0) << "one character starts no search";
    // Four ways to reach P3: the start of the surname, the first name followed by the start of the
    // surname, the surname followed by the start of the first name, and the idnuser.
    for (const QString &typed : {u"Zieli"_s, u"Piotr Ziel"_s, u"Zieliński Pio"_s, u"pzie"_s}) {
        SCOPED_TRACE(typed.toStdString());
        frame.Search(typed);
        ASSERT_EQ(frame.SearchResult->count(), 1);
        // The item carries the person's key under Qt::UserRole; that key, not the text shown, is
        // what SearchChosen takes.
        EXPECT_EQ(frame.SearchResult->item(0)->data(Qt::UserRole).toString(), P3);
    }
    frame.Search(u"%"_s);
    EXPECT_EQ(frame.SearchResult->count(), 0) << "a wildcard is a letter";
    frame.SearchChosen(P3);
    EXPECT_EQ(frame.KontrahFilter(), K1) << "the filter stays";
    // The chosen person is added to the two rows of K1, 2 + 1 = 3, and becomes the current row,
    // though the filter itself would hide that person.
    EXPECT_EQ(list->RecordCount(), 3);
    EXPECT_EQ(list->FieldByName(u"GUID"_s)->AsString(), P3);
}

// The GUIDs the list shows now, in its order.
QStringList shownPersons(TClientDataSet *list)
{
    QStringList keys;
    // Walking the rows moves the data set's cursor, and the function leaves it on the first row. A
    // test that relies on a located person must read that row before calling this.
    for (list->First(); !list->Eof(); list->Next())
        keys << list->FieldByName(u"GUID"_s)->AsString();
    list->First();
    return keys;
}

TEST_F(PersonChoice, ThePhraseNarrowsTheListOverEveryCounterpartyFromTwoCharacters)
{
    // P3 is the one person with a contact here. Neither the names nor the idnuser contain the
    // phrase "ziel-bud", so that case can match through mail1 alone.
    conn->ExecuteDirect(u"INSERT INTO kontakty (osobaGUID, typ_medium, adres) VALUES ('{P-0003}', 3, 'piotr@ziel-bud.pl')"_s);
    TFRHR_Choice frame;
    // The fields that the phrase is compared with are named before Load, as one list divided by
    // semicolons.
    frame.SetPhraseFields(u"Nazwisko;Imiona;idnuser;mail1"_s);
    frame.Load();
    frame.SetKontrahFilter(K2);
    TClientDataSet *list = frame.List();
    ASSERT_EQ(shownPersons(list), (QStringList{P3}));
    // Shown and Hidden name just the three persons of SetUp, and the checks ask whether a key is
    // contained, so other persons in the database would not disturb a case. For "a%" all three are
    // hidden, although P2's first name Anna contains an "a": the percent sign has to be found
    // literally.
    const struct {
        const char *Phrase;
        QStringList Shown, Hidden;
    } cases[] = {
        {"kow", {P1}, {P2, P3}},            // a name of another counterparty's person: the filter lets go
        {"ANNA", {P2}, {P1, P3}},           // letter case aside
        {"ziel-bud", {P3}, {P1, P2}},       // the e-mail address
        {"a%", {}, {P1, P2, P3}},           // a wildcard is a letter
        {"k", {P1, P2, P3}, {}},            // one character filters nothing
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Phrase);
        frame.ApplyPhrase(QString::fromUtf8(c.Phrase));
        const QStringList shown = shownPersons(list);
        for (const QString &key : c.Shown)
            EXPECT_TRUE(shown.contains(key)) << key.toStdString();
        for (const QString &key : c.Hidden)
            EXPECT_FALSE(shown.contains(key)) << key.toStdString();
        // The loop starts under K2, and the first case releases it. Nothing sets a filter again
        // inside the loop, so the later cases, including the one-character phrase that shows
        // everybody, run over all counterparties.
        EXPECT_EQ(frame.KontrahFilter(), TFRHR_Choice::FilterAll);
    }
    frame.ApplyPhrase(u"nowak"_s);
    // The filter has to be set after the phrase, since applying a phrase puts it back to
    // FilterAll. "nowak" within K1 leaves P2.
    frame.SetKontrahFilter(K1);
    EXPECT_EQ(shownPersons(list), (QStringList{P2})) << "the phrase and the counterparty together";
    frame.ResetPhrase();
    // Clearing the phrase does not touch the filter, so K1's two persons come back rather than all
    // three.
    EXPECT_EQ(shownPersons(list).size(), 2);
    EXPECT_TRUE(frame.PhraseEdit->text().isEmpty());
}

TEST_F(PersonChoice, AKeyTypedInTheListOpensTheSearchBelowItOrTheListSearchesItsNickColumn)
{
    TFRHR_Choice frame;
    frame.Load();
    frame.show();
    ASSERT_TRUE(frame.SearchInList()) << "the search mode is on at start";
    EXPECT_FALSE(frame.SearchEdit->isVisibleTo(&frame));
    EXPECT_FALSE(frame.ActionSearchSpecial->isVisible());
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, u"Z"_s);
    // sendEvent delivers the key at once, before it returns, so the effect on the search field can
    // be checked on the next lines without running an event loop. An accepted event means that the
    // key was used up.
    QCoreApplication::sendEvent(frame.Grid, &z);
    EXPECT_TRUE(z.isAccepted());
    EXPECT_TRUE(frame.SearchEdit->isVisibleTo(&frame));
    EXPECT_EQ(frame.SearchEdit->text(), u"Z"_s) << "the key is the search's first letter";
    EXPECT_FALSE(frame.SearchTimer->isActive()) << "one character starts no server search";
    // QLineEdit::setText does not emit textEdited, which stands for typing by the user, so the
    // signal is emitted by hand to start the timer.
    frame.SearchEdit->setText(u"Zieli"_s);
    Q_EMIT frame.SearchEdit->textEdited(u"Zieli"_s);
    EXPECT_TRUE(frame.SearchTimer->isActive());
    // Search is called directly so that the test need not wait for the timer to run out.
    frame.Search(frame.SearchEdit->text());
    ASSERT_EQ(frame.SearchResult->count(), 1);
    frame.SearchChosen(frame.SearchResult->item(0)->data(Qt::UserRole).toString());
    EXPECT_EQ(frame.List()->FieldByName(u"GUID"_s)->AsString(), P3);
    EXPECT_FALSE(frame.SearchEdit->isVisibleTo(&frame)) << "the search closes with the choice";

    frame.SetSearchInList(false);
    EXPECT_TRUE(frame.SearchEdit->isVisibleTo(&frame)) << "in the bar above the list";
    EXPECT_TRUE(frame.ActionSearchSpecial->isVisible());
    EXPECT_EQ(frame.Grid->IncSearchField, u"Nick"_s);
    // The field still holds "Zieli" from the search before. If the key had gone there, the text
    // would have changed; in this mode the grid takes it for its own search in IncSearchField.
    QKeyEvent k(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, u"k"_s);
    QCoreApplication::sendEvent(frame.Grid, &k);
    EXPECT_EQ(frame.SearchEdit->text(), u"Zieli"_s) << "the key went to the list's own search";
    frame.ActionSearchSpecial->trigger();
    frame.SetSearchInList(true);
    EXPECT_FALSE(frame.ActionSearchSpecial->isVisible());
}

TEST_F(PersonChoice, TheSearchDialogFindsAPersonTheViewHidesAndTheChoiceLocatesIt)
{
    {
        // RememberedView answers a reference to a value that outlives the dialog, so it can be set
        // beforehand. With K1 remembered, P3 would not be in the list, and Prepare has to give up
        // the view to reach the person.
        TESearchOsoba::RememberedView() = K1;
        TESearchOsoba dialog;
        dialog.Prepare(P3);
        EXPECT_EQ(dialog.CurrentGUID(), P3) << "the view let go of the person's counterparty";
        EXPECT_EQ(dialog.FRList->KontrahFilter(), TFRHR_Choice::FilterAll);
    }
    // OK answers the current row and remembers the view; a cancel changes nothing.
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TESearchOsoba *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), u"Szukaj osoby..."_s);
        // The filter comes first, then the person: P2 is in K1's view, and it is this view that OK
        // is expected to remember below.
        dialog->FRList->SetKontrahFilter(K1);
        ASSERT_TRUE(dialog->FRList->LocatePerson(P2));
        dialog->SetModalResult(mrOk);
    });
    // The key goes in as P3 and comes back as the person chosen. After a cancel it must keep its
    // value, so P2 is still there at the end.
    QString guid = P3;
    EXPECT_TRUE(SearchOsoba(guid));
    EXPECT_EQ(guid, P2);
    EXPECT_EQ(TESearchOsoba::RememberedView(), K1);
    WhenModalShown([](QWidget *w) { qobject_cast<TDialogForm *>(w)->SetModalResult(mrCancel); });
    EXPECT_FALSE(SearchOsoba(guid));
    EXPECT_EQ(guid, P2);

    // "&Szukaj" of the choice: the person found is located, the filters let go.
    TChoiceOsoby choice;
    choice.AddStandardLevels();
    TEChoiceOsoby chooser;
    chooser.LoadChoice(choice);
    // Phrase and filter together leave P2, so P3 is hidden by both. Finding that person therefore
    // proves that both are let go, and the filter is set last because ApplyPhrase would release
    // it.
    chooser.FRList->SetPhraseFields(u"Nazwisko"_s);
    chooser.FRList->ApplyPhrase(u"Nowak"_s);
    chooser.FRList->SetKontrahFilter(K1);
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TESearchOsoba *>(w);
        ASSERT_NE(dialog, nullptr);
        // The search dialog must show all counterparties before P3 can be located, since P3
        // belongs to K2.
        dialog->FRList->SetKontrahFilter(TFRHR_Choice::FilterAll);
        ASSERT_TRUE(dialog->FRList->LocatePerson(P3));
        dialog->SetModalResult(mrOk);
    });
    EXPECT_TRUE(chooser.SearchPerson());
    EXPECT_EQ(chooser.FRList->List()->FieldByName(u"GUID"_s)->AsString(), P3);
    EXPECT_EQ(chooser.FRList->KontrahFilter(), TFRHR_Choice::FilterAll);
    EXPECT_TRUE(chooser.FRList->Phrase().isEmpty());
}

// ------------------------------------------------------------------ groups

TEST_F(PersonChoice, TheWizardFileChoosesItsKindAndAMalformedLineRefusesTheWholeFile)
{
    // Each case pins down how the key column is chosen. A column osobaGUID wins over kontrGUID
    // when both are there, a known name is found in any position, and without a known name the
    // first column is read as counterparties. A row may end before uwagi, as long as it reaches
    // its key.
    const struct {
        const char *name;
        QByteArray bytes;
        bool ok;
        // A refused file is expected to give gfKontrahenci and no keys, even where its header
        // names osobaGUID and its second line holds a valid key: nothing read before the bad line
        // is handed out.
        TGroupWizardFile::TKind kind;
        // Keys stand in the order of their first appearance, each once. An empty line is skipped,
        // so ABC, XYZ, ABC gives K1, K2.
        QStringList keys;
        const char *error;
    } cases[] = {
        {"both columns", "kontrGUID\tosobaGUID\tuwagi\r\n{K-0001}\t{P-0001}\tx\r\n{K-0001}\t{P-0002}\r\n", true,
         TGroupWizardFile::gfOsoby, {P1, P2}, ""},
        {"counterparties", "nazwa\tkontrGUID\nABC\t{K-0001}\n\nXYZ\t{K-0002}\nABC\t{K-0001}\n", true,
         TGroupWizardFile::gfKontrahenci, {K1, K2}, ""},
        {"first column", "klucz\n{K-0002}\n", true, TGroupWizardFile::gfKontrahenci, {K2}, ""},
        {"header only", "osobaGUID\r\n", true, TGroupWizardFile::gfOsoby, {}, ""},
        {"a quote", "osobaGUID\n{P-0001}\n{P'); DROP TABLE osoby; --\n", false, TGroupWizardFile::gfKontrahenci, {},
         "Wiersz 3"},
        {"no key", "kontrGUID\tosobaGUID\n{K-0001}\t{P-0001}\n{K-0001}\n", false, TGroupWizardFile::gfKontrahenci, {},
         "Wiersz 3"},
        {"too long", "kontrGUID\n" + QByteArray(39, 'A') + "\n", false, TGroupWizardFile::gfKontrahenci, {}, "Wiersz 2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TGroupWizardFile file;
        QString error;
        EXPECT_EQ(ParseGroupWizardFile(c.bytes, file, error), c.ok);
        EXPECT_EQ(file.Kind, c.kind);
        EXPECT_EQ(file.Keys, c.keys);
        if (c.ok)
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        else
            EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.error))) << error.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(error.contains(u"nie dodano nic"_s));
        }
    }
}

// A file of many keys, each twice, reads in one pass: every key once, in the
// order of the file (a list searched per row took minutes here).
TEST(GroupWizardFile, ManyKeysReadOnceEachInFileOrder)
{
    // No fixture and no connection are used: the parser works on bytes alone. Two passes over 200
    // 000 keys make 400 000 rows, and the second half consists of repeats.
    constexpr int Count = 200000;
    QByteArray bytes = "osobaGUID\n";
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < Count; ++i)
            bytes += "{P-" + QByteArray::number(i) + "}\n";
    TGroupWizardFile file;
    QString error;
    ASSERT_TRUE(ParseGroupWizardFile(bytes, file, error)) << error.toStdString();
    ASSERT_EQ(file.Keys.size(), Count);
    EXPECT_EQ(file.Keys.front(), u"{P-0}"_s);
    // The middle and the last key are checked besides the first, so a changed order or a repeat
    // let through would show: position 100 000 must hold {P-100000}.
    EXPECT_EQ(file.Keys.at(Count / 2), u"{P-%1}"_s.arg(Count / 2));
    EXPECT_EQ(file.Keys.back(), u"{P-%1}"_s.arg(Count - 1));
}

TEST_F(PersonChoice, ANewGroupWithoutASymbolTakesItsNameAndItsMembersAreSavedThroughTheServer)
{
    // The logged person is none of the three of SetUp, so the session cannot be confused with a
    // member of the group.
    logOn(u"{6F1C2A10-0000-4000-8000-000000000001}"_s);
    TGroupEdit edit;
    // An empty key starts a new group. After the refused Apply the same object goes on in use: the
    // name is filled in and the next Apply saves.
    ASSERT_TRUE(edit.Load(QString()));
    EXPECT_THROW(edit.Apply(), EDatabaseError) << "a group needs a name";
    edit.Group()->Edit();
    // The apostrophe in the name checks that the text reaches the database unharmed, as both
    // nazwisko and the idnuser derived from it.
    edit.Group()->FieldByName(u"nazwisko"_s)->SetAsString(u"Zarząd O'Brien"_s);
    edit.Group()->Post();
    // The answer is the number of members added: 1 for a new one, 0 for one already in the data
    // set. Nothing is written to the server until Apply.
    EXPECT_EQ(AddGroupMembers(edit.Members(), P1, edit.GroupGUID()), 1);
    EXPECT_EQ(AddGroupMembers(edit.Members(), P1, edit.GroupGUID()), 0) << "never twice";
    EXPECT_EQ(AddGroupMembers(edit.Members(), P2, edit.GroupGUID()), 1);
    EXPECT_TRUE(edit.IsModified());
    edit.Apply();
    const QString guid = edit.GroupGUID();
    // No symbol was entered, so idnuser carries the name. The saved row has group_type 2 and
    // rodzaj 0, which is how the group deletion test below inserts its group by hand.
    EXPECT_EQ(one(u"SELECT CONCAT(idnuser, '|', group_type, '|', rodzaj) FROM osoby WHERE GUID = '%1'"_s.arg(guid)),
              u"Zarząd O'Brien|2|0"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM grupy_osob WHERE grupaGUID = '%1'"_s.arg(guid)), u"3"_s) << "itself and two";
    // Removing and cancelling keeps the member; removing and saving takes it away.
    TGroupEdit again;
    ASSERT_TRUE(again.Load(guid));
    // The table holds three rows for the group, but the loaded members are two: the group's row
    // for itself is not offered as a member.
    ASSERT_EQ(again.Members()->RecordCount(), 2);
    EXPECT_FALSE(again.IsModified());
    // Marking changes the loaded data set and nothing else; the count on the server is still 3
    // until Apply takes the row away.
    EXPECT_TRUE(MarkGroupMemberRemoved(again.Members(), P2));
    EXPECT_TRUE(again.IsModified());
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM grupy_osob WHERE grupaGUID = '%1'"_s.arg(guid)), u"3"_s);
    again.Apply();
    EXPECT_EQ(groupsOf(P2), (QStringList{}));
    EXPECT_EQ(groupsOf(P1), (QStringList{guid}));
}

TEST_F(PersonChoice, TheWizardFillsItsListsInBatchesAndRefillsThemOnANewSession)
{
    logOn(u"{6F1C2A10-0000-4000-8000-000000000001}"_s);
    // A file of 5 000 keys, three of them persons.
    QByteArray bytes = "osobaGUID\tuwagi\r\n";
    for (int i = 0; i < 4997; ++i)
        bytes += "{X-" + QByteArray::number(i) + "}\tbrak\r\n";
    // The three persons come last and in an order that follows neither key nor name, P1, P3, P2,
    // so the expected lists show that the order of the file is kept. These rows have no second
    // column, which is allowed.
    bytes += P1.toLatin1() + "\r\n" + P3.toLatin1() + "\r\n" + P2.toLatin1() + "\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"osoby.txt"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing writes out what QFile still buffers; the wizard opens the file by its path
    // afterwards.
    f.close();
    TGroupEdit group;
    ASSERT_TRUE(group.Load(QString()));
    TEGrupyHRWizard wizard(group);
    wizard.SetMode(TEGrupyHRWizard::wmPlik);
    // The trace is cleared right before the step so that the count covers this step alone. 4 997 +
    // 3 keys go out as 2 000 + 2 000 + 1 000, three calls.
    Trace.clear();
    ASSERT_TRUE(wizard.LeaveModePage(path));
    EXPECT_EQ(traced(u"InsertToTemp"_s), 3) << "5 000 keys in batches of 2 000";
    ASSERT_EQ(wizard.Osoby()->RecordCount(), 3);
    EXPECT_EQ(wizard.ChosenPersons(), (QStringList{P1, P3, P2})) << "every person of the file, checked";
    // Only the highest priority: Nowak (priority 1) unchecked, back on when switched off.
    wizard.CheckPriorytet->setChecked(true);
    EXPECT_EQ(wizard.ChosenPersons(), (QStringList{P1, P3}));
    // The two boxes narrow together: priority leaves P1 and P3, correspondence leaves P1 of these.
    // Switching both off must bring back every check in the old order, so the boxes may not lose
    // the rows they uncheck.
    wizard.CheckKorespondencja->setChecked(true);
    EXPECT_EQ(wizard.ChosenPersons(), (QStringList{P1}));
    wizard.CheckKorespondencja->setChecked(false);
    wizard.CheckPriorytet->setChecked(false);
    EXPECT_EQ(wizard.ChosenPersons(), (QStringList{P1, P3, P2}));
    // The connection breaks between the wizard's pages: the lists are filled again.
    conn->Close();
    conn->Open();
    auto rows = wizard.Lists().Open(GroupPersonsFromFileSQL);
    EXPECT_EQ(rows->RecordCount(), 3);
    EXPECT_EQ(wizard.Lists().Refills(), 1);
    // A reader on a connection without the lists fails loudly.
    TSQLConnection other;
    other.SetParams(conn->Params());
    other.Open();
    try {
        // The other connection has no such temporary tables, so the procedure ends with MySQL's
        // error 1146, table doesn't exist. An empty result instead would look like a counterparty
        // file without persons. ADD_FAILURE is needed because a call that does not throw would
        // otherwise pass unnoticed.
        other.ExecuteQuery(u"CALL crm_hr_GrupyHr_Get_Osoby_Kontrahenta()"_s);
        ADD_FAILURE() << "no error";
    } catch (const ESQLError &e) {
        EXPECT_EQ(e.ErrorCode(), 1146u);
    }
    // Finishing appends the chosen persons that are not members yet.
    EXPECT_EQ(AddGroupMembers(group.Members(), P3, group.GroupGUID()), 1);
    // The chosen persons must be in tlWybrane before AddGroupMembers is called with an empty
    // person, because it then takes them from that list. Three are chosen and P3 is a member
    // already, so two are added.
    wizard.Lists().Fill(TGroupTempLists::tlWybrane, wizard.ChosenPersons());
    EXPECT_EQ(AddGroupMembers(group.Members(), QString(), group.GroupGUID(), &wizard.Lists()), 2);
    EXPECT_EQ(group.Members()->RecordCount(), 3);
}

TEST_F(PersonChoice, RefreshReadsTheFileOrTheRegisterAgainAndABadFileKeepsWhatIsShown)
{
    logOn(u"{6F1C2A10-0000-4000-8000-000000000001}"_s);
    QTemporaryDir dir;
    // The QFile is local to the lambda, so its destructor closes the file on return and the whole
    // content is on disk when the wizard reads the path. The directory object must live as long as
    // the paths are used, as it removes the files when it is destroyed.
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QString kontrah = write(u"kontrahenci.txt"_s, "kontrGUID\n{K-0001}\n");
    const QString persons = write(u"osoby.txt"_s, "osobaGUID\n{P-0003}\n{P-0002}\n");
    // The first row is a valid key and the second has a quote in it, so the refusal must hold back
    // the valid row too.
    const QString broken = write(u"zly.txt"_s, "osobaGUID\n{P-0001}\n{P'0002}\n");
    TGroupEdit group;
    ASSERT_TRUE(group.Load(QString()));
    TEGrupyHRWizard wizard(group);
    wizard.SetMode(TEGrupyHRWizard::wmPlik);
    ASSERT_TRUE(wizard.LeaveModePage(kontrah));
    ASSERT_EQ(wizard.Kontrahenci()->RecordCount(), 1);
    // The file again, now a list of persons: their page, every one checked.
    EXPECT_TRUE(wizard.RefreshSource(persons));
    EXPECT_FALSE(wizard.IsPageEnabled(TEGrupyHRWizard::pgKontrahent));
    EXPECT_EQ(wizard.CurrentPage(), int(TEGrupyHRWizard::pgOsoby));
    EXPECT_EQ(wizard.ChosenPersons(), (QStringList{P3, P2}));
    EXPECT_FALSE(wizard.RefreshSource(broken));
    EXPECT_EQ(wizard.ChosenPersons(), (QStringList{P3, P2})) << "a refused file changes nothing shown";
    EXPECT_FALSE(wizard.IsPageEnabled(TEGrupyHRWizard::pgKontrahent));
    // The register again: a counterparty added meanwhile is offered.
    wizard.SetMode(TEGrupyHRWizard::wmKontrahent);
    ASSERT_TRUE(wizard.LeaveModePage());
    // The count is taken relative to the rows there before, so the test does not depend on how
    // many counterparties the register holds.
    const int before = wizard.Kontrahenci()->RecordCount();
    conn->ExecuteDirect(u"INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-0009}', 'NOWY', 'Nowa firma')"_s);
    EXPECT_TRUE(wizard.RefreshSource());
    EXPECT_EQ(wizard.Kontrahenci()->RecordCount(), before + 1);
    EXPECT_EQ(wizard.CurrentPage(), int(TEGrupyHRWizard::pgKontrahent));
}

// ------------------------------------------------------------------ the person place

TEST_F(PersonChoice, ACounterpartyWithoutAnActivePersonGetsExactlyOneRepresentativeAlsoFromTwoSessions)
{
    logOn(u"{6F1C2A10-0000-4000-8000-000000000001}"_s);
    // K-0003 has an apostrophe in its symbol, doubled here for SQL, to check that it passes into
    // the name and idnuser of the new person. K-0004 is left for the two sessions.
    conn->ExecuteDirect(u"INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-0003}', 'O''NEIL', 'Firma'), "
                        "('{K-0004}', 'RACE', 'Wyścig')"_s);
    TDBPlacesHR place(nullptr, nullptr);
    QString first, second;
    // True means that a person was made, false that one was there; in both cases the key is handed
    // back through the second argument. The second call must therefore answer false with the same
    // key.
    EXPECT_TRUE(place.GetRepresentative(u"{K-0003}"_s, first));
    EXPECT_FALSE(place.GetRepresentative(u"{K-0003}"_s, second));
    EXPECT_EQ(first, second);
    EXPECT_EQ(one(u"SELECT CONCAT(Nazwisko, '|', idnuser, '|', reprezentant, '|', rodzaj) FROM osoby "
                  "WHERE kontrGUID = '{K-0003}'"_s),
              u"Osoba reprezent.\"O'NEIL\"|O'NEIL|1|1"_s);
    // The new person gets into the group ALL and into a group of their own key, like the rows a
    // group has for itself.
    EXPECT_EQ(groupsOf(first), (QStringList{u"ALL"_s, first}));
    QString existing;
    EXPECT_FALSE(place.GetRepresentative(K1, existing));
    EXPECT_EQ(existing, P1) << "the first active person";
    // Two sessions at once, each logged on.
    std::vector<std::thread> threads;
    std::atomic<int> failures = 0;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&] {
            try {
                // Each thread opens its own connection, since a transaction belongs to a
                // connection. The session row is written here rather than by logOn, because logOn
                // works through conn and would register the wrong connection.
                TSQLConnection c;
                c.SetParams(conn->Params());
                c.Open();
                c.ExecuteDirect(u"INSERT INTO `%1_auth`._db_logons (session_key_sha, session_key, server_boot, "
                                "connection_id, state, osobaGUID, login) VALUES (SHA2(UUID(), 256), UUID(), "
                                "_sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '{6F1C2A10-0000-4000-8000-000000000001}', "
                                "'jan')"_s
                                    .arg(Db().Name()));
                c.ExecuteDirect(u"START TRANSACTION"_s);
                c.ExecuteQuery(u"CALL hr_kontrah_representative('{K-0004}')"_s);
                // The transaction stays open for 200 ms after the call, so the other session very
                // likely asks while this person is not yet committed and cannot be seen by it. A
                // procedure that merely looked for an existing row would then make a second one.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                c.ExecuteDirect(u"COMMIT"_s);
            } catch (...) {
                // An exception that leaves a thread's function ends the whole program, so it is
                // turned into a count; the counter is atomic because both threads may raise it.
                ++failures;
            }
        });
    // Both threads use conn and failures by reference, so they have to be finished before the
    // results are read and before the test's variables go out of scope.
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM osoby WHERE kontrGUID = '{K-0004}'"_s), u"1"_s);
}

TEST_F(PersonChoice, PostalAddressesFallBackByLengthAndWritePostCodes)
{
    // P1's AMEL address is just the town, "Kraków", 6 characters and too short to count, which
    // makes the AZAM address take its place. AZAM has its code without a dash and AKOR with one,
    // so that both ways of writing it are covered.
    conn->ExecuteDirect(u"UPDATE osoby SET AMEL_Miejscowosc = 'Kraków', AMEL_Ulica = '', AMEL_KodPocztowy = '', "
                        "AZAM_Miejscowosc = 'Kraków', AZAM_Poczta = 'Kraków', AZAM_Ulica = 'Długa', AZAM_NrDomu = '5', "
                        "AZAM_nrMieszkania = '3', AZAM_KodPocztowy = '30001', AKOR_Miejscowosc = 'Wieliczka', "
                        "AKOR_Ulica = 'Krótka', AKOR_KodPocztowy = '32-020', AKOR_Poczta = 'Wieliczka' "
                        "WHERE GUID = '{P-0001}'"_s);
    // P2 has nothing but the AKOR address, for the case where everything tried before it is empty.
    conn->ExecuteDirect(u"UPDATE osoby SET AKOR_Miejscowosc = 'Wieliczka', AKOR_Ulica = 'Krótka', AKOR_NrDomu = '1', "
                        "AKOR_KodPocztowy = '32-020', AKOR_Poczta = 'Wieliczka' WHERE GUID = '{P-0002}'"_s);
    TDBPlacesHR place(nullptr, nullptr);
    const struct {
        // The kind may be a column prefix in either letter case or a number given as text. For P1
        // the expected text tells which address was taken: "Długa" is AZAM, "Krótka" is AKOR.
        QString guid, kind, format, expected;
        // False gives the address without Polish letters: "Długa 5 m.3 30-001 Kraków" becomes
        // "Dluga 5 m.3 30-001 Krakow".
        bool keep;
    } cases[] = {
        {P1, u""_s, u""_s, u"Długa 5 m.3 30-001 Kraków"_s, true},   // AMEL "Kraków" is shorter than 11
        {P1, u"AMEL"_s, u"koperta"_s, u"Długa 5 m.3 30-001 Kraków"_s, true},
        {P1, u"1"_s, u""_s, u"Dluga 5 m.3 30-001 Krakow"_s, false},
        {P1, u"akor"_s, u""_s, u"Krótka, 32-020 Wieliczka"_s, true},   // a code of 6 characters stays, after ", "
        {P1, u"2"_s, u"koperta"_s, u"Krótka\r32-020 Wieliczka"_s, true},
        {P2, u"-1"_s, u""_s, u"Krótka 1, 32-020 Wieliczka"_s, true},   // nothing registered: the correspondence one
        {P2, u"0"_s, u""_s, u"Krótka 1, 32-020 Wieliczka"_s, true},
        {P3, u""_s, u""_s, u""_s, true},
        {u"{NIE-MA}"_s, u""_s, u""_s, u""_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.guid + u' ' + c.kind + u' ' + c.format).toStdString());
        // The format "koperta" puts a carriage return in place of ", " before a code of 6
        // characters. A code stored as 5 digits gets its dash and stands after a space, so the
        // AZAM address reads the same in both formats. A person without an address and an unknown
        // key both give an empty text, not an error.
        EXPECT_EQ(place.GetPostalAddress(c.guid, c.kind, c.keep, c.format), c.expected);
    }
    EXPECT_EQ(FormatPostCode(u"30001"_s), u"30-001"_s);
    EXPECT_EQ(FormatPostCode(u"30-001"_s), u"30-001"_s);
    // One text divided by semicolons carries street, house, flat, code, town and post office. Town
    // and post office are equal here, and Kraków is written once.
    EXPECT_EQ(FormatFreeAddress(u"Długa;5;3;30001;Kraków;Kraków"_s, {}, {}, {}, {}, {}, false, true, true),
              u"Długa 5 /3 30-001 Kraków"_s);
    // The parts are given one by one, and the town differs from the post office: Zabierzów goes
    // before the street, Kraków after the code on the second line.
    EXPECT_EQ(FormatFreeAddress(u"Polna"_s, u"2"_s, {}, u"32020"_s, u"Zabierzów"_s, u"Kraków"_s, true, false, false),
              u"Zabierzów Polna 2\r\n32-020 Kraków"_s);
}

TEST_F(PersonChoice, SetGlobalsTakesTheLoggedPersonFromTheServersSessionNotFromTheClient)
{
    // To MySQL, @session.CurrOsobaGUID is an ordinary user variable with a dot in its name, unlike
    // the system variables written with @@. Any client can set it, so SetGlobals has to overwrite
    // both variables from the session table, and empty them when that table has no row for the
    // connection.
    conn->ExecuteDirect(u"SET @session.CurrOsobaGUID = '{ADMIN}', @CurrOsobaGUID = '{ADMIN}'"_s);
    conn->ExecuteDirect(u"CALL SetGlobals()"_s);
    auto r = conn->ExecuteQuery(u"SELECT @CurrOsobaGUID, @session.CurrOsobaGUID"_s);
    EXPECT_EQ(VarToStr(r->Value(0, 0)), QString());
    EXPECT_EQ(VarToStr(r->Value(0, 1)), QString()) << "no logged session: no one";
    logOn(P2);
    conn->ExecuteDirect(u"SET @session.CurrOsobaGUID = '{ADMIN}'"_s);
    conn->ExecuteDirect(u"CALL SetGlobals()"_s);
    // The login comes from the row written by logOn, which shows that person and login are taken
    // from the same session.
    r = conn->ExecuteQuery(u"SELECT @CurrOsobaGUID, @session.CurrOsobaGUID, @CurrLogin"_s);
    EXPECT_EQ(VarToStr(r->Value(0, 0)), P2);
    EXPECT_EQ(VarToStr(r->Value(0, 1)), P2);
    EXPECT_EQ(VarToStr(r->Value(0, 2)), u"jan"_s);
    // The place publishes the station's texts escaped, and the server names the person.
    Services::Install<IUser>(std::make_shared<FakeUser>(u"O'Brien\\'; SET @x = 1; --"_s));
    TDBPlacesHR place(nullptr, nullptr);
    place.PublishSession();
    r = conn->ExecuteQuery(u"SELECT @CurrOsobaGUID, @session.CurrMyCompNameStr, @x IS NULL"_s);
    EXPECT_EQ(VarToStr(r->Value(0, 0)), P2);
    EXPECT_EQ(VarToStr(r->Value(0, 1)), GetLocalComputerNameText());
    EXPECT_EQ(VarToStr(r->Value(0, 2)), u"1"_s);
    // CurrLogin stands once among the session variables kept by work, so publishing must replace
    // an entry and not add a second one.
    EXPECT_EQ(work->GetSessionVariables().filter(u"CurrLogin="_s).size(), 1);
}

TEST_F(PersonChoice, TheMailAddressesOfManyPersonsComeInOneStatement)
{
    // P1 has two addresses, P3 has one without a counterparty key, P2 has none. That covers a
    // repeated person, a contact tied to the person alone and a person who must drop out.
    conn->ExecuteDirect(u"INSERT INTO kontakty (GUID, osobaGUID, kontrGUID, typ_medium, adres, priorytet) VALUES "
                        "('{C1}', '{P-0001}', '{K-0001}', 3, 'jan@abc.pl', 1), "
                        "('{C2}', '{P-0001}', '{K-0001}', 3, 'j.k@abc.pl', 0), "
                        "('{C3}', '{P-0003}', '', 3, 'piotr@xyz.pl', 0)"_s);
    TClientDataSet persons;
    // The key column is called "g" on purpose: the method gets the names of the key and the role
    // columns as arguments and may not count on GUID.
    persons.FieldDefs().Add(u"g"_s, ftString, 38);
    persons.FieldDefs().Add(u"rola"_s, ftString, 20);
    persons.CreateDataSet();
    // The order P3, P1, P2 is not that of the keys, so the result shows whether the addresses
    // follow the given data set.
    persons.AppendRecord({Variant(P3), Variant(u"kierownik"_s)});
    persons.AppendRecord({Variant(P1), Variant(QString())});
    persons.AppendRecord({Variant(P2), Variant(u"bez adresu"_s)});
    TDBPlacesHR place(nullptr, nullptr);
    Trace.clear();
    auto list = place.GetMailAddressesOf(&persons, u"g"_s, u"rola"_s, false);
    // Three persons cause one statement on kontakty; a query for each person would be counted
    // three times.
    EXPECT_EQ(traced(u"kontakty"_s), 1);
    ASSERT_EQ(list->RecordCount(), 3);
    QStringList rows;
    for (list->First(); !list->Eof(); list->Next())
        rows << list->FieldByName(u"email"_s)->AsString() + u'|' + list->FieldByName(u"name"_s)->AsString() + u'|' +
                    list->FieldByName(u"duplicate"_s)->AsString();
    // The role is added in brackets, and an empty role leaves no brackets behind. The field
    // duplicate is 1 on the second address of the same person, so a caller can tell it from the
    // first.
    EXPECT_EQ(rows, (QStringList{u"piotr@xyz.pl|Zieliński Piotr (kierownik)|0"_s, u"jan@abc.pl|Kowalski Jan|0"_s,
                                 u"j.k@abc.pl|Kowalski Jan|1"_s}));
}

// ------------------------------------------------------------------ links and measurements

TEST_F(PersonChoice, AnObjectWithoutLinksGetsTheLoggedPersonAsItsCreatorAndNewLinksFollowThePlanner)
{
    // The function answers a reference to the client's own record of the logged person, which
    // EnsureCreatorLink takes as the creator; no session row is needed for that.
    LoggedOsobaGUID() = P2;
    conn->ExecuteDirect(u"INSERT INTO crm_commisions (GUID, rodzaj) VALUES ('{O-1}', 4), ('{O-2}', 4)"_s);
    conn->ExecuteDirect(u"INSERT INTO crm_usr_links (commisionGUID, osoba, poziom) VALUES ('{O-2}', '{P-0003}', 2)"_s);
    for (const QString &object : {u"{O-1}"_s, u"{O-2}"_s}) {
        TCrmUsrLinks links;
        links.CommisionGUID = object;
        links.LinkKind = 4;
        ASSERT_TRUE(links.Open());
        // The call adds a link to the loaded data set at most, and Apply writes it. O-1 has no
        // links and gets P2 at level 0, the creator's level, while O-2 has one at level 2 and
        // stays as it is.
        links.EnsureCreatorLink();
        if (links.HasChanges())
            links.Apply();
    }
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(CONCAT(osoba, ':', poziom)) FROM crm_usr_links WHERE commisionGUID = '{O-1}'"_s),
              P2 + u":0"_s);
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(CONCAT(osoba, ':', poziom)) FROM crm_usr_links WHERE commisionGUID = '{O-2}'"_s),
              P3 + u":2"_s)
        << "an object with links gets none";
    // A meeting's participants (level 2) are in the planner, the leader (1) is not; a person once per level.
    TCrmUsrLinks meeting;
    meeting.CommisionGUID = u"{O-1}"_s;
    meeting.LinkKind = 4;
    meeting.Open();
    // P1 is given twice and entered once, and AddLink refuses the same person on that level
    // afterwards. The same person on two levels is allowed: P3 is on level 2 and on level 1.
    meeting.SyncLevel(2, {P1, P1, P3});
    meeting.SyncLevel(1, {P3});
    EXPECT_FALSE(meeting.AddLink(P1, 2));
    meeting.Apply();
    // The three parts are the level, the planner mark and the rate. P3 as leader gives 1:0:0; on
    // level 2, P1 brings the rate 45.5 from the person's row and P3 has 0. The condition poziom >
    // 0 leaves out the creator's link added above.
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(CONCAT(poziom, ':', w_terminarzu, ':', stawka_h) ORDER BY poziom, osoba) FROM "
                  "crm_usr_links WHERE commisionGUID = '{O-1}' AND poziom > 0"_s),
              u"1:0:0,2:1:45.5,2:1:0"_s);
    // The caption depends on the kind of object and the level together, so a level number alone
    // does not name a role.
    EXPECT_EQ(CrmLevelCaption(4, 2), u"Uczestnicy"_s);
    EXPECT_EQ(CrmLevelCaption(8, 4), u"Zgłosił/postulował"_s);
    // O-1 has P1 and P3 on level 2 and O-2 has P3, so one link is new; the answer counts the links
    // added, not those read.
    EXPECT_EQ(meeting.CopyLinksTo(u"{O-2}"_s, 2), 1) << "the other person is there already";
}

TEST_F(PersonChoice, MeasurementsAreWrittenAsTypedAndSummedUpInEntriesOf32Characters)
{
    conn->ExecuteDirect(u"DELETE FROM osoby_cechy"_s);
    // Class 8 with wymagane = 1 selects rows 1 to 4. Row 5 is not required and row 6 is of another
    // class, so neither may turn up in the person's list.
    conn->ExecuteDirect(u"INSERT INTO osoby_cechy (idn, klasa_cech, opis, wymagane, priorytet) VALUES "
                        "(1, 8, 'Wzrost', 1, 1), (2, 8, 'Obwód klatki piersiowej (pod pachami)', 1, 2), "
                        "(3, 8, 'Obwód pasa', 1, 3), (4, 8, 'Obwód bioder', 1, 4), (5, 8, 'Nieobowiązkowa', 0, 5), "
                        "(6, 2, 'Angielski', 1, 0)"_s);
    TAntropometria sizes;
    sizes.PersonGUID = P1;
    sizes.Open();
    TClientDataSet *rows = sizes.DataSet();
    ASSERT_EQ(rows->RecordCount(), 4);
    // The values hold a backslash, a double quote and an apostrophe, characters that a badly
    // quoted statement would change or break on. The check after Save compares them character by
    // character.
    const QStringList values = {u"182"_s, u"104 cm \\ 41\""_s, u"O'90"_s, u"100"_s};
    int i = 0;
    for (rows->First(); !rows->Eof(); rows->Next(), ++i) {
        rows->Edit();
        rows->FieldByName(u"Opis"_s)->SetAsString(values[i]);
        rows->Post();
    }
    EXPECT_EQ(sizes.Save(), 4);
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(Opis ORDER BY IdnDetalu SEPARATOR '#') FROM umiejetnosci WHERE TypSlownika = 8"_s),
              values.join(u'#'));
    const QString summary = AnthropometricSummary(P1);
    // Each entry is 20 characters of name, ": " and 10 characters of value, 32 in all. A carriage
    // return follows the third entry, so four entries take 96 + 1 + 32 = 129 characters, and the
    // return is at index 96.
    EXPECT_EQ(summary.size(), 3 * 32 + 1 + 32);
    EXPECT_EQ(summary.mid(96, 1), u"\r"_s);
    EXPECT_EQ(summary.left(32), u"Wzrost              : 182       "_s);
    EXPECT_EQ(summary.mid(32, 32), u"Obwód klatki piersio: 104 cm \\ 4"_s);
    // Cleared: deleted; a value never saved and cleared writes nothing.
    rows->First();
    rows->Edit();
    rows->FieldByName(u"Opis"_s)->SetAsString(QString());
    rows->Post();
    // The answer counts changes sent to the database, and a deletion is one of them; three of the
    // four rows remain.
    EXPECT_EQ(sizes.Save(), 1);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM umiejetnosci WHERE TypSlownika = 8"_s), u"3"_s);
    // The row has no stored value any more. Typing "x" and clearing it again ends where it began,
    // so Save has to compare with what is stored and not with the fact that the row was edited.
    rows->First();
    rows->Edit();
    rows->FieldByName(u"Opis"_s)->SetAsString(u"x"_s);
    rows->FieldByName(u"Opis"_s)->SetAsString(QString());
    rows->Post();
    EXPECT_EQ(sizes.Save(), 0);
    EXPECT_EQ(AnthropometricSummary(P3), QString());
}

}   // namespace

namespace {

TEST_F(PersonChoice, TheLinksFrameOffersRatesOnLevel2OnlyAndShowsNoButtonsOnLevel0)
{
    conn->ExecuteDirect(u"INSERT INTO crm_commisions (GUID, rodzaj) VALUES ('{O-3}', 4)"_s);
    conn->ExecuteDirect(u"INSERT INTO crm_usr_links (commisionGUID, osoba, poziom, stawka_h, wydajnosc, w_terminarzu) "
                        "VALUES ('{O-3}', '{P-0001}', 2, 1234.5, 80, 1), ('{O-3}', '{P-0003}', 2, 0, 100, 0), "
                        "('{O-3}', '{P-0002}', 0, 0, 100, 0)"_s);
    // Two passes: 0 keeps the default font, 15 sets a larger one before anything is loaded, so the
    // same rules are checked and pictured in both sizes.
    for (const int pointSize : {0, 15}) {
        TFROsobyLink frame;
        if (pointSize) {
            QFont large = frame.font();
            large.setPointSize(pointSize);
            frame.setFont(large);
        }
        frame.SetLinkKind(4);
        frame.SetObject(u"{O-3}"_s);
        // The mode is the level whose links are shown. The object has two links on level 2 and one
        // on level 0, and the row counts below follow each change of mode without loading the
        // object again.
        frame.SetMode(2);
        EXPECT_EQ(frame.Caption(), u"Uczestnicy"_s);
        EXPECT_EQ(frame.Links()->DataSet()->RecordCount(), 2);
        EXPECT_TRUE(frame.ButtonPanel->isVisibleTo(&frame));
        EXPECT_TRUE(frame.ActionRates->isVisible());
        TField *rate = frame.Links()->DataSet()->FieldByName(u"stawka_h"_s);
        frame.Links()->DataSet()->First();
        EXPECT_EQ(rate->DisplayText(), u"1 234,50 /h"_s);
        frame.resize(720, 180);
        // grab() paints the frame without showing it on screen. The large font adds "_duze" to the
        // name, so the second pass does not overwrite the first picture.
        frame.grab().save(QStringLiteral(TARNIK_ARTIFACTS_DIR "/frame_osoby_zdarzenia%1.png").arg(pointSize ? u"_duze"_s : QString()));
        frame.SetMode(1);
        EXPECT_FALSE(frame.ActionRates->isVisible());
        frame.SetMode(0);
        EXPECT_FALSE(frame.ButtonPanel->isVisibleTo(&frame));
        EXPECT_EQ(frame.Links()->DataSet()->RecordCount(), 1);
    }
}

// "Nowa osoba", "Właściwości" and a double click open the person editor;
// the row of the person edited or made is read again and shown, also when
// the counterparty filter would hide it; a drawer's "Właściwości" reads its
// row's name again.
TEST_F(PersonChoice, TheChooserOpensTheEditorAndShowsThePersonEditedOrMade)
{
    const TChoicePersonEditor keep = ChoicePersonEditor();
    // The editor installed below holds references to this test's variables. The guard puts back
    // the former one on every way out, including a failed ASSERT, or a later test could call into
    // variables that are gone.
    const auto restore = qScopeGuard([keep] { ChoicePersonEditor() = keep; });
    QStringList calls;
    ChoicePersonEditor() = [&](int Mode, QString &GUID) {
        calls << QString::number(Mode) + u':' + GUID;
        if (Mode == pemNew) {
            // The new person is put under K2 although K1 was asked for. The list's filter would
            // hide that person, so seeing the row proves that it is brought in by its key.
            person(u"{P-0004}"_s, u"rodzaj = 1, Nazwisko = 'Adamska', imiona = 'Ewa', idnuser = 'eada', "
                                  "kontrGUID = '{K-0002}'"_s);
            GUID = u"{P-0004}"_s;
        } else if (GUID == P2) {
            conn->ExecuteDirect(u"UPDATE osoby SET Nazwisko = 'Nowakowska' WHERE GUID = '{P-0002}'"_s);
        } else if (GUID == P3) {
            conn->ExecuteDirect(u"UPDATE osoby SET nieaktywny = 1 WHERE GUID = '{P-0003}'"_s);
        }
        return true;
    };
    TChoiceOsoby choice;
    choice.AddStandardLevels();
    TEChoiceOsoby chooser;
    chooser.LoadChoice(choice);
    TFRHR_Choice *list = chooser.FRList;
    list->SetKontrahFilter(K1);
    const int rows = list->List()->RecordCount();

    list->ActionNewPerson->trigger();
    // takeFirst removes the call it checks, so the empty list at the end proves that nothing else
    // has opened the editor.
    EXPECT_EQ(calls.takeFirst(), u"3:"_s + K1) << "the new person is made for the filtered counterparty";
    EXPECT_EQ(list->List()->FieldByName(u"GUID"_s)->AsString(), u"{P-0004}"_s);
    EXPECT_EQ(list->List()->FieldByName(u"NazwiskoImie"_s)->AsString(), u"Adamska Ewa"_s);
    EXPECT_EQ(list->KontrahFilter(), K1) << "the filter stays, the new person is kept in view";
    EXPECT_EQ(list->List()->RecordCount(), rows + 1);

    ASSERT_TRUE(list->LocatePerson(P2));
    list->ActionProperties->trigger();
    EXPECT_EQ(calls.takeFirst(), u"2:"_s + P2);
    EXPECT_EQ(list->List()->FieldByName(u"NazwiskoImie"_s)->AsString(), u"Nowakowska Anna"_s);
    EXPECT_EQ(list->List()->FieldByName(u"GUID"_s)->AsString(), P2);

    // A double click opens the person too; a person made inactive leaves the list.
    list->SetKontrahFilter(TFRHR_Choice::FilterAll);
    ASSERT_TRUE(list->LocatePerson(P3));
    // LocatePerson has made P3's row the current one, so the signal with the current index does
    // what a double click on that row would do.
    Q_EMIT list->Grid->doubleClicked(list->Grid->currentIndex());
    EXPECT_EQ(calls.takeFirst(), u"2:"_s + P3);
    EXPECT_FALSE(list->LocatePerson(P3));

    // The drawer's own "Właściwości"; a pseudo-person opens nothing.
    TFROsobyChoice *drawer = chooser.Drawers[0];
    EXPECT_FALSE(drawer->ActionProperties->isVisible()) << "offered only while the drawer has rows";
    // The drawer is given an outdated name on purpose. The editor changes nothing for P1, so
    // "Kowalski Jan" afterwards can come from the database alone.
    drawer->AddPerson(P1, orPerson, u"stara nazwa"_s);
    drawer->AddPerson(u"[KONTRAHENT]"_s, PseudoOsobaKind, u"<Osoba repr.KONTRAHENTA>"_s);
    EXPECT_TRUE(drawer->ActionProperties->isVisible());
    // The row added last, the pseudo-person, is the current one at this point; First() moves back
    // to P1 before the next call.
    EXPECT_FALSE(drawer->EditCurrent());
    drawer->Rows()->First();
    EXPECT_TRUE(drawer->EditCurrent());
    EXPECT_EQ(calls.takeFirst(), u"2:"_s + P1);
    EXPECT_EQ(drawer->Rows()->FieldByName(u"NazwiskoImie"_s)->AsString(), u"Kowalski Jan"_s);
    EXPECT_TRUE(calls.isEmpty());

    // Without the person place the commands do nothing.
    ChoicePersonEditor() = keep;
    EXPECT_FALSE(list->EditPerson(true));
    EXPECT_FALSE(drawer->EditCurrent());
}

// Deleting a group belongs to the rights editor: until it installs its
// deletion, Delete says where groups are deleted; then it goes there.
TEST_F(PersonChoice, AGroupIsDeletedOnlyThroughTheRightsEditor)
{
    person(u"{G-0001}"_s, u"rodzaj = 0, group_type = 2, Nazwisko = 'Handlowcy', idnuser = 'HAN'"_s);
    TDBPlacesGrupyHR place(nullptr);
    // Deletion is offered even while nobody has installed it, so the command can be chosen and the
    // refusal with its message is what the user sees.
    ASSERT_TRUE(place.CanDelete());
    EXPECT_FALSE(place.GUI_Edit(Variant(u"{G-0001}"_s), pemDelete, Variant(), 0));
    EXPECT_TRUE(services.Screen->Calls.filter(TDBPlacesGrupyHR::DeleteMissingMessage).size() == 1)
        << services.Screen->Calls.join(u'\n').toStdString();
    struct RightsEditor : IPersonGroupDeletion {
        QString deleted;
        bool DeleteGroup(const QString &GUID) override
        {
            deleted = GUID;
            return true;
        }
    };
    auto editor = std::make_shared<RightsEditor>();
    const Services::TInstalled<IPersonGroupDeletion> installed(editor);
    // The same call as above now answers true, with the installed service as the one difference,
    // and the service receives the group's key unchanged.
    EXPECT_TRUE(place.GUI_Edit(Variant(u"{G-0001}"_s), pemDelete, Variant(), 0));
    EXPECT_EQ(editor->deleted, u"{G-0001}"_s);
}

// The CRM module's part around an object's links: its right check stops
// the choice before anything is shown, and its follow-ups run after the
// links are written.
TEST_F(PersonChoice, TheCrmServicesCheckTheRightAndFollowTheWrittenLinks)
{
    conn->ExecuteDirect(u"INSERT INTO crm_commisions (GUID, rodzaj) VALUES ('{O-5}', 8)"_s);
    struct Crm : ICrmLinks {
        QStringList followed;
        // This service refuses every object and does so with its own warning; the caller gets no
        // more than false.
        bool CheckRight(const QString &) override
        {
            ScreenWarning(u"Nie masz uprawnień do tego rekordu."_s);
            return false;
        }
        void AfterLinksWritten(const QString &GUID, int Kind) override { followed << GUID + u':' + QString::number(Kind); }
    };
    auto crm = std::make_shared<Crm>();
    const Services::TInstalled<ICrmLinks> installed(crm);
    const QStringList &followed = crm->followed;
    // With the last argument true the service is asked first. No handler for a modal window has
    // been set up yet, and none is needed, since the refusal comes before the choice opens.
    EXPECT_FALSE(ChooseLinkedPersons(u"{O-5}"_s, 8, u"Zadanie"_s, true));
    EXPECT_TRUE(followed.isEmpty());
    // Without the check the choice runs; OK writes the drawers and the follow-ups run.
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TEChoiceOsoby *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->FRList->SetKontrahFilter(TFRHR_Choice::FilterAll);
        ASSERT_TRUE(dialog->FRList->LocatePerson(P1));
        // Index 1 is the drawer of level 2, which is why the link is expected as P1 with ":2".
        dialog->ActionAddTo[1]->trigger();
        dialog->SetModalResult(mrOk);
    });
    // The refusing service is still installed. The last argument false skips its check but not its
    // follow-up, which gets the object's key and its kind, 8.
    EXPECT_TRUE(ChooseLinkedPersons(u"{O-5}"_s, 8, u"Zadanie"_s, false));
    EXPECT_EQ(followed, QStringList{u"{O-5}:8"_s});
    EXPECT_EQ(one(u"SELECT GROUP_CONCAT(CONCAT(osoba, ':', poziom)) FROM crm_usr_links WHERE commisionGUID = '{O-5}'"_s),
              P1 + u":2"_s);
}

}   // namespace
