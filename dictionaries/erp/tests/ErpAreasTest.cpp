// The ERP places and the organisation schema on the real server: new nodes
// with the copied values and their marks, the production divisions, the
// chart's shapes, and the server's making of warehouses and storage
// elements as an attacker holding the program's account would call it.

#include "dictionaries/erp/C_Area_Nodes.h"
#include "dictionaries/erp/D_Area_Nodes.h"
#include "dictionaries/erp/windows/DBPlacesErp.h"
#include "dictionaries/erp/windows/EErp.h"
#include "dictionaries/erp/windows/FRErp_Area_Nodes.h"
#include "dictionaries/erp/windows/FDBCErp.h"
#include "support/ValueListsFixture.h"

#include "appmodules/ModuleClasses.h"
#include "controls/DBOrgChart.h"
#include "places/D_GUI_Sorvan.h"
#include "records/DBEdit.h"

#include "core/Exceptions.h"
#include "datasets/DBTreeController.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "support/Picture.h"

#include <QAction>
#include <QStyledItemDelegate>
#include <QMimeData>
#include <QTest>

namespace {

// Gives each test a small known set of rows and a new TDArea_Nodes over them. The places are Z1
// with H1 below it and G1 below H1, and MAG as a second top node; the schema has P with P2 below
// it, and H. Tests change rows through the module's datasets or by direct SQL, and use probe() to
// see what the server holds.
class ErpAreas : public ValueListsFixture {
protected:
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        // The tables are emptied first because the tests compare exact lists and counts. The rows
        // must be there before the module is made, since its constructor already reads them.
        for (const char *sql :
             {"DELETE FROM erp_area_nodes", "DELETE FROM erp_division_schema", "DELETE FROM erp_workgroups",
              "INSERT INTO erp_area_nodes (GUID, Type, Symbol, Nazwa, ParentGUID, Dzial) VALUES "
              "('{ZAKLAD}', 'W', 'Z1', 'Zakład', 'ALL', '{PROD}'), ('{H1}', 'N', 'H1', 'Hall', '{ZAKLAD}', '{PROD}'), "
              "('{G1}', 'G', 'G1', 'Gniazdo tokarek', '{H1}', ''), ('{MAG}', '', 'MAG', 'Magazyny', 'ALL', '')",
              "INSERT INTO erp_division_schema (GUID, ParentGUID, Type, symbol, nazwa) VALUES "
              "('{PROD}', 'ALL', 'WPROD', 'P', 'Produkcja'), ('{HAN}', 'ALL', 'HANDL', 'H', 'Handel'), "
              "('{PROD2}', '{PROD}', 'WPROD', 'P2', 'Montaż')"})
            exec(sql);
        // The name given here is the one DArea_Nodes() looks up; under another name the next line
        // would not find the module.
        ApplicationModules().Adopt(std::make_unique<TDArea_Nodes>(), QStringLiteral("DArea_Nodes"));
        module = DArea_Nodes();
    }
    void TearDown() override
    {
        // The reverse of SetUp(): the module and its open datasets go while the base fixture is
        // still up.
        ApplicationModules().DestroyAll();
        ValueListsFixture::TearDown();
    }
    // The connection's person as the server sees a logged session.
    void logSession()
    {
        // The logon table lives in a second database, named after the connected one with "_auth"
        // added.
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        // An earlier row of this connection is removed first, so that one row with state LOGGED
        // describes it.
        exec(QStringLiteral("DELETE FROM %1._db_logons WHERE connection_id = CONNECTION_ID()").arg(auth));
        exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                            "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), "
                            "'LOGGED', 'E', 'ewa', NOW())")
                 .arg(auth));
    }
    // Runs a statement and returns the error's message, or an empty string when it went through.
    // Success is therefore tested by comparing with QString(), a refusal by a text that is not
    // empty.
    QString refusal(const QString &sql)
    {
        try {
            exec(sql);
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    }
    TDArea_Nodes *module = nullptr;
};

}   // namespace

TEST_F(ErpAreas, NewNodesCopyTheCurrentNodeAndAreMarkedNew)
{
    ASSERT_NE(module, nullptr);
    TJSQLClientDataSet *places = module->cdsErp_Area_Nodes();
    ASSERT_TRUE(places->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{H1}"))));
    // The child starts from the current node H1: its symbol becomes "H1" + "(nowy)", its name
    // "Hall" + "?", and its parent is H1 itself.
    places->TreeController()->AppendChild(places);
    EXPECT_EQ(places->FieldByName(QStringLiteral("Symbol"))->AsString(), QStringLiteral("H1(nowy)"));
    EXPECT_EQ(places->FieldByName(QStringLiteral("Nazwa"))->AsString(), QStringLiteral("Hall?"));
    EXPECT_EQ(places->FieldByName(QStringLiteral("ParentGUID"))->AsString(), QStringLiteral("{H1}"));
    EXPECT_EQ(places->FieldByName(QStringLiteral("Dzial"))->AsString(), QStringLiteral("{PROD}"));
    // The child just made is now the current node, so the sibling copies "H1(nowy)" and gets the
    // mark a second time, while the parent stays {H1}. The first child is not lost by this second
    // append, as the stored rows below show.
    places->TreeController()->AppendSibling(places);
    EXPECT_EQ(places->FieldByName(QStringLiteral("Symbol"))->AsString(), QStringLiteral("H1(nowy)(nowy)"));
    EXPECT_EQ(places->FieldByName(QStringLiteral("ParentGUID"))->AsString(), QStringLiteral("{H1}"));
    places->Edit();
    places->FieldByName(QStringLiteral("Symbol"))->SetAsString(QStringLiteral("H1-A"));
    // The name is emptied on purpose: posting has to fill it with the symbol, "H1-A".
    places->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QString());
    places->Post();
    EXPECT_EQ(places->FieldByName(QStringLiteral("Nazwa"))->AsString(), QStringLiteral("H1-A"));
    // Until this call the new rows exist only in the client dataset. The argument -1 sets no limit
    // on errors, and the result is their count.
    EXPECT_EQ(module->ShellAreaNodes()->DoApplyUpdates(-1), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(Symbol, '/', Nazwa ORDER BY Symbol) FROM erp_area_nodes WHERE "
                                   "ParentGUID = '{H1}'")),
              QStringLiteral("G1/Gniazdo tokarek,H1(nowy)/Hall?,H1-A/H1-A"));

    TJSQLClientDataSet *schema = module->CdsErp_Division_Schema();
    ASSERT_TRUE(schema->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{HAN}"))));
    schema->TreeController()->AppendSibling(schema);
    const QString guid = schema->FieldByName(QStringLiteral("GUID"))->AsString();
    // 38 characters are the 36 of a GUID with its hyphens plus the two braces.
    EXPECT_TRUE(guid.startsWith(u'{') && guid.endsWith(u'}') && guid.size() == 38) << guid.toStdString();
    // {HAN} is a top node, so its sibling hangs under "ALL" as well.
    EXPECT_EQ(schema->FieldByName(QStringLiteral("ParentGUID"))->AsString(), QStringLiteral("ALL"));
}

TEST_F(ErpAreas, ProductionDivisionsAreOnlyProductionOnes)
{
    TJSQLClientDataSet *production = module->CdsErp_Division_SchemaLKprod();
    QStringList names;
    for (production->First(); !production->Eof(); production->Next())
        names << production->FieldByName(QStringLiteral("nazwa"))->AsString();
    // Montaż comes first although it was inserted last, which shows the order by name; Handel is
    // missing because its kind is HANDL.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Montaż"), QStringLiteral("Produkcja")}));
    // The change goes to the server past the dataset, so the list can show it only after the
    // reload: the two earlier divisions and {HAN} make 3.
    exec("UPDATE erp_division_schema SET Type = 'WPROD' WHERE GUID = '{HAN}'");
    module->ReloadProductionDivisions();
    EXPECT_EQ(production->RecordCount(), 3);
}

TEST_F(ErpAreas, ThePlaceMarksAPlaceReservedAndFree)
{
    // PlaceErp() gives nullptr until the ERP places are registered, so the order is: add the
    // registration, make the registry, then look the place up.
    AddErpPlaceRegistrations();
    TDGUI_Sorvan registry;
    auto *place = qobject_cast<TDBPlacesErp_Area_Nodes *>(PlaceErp(TDBPlacesErp_Area_Nodes::SysIdPlaces));
    ASSERT_NE(place, nullptr);
    // Lists the reserved keys as the server holds them. With no reserved row GROUP_CONCAT gives
    // NULL, which the last check expects as an empty string.
    const auto reserved = [this] {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(GUID ORDER BY GUID) FROM erp_area_nodes WHERE isRes = 1"));
    };
    EXPECT_TRUE(place->SetIsRes(QStringLiteral("{H1}"), 1));
    EXPECT_EQ(reserved(), QStringLiteral("{H1}"));
    // A key with a quote marks nothing else.
    EXPECT_TRUE(place->SetIsRes(QStringLiteral("x' OR '1'='1"), 1));
    // The key has to reach the server as plain data. Read as part of the condition, '1'='1' would
    // hold for each of the four rows and the list would show all their keys. The call still
    // returns true, although no row has such a key.
    EXPECT_EQ(reserved(), QStringLiteral("{H1}"));
    EXPECT_TRUE(place->SetIsRes(QStringLiteral("{H1}"), 0));
    EXPECT_EQ(reserved(), QString());
}

TEST_F(ErpAreas, TheChartDrawsTopNodesLeavesAndInnerNodes)
{
    AddErpPlaceRegistrations();
    TDGUI_Sorvan registry;
    TDBPlacesSlowniki *place = PlaceErp(TDBPlacesErp_Area_Nodes::SysIdPlaces);
    ASSERT_NE(place, nullptr);
    TFDBCErp_Area_Nodes window(place);
    window.SetShell(module->ShellAreaNodes());
    window.resize(900, 500);
    window.show();
    window.OrgChart->Rebuild();
    const auto nodes = window.OrgChart->Nodes();
    // The four nodes are Z1, H1, G1 and MAG.
    ASSERT_EQ(nodes.size(), 4);
    // Z1 is a top node: an ellipse with bold text, made of the name, " - " and the symbol. H1 has
    // both a parent and a child and is rounded; G1 has no child and is a rectangle.
    EXPECT_EQ(nodes.value(QStringLiteral("{ZAKLAD}")).Shape, QStringLiteral("ellipse"));
    EXPECT_TRUE(nodes.value(QStringLiteral("{ZAKLAD}")).Bold);
    EXPECT_EQ(nodes.value(QStringLiteral("{ZAKLAD}")).Text, QStringLiteral("Zakład - Z1"));
    EXPECT_EQ(nodes.value(QStringLiteral("{H1}")).Shape, QStringLiteral("rounded"));
    EXPECT_FALSE(nodes.value(QStringLiteral("{H1}")).Bold);
    EXPECT_EQ(nodes.value(QStringLiteral("{G1}")).Shape, QStringLiteral("rectangle"));
    // A parent's box ends before its child's box begins, so the levels run from left to right.
    EXPECT_LT(nodes.value(QStringLiteral("{ZAKLAD}")).Box.right(), nodes.value(QStringLiteral("{H1}")).Box.left())
        << "left to right";
    EXPECT_TRUE(SavePicture(&window, QStringLiteral("FDBCErp_Area_Nodes.png")));
    EXPECT_TRUE(SaveLargePicture(&window, QStringLiteral("FDBCErp_Area_Nodes-large.png")));
}

// The place editor's tree: the divisions by name, the current place
// followed, typed symbols found in collapsed branches, Ctrl+Left/Right, and a
// node dropped on another hung under it (never under its own subtree).
TEST_F(ErpAreas, ThePlaceEditorsTreeFindsFoldsAndMovesPlaces)
{
    TEErp_Area_Nodes editor;
    // Without the modal loop Execute() returns while the editor is open, and the test can go on
    // driving it.
    editor.Modal = false;
    // The editor lives on the stack; deletion on close would free an object that the end of the
    // scope destroys as well.
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    TShellErp_Area_Nodes *shell = module->ShellAreaNodes();
    TJSQLClientDataSet *places = module->cdsErp_Area_Nodes();
    ASSERT_TRUE(places->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{H1}"))));
    editor.Execute(Variant(QStringLiteral("{H1}")), TEData::ModeEdit, shell);
    TErpNodesTreeView *tree = editor.FRErp_Area_Nodes->TreeList;
    const auto currentKey = [tree] { return tree->KeyOf(tree->currentIndex()); };
    EXPECT_EQ(currentKey(), QStringLiteral("{H1}")) << "the tree stands on the edited place";
    EXPECT_TRUE(tree->isExpanded(tree->currentIndex().parent()));
    const QModelIndex top = tree->currentIndex().parent();
    // The row's Dzial is the key {PROD}; the delegate of column 2 has to show it as the division's
    // name.
    EXPECT_EQ(static_cast<QStyledItemDelegate *>(tree->itemDelegateForIndex(top.siblingAtColumn(2)))->displayText(top.siblingAtColumn(2).data(), QLocale()),
              QStringLiteral("Produkcja"));

    tree->collapseAll();
    tree->setFocus();
    // G1 lies two levels below the folded Z1, and the lower-case "g1" must find it all the same.
    QTest::keyClicks(tree, QStringLiteral("g1"));
    EXPECT_EQ(currentKey(), QStringLiteral("{G1}")) << "a symbol under collapsed nodes is found";
    EXPECT_EQ(places->FieldByName(QStringLiteral("Symbol"))->AsString(), QStringLiteral("G1")) << "and edited";
    // Keys typed within the input interval are joined into one search text. Without this pause "Z"
    // would continue "g1" and the search would be for "g1Z"; the 50 ms are a margin.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(tree, QStringLiteral("Z"));
    EXPECT_EQ(currentKey(), QStringLiteral("{ZAKLAD}"));
    QTest::keyClick(tree, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_FALSE(tree->isExpanded(tree->currentIndex()));
    QTest::keyClick(tree, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(tree->isExpanded(tree->currentIndex()));

    // G1 hangs under H1 and H1 under Z1, so this move would close the branch into a ring with no
    // way up to "ALL". A node under itself is the shortest such ring.
    EXPECT_FALSE(tree->CanMove(QStringLiteral("{ZAKLAD}"), QStringLiteral("{G1}"))) << "not under its own subtree";
    EXPECT_FALSE(tree->MoveNode(QStringLiteral("{H1}"), QStringLiteral("{H1}")));
    // A drop of H1 on the node MAG.
    tree->expandAll();
    // The lambda moves the dataset to MAG and returns the cursor position, which the model turns
    // into an index. It also makes MAG the current place, so the later check for {H1} shows that
    // the drop itself selected the moved node.
    const QModelIndex mag = tree->Model()->IndexOfPosition([&] {
        places->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{MAG}")));
        return places->CursorPosition();
    }());
    ASSERT_TRUE(mag.isValid());
    QMimeData mime;
    // The drag carries nothing but the GUID of the dragged node.
    mime.setData(TErpNodesTreeView::NodeMimeType, QByteArrayLiteral("{H1}"));
    const QPoint at = tree->visualRect(mag).center();
    // The events are built by hand and sent to the viewport, the widget that receives drops in an
    // item view, so no real mouse drag is needed. Both the enter and the drop have to be accepted.
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(currentKey(), QStringLiteral("{H1}"));
    EXPECT_EQ(places->FieldByName(QStringLiteral("ParentGUID"))->AsString(), QStringLiteral("{MAG}"));
    EXPECT_EQ(tree->KeyOf(tree->currentIndex().parent()), QStringLiteral("{MAG}")) << "the node hangs where it fell";
    // G1 went along with its parent; a drop of MAG on G1 is refused now.
    mime.setData(TErpNodesTreeView::NodeMimeType, QByteArrayLiteral("{MAG}"));
    // The current node is H1 after the drop, so its first child is G1, still in place below it.
    const QModelIndex g1 = tree->currentIndex().model()->index(0, 0, tree->currentIndex());
    ASSERT_EQ(tree->KeyOf(g1), QStringLiteral("{G1}"));
    // H1 now hangs under MAG and G1 under H1; putting MAG under G1 would make the ring MAG, H1,
    // G1, MAG.
    QDropEvent refused(tree->visualRect(g1).center(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(shell->DoApplyUpdates(-1), 0);
    // Reads both parents back in one text: H1 has moved under MAG, and the refused drop has left
    // MAG at the top.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(ParentGUID, '|', (SELECT ParentGUID FROM erp_area_nodes WHERE "
                                   "GUID = '{MAG}')) FROM erp_area_nodes WHERE GUID = '{H1}'")),
              QStringLiteral("{MAG}|ALL"));
    editor.resize(860, 420);
    EXPECT_TRUE(SavePicture(&editor, QStringLiteral("EErp_Area_Nodes.png")));
    EXPECT_TRUE(SaveLargePicture(&editor, QStringLiteral("EErp_Area_Nodes-large.png")));
}

// The tree editors offer their record commands while they are open: Ctrl+N
// adds a place beside the current one and the save stores it; the schema's
// delete asks first; the register's choice lists get their own setting back.
TEST_F(ErpAreas, TheTreeEditorsOfferTheirRecordCommandsWhileOpen)
{
    TShellErp_Area_Nodes *shell = module->ShellAreaNodes();
    TJSQLClientDataSet *places = module->cdsErp_Area_Nodes();
    // The starting value matters: the editor turns the record commands on for its own time, and
    // the check after the block expects false again.
    ASSERT_FALSE(shell->AllowRecordActions);
    {
        // The inner block destroys the editor, so the checks after it see the shell as the editor
        // left it.
        TEErp_Area_Nodes editor;
        editor.Modal = false;
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(places->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{G1}"))));
        editor.Execute(Variant(QStringLiteral("{G1}")), TEData::ModeEdit, shell);
        for (QAction *action : {editor.ActionvprNew, editor.ActionvptEdit, editor.ActionDodajPodpozycje})
            EXPECT_TRUE(action->isVisible() && action->isEnabled()) << action->text().toStdString();
        editor.activateWindow();
        // A window's shortcut answers only once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        // The current place is G1, so the new one is its sibling: symbol "G1(nowy)", parent {H1},
        // as the stored row confirms below.
        QTest::keyClick(&editor, Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(places->FieldByName(QStringLiteral("Symbol"))->AsString(), QStringLiteral("G1(nowy)"));
        editor.ESymbol->setFocus();
        editor.ESymbol->selectAll();
        QTest::keyClicks(editor.ESymbol, QStringLiteral("G2"));
        QTest::keyClick(editor.ESymbol, Qt::Key_Return);
        // The delete command of the place editor leaves the row alone, unlike that of the schema
        // editor further down.
        editor.ExecuteDelete();
        EXPECT_TRUE(places->Locate(QStringLiteral("Symbol"), Variant(QStringLiteral("G2")))) << "a place stays";
        EXPECT_EQ(shell->DoApplyUpdates(-1), 0);
    }
    EXPECT_FALSE(shell->AllowRecordActions);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(Symbol, '|', ParentGUID) FROM erp_area_nodes WHERE Symbol = 'G2'")),
              QStringLiteral("G2|{H1}"));

    TEErp_Division_Schema schema;
    schema.Modal = false;
    schema.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(module->CdsErp_Division_Schema()->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{HAN}"))));
    schema.Execute(Variant(QStringLiteral("{HAN}")), TEData::ModeEdit, module->ShellDivisionSchema());
    EXPECT_TRUE(schema.ActionvptDelete->isVisible() && schema.ActionvptDelete->isEnabled());
    // The answer has to be ready before the trigger, because the question is asked while the
    // delete runs. Calls records the question's text.
    services.Screen->Answers = {true};
    schema.ActionvptDelete->trigger();
    EXPECT_TRUE(services.Screen->Calls.contains(QStringLiteral("Question:") + TEErp_Division_Schema::DeleteQuestionText))
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_FALSE(module->CdsErp_Division_Schema()->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{HAN}"))));
}

// The server makes a warehouse and storage elements only for a logged
// session, takes the values as data, and leaves nothing of a refused call.
TEST_F(ErpAreas, TheServerMakesWarehousesAndRacks)
{
    // The call with four texts fills %1 to %4 at once, with %4 in two positions; the three numbers
    // added afterwards fill %5, %6 and %7 in turn.
    const QString call = QStringLiteral("CALL erp_area_nodes_Magazyny_Regaly('%1', '%2', '%3', '%4', '%4', '', '', %5, "
                                        "%6, %7, '', '')");
    // No logon row has been written for this connection yet, so the call must fail for that
    // reason, whatever its values.
    EXPECT_TRUE(refusal(call.arg("create.Magazyn", "{M1}", "{MAG}", "M1").arg(0).arg(0).arg(0))
                    .contains(QStringLiteral("Brak zalogowanej sesji")));
    logSession();
    // The doubled quote is SQL's way to write one quote inside a literal, so the symbol that
    // arrives is A'B. The query below finds it unchanged in the node and in the warehouse joined
    // to it.
    EXPECT_EQ(refusal(call.arg("create.Magazyn", "{M1}", "{MAG}", "A''B").arg(0).arg(0).arg(0)), QString());
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(n.Type, '|', n.Symbol, '|', m.symbol) FROM erp_area_nodes n JOIN "
                                   "Magazyny m ON m.IdnMagazynu = n.IdnMagazynu WHERE n.GUID = '{M1}'")),
              QStringLiteral("MAG|A'B|A'B"));
    EXPECT_FALSE(refusal(call.arg("create.Magazyn", "{M2}", "{MAG}", "A''B").arg(0).arg(0).arg(0)).isEmpty())
        << "a symbol in use";
    // Here the key is new and the symbol unused; its eleven characters are what gets it refused.
    EXPECT_FALSE(refusal(call.arg("create.Magazyn", "{M3}", "{MAG}", "ABCDEFGHIJK").arg(0).arg(0).arg(0)).isEmpty());

    EXPECT_EQ(refusal(call.arg("create.Regaly", "{R}", "{M1}", "").arg(2).arg(3).arg(4)), QString());
    // 2 racks with 3 and 4 below give 1 REG node, 2 of type R, 2 * 3 = 6 of type S and 6 * 4 = 24
    // of type P, together 33.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM erp_area_nodes WHERE Type IN ('REG', 'R', 'S', 'P')")),
              QStringLiteral("33"));
    // A symbol is built from the warehouse's symbol and the two-digit number of each level.
    EXPECT_EQ(probe(QStringLiteral("SELECT Symbol FROM erp_area_nodes WHERE Type = 'P' ORDER BY Symbol LIMIT 1")),
              QStringLiteral("A'B-R01-S01-P01"));
    // Counted before the refused calls, so that the final count also shows that they added no
    // rows.
    const QString before = probe(QStringLiteral("SELECT COUNT(*) FROM erp_area_nodes"));
    // 100 racks are too many; 99 * 99 * 99 is 970,299 places, too many together; and 0 racks would
    // make nothing. Zeros in the two lower levels are accepted, as the call with 1, 0, 0 below
    // shows.
    for (const auto &[r, s, p] : {std::tuple{100, 1, 1}, std::tuple{99, 99, 99}, std::tuple{0, 1, 1}})
        EXPECT_FALSE(refusal(call.arg("create.Regaly", "{R2}", "{M1}", "").arg(r).arg(s).arg(p)).isEmpty()) << r;
    // The counts are fine here, but {R} was already used by the first racks.
    EXPECT_FALSE(refusal(call.arg("create.Regaly", "{R}", "{M1}", "").arg(1).arg(1).arg(1)).isEmpty())
        << "the key is new";
    // A refused call inside the caller's transaction leaves the caller's work.
    exec("START TRANSACTION");
    exec("INSERT INTO erp_area_nodes (GUID, Symbol) VALUES ('{MINE}', 'X')");
    // {NONE} is no existing node, so the call is refused. It may undo its own work but must not
    // roll back the open transaction, or {MINE} would be lost.
    EXPECT_FALSE(refusal(call.arg("create.Regaly", "{R3}", "{NONE}", "").arg(1).arg(1).arg(1)).isEmpty());
    EXPECT_EQ(refusal(call.arg("create.Regaly", "{R4}", "{M1}", "").arg(1).arg(0).arg(0)), QString());
    exec("COMMIT");
    // The three new rows are {MINE} and the two nodes of the accepted call, one REG and one R.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM erp_area_nodes")).toInt(), before.toInt() + 3);
}
