// The counterparties' branches on the real server, as a user works with
// them: the branch list of one counterparty with its sum of shares, a
// branch added, changed and deleted through the branches place and its
// editor (the branch chosen from the tree's list), the refusals of the
// editor, the branch tree of node 10500 and the choice of a branch for a
// filter; each window at the normal and the large font.

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/ShlKontrahBranze.h"
#include "parties/registers/windows/DBPlacesBranze.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/kontrah/windows/EBranze.h"
#include "parties/registers/windows/FDBCBranze.h"

#include "support/WorkFixture.h"

#include "dictionaries/treedict/TreeDictShells.h"
#include "dictionaries/treedict/windows/ETreeDict.h"
#include "dictionaries/treedict/windows/ETreeDictEx.h"
#include "gui/tests/EditorDriver.h"
#include "support/Picture.h"

#include "bases/EData.h"
#include "dialogs/DbGuiSupport.h"
#include "grids/JDBGrid.h"
#include "mainwin/PlaceDispatcher.h"
#include "records/DBEdit.h"
#include "settings/RegistryWin.h"
#include "support/ModalDriver.h"
#include "ui/Button.h"
#include "ui/Form.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterItem.h"
#include "services/DbGuiSupport.h"
#include "support/MemoryRegistry.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTest>
#include <QLabel>
#include <QTreeView>

namespace {

// The fixture gives Firma two branches, 40 + 20.5 = 60.5 percent, and Inna a single one of 100, so
// a filter or a save that reaches the wrong counterparty shows up in the sums or in the stored
// rows.
const QString Firma = QStringLiteral("{K-FIRMA}");
const QString Inna = QStringLiteral("{K-INNA}");

// The window as two pictures (normal and 1.5× font) with the texts it must show.
void pictures(QWidget *window, const QString &name, const QStringList &expected)
{
    // The texts are collected once, at the normal font; the large font is checked for size and cut
    // labels only.
    const QStringList shown = WindowTexts(window);
    for (const QString &text : expected)
        EXPECT_TRUE(shown.contains(text)) << name.toStdString() << ": " << text.toStdString() << " not in "
                                          << shown.join(u'|').toStdString();
    // The lambda only measures the window as it stands. Its argument names the font in the failure
    // text and changes nothing, so the caller has to bring the window to that font first.
    const auto fits = [&](const char *font) {
        // It fits a 1024×600 screen and no label is cut.
        const QSize least = window->minimumSizeHint();
        EXPECT_LE(least.width(), 1024) << name.toStdString() << " " << font;
        EXPECT_LE(least.height(), 600) << name.toStdString() << " " << font;
        // The search goes through nested widgets too. Hidden and empty labels are skipped, as
        // their width says nothing about cut text.
        for (QLabel *label : window->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty()) {
                EXPECT_GE(label->width(), label->minimumSizeHint().width())
                    << name.toStdString() << " " << font << ": " << label->text().toStdString();
            }
    };
    EXPECT_TRUE(SavePicture(window, name + QStringLiteral(".png")));
    fits("normal");
    // Kept before the large picture and set again at the end, because the callers go on typing and
    // clicking in the same window afterwards.
    const QFont normal = window->font();
    EXPECT_TRUE(SaveLargePicture(window, name + QStringLiteral("_large.png")));
    fits("large");
    window->setFont(normal);
}

// Fixture for the branch tests: a known set of counterparties, tree nodes and shares on the
// server, the data module over them, and a place built on that module and pointed at Firma. The
// helpers arm a handler for the next window and must be called before the action that opens it,
// since that action returns only once the window is closed.
class Branze : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // The root '*' of tree 600 survives the cleaning because the nodes inserted below hang
        // under it. The node {T-400} belongs to tree 400, which the condition on 600 does not
        // reach, so it gets a statement of its own.
        for (const char *sql : {"DELETE FROM kontrah", "DELETE FROM kontrah_branze",
                                "DELETE FROM TreeDict WHERE Id = 600 AND Symbol <> '*'",
                                "DELETE FROM TreeDict WHERE GUID = '{T-400}'"})
            exec(sql);
        exec("INSERT INTO kontrah (GUID, symbol, Nazwa) VALUES ('{K-FIRMA}', 'FIRMA', 'Hurtownia Żółw sp. z o.o.'), "
             "('{K-INNA}', 'INNA', 'Inna firma')");
        // With the root kept above, tree 600 now holds five nodes, the number chooseBranch expects
        // in the list.
        exec("INSERT INTO TreeDict (GUID, Id, Symbol, subsymbol, parentGUID, Opis) VALUES "
             "('{T-H}', 600, '*|Handel', 'Handel', 'TREEDICT_600_ROOT', 'Handel towarami'), "
             "('{T-HH}', 600, '*|Handel|Hurt', 'Hurt', '{T-H}', 'Sprzedaż hurtowa'), "
             "('{T-HD}', 600, '*|Handel|Detal', 'Detal', '{T-H}', 'Sprzedaż detaliczna'), "
             "('{T-U}', 600, '*|Usługi', 'Usługi', 'TREEDICT_600_ROOT', 'Usługi dla firm')");
        // The idn values are given explicitly because the tests address rows by them: 1 and 2
        // belong to Firma, 3 to Inna.
        exec("INSERT INTO kontrah_branze (idn, kontrGUID, treenode, procent) VALUES (1, '{K-FIRMA}', '*|Handel', 40), "
             "(2, '{K-FIRMA}', '*|Usługi', 20.5), (3, '{K-INNA}', '*|Handel|Hurt', 100)");
        Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan")));
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        // The module comes first, since the place receives a plain pointer to it.
        module = std::make_unique<TDKontrahent>();
        place = CreatePlace<TDBPlacesBranze>(module.get());
        RegisterPlaceKontrahent();
        place->SetBranchPath(Firma);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the places are let go before the module they work on, and the base
        // fixture is taken down last.
        ReleasePlaceKontrahent();
        place.reset();
        module.reset();
        Services::Install<IDbGuiSupport>(nullptr);
        WorkFixture::TearDown();
    }

    void exec(const char *sql) { conn->ExecuteDirect(QString::fromUtf8(sql)); }
    // The branches of a counterparty as the server keeps them: "node=share, ...".
    QString stored(const QString &kontrGUID)
    {
        // Ordering by treenode makes the text independent of the order of insertion. Untouched
        // data gives "*|Handel=40, *|Usługi=20.5" for Firma, with the server's decimal point and
        // not the comma of the grid.
        return probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(treenode, '=', procent) ORDER BY treenode SEPARATOR ', ') "
                                    "FROM kontrah_branze WHERE kontrGUID = '%1'")
                         .arg(kontrGUID));
    }
    // The next editor the place opens: fill runs in it, then it is saved and
    // closed; an editor that refuses the save is left with No.
    void whenEditorShown(const std::function<void(TEBranze *)> &fill, bool *closedBySave = nullptr)
    {
        WhenEditorShown<TEBranze>(*services.Screen, fill, closedBySave);
    }
    // Presses "&Branże" in the editor and picks the node from the list.
    static void chooseBranch(TEBranze *editor, const QString &symbol, bool pictureIt = false)
    {
        // The handler is armed before the click at the end, because the click does not return
        // until the list is closed. The symbol is captured by value, so the handler does not
        // depend on the caller's string.
        WhenModalShown(
            [symbol, pictureIt](QWidget *w) {
                EXPECT_EQ(w->windowTitle(), TEBranze::ChoiceCaption);
                auto *grid = w->findChild<TGridList *>();
                ASSERT_NE(grid, nullptr);
                EXPECT_EQ(grid->DataSet()->RecordCount(), 5) << "the root and the four branches";
                EXPECT_FALSE(grid->DataSet()->FieldByName(QStringLiteral("GUID"))->Visible());
                if (pictureIt)
                    pictures(w, QStringLiteral("branze_lista"), {TEBranze::ChoiceCaption});
                // The list's current row is what the editor takes over on mrOk, so the cursor has
                // to be moved before the result is set.
                ASSERT_TRUE(grid->DataSet()->Locate(QStringLiteral("symbol"), Variant(symbol)));
                qobject_cast<TDialogForm *>(w)->SetModalResult(mrOk);
            },
            editor);
        editor->ButtonBranze->click();
    }
    // The place is declared after the module, so even without TearDown it would be destroyed
    // first.
    std::unique_ptr<TDKontrahent> module;
    std::shared_ptr<TDBPlacesBranze> place;
};

}   // namespace

TEST_F(Branze, TheListOfACounterpartyShowsItsBranchesAndTheSumOfTheirShares)
{
    TShlKontrahBranze *shell = module->ShlKontrahBranze;
    shell->RefreshCycle(false);
    TDataSet *ds = shell->GetDataSet();
    ASSERT_EQ(ds->RecordCount(), 2);
    ASSERT_TRUE(ds->Locate(QStringLiteral("treenode"), Variant(QStringLiteral("*|Usługi"))));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Opis"))->AsString(), QStringLiteral("Usługi dla firm"));
    // The format asks for at least two decimals, so the stored 20.5 reads "20,50 %"; the percent
    // sign is only appended and the value is not multiplied by 100.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("procent"))->DisplayText(), QStringLiteral("20,50 %"));
    EXPECT_EQ(ds->FieldByName(TDKontrahent::ProcentSumField)->DisplayText(), QStringLiteral("60,50 %"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("treenode"))->DisplayLabel(), QStringLiteral("Branża"));
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("kontrGUID"))->Visible());
    // A node of the same path in another tree (the goods' classification)
    // neither doubles a branch nor its share in the sum.
    exec("INSERT INTO TreeDict (GUID, Id, Symbol, subsymbol, parentGUID, Opis) VALUES "
         "('{T-400}', 400, '*|Usługi', 'Usługi', '', 'Klasa towarów')");
    // Joined by path alone, the Usługi row would now come back twice: three rows and a sum of 40 +
    // 20.5 + 20.5 = 81.
    shell->ReopenAndRelocate();
    ASSERT_EQ(ds->RecordCount(), 2);
    ASSERT_TRUE(ds->Locate(QStringLiteral("treenode"), Variant(QStringLiteral("*|Usługi"))));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Opis"))->AsString(), QStringLiteral("Usługi dla firm"));
    EXPECT_EQ(ds->FieldByName(TDKontrahent::ProcentSumField)->DisplayText(), QStringLiteral("60,50 %"));
    // Every branch while no counterparty is given.
    place->SetBranchPath(QString());
    // The counterparty's key is part of the statement, so a change of it shows only after the
    // query is opened again. The sum then spans both counterparties: 40 + 20.5 + 100 = 160.5.
    shell->ReopenAndRelocate();
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(ds->FieldByName(TDKontrahent::ProcentSumField)->DisplayText(), QStringLiteral("160,50 %"));
}

TEST_F(Branze, TheWindowNamesTheCounterpartyAndAddsABranchThroughThePlace)
{
    // Filled inside the handler and checked after GUI_Browse returns, when the window itself can
    // no longer be asked.
    QString caption, footer;
    int rowsAfter = 0;
    WhenModalShown([&](QWidget *w) {
        auto *window = w->findChild<TFDBCBranze *>();
        ASSERT_NE(window, nullptr);
        caption = w->windowTitle();
        // Looked up by field name, so the test does not depend on the order of the grid's columns.
        const int column = window->GL->ColumnIndexByFieldName(QStringLiteral("procent"));
        footer = window->GL->AggregateFooterText(column);
        pictures(w, QStringLiteral("branze_kontrahenta"),
                 {QStringLiteral("Branże kontrahenta :  Hurtownia Żółw sp. z o.o.")});
        // "Nowy": the editor of the place, the branch picked from the list.
        whenEditorShown([](TEBranze *editor) {
            EXPECT_EQ(editor->Caption(), QStringLiteral("Branże"));
            EXPECT_EQ(editor->focusWidget(), editor->ButtonBranze) << "the branch is chosen first";
            chooseBranch(editor, QStringLiteral("*|Handel|Detal"), true);
            EXPECT_EQ(editor->EditBranza->text(), QStringLiteral("*|Handel|Detal"));
            // Typed with a decimal comma; the server is expected to hold 12.5. The new total, 40 +
            // 20.5 + 12.5 = 73, stays under the limit of 100.
            TypeInto(editor->EditProcent, QStringLiteral("12,5"));
            pictures(editor, QStringLiteral("branze_edytor"), {QStringLiteral("Branża:"), QStringLiteral("&Procent:"),
                                                               QStringLiteral("&Branże")});
        });
        // Returns after the editor has been saved and closed, so the row count read next already
        // includes the new branch without a refresh by the test.
        window->ExecuteNew();
        rowsAfter = window->DS->DataSet()->RecordCount();
        window->BtnOk->click();
    });
    // False although the window was closed with OK: browsing hands back no chosen row, unlike
    // GUI_Choice.
    EXPECT_FALSE(place->GUI_Browse());
    EXPECT_EQ(caption, QStringLiteral("Branże kontrahenta :  Hurtownia Żółw sp. z o.o."));
    // The footer was read before the new branch was added, hence 60.5 and not 73.
    EXPECT_EQ(footer, QStringLiteral("60,50 %"));
    EXPECT_EQ(rowsAfter, 3) << "the list was read again";
    EXPECT_EQ(stored(Firma), QStringLiteral("*|Handel=40, *|Handel|Detal=12.5, *|Usługi=20.5"));
    EXPECT_EQ(stored(Inna), QStringLiteral("*|Handel|Hurt=100"));
}

TEST_F(Branze, AChoiceReturnsTheBranchStoodOn)
{
    WhenModalShown([](QWidget *w) {
        auto *window = w->findChild<TFDBCBranze *>();
        ASSERT_NE(window, nullptr);
        // The key handed back is the idn of the row the list stands on when OK is pressed, so the
        // row is located first.
        ASSERT_TRUE(window->DS->DataSet()->Locate(QStringLiteral("idn"), Variant(2)));
        window->BtnOk->click();
    });
    Variant key;
    EXPECT_TRUE(place->GUI_Choice(key, QStringLiteral("Wybierz branżę")));
    EXPECT_EQ(key.ToInt(), 2);
}

TEST_F(Branze, EditAndDeleteThroughThePlace)
{
    // The list has to be open before a row can be located in it.
    module->ShlKontrahBranze->RefreshCycle(false);
    ASSERT_TRUE(place->LocateKey(Variant(2)));
    whenEditorShown([](TEBranze *editor) {
        EXPECT_EQ(editor->EditBranza->text(), QStringLiteral("*|Usługi"));
        chooseBranch(editor, QStringLiteral("*|Handel|Hurt"));
        TypeInto(editor->EditProcent, QStringLiteral("35"));
    });
    // Branch and share change in the same row, so "*|Usługi" disappears instead of staying beside
    // the new path. The total becomes 40 + 35 = 75.
    EXPECT_TRUE(place->GUI_Edit(Variant(2), pemEdit, Variant(0), 0));
    EXPECT_EQ(stored(Firma), QStringLiteral("*|Handel=40, *|Handel|Hurt=35"));

    // The reply for the question asked before a delete; it must be queued before the call, which
    // does not return until it has been answered.
    services.Screen->Answers = {true};
    EXPECT_TRUE(place->GUI_Edit(Variant(1), pemDelete, Variant(0), 0));
    EXPECT_EQ(stored(Firma), QStringLiteral("*|Handel|Hurt=35"));
    EXPECT_EQ(stored(Inna), QStringLiteral("*|Handel|Hurt=100")) << "another counterparty's branch stays";
}

// A key whose row has vanished must lead to a refusal, not to the row that happens to be current.
// The test removes the row by direct SQL, so the list keeps showing it, and then tries to delete
// and to edit it.
TEST_F(Branze, ABranchDeletedMeanwhileIsNeitherEditedNorDeletedInPlaceOfAnother)
{
    module->ShlKontrahBranze->RefreshCycle(false);
    ASSERT_TRUE(place->LocateKey(Variant(2)));
    // Another user deletes the branch the list still shows.
    exec("DELETE FROM kontrah_branze WHERE idn = 2");
    // A yes is queued, so the refusal cannot be put down to an unconfirmed question.
    services.Screen->Answers = {true};
    EXPECT_FALSE(place->GUI_Edit(Variant(2), pemDelete, Variant(0), 0));
    EXPECT_EQ(stored(Firma), QStringLiteral("*|Handel=40")) << "the other branch stays";
    EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(TDBPlacesBranze::BranchGoneMessage))
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_FALSE(place->OpenEditShell(Variant(2), pemEdit, Variant(0), 0)) << "no editor over another branch";
    // A counterparty without branches: nothing to edit, nothing to ask about deleting.
    place->SetBranchPath(QStringLiteral("{K-PUSTY}"));
    module->ShlKontrahBranze->ReopenAndRelocate();
    // The earlier refusal left its message in Calls; without clearing, the check for silence below
    // would fail.
    services.Screen->Calls.clear();
    EXPECT_FALSE(place->GUI_Edit(Variant::Null(), pemDelete, Variant(0), 0));
    EXPECT_FALSE(place->OpenEditShell(Variant::Null(), pemEdit, Variant(0), 0));
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();
    place->SetBranchPath(Firma);
    module->ShlKontrahBranze->ReopenAndRelocate();
    // The counterpart to the refusals: a key that exists opens, and the edit shell stands on that
    // very row. No window handler is armed, as OpenEditShell shows no editor.
    EXPECT_TRUE(place->OpenEditShell(Variant(1), pemEdit, Variant(0), 0));
    EXPECT_EQ(module->ShlEKontrahBranze->GetKeyValue().ToInt(), 1);
}

TEST_F(Branze, CancelInTheEditorAndItsListStoresNothing)
{
    module->ShlKontrahBranze->RefreshCycle(false);
    // Starts as true so that the test fails if the handler never runs.
    bool open = true;
    // The general handler is used because whenEditorShown would save the editor, and here it has
    // to be left by its cancel action.
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TEBranze *>(w);
        ASSERT_NE(editor, nullptr);
        // The list of branches cancelled: the branch stays.
        WhenModalShown([](QWidget *list) { qobject_cast<TDialogForm *>(list)->SetModalResult(mrCancel); }, editor);
        editor->ButtonBranze->click();
        EXPECT_EQ(editor->EditBranza->text(), QStringLiteral("*|Usługi"));
        chooseBranch(editor, QStringLiteral("*|Handel|Hurt"));
        TypeInto(editor->EditProcent, QStringLiteral("35"));
        services.Screen->Answers = {true};
        editor->ActionCancelUpdatesAndExit->trigger();
        // Lets pending events, such as a close that was posted, be handled before the window is
        // asked whether it is still visible.
        QApplication::processEvents();
        open = editor->isVisible();
        // An editor left open would keep GUI_Edit below from returning, so the test closes it
        // itself and reports the failure through the flag.
        if (open)
            editor->close();
    });
    // True in spite of the cancel, so the result does not tell whether anything was saved; the
    // stored rows are compared for that.
    EXPECT_TRUE(place->GUI_Edit(Variant(2), pemEdit, Variant(0), 0));
    EXPECT_FALSE(open);
    EXPECT_EQ(stored(Firma), QStringLiteral("*|Handel=40, *|Usługi=20.5"));
}

TEST_F(Branze, TheEditorRefusesAShareOutsideTheRangeAndABranchNotChosen)
{
    struct Case {
        const char *name;
        const char *node;   // nullptr: none chosen
        const char *share;
        QString message;
    };
    // The last two cases stay within the limit on the total, 60.5 - 1 = 59.5 and 60.5 + 10 = 70.5,
    // so the refusal must come from the editor's own check of the share or of the branch. For
    // 100.5 the total would be passed as well, yet the range message is the one expected.
    const Case cases[] = {
        {"above 100", "*|Usługi", "100,5", TEBranze::ShareRangeMessage},
        {"below 0", "*|Usługi", "-1", TEBranze::ShareRangeMessage},
        {"no branch", nullptr, "10", TEBranze::NoBranchMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases expect the same message, so one left over from the previous round could hide a
        // missing one.
        services.Screen->Calls.clear();
        // Starts as true, so a handler that never runs fails the check instead of passing it.
        bool saved = true;
        whenEditorShown(
            [&](TEBranze *editor) {
                if (c.node)
                    chooseBranch(editor, QString::fromUtf8(c.node));
                TypeInto(editor->EditProcent, QString::fromUtf8(c.share));
            },
            &saved);
        place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(c.message))
            << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_EQ(stored(Firma), QStringLiteral("*|Handel=40, *|Usługi=20.5")) << "nothing was stored";
    }
}

TEST_F(Branze, Node10500EditsTheBranchTreeAndAFilterTakesAChosenBranch)
{
    // The settings live in memory for this test. The guards below undo both registrations even
    // when an ASSERT leaves the test early, the place first and the registry after it.
    auto registry = std::make_shared<TMemoryRegistry>();
    Services::Install<IRegistryWin>(registry);
    const auto restore = qScopeGuard([] { Services::Install<IRegistryWin>(nullptr); });
    // Registers the shared place that PlaceBranze() returns, separate from the fixture's own one.
    RegisterPlaceBranze(module.get());
    const auto release = qScopeGuard([] { ReleasePlaceBranze(); });
    ASSERT_NE(PlaceBranze(), nullptr);
    EXPECT_EQ(PlaceBranze()->GetShell(), module->ShlKontrahBranze);
    const auto node = TPlaceDispatcher::PlaceActions().find(TDBPlacesBranze::PlaceSysId);
    ASSERT_NE(node, TPlaceDispatcher::PlaceActions().end());
    QString caption;
    bool editing = false;
    WhenModalShown([&](QWidget *w) {
        caption = w->windowTitle();
        auto *dialog = qobject_cast<TETreeDictEx *>(w);
        ASSERT_NE(dialog, nullptr);
        editing = dialog->EditModeBox()->isChecked();
        dialog->reject();
    });
    // Runs the action registered for the node, as the dispatcher's table holds it; it returns
    // after the handler has rejected the dialog.
    node->second();
    EXPECT_EQ(caption, QStringLiteral("Branże"));
    EXPECT_TRUE(editing);

    TFilterCollection filters;
    TFilterItem *item = filters.Add();
    WhenModalShown([&](QWidget *w) {
        auto *tree = w->findChild<QTreeView *>();
        ASSERT_NE(tree, nullptr);
        const QAbstractItemModel *model = tree->model();
        // Hurt lies below Handel, so the search must descend from the first top node. -1 asks for
        // all hits, which lets the next check prove that the text is unique.
        const auto found = model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("Hurt"), -1,
                                        Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        tree->setCurrentIndex(found.first());
        qobject_cast<QDialog *>(w)->accept();
    });
    EXPECT_TRUE(PlaceBranze()->GUI_ChooseBranchForFilter(item));
    // The tree shows only the last segment, "Hurt", while the filter receives the full path.
    EXPECT_EQ(VarToStr(item->ValueDown()), QStringLiteral("*|Handel|Hurt"));
}

// A place built without a module has to refuse each of these calls instead of reaching for a
// shell. No window handler is armed, so a window opened by mistake would leave the test waiting.
TEST_F(Branze, WithoutTheModuleThePlaceHasNoShell)
{
    TDBPlacesBranze bare(nullptr);
    Variant key;
    EXPECT_EQ(bare.GetShell(), nullptr);
    EXPECT_FALSE(bare.GUI_Browse());
    EXPECT_FALSE(bare.GUI_Choice(key, QString()));
    EXPECT_FALSE(bare.GUI_EditBranchTree());
    EXPECT_FALSE(bare.OpenEditShell(Variant(1), pemEdit, Variant(0), 0));
    // The counterparty's name goes to the server as a value, never as text of the statement.
    QString name;
    PlaceKontrahent()->GetKeyDisplayText(Variant(QStringLiteral("x' OR '1'='1")), name);
    // Spliced between quotes, this key would make the condition true for every row and bring back
    // some counterparty's name; as a value it matches no key and the name is empty.
    EXPECT_EQ(name, QString());
    PlaceKontrahent()->GetKeyDisplayText(Variant(Inna), name);
    EXPECT_EQ(name, QStringLiteral("Inna firma"));
}
