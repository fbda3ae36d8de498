// "Grupy towarowe" of the main window: offered while the goods place exists,
// it edits the goods classification tree in the tree dialog and the goods
// module reads the tree's symbols again after OK.

#include "goods/towary/D_Towary.h"
#include "goods/prices/windows/GoodsPricesWindows.h"
#include "goods/register/windows/GoodsRegisterWindows.h"
#include "goods/towary/windows/GoodsTowaryWindows.h"
#include "goods/zestawienia/windows/GoodsZestawieniaWindows.h"
#include "goods/register/windows/GoodsGroups.h"
#include "goods/register/windows/GoodsRegisterPlace.h"

#include "appmodules/ModuleClasses.h"
#include "body/MainShellActions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "dictionaries/treedict/windows/ETreeDict.h"
#include "places/D_GUI_Sorvan.h"
#include "places/SystemDateFormat.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WorkFixture.h"

#include <QScopeGuard>

namespace {

// Checks the groups action through global state that outlives a single test: the adopted
// application modules, the main shell's table of module actions and the scripted screen inputs.
// The first test walks one action through its life: refused without the module, installed, run to
// OK, cancelled, released. The second goes through the area-wide registration functions and looks
// only for the entry in the table. Each test undoes its global changes in a scope guard, so a
// failed assertion can't leak them into the next test.
class GoodsGroups : public WorkFixture {};

}   // namespace

TEST_F(GoodsGroups, EditTheClassificationTreeWhileTheGoodsPlaceExists)
{
    // The exact symbol list and the row count checked below hold only if tree 300 starts out
    // empty.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM TreeDict WHERE Id = 300"));
    const QString name = QString::fromLatin1(GoodsGroupsActionName);
    // Without the goods data module there is no place, and no action.
    RegisterGoodsGroupsAction();
    EXPECT_EQ(TMainShellActions::ModuleActions().count(name), 0u);

    auto *module =
        static_cast<TDTowary *>(ApplicationModules().Adopt(std::make_unique<TDTowary>(), QStringLiteral("DTowary")));
    module->cdsTowary->SetSQLConnection(conn.get());
    RegisterGoodsRegisterPlace();
    RegisterGoodsGroupsAction();
    // Runs on an early return from a failed ASSERT too. On the passing path the action has already
    // been released at the end of the test, so releasing it must tolerate a second call.
    const auto release = qScopeGuard([] {
        ReleaseGoodsGroupsAction();
        ReleaseGoodsRegisterPlace();
        ApplicationModules().DestroyAll();
    });
    // Stops here on failure, because the [] lookup below would add an empty entry for a missing
    // name and then call it.
    ASSERT_EQ(TMainShellActions::ModuleActions().count(name), 1u);

    // Each InsertChild takes one name in this order, and the second child lands under the first:
    // Wszystkie|Nabiał, then Wszystkie|Nabiał|Sery.
    services.Screen->Inputs = {QStringLiteral("Nabiał"), QStringLiteral("Sery")};
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TETreeDict *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Grupy towarowe..."));
        dialog->InsertChild();
        dialog->InsertChild();
        EXPECT_EQ(dialog->CurrentPath(), QStringLiteral("Wszystkie|Nabiał|Sery"));
        dialog->resize(520, 420);
        EXPECT_TRUE(SavePicture(dialog, QStringLiteral("grupy_towarowe.png")));
        EXPECT_TRUE(SaveLargePicture(dialog, QStringLiteral("grupy_towarowe_duze.png")));
        dialog->accept();
    });
    TMainShellActions::ModuleActions()[name]();
    // Two inserts give three rows, since the root is stored as well. Symbols contain "|", hence
    // the ";" separator.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(Symbol ORDER BY Symbol SEPARATOR ';') FROM TreeDict "
                                   "WHERE Id = 300")),
              QStringLiteral("Wszystkie;Wszystkie|Nabiał;Wszystkie|Nabiał|Sery"));
    EXPECT_TRUE(module->TreeSymbols.contains(QStringLiteral("Wszystkie|Nabiał|Sery")));

    // Cancelled: nothing is written.
    services.Screen->Inputs = {QStringLiteral("Pieczywo")};
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TETreeDict *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->InsertChild();
        dialog->reject();
    });
    EXPECT_FALSE(EditGoodsGroups());
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM TreeDict WHERE Id = 300")), QStringLiteral("3"));

    ReleaseGoodsGroupsAction();
    EXPECT_EQ(TMainShellActions::ModuleActions().count(name), 0u);
}

// The goods area's places registered together, as at start-up: each has a
// row of its own, so the action is there beside the turnover's window.
TEST_F(GoodsGroups, TheGoodsAreasRegistrationsInstallTheAction)
{
    const auto savedFormat = SystemShortDateFormatSource();
    SystemShortDateFormatSource() = [] { return RequiredShortDateFormat; };
    auto *module =
        static_cast<TDTowary *>(ApplicationModules().Adopt(std::make_unique<TDTowary>(), QStringLiteral("DTowary")));
    module->cdsTowary->SetSQLConnection(conn.get());
    RegisterGoodsTowaryWindows();
    RegisterGoodsPricesWindows();
    RegisterGoodsZestawieniaWindows();
    RegisterGoodsRegisterWindows();
    auto places = std::make_unique<TDGUI_Sorvan>();
    // The guard is destroyed before places, which was declared earlier, so without the explicit
    // reset the places would outlive the modules.
    const auto release = qScopeGuard([&] {
        places.reset();
        ApplicationModules().DestroyAll();
        SystemShortDateFormatSource() = savedFormat;
    });
    EXPECT_EQ(TMainShellActions::ModuleActions().count(QString::fromLatin1(GoodsGroupsActionName)), 1u);
}
