/*
 * Opens the goods classification tree for editing in a dialog and ties that dialog to a named main
 * window action. EditGoodsGroups builds its data set and tree shell for one call and drops them on
 * return. The register and release functions add and remove the action, and the last function
 * hands both to the places' registration list.
 */
#include "goods/register/windows/GoodsGroups.h"

#include "goods/towary/D_Towary.h"
#include "goods/register/windows/GoodsRegisterPlace.h"

#include "body/MainShellActions.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "dictionaries/treedict/windows/ETreeDict.h"
#include "dictionaries/treedict/TreeDictShells.h"
#include "places/D_GUI_Sorvan.h"
#include "services/ScreenApplication.h"

namespace {

// After the goods register (90) and the goods turnover (91).
constexpr int GoodsGroupsRow = 92;

}   // namespace

bool EditGoodsGroups()
{
    // Declared first and so destroyed last: it frees the data set, after the shell working on that
    // data set is gone.
    TComponent owner;
    auto *ds = new TJSQLClientDataSet(&owner);
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    TShlTreeDict shell(&owner);
    shell.DictId = tdGoods;
    bool saved = false;
    try {
        shell.Setup(ds, ds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("T"),
                    QStringLiteral("GUID"));
        shell.RefreshCycle(false);
        saved = EditTreeDict(QStringLiteral("Grupy towarowe..."), QStringLiteral("Wszystkie"), &shell);
        // The goods card offers the groups from the module's list.
        if (saved)
            if (TDTowary *module = DTowary())
                module->LoadTreeSymbols();
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()), QString());
        return false;
    }
    return saved;
}

void RegisterGoodsGroupsAction()
{
    // The place is looked up once, at registration, so this row must run after row 90 has
    // installed it.
    if (GoodsRegisterPlace())
        TMainShellActions::ModuleActions()[QString::fromLatin1(GoodsGroupsActionName)] = [] { EditGoodsGroups(); };
}

void ReleaseGoodsGroupsAction()
{
    TMainShellActions::ModuleActions().erase(QString::fromLatin1(GoodsGroupsActionName));
}

void AddGoodsGroupsRegistration()
{
    AddPlaceRegistration(GoodsGroupsRow, RegisterGoodsGroupsAction, ReleaseGoodsGroupsAction);
}
