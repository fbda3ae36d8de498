// The record editor over a register of the real server: the modes of
// Execute, the questions and outcomes of closing (a failed save keeps the
// window and the user's input), a read-only shell, and the remembered page.

#include "bases/EData.h"
#include "records/FRecord.h"
#include "dialogs/DbGuiSupport.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "services/DbGuiSupport.h"
#include "services/ScriptedScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "stored/JProfile.h"
#include "support/WorkFixture.h"
#include "ui/UiTypes.h"
#include "support/Picture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

namespace {

// Both keys start with {E0000000, the prefix by which SetUp deletes old rows and the shell selects
// its records. A new test office needs the same prefix, or it is neither cleaned up nor seen by
// the shell.
const QString GdanskOffice = QStringLiteral("{E0000000-0000-4000-8000-000000000001}");
const QString SopotOffice = QStringLiteral("{E0000000-0000-4000-8000-000000000002}");

// An editor with three named pages; CanOpen answers as the test says.
class TTestEditor : public TEData {
public:
    // The object names are what the remembered page name is matched with; the captions, with their
    // spaces and access keys, play no part in it. The pages stand at index 0 (TabOgolne), 1
    // (TabAdres) and 2 (TabBank), and the page tests below count on that order.
    TTestEditor()
    {
        TabGeneral->setObjectName(QStringLiteral("TabOgolne"));
        auto *second = new QWidget;
        second->setObjectName(QStringLiteral("TabAdres"));
        PageControl->addTab(second, QStringLiteral("  &2 Adres  "));
        auto *third = new QWidget;
        third->setObjectName(QStringLiteral("TabBank"));
        PageControl->addTab(third, QStringLiteral("  &3 Bank  "));
    }
    bool CanOpen(const Variant &) override { return Openable; }
    // Set this before Execute, which is where the answer is asked for.
    bool Openable = true;
};

// A shell whose records the user may only look at.
class TReadOnlyShell : public TClientDataSetBrowseShell {
public:
    // The flag is set for whatever dataset is passed, so no record behind this shell counts as
    // writable.
    void GetReadOnlyFlag(bool &flag, TDataSet *) const override { flag = true; }
};

// Each test gets two offices in the US table, a dataset and a shell over them, and a scripted
// screen. The shell is declared after cds, so it is destroyed first, while the dataset it was set
// up with still exists.
class RecordEditorWindow : public WorkFixture {
protected:

    // The base SetUp has to run first because the statements below need its connection. The rows
    // go in before setupShell, which reads them at once.
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Rows left by an earlier run would collide with the fixed keys inserted next, so they are
        // removed first.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM US WHERE GUID LIKE '{E0000000%'"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO US (GUID, symbol, nazwa, miasto) VALUES "
                                           "('%1', 'GDA', 'Urząd Skarbowy w Gdańsku', 'Gdańsk'), "
                                           "('%2', 'SOP', 'Urząd Skarbowy w Sopocie', 'Sopot')")
                                .arg(GdanskOffice, SopotOffice));
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        setupShell(shell, cds);
    }

    // The service goes before the base fixture is taken down, the reverse of the order in SetUp.
    void TearDown() override
    {
        Services::Install<IDbGuiSupport>(nullptr);
        WorkFixture::TearDown();
    }

    // Takes the shell and dataset as parameters so that the read-only test can set up a second
    // pair over the same rows. The ASSERT at the end leaves only this helper when it fails; the
    // calling test goes on.
    void setupShell(TClientDataSetBrowseShell &s, TJSQLClientDataSet &c)
    {
        c.SetSQLConnection(conn.get());
        s.Setup(&c, c.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("u"), QStringLiteral("GUID"));
        // Sorting by symbol puts GDA before SOP, so the order of the two records is fixed. BaseSQL
        // has to be set before RefreshCycle, which loads the records by it.
        s.BaseSQL = QStringLiteral("SELECT u.GUID, u.symbol, u.nazwa FROM US u WHERE u.GUID LIKE '{E0000000%' "
                                   "ORDER BY u.symbol");
        s.RefreshCycle(false);
        ASSERT_TRUE(s.LastErrorMessage.isEmpty()) << s.LastErrorMessage.toStdString();
    }

    // The editor shown on its own for the current record of the shell.
    QPointer<TTestEditor> open(TPersistentDataSetShell *on, int mode = TEData::ModeEdit)
    {
        // Modal is switched off before Execute so that Execute returns while the window is still
        // open and the test can go on to edit and close it. The key comes from the shell's current
        // record, so a test that needs a certain office calls Locate first. The QPointer turns
        // null once the editor is deleted, which lets tests check a window that may be gone.
        auto *editor = new TTestEditor;
        editor->Modal = false;
        editor->Execute(on->GetKeyValue(), mode, on);
        QApplication::processEvents();
        return editor;
    }

    QString nameOnServer(const QString &guid)
    {
        // Asks the table by a query of its own instead of reading cds, so edits that are only in
        // the dataset's cache do not show here.
        return probe(QStringLiteral("SELECT nazwa FROM US WHERE GUID = '%1'").arg(guid));
    }

    // Reads the current record of the fixture's cds, so the result follows its cursor. A test with
    // another dataset has to call FieldByName on that one.
    TField *field(const char *name) { return cds.FieldByName(QString::fromLatin1(name)); }

    // Buttons holds the answers given to coming questions, and Calls records what was asked. An
    // answer must be set before the close that needs it.
    std::shared_ptr<FakeScreen> screen = services.Screen;
    TJSQLClientDataSet cds;
    TClientDataSetBrowseShell shell;
};

}   // namespace

TEST_F(RecordEditorWindow, TheAppendModeSkipsCanOpenAndAppends)
{
    auto *refused = new TTestEditor;
    refused->Openable = false;
    refused->Modal = false;
    refused->Execute(Variant(GdanskOffice), TEData::ModeEdit, &shell);
    EXPECT_FALSE(refused->isVisible()) << "CanOpen refused the key";
    // A refused editor is not bound to the dataset either, so it cannot touch the shell's record.
    EXPECT_EQ(refused->DS->DataSet(), nullptr);
    // This editor was never shown and so is never closed; the test deletes it itself.
    delete refused;

    auto *appending = new TTestEditor;
    QPointer<TTestEditor> guard(appending);
    // CanOpen would refuse here too, so the visible window below proves that the append mode does
    // not let it decide.
    appending->Openable = false;
    appending->Modal = false;
    appending->Execute(Variant(), TEData::ModeAppend, &shell);
    ASSERT_TRUE(appending->isVisible());
    EXPECT_EQ(appending->DS->DataSet(), &cds);
    EXPECT_EQ(cds.State(), dsInsert);
    screen->Buttons = {idNo};
    appending->close();
    QApplication::processEvents();
    // The insert is cancelled by the close. If it stayed open, the dsBrowse check on the plain
    // editor below would fail because of this editor.
    EXPECT_EQ(cds.State(), dsBrowse);

    // Without append the same mode leaves the record as it is.
    auto *plain = new TTestEditor;
    plain->Modal = false;
    plain->ExecuteWithoutAppend(Variant(), TEData::ModeAppend, &shell);
    EXPECT_TRUE(plain->isVisible());
    EXPECT_EQ(cds.State(), dsBrowse);
    EXPECT_FALSE(plain->AutoAppend);
    plain->close();
    QApplication::processEvents();
}

// A new record into which nothing was typed leaves without a question and
// leaves nothing behind; one typed value brings the question.
TEST_F(RecordEditorWindow, ANewRecordLeftUntouchedClosesWithoutAQuestion)
{
    // Both halves of the test start from the same new record; they differ only in whether a value
    // is typed before the close.
    auto appendEditor = [this] {
        auto *editor = new TTestEditor;
        editor->Modal = false;
        editor->Execute(Variant(), TEData::ModeAppend, &shell);
        QApplication::processEvents();
        return QPointer<TTestEditor>(editor);
    };
    QPointer<TTestEditor> untouched = appendEditor();
    ASSERT_EQ(cds.State(), dsInsert);
    untouched->close();
    QApplication::processEvents();
    // A closed editor may be deleted already or just hidden, and either counts as closed. isNull
    // is tested first, so a null pointer is never followed.
    EXPECT_TRUE(untouched.isNull() || !untouched->isVisible());
    EXPECT_TRUE(screen->Calls.filter(QStringLiteral("MessageFlags")).isEmpty()) << screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(cds.State(), dsBrowse);
    EXPECT_EQ(cds.ChangeCount(), 0);
    // Two is the number of offices SetUp inserts, so the abandoned new record is not counted among
    // them.
    EXPECT_EQ(cds.RecordCount(), 2);

    QPointer<TTestEditor> typed = appendEditor();
    ASSERT_EQ(cds.State(), dsInsert);
    // The value is set through the field, not typed into a control: a changed field alone is
    // enough to bring the question.
    field("nazwa")->SetAsString(QStringLiteral("Nowy urząd"));
    screen->Buttons = {idNo};
    typed->close();
    QApplication::processEvents();
    // The untouched editor asked nothing, so the single question in the log belongs to this second
    // close.
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("Dane uległy zmianie!")).size(), 1);
    EXPECT_EQ(cds.State(), dsBrowse);
    EXPECT_EQ(cds.RecordCount(), 2);
}

TEST_F(RecordEditorWindow, ClosingInEditAndAnsweringNoCancelsAndCloses)
{
    ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), Variant(GdanskOffice)));
    QPointer<TTestEditor> editor = open(&shell);
    // The edit starts on the dataset after the editor is open, and the editor has to notice the
    // change from there.
    cds.Edit();
    field("nazwa")->SetAsString(QStringLiteral("Zmieniona nazwa"));
    screen->Buttons = {idNo};
    editor->close();
    QApplication::processEvents();
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("MessageFlags")).size(), 1);
    EXPECT_TRUE(screen->Calls.filter(QStringLiteral("MessageFlags")).first().contains(QStringLiteral("Dane uległy zmianie!")));
    EXPECT_EQ(cds.State(), dsBrowse);
    EXPECT_EQ(cds.ChangeCount(), 0);
    // The old name is checked twice: here in the dataset, where the edit must be cancelled, and
    // then on the server, where it must never have arrived.
    EXPECT_EQ(field("nazwa")->AsString(), QStringLiteral("Urząd Skarbowy w Gdańsku"));
    EXPECT_EQ(nameOnServer(GdanskOffice), QStringLiteral("Urząd Skarbowy w Gdańsku"));
}

TEST_F(RecordEditorWindow, CancelInTheQuestionKeepsTheWindowAndYesSaves)
{
    ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), Variant(SopotOffice)));
    QPointer<TTestEditor> editor = open(&shell);
    cds.Edit();
    // The quotes, the backslash, the dash and the Polish letters must reach the server and come
    // back unchanged, so the save is also checked for quoting and encoding.
    field("nazwa")->SetAsString(QStringLiteral("Urząd Skarbowy w Sopocie – \"Zdrój\" \\ ul. Łąkowa"));
    screen->Buttons = {idCancel};
    editor->close();
    QApplication::processEvents();
    // ASSERT and not EXPECT, because the lines below follow the pointer.
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(cds.State(), dsEdit);

    // The same edit is still open after Cancel, so nothing is typed again; the second close asks
    // anew and this time saves.
    screen->Buttons = {idYes};
    editor->close();
    QApplication::processEvents();
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_EQ(nameOnServer(SopotOffice), QStringLiteral("Urząd Skarbowy w Sopocie – \"Zdrój\" \\ ul. Łąkowa"));
}

// The server refuses the save (a key that another office has): whether the
// record is still in Edit or already posted to the cache, the window stays
// open and the user's input stays.
TEST_F(RecordEditorWindow, AFailedSaveKeepsTheWindowOpenWithTheInput)
{
    // The question depends on where the change is: a record still in Edit is asked about with the
    // first text, a change already posted to the cache with the second.
    const struct {
        const char *name;
        bool posted;
        const char *question;
    } cases[] = {
        {"in Edit", false, "Dane uległy zmianie!"},
        {"posted", true, "Dokonano modyfikacji danych!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the server's rows with an empty log. Otherwise the question asked
        // in the first case would still be in Calls during the second.
        shell.RefreshCycle(false);
        screen->Calls.clear();
        ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), Variant(SopotOffice)));
        QPointer<TTestEditor> editor = open(&shell);
        cds.Edit();
        // Sopot's record takes Gdańsk's key, which is already in the table, so the server refuses
        // the update. The changed name beside it is the input that must survive.
        field("GUID")->SetAsString(GdanskOffice);
        field("nazwa")->SetAsString(QStringLiteral("Wpis użytkownika"));
        if (c.posted)
            cds.Post();
        screen->Buttons = {idYes};
        editor->close();
        QApplication::processEvents();
        ASSERT_FALSE(editor.isNull());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(screen->Calls.join(u'\n').contains(QString::fromUtf8(c.question))) << screen->Calls.join(u'\n').toStdString();
        EXPECT_EQ(field("nazwa")->AsString(), QStringLiteral("Wpis użytkownika"));
        // In both cases the change is still waiting in the cache after the refusal, so the user
        // can correct it and save again.
        EXPECT_GT(cds.ChangeCount(), 0);
        // The row is looked up by its old key, so finding the old name shows that neither the key
        // nor the name was changed on the server.
        EXPECT_EQ(nameOnServer(SopotOffice), QStringLiteral("Urząd Skarbowy w Sopocie"));

        // Leaving without saving drops the input.
        screen->Buttons = {idNo};
        // The second close has to drop the cached change, or it would be carried into the next
        // case.
        editor->close();
        QApplication::processEvents();
        EXPECT_TRUE(editor.isNull() || !editor->isVisible());
        EXPECT_EQ(cds.ChangeCount(), 0);
    }
}

TEST_F(RecordEditorWindow, AReadOnlyShellClosesWithoutAQuestion)
{
    // The dataset is declared before the shell, so the shell is destroyed first. The fixture's own
    // cds and shell stay idle in this test.
    TJSQLClientDataSet readOnlyCds;
    TReadOnlyShell readOnly;
    setupShell(readOnly, readOnlyCds);
    QPointer<TTestEditor> editor = open(&readOnly);
    readOnlyCds.Edit();
    // The record really is changed, so the silence at closing comes from the shell's read-only
    // flag and not from a lack of changes.
    readOnlyCds.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Nie do zapisu"));
    EXPECT_FALSE(editor->ActionApplyUpdates->isEnabled());
    editor->close();
    QApplication::processEvents();
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_TRUE(screen->Calls.filter(QStringLiteral("MessageFlags")).isEmpty()) << screen->Calls.join(u'\n').toStdString();
}

TEST_F(RecordEditorWindow, TheRememberedPageOrTheFirstVisibleOne)
{
    // The name decides and the index is no fallback: in the third case index 2 is a real page, yet
    // the vanished name opens page 0. When the page found is hidden or there is none, the first
    // visible page is taken, which is page 1 once page 0 is hidden.
    const struct {
        const char *name;
        int index;
        const char *pageName;
        bool hideFirst;
        int opened;
    } cases[] = {
        {"by name, any letter case", 0, "tabbank", false, 2},
        {"the name wins over the index", 1, "TabBank", false, 2},
        {"a vanished name: the first page", 2, "TabUsunieta", false, 0},
        {"a vanished name: the first visible page", 2, "TabUsunieta", true, 1},
        {"a hidden remembered page", 0, "TabOgolne", true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTestEditor editor;
        // The page is hidden before ApplyActivePage, which looks at visibility when it chooses.
        if (c.hideFirst)
            editor.PageControl->setTabVisible(0, false);
        editor.RememberedPageIndex = c.index;
        editor.RememberedPageName = QString::fromUtf8(c.pageName);
        editor.ApplyActivePage();
        EXPECT_EQ(editor.PageControl->currentIndex(), c.opened);
        // The remembered index is brought into line with the page really opened: index 2 with a
        // vanished name becomes 0, or 1 when the first page is hidden.
        EXPECT_EQ(editor.RememberedPageIndex, c.opened);
    }
}

TEST_F(RecordEditorWindow, ThePageIsRememberedPerEditorClassInTheProfile)
{
    // The profile is given a user and an owner before it is installed, so it is complete by the
    // time an editor uses it.
    auto store = std::make_shared<TDProfile>();
    store->SetUserIdn(QStringLiteral("1"));
    store->SetOwnerGUID(QStringLiteral("{6F1C2A4B-0000-4000-8000-000000000043}"));
    Services::Install<IProfile>(store);
    // The guard removes the profile however the test is left, so later tests do not find it
    // installed.
    const auto restore = qScopeGuard([] { Services::Install<IProfile>(nullptr); });

    {
        // The page is changed by hand and the editor closed before the second one opens, because
        // the choice has to be in the profile by then.
        QPointer<TTestEditor> editor = open(&shell);
        editor->PageControl->setCurrentIndex(1);
        editor->close();
        QApplication::processEvents();
    }
    QPointer<TTestEditor> again = open(&shell);
    // This is a new editor of the same class, which nobody has switched to another page, so page 1
    // comes from what the first one left behind.
    EXPECT_EQ(again->PageControl->currentIndex(), 1);
    EXPECT_EQ(again->RememberedPageName, QStringLiteral("TabAdres"));
    again->close();
    QApplication::processEvents();
}

TEST_F(RecordEditorWindow, TheEditorAsAPicture)
{
    ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), Variant(GdanskOffice)));
    QPointer<TTestEditor> editor = open(&shell);
    // The field is named after the editor is open, and the label takes the current record's value
    // at once.
    editor->SetDisplayField(QStringLiteral("nazwa"));
    EXPECT_EQ(editor->DBDisplayText->text(), QStringLiteral("Urząd Skarbowy w Gdańsku"));
    EXPECT_TRUE(SavePicture(editor.data(), QStringLiteral("edata-normal.png")));
    EXPECT_TRUE(SaveLargePicture(editor.data(), QStringLiteral("edata-large.png")));
    editor->close();
    QApplication::processEvents();
}

TEST_F(RecordEditorWindow, TheRecordWindowAndTheOrderToCloseEveryEditor)
{
    ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), Variant(GdanskOffice)));
    QPointer<TTestEditor> editor = open(&shell);
    // "&Właściwości" shows the record window over the edited record, then
    // hides and shows it again.
    editor->ActionEditorProperties->trigger();
    ASSERT_NE(editor->RecordWindow(), nullptr);
    EXPECT_TRUE(editor->RecordWindow()->isVisible());
    EXPECT_TRUE(editor->ActionEditorProperties->isChecked());
    editor->ActionEditorProperties->trigger();
    EXPECT_FALSE(editor->RecordWindow()->isVisible());

    // The server's order to close every editor drops the changes unasked.
    cds.Edit();
    field("nazwa")->SetAsString(QStringLiteral("Porzucona zmiana"));
    // Posting moves the change into the cache, so the ChangeCount of 0 below shows that the order
    // emptied the cache and did not merely cancel an open edit.
    cds.Post();
    QEvent order(TEData::CloseAllEditorsEvent());
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack;
    // postEvent would need one made with new.
    QApplication::sendEvent(editor.data(), &order);
    QApplication::processEvents();
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_TRUE(screen->Calls.filter(QStringLiteral("MessageFlags")).isEmpty()) << screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(nameOnServer(GdanskOffice), QStringLiteral("Urząd Skarbowy w Gdańsku"));
}
