/*
 * Shows current stock through two shells of the stock module, one listing goods and one listing
 * tree branches. Each entry point ends in ShowStatementWindow, which refreshes the shell before
 * its window factory is called. The action in the branch window takes TN from the current row and
 * opens the goods statement for it. That hand-over goes through state on the goods shell:
 * BranchPath, the "treenode" filter and the ReuseWarehouseChoice flag, all set before the refresh.
 */
#include "goods/stan/windows/F_DBCAktualnyrStanWyborMag.h"

#include "goods/stan/D_Stan.h"
#include "goods/towary/windows/GoodsRegisterAccess.h"
#include "goods/stan/C_Stan.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "ui/Panel.h"

#include "core/ScopeGuard.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

namespace {

constexpr int BranchStatementSysId = 8974587;

}   // namespace

TFDBCAktualnyrStanWyborMag::TFDBCAktualnyrStanWyborMag(TDStan *module, QWidget *owner)
    : TFDBCStan(false, owner), Module(module)
{
    // Replaces the name "FDBCStan" that the base constructor has just set.
    setObjectName(QStringLiteral("FDBCAktualnyrStanWyborMag"));
    SetCaption(Caption);

    auto *bar = new TPanel(PanelTop);
    bar->setObjectName(QStringLiteral("PanelView"));
    bar->SetAlign(alTop);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    auto *label = new QLabel(QStringLiteral("&Widok:"), bar);
    CBView = new QComboBox(bar);
    CBView->setObjectName(QStringLiteral("CBView"));
    CBView->addItems({QStringLiteral("Wartości z wyzerowanymi"), QStringLiteral("Wartości bez wyzerowanych")});
    // Set before the connection below exists, so building the window neither changes the module's
    // view mode nor refreshes anything.
    CBView->setCurrentIndex(0);
    label->setBuddy(CBView);
    row->addWidget(label);
    row->addWidget(CBView);
    row->addStretch();
    // Only the user's choice refreshes (activated, not currentIndexChanged).
    connect(CBView, &QComboBox::activated, this, [this](int index) {
        if (!Module)
            return;
        // The combo index itself is the mode, so the order of the two items above matters: 0 keeps
        // zeroed goods, 1 leaves them out. ShellChanged then links the footer sums again.
        Module->SetAktualnyStanViewMode(index);
        ShellChanged();
    });
}

void TFDBCAktualnyrStanWyborMag::ExecuteEdit()
{
    TDBPlacesSlowniki *goods = GoodsRegisterPlace();
    TDataSet *ds = Module ? Module->cdsAktualnyrStanWyborMag : nullptr;
    if (!goods || !ds || !ds->Active() || ds->IsEmpty())
        return;
    goods->GUI_Edit(Variant(ds->FieldByName(QStringLiteral("GUID"))->AsString()), 2, Variant(), 0);
}

namespace {

bool showCurrentStock(TDStan *module, const QString &branch)
{
    TShellAktualnyrStanWyborMag *shell = module->ShellAktualnyStan;
    // Written on every call, so the plain statement, which passes an empty path, does not inherit
    // the branch of an earlier call.
    shell->BranchPath = branch;
    return ShowStatementWindow(shell, TFDBCAktualnyrStanWyborMag::PlaceId, TFDBCAktualnyrStanWyborMag::Caption,
                               !shell->ReuseWarehouseChoice, [module] {
                                   auto *window = new TFDBCAktualnyrStanWyborMag(module);
                                   // Edit opens the goods card, where the goods place edits.
                                   TDBPlacesSlowniki *goods = GoodsRegisterPlace();
                                   // Decided once, when the window is made; a later change of
                                   // ReadOnly does not show or hide the action.
                                   window->ActionExecuteEdit->setVisible(goods && !goods->ReadOnly);
                                   return window;
                               });
}

}   // namespace

bool ShowCurrentStock(TDStan *module)
{
    return module && showCurrentStock(module, QString());
}

bool ShowCurrentStockOfBranch(TDStan *module, const QString &branch)
{
    if (!module)
        return false;
    TShellAktualnyrStanWyborMag *shell = module->ShellAktualnyStan;
    if (TFilterConteners *filters = shell->GetFilters()) {
        // Conditions left from an earlier use would narrow the branch's goods further, so all go
        // off before "treenode" alone is set and switched on.
        filters->Filters()->SetAllActive(false);
        if (TFilterItem *tree = filters->Filters()->ItemByName(QStringLiteral("treenode"))) {
            tree->SetFlag(ffLikeBegin);
            tree->SetValueDown(Variant(branch));
            tree->SetActive(true);
        }
    }
    shell->ReuseWarehouseChoice = true;
    // Lowers the flag on every way out, exceptions included. The window is modal, so the flag
    // stays up until it closes.
    const TFinally clear([shell] { shell->ReuseWarehouseChoice = false; });
    return showCurrentStock(module, branch);
}

bool ShowCurrentStockByBranch(TDStan *module)
{
    if (!module)
        return false;
    return ShowStatementWindow(
        module->ShellAktualnyStanWgDrzewa, BranchStatementSysId, QStringLiteral("Aktualny stan wybranych mag. wg drzewa"),
        false, [module] {
            auto *window = new TFDBCStan(false);
            auto *branch = new QAction(QStringLiteral("Aktualny stan dla tej gałęzi"), window);
            branch->setObjectName(QStringLiteral("ActionAktualnyStanGalezi"));
            QObject::connect(branch, &QAction::triggered, window, [module] {
                TDataSet *ds = module->cdsAktualnyrStanWyborMagWgDrzewa;
                // A closed or empty statement has no current row to take a branch from, so the
                // action does nothing.
                if (ds->Active() && !ds->IsEmpty())
                    ShowCurrentStockOfBranch(module, ds->FieldByName(QStringLiteral("TN"))->AsString());
            });
            // Both menus share one action, owned by the window; a menu does not take ownership of
            // it.
            for (QMenu *menu : {window->MenuDane, window->PopupMenuGrid})
                menu->addAction(branch);
            return window;
        });
}
