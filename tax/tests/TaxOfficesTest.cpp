// The tax offices register end to end on the real server, through its place
// and editor as a user works: add, edit, choose for another record, delete;
// what another session sees after each step; texts that must be saved
// exactly or refused; and the shared routines beside the register's shell.

#include "tax/windows/DBPlacesUS.h"
#include "tax/windows/EUS.h"
#include "controls/PostalCodeEdit.h"

#include "bases/F_DBChild.h"
#include "dialogs/DbGuiSupport.h"
#include "records/DBEdit.h"
#include "sorvan/C_Sorvan.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "services/DbGuiSupport.h"
#include "services/ScriptedScreenApplication.h"
#include "support/ModalDriver.h"
#include "support/WorkFixture.h"
#include "gui/tests/EditorDriver.h"
#include "ui/Button.h"
#include "ui/Form.h"

#include <QSet>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {


// Works the tax offices register against the database and compares three views of each step: the
// editor, the place's own shell, and the table as probe reads it. SetUp creates the place and
// loads its shell; a test then arms a callback for the coming window and calls GUI_Edit,
// GUI_ChoiceForField or GUI_Browse, which runs that callback before it returns. Questions are
// answered from the scripted screen, whose recorded calls explain a failure. Two further tests
// call shared routines on the same connection, because the temporary tables they use exist in that
// session only.
class TaxOffices : public WorkFixture {
protected:

    // The base comes first because it supplies the connection and the services, and the dialog
    // support is installed before the place is made. A failed load shows in LastErrorMessage, and
    // an ASSERT in SetUp keeps the test body from running on an unloaded register.
    void SetUp() override
    {
        WorkFixture::SetUp();
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        place = CreatePlace<TDBPlacesUS>(conn.get());
        place->ShellUS()->RefreshCycle(false);
        ASSERT_TRUE(place->ShellUS()->LastErrorMessage.isEmpty())
            << place->ShellUS()->LastErrorMessage.toStdString();
    }

    // The reverse of SetUp: the place is let go while its connection and the dialog support still
    // exist, and the base goes last.
    void TearDown() override
    {
        place.reset();
        Services::Install<IDbGuiSupport>(nullptr);
        WorkFixture::TearDown();
    }

    // One row as another session reads it: "symbol|nazwa|miasto", empty when none.
    QString seen(const QString &condition)
    {
        // CONCAT_WS skips NULL but keeps empty strings: symbol A and name B with an empty town
        // give "A|B|", with a NULL town "A|B". The condition goes into the statement as it is, so
        // callers must escape quotes and backslashes themselves.
        return probe(QStringLiteral("SELECT CONCAT_WS('|', symbol, nazwa, miasto) FROM US WHERE %1").arg(condition));
    }

    // Runs the editor the next GUI_Edit opens: Fill types into it, then it is
    // saved and closed; a save the editor refuses is left by answering No.
    void whenEditorShown(const std::function<void(TEUS *)> &fill, bool *closedBySave = nullptr)
    {
        // The callback runs only later, inside GUI_Edit, so whatever fill captures and the flag
        // behind closedBySave must live until that call has returned.
        WhenEditorShown<TEUS>(*screen, fill, closedBySave);
    }

    // Taken when the fixture object is constructed, before SetUp runs. It shares the object and
    // does not copy it, so answers set through it are the ones services.Screen holds.
    std::shared_ptr<FakeScreen> screen = services.Screen;
    std::shared_ptr<TDBPlacesUS> place;
};

}   // namespace

TEST_F(TaxOffices, TheDemoRegionsOfficesAreThere)
{
    EXPECT_EQ(seen(QStringLiteral("kod_urzedu = '0225'")),
              QStringLiteral("WROCŁAW-KRZYKI|Urząd Skarbowy Wrocław-Krzyki|Wrocław"));
    // A lower bound, so more offices in the demo data do not break the test.
    EXPECT_GE(place->ShellUS()->GetDataSet()->RecordCount(), 40);
}

// The steps build on each other: the key of the office added first is edited, then chosen, then
// deleted, so a failure early on usually brings later ones with it.
TEST_F(TaxOffices, AddEditChooseAndDeleteThroughThePlace)
{
    // Add.
    bool saved = false;
    whenEditorShown(
        [](TEUS *editor) {
            EXPECT_EQ(editor->Caption(), QStringLiteral("Urząd Skarbowy"));
            EXPECT_EQ(editor->focusWidget(), editor->EditSymbol) << "a new office starts at its symbol";
            TypeInto(editor->EditSymbol, QStringLiteral("gdańsk-1"));
            TypeInto(editor->EditNazwa, QStringLiteral("Pierwszy Urząd Skarbowy w Gdańsku"));
            TypeInto(editor->EditUlica, QStringLiteral("Rzeźnicka"));
            TypeInto(editor->EditNrDomu, QStringLiteral("54/56"));
            TypeInto(editor->EditMiasto, QStringLiteral("Gdańsk"));
            TypeInto(editor->EditKodPocztowy->FirstBox(), QStringLiteral("80"));
            TypeInto(editor->EditKodPocztowy->SecondBox(), QStringLiteral("822"));
            TypeInto(editor->EditKodUrzedu, QStringLiteral("2206"));
        },
        &saved);
    EXPECT_TRUE(place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0));
    EXPECT_TRUE(saved) << screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(seen(QStringLiteral("symbol = 'GDAŃSK-1'")), QStringLiteral("GDAŃSK-1|Pierwszy Urząd Skarbowy w Gdańsku|Gdańsk"));
    // The key comes from the place's current row. It is the new office's key only because the
    // register moves to the added row, which the next check confirms through the symbol.
    const QString key = VarToStr(place->GetCurrentKey());
    EXPECT_EQ(place->ShellUS()->FieldByName(QStringLiteral("symbol"))->AsString(), QStringLiteral("GDAŃSK-1"))
        << "the register stands on the new office";

    // Edit.
    whenEditorShown([](TEUS *editor) {
        EXPECT_EQ(editor->EditSymbol->text(), QStringLiteral("GDAŃSK-1"));
        TypeInto(editor->EditNazwa, QStringLiteral("Pierwszy Urząd Skarbowy w Gdańsku (Śródmieście)"));
    });
    EXPECT_TRUE(place->GUI_Edit(Variant(key), pemEdit, Variant(0), 0));
    EXPECT_EQ(seen(QStringLiteral("GUID = '%1'").arg(key)),
              QStringLiteral("GDAŃSK-1|Pierwszy Urząd Skarbowy w Gdańsku (Śródmieście)|Gdańsk"));
    // The register's own copy of the row must show the new name too, without the test asking for a
    // refresh.
    EXPECT_EQ(place->ShellUS()->FieldByName(QStringLiteral("nazwa"))->AsString(),
              QStringLiteral("Pierwszy Urząd Skarbowy w Gdańsku (Śródmieście)"));

    // Choose it for a field of another record.
    TClientDataSet company;
    // A GUID in braces takes 38 characters: 32 hexadecimal digits, 4 hyphens and 2 braces.
    company.FieldDefs().Add(QStringLiteral("Urzad_skarbowy"), ftString, 38);
    company.CreateDataSet();
    // The choice writes into a field of the current record, so the set needs one row, with the
    // field still null.
    company.AppendRecord({Variant::Null()});
    WhenModalShown([&](QWidget *w) {
        // Moving the register to the office and closing with mrOk stands for the user picking that
        // row; the key then lands in the company's field.
        ASSERT_TRUE(place->LocateKey(Variant(key)));
        qobject_cast<TDialogForm *>(w)->SetModalResult(mrOk);
    });
    EXPECT_TRUE(place->GUI_ChoiceForField(company.FieldByName(QStringLiteral("Urzad_skarbowy")), QString()));
    EXPECT_EQ(company.FieldByName(QStringLiteral("Urzad_skarbowy"))->AsString(), key);
    QString text;
    // The text shown for a key is the office's name, not its symbol.
    place->GetKeyDisplayText(Variant(key), text);
    EXPECT_EQ(text, QStringLiteral("Pierwszy Urząd Skarbowy w Gdańsku (Śródmieście)"));

    // Delete.
    screen->Answers = {true};
    EXPECT_TRUE(place->GUI_Edit(Variant(key), pemDelete, Variant(0), 0));
    EXPECT_EQ(seen(QStringLiteral("GUID = '%1'").arg(key)), QString());
    // Gone from the register's loaded rows as well, not just from the table.
    EXPECT_FALSE(place->ShellUS()->GetDataSet()->Locate(QStringLiteral("GUID"), Variant(key)));
}

// The editor on an office at the normal and at a 1.5 times larger font: its
// Polish labels and fields are whole, and it fits a 1024×600 screen.
TEST_F(TaxOffices, TheEditorAtTheNormalAndTheLargeFont)
{
    const QFont saved = QApplication::font();
    // The font belongs to the whole application, so the guard puts it back on every way out,
    // including a failed ASSERT, and later tests keep their normal size.
    const auto restore = qScopeGuard([&] { QApplication::setFont(saved); });
    ASSERT_TRUE(place->OpenEditShell(Variant(QStringLiteral("{5A7C0000-0000-4000-8000-000000000225}")), pemEdit,
                                     Variant(0), 0));
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        QFont font = saved;
        // Scaled from the saved font and not from the current one, so the passes do not multiply:
        // 10 points would give 10 and then 15.
        font.setPointSizeF(saved.pointSizeF() * scale);
        QApplication::setFont(font);
        // Made after the font is set, so that it is laid out with it from the start.
        auto *editor = new TEUS;
        QPointer<TEUS> guard(editor);
        // Not modal, so Execute returns with the editor still open and the sizes can be measured
        // from here.
        editor->Modal = false;
        editor->Execute(place->EditShellUS()->GetKeyValue(), TEData::ModeEdit, place->EditShellUS());
        QApplication::processEvents();
        EXPECT_EQ(editor->EditSymbol->text(), QStringLiteral("WROCŁAW-KRZYKI"));
        EXPECT_EQ(editor->DBDisplayText->text(), QStringLiteral("Urząd Skarbowy Wrocław-Krzyki"));
        const QSize least = editor->minimumSizeHint();
        EXPECT_LE(least.width(), 1024);
        EXPECT_LE(least.height(), 600);
        // A label narrower than its size hint would have its text cut off.
        for (QLabel *label : editor->TabGeneral->findChildren<QLabel *>())
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        // The visible part must be as wide as the edit itself; an edit clipped by its parent would
        // show less.
        for (TDBEdit *edit : editor->TabGeneral->findChildren<TDBEdit *>())
            EXPECT_EQ(edit->visibleRegion().boundingRect().width(), edit->width()) << edit->DataField().toStdString();
        QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
        // The two passes write separate pictures, eus_100.png and eus_150.png.
        const QString file = QStringLiteral(TARNIK_ARTIFACTS_DIR "/eus_%1.png").arg(scale * 100);
        EXPECT_TRUE(editor->grab().save(file));
        editor->close();
        QApplication::processEvents();
    }
}

// Tab walks the editor's fields in the order the form shows them, and
// every label's Alt key is its own.
TEST_F(TaxOffices, TabWalksTheFieldsAsShownAndEachAltKeyIsOne)
{
    TEUS editor;
    QList<QWidget *> shown{editor.EditSymbol,      editor.EditNazwa,  editor.EditUlica,     editor.EditNrDomu,
                           editor.EditKodPocztowy, editor.EditMiasto, editor.EditKontoPDOF, editor.EditKodUrzedu};
    // A field made of several widgets counts where its first one stands.
    QList<QWidget *> walked{editor.EditSymbol};
    // Follows the focus chain until it ends, comes back to the symbol, or has met every field. The
    // postal code has two boxes, so a widget counts for the field that contains it, and the
    // contains check keeps the second box from adding that field again.
    for (QWidget *w = editor.EditSymbol->nextInFocusChain(); w && w != editor.EditSymbol && walked.size() < shown.size();
         w = w->nextInFocusChain())
        for (QWidget *field : shown)
            if ((field == w || field->isAncestorOf(w)) && !walked.contains(field))
                walked << field;
    // Compares order as well as content: a field reached too early or not at all makes the lists
    // differ.
    EXPECT_EQ(walked, shown);
    QSet<QChar> keys;
    for (QLabel *label : editor.TabGeneral->findChildren<QLabel *>()) {
        // A label without an ampersand gives -1 and is skipped, as is one ending in it. For
        // "&Nazwa" the position is 0 and the key is the letter after it, lowered so that N and n
        // count as the same key.
        const qsizetype amp = label->text().indexOf(u'&');
        if (amp < 0 || amp + 1 >= label->text().size())
            continue;
        const QChar key = label->text().at(amp + 1).toLower();
        EXPECT_FALSE(keys.contains(key)) << label->text().toStdString();
        keys.insert(key);
    }
}

TEST_F(TaxOffices, AnOfficeWithoutASymbolIsNotSavedButMayBeDeleted)
{
    // Starts as true so that the false expected below can come only from the refused save.
    bool saved = true;
    whenEditorShown([](TEUS *editor) { TypeInto(editor->EditNazwa, QStringLiteral("Urząd bez symbolu")); }, &saved);
    place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(screen->Calls.contains(QStringLiteral("Message:Należy podać symbol urzędu skarbowego !")))
        << screen->Calls.join(u'\n').toStdString();
    // The refusal is also left in the edit shell as a result of 1, where a successful apply gives
    // 0.
    EXPECT_EQ(place->EditShellUS()->LastApplyResult, 1);
    EXPECT_EQ(seen(QStringLiteral("nazwa = 'Urząd bez symbolu'")), QString());

    // A row without a symbol made elsewhere can still be deleted.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO US (GUID, symbol, nazwa) VALUES ('{US-PUSTY}', '', 'Pusty')"));
    // The row was inserted behind the register's back, so the shell is loaded again before the
    // place is asked to delete it.
    place->ShellUS()->RefreshCycle(false);
    screen->Answers = {true};
    EXPECT_TRUE(place->GUI_Edit(Variant(QStringLiteral("{US-PUSTY}")), pemDelete, Variant(0), 0));
    EXPECT_EQ(seen(QStringLiteral("GUID = '{US-PUSTY}'")), QString());

    // The same through the shell's own apply of a deletion.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO US (GUID, symbol, nazwa) VALUES ('{US-PUSTY}', '', 'Pusty')"));
    TShellUS *edit = place->EditShellUS();
    // Loads the record for deletion without any window. Delete then removes it from the data set
    // in memory, and ApplyChanges carries that to the server.
    ASSERT_TRUE(edit->EditRecord(Variant(QStringLiteral("{US-PUSTY}")), TPersistentDataSetBrowseShell::saDelete));
    edit->GetDataSet()->Delete();
    EXPECT_EQ(edit->ApplyChanges(-1), 0);
    EXPECT_EQ(seen(QStringLiteral("GUID = '{US-PUSTY}'")), QString());
}

// Texts a user may type: saved exactly; a text longer than its column is
// taken as far as the column holds, and the edit says so under it, naming
// the field by its label.
TEST_F(TaxOffices, TypedTextsAreSavedExactlyOrTakenAsFarAsTheColumnHolds)
{
    const struct {
        const char *name;
        const char *symbol;
        const char *nazwa;
        const char *notice;   // empty: all taken
    } cases[] = {
        {"Polish letters", "ŻÓŁĆ-ĘŚĄŹŃ", "Urząd Skarbowy w Łodzi – Żółć Gęślą Jaźń", ""},
        {"a quote and a backslash", "O'BRIEN\\1", "Urząd \"Skarbowy\" O'Brien \\ C:\\temp\\ ' OR '1'='1", ""},
        {"a symbol longer than its column", "ABCDEFGHIJKLMNOPQRSTU", "Za długi symbol",
         "Tekst w polu \"Symbol\" jest za długi: mieści się najwyżej 20 znaków, wpisano 21."},
        {"a name longer than its column",
         "DŁUGA-NAZWA",
         "Urząd Skarbowy o nazwie dłuższej niż sto znaków, którą ktoś wkleił ze schowka bez sprawdzenia jej długości",
         "Tekst w polu \"Nazwa\" jest za długi: mieści się najwyżej 100 znaków, wpisano 101."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        screen->Calls.clear();
        // The text is turned into a QString before it is cut, so the limits count characters and
        // not UTF-8 bytes. The 21 letters A to U keep their first 20 and lose the U.
        const QString symbol = QString::fromUtf8(c.symbol).left(20);
        const QString nazwa = QString::fromUtf8(c.nazwa).left(100);
        bool saved = false;
        QString notice;
        whenEditorShown(
            [&](TEUS *editor) {
                for (TDBEdit *edit : {editor->EditSymbol, editor->EditNazwa}) {
                    TypeInto(edit, QString::fromUtf8(edit == editor->EditSymbol ? c.symbol : c.nazwa));
                    // No notice object means that all was taken, and the text stays empty as the
                    // table expects. It is read right after its own edit is filled, since one
                    // variable serves both edits.
                    if (edit->Notice())
                        notice = edit->Notice()->text();
                }
                EXPECT_EQ(editor->EditSymbol->text(), symbol);
                EXPECT_EQ(editor->EditNazwa->text(), nazwa);
            },
            &saved);
        place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0);
        EXPECT_TRUE(saved) << screen->Calls.join(u'\n').toStdString();
        EXPECT_EQ(notice, QString::fromUtf8(c.notice));
        // The symbol is escaped for the SQL literal, with backslashes and quotes doubled:
        // O'BRIEN\1 is sent as O''BRIEN\\1 and so matches the stored text.
        const QString row = seen(QStringLiteral("symbol = '%1'").arg(QString(symbol).replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("''"))));
        // The closing bar stands for the town, which was never typed: it is stored as an empty
        // string, since a NULL would leave the bar out.
        EXPECT_EQ(row, symbol + u'|' + nazwa + u'|');
    }
}

TEST_F(TaxOffices, TheScenarioTableHasItsRowEvenWithoutCounterparties)
{
    // The test means something only while there are no counterparties, so that is made certain
    // first.
    ASSERT_EQ(conn->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM kontrah"))->Value(0, 0).ToInt(), 0);
    EXPECT_TRUE(CreateRepScenarioConf());
    EXPECT_TRUE(CreateRepScenarioConf()) << "made again over the old one";
    auto rows = conn->ExecuteQuery(QStringLiteral("SELECT scenario, Kopii, Drukarka FROM t_RepScenarioConf"));
    // Still one row after two calls, so the second call replaced the table's content and did not
    // add to it.
    ASSERT_EQ(rows->RowCount(), 1);
    EXPECT_EQ(VarToStr(rows->Value(0, 0)), QString());
    EXPECT_EQ(rows->Value(0, 1).ToInt(), 1);
    EXPECT_EQ(VarToStr(rows->Value(0, 2)), QString());
    // A scenario GUID and a printer name fit the columns.
    conn->ExecuteDirect(QStringLiteral("UPDATE t_RepScenarioConf SET scenario = '{6B0E7D3A-1F00-4C8E-9A10-000000000001}', "
                                      "Drukarka = 'HP LaserJet – pokój 12 (Łódź)'"));
    // Reading the name back whole shows that the column neither cuts it nor loses the dash and the
    // Polish letters.
    EXPECT_EQ(VarToStr(conn->ExecuteQuery(QStringLiteral("SELECT Drukarka FROM t_RepScenarioConf"))->Value(0, 0)),
              QStringLiteral("HP LaserJet – pokój 12 (Łódź)"));

    // Another session has no such table; the drop removes it here.
    TSQLConnection other;
    // The same parameters are used, so the session is the only difference between the two
    // connections.
    other.SetParams(ConnectionParams());
    other.Open();
    EXPECT_ANY_THROW(other.ExecuteQuery(QStringLiteral("SELECT * FROM t_RepScenarioConf")));
    EXPECT_TRUE(DropRepScenarioConf());
    EXPECT_ANY_THROW(conn->ExecuteQuery(QStringLiteral("SELECT * FROM t_RepScenarioConf")));
}

TEST_F(TaxOffices, SharedSwitchesAndTheReservedMark)
{
    // In these rows the first switch is enough by itself. The correction switch counts only for a
    // correction of kind 1: the same settings with kind 2, or without a correction, give false.
    const struct {
        bool tables, correctionTables, correction;
        int kind;
        bool expected;
    } cases[] = {
        {false, false, false, 1, false}, {true, false, false, 2, true},  {false, true, true, 1, true},
        {false, true, true, 2, false},   {false, true, false, 1, false}, {false, false, true, 1, false},
    };
    // The switches outlive the test, so both are turned off again however it ends.
    const auto restore = qScopeGuard([] {
        SetNewOppoTables(false);
        SetNewOppoTablesCorrection(false);
    });
    for (const auto &c : cases) {
        SetNewOppoTables(c.tables);
        SetNewOppoTablesCorrection(c.correctionTables);
        EXPECT_EQ(UseNewOppoTables(c.correction, c.kind), c.expected)
            << c.tables << c.correctionTables << c.correction << c.kind;
    }

    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE t_res (GUID VARCHAR(38), isRes INT NOT NULL DEFAULT 0)"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO t_res (GUID) VALUES ('{A}'), ('{B}')"));
    // A true result means that the statement ran, not that a row was marked: the next call matches
    // no row and still returns true.
    EXPECT_TRUE(SetIsResFlag(QStringLiteral("t_res"), QStringLiteral("{A}"), true));
    // A key with a quote stays one value: it marks nothing else.
    EXPECT_TRUE(SetIsResFlag(QStringLiteral("t_res"), QStringLiteral("x' OR '1'='1"), true));
    // Each item is the GUID followed directly by its mark. Had the quoted key widened the
    // condition, {B} would read 1 here.
    EXPECT_EQ(VarToStr(conn->ExecuteQuery(QStringLiteral("SELECT GROUP_CONCAT(GUID, isRes ORDER BY GUID) FROM t_res"))
                           ->Value(0, 0)),
              QStringLiteral("{A}1,{B}0"));
    EXPECT_TRUE(SetIsResFlag(QStringLiteral("t_res"), QStringLiteral("{A}"), false));
    // A table name that is more than a plain name is refused, and a table that does not exist
    // gives false too, without an exception reaching the caller.
    EXPECT_FALSE(SetIsResFlag(QStringLiteral("t_res; DROP TABLE US"), QStringLiteral("{A}"), true));
    EXPECT_FALSE(SetIsResFlag(QStringLiteral("brak_tabeli"), QStringLiteral("{A}"), true));
}

TEST_F(TaxOffices, TheRegisterWindowOfThePlace)
{
    // Closed first, so the row count taken in the window shows that GUI_Browse opened the data
    // again by itself.
    place->ShellUS()->Close();
    int rows = 0;
    QString title;
    WhenModalShown([&](QWidget *w) {
        auto *window = w->findChild<TFDBChild *>();
        ASSERT_NE(window, nullptr);
        // The count and title are copied out while the window exists, because they are checked
        // after it has closed. If the window is not found, rows stays 0 and the later check fails
        // as well.
        rows = window->DS->DataSet()->RecordCount();
        title = window->GetTitle();
        window->BtnOk->click();
    });
    // Browsing ends with "Zamknij": no record was chosen.
    EXPECT_FALSE(place->GUI_Browse());
    EXPECT_TRUE(screen->Calls.filter(QStringLiteral("Error")).isEmpty()) << screen->Calls.join(u'\n').toStdString();
    EXPECT_GE(rows, 40) << "the closed register was opened";
    EXPECT_TRUE(title.contains(TDBPlacesUS::RegisterCaption)) << title.toStdString();
}
