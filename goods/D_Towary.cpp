/*
 * Builds the goods datasets with their shells, one pair after another, inside the module's
 * constructor. The order counts: the register's shell must exist before the card's shell can take
 * it as master and browse shell, and the shell descriptions are registered before the described
 * shell is asked for by its class.
 */
#include "goods/D_Towary.h"

#include "goods/towary/GoodsShellDescriptions.h"
#include "goods/towary/ShellETowary.h"
#include "goods/towary/ShellTowary.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "shells/DescribedShell.h"

namespace {

// The connection is taken once, here. When there is no connection support the dataset is still
// made, with no connection set, so the shells can be set up all the same.
TJSQLClientDataSet *makeGoodsDataSet(TComponent *owner, const QString &name)
{
    auto *ds = new TJSQLClientDataSet(owner);
    ds->SetName(name);
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    return ds;
}

}   // namespace

TDTowary::TDTowary(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DTowary"));

    cdsTowary = makeGoodsDataSet(this, QStringLiteral("cdsTowary"));
    ShellTowary = new TShellTowary(this);
    ShellTowary->Setup(cdsTowary, cdsTowary->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("T"),
                       QStringLiteral("GUID"));
    ShellTowary->PlaceNumber = 1100;

    cdsETowary = makeGoodsDataSet(this, QStringLiteral("cdsETowary"));
    ShellETowary = new TShellETowary(this);
    ShellETowary->Setup(cdsETowary, cdsETowary->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated,
                        QStringLiteral("T"), QStringLiteral("GUID"));
    ShellETowary->MasterShell = ShellTowary;
    ShellETowary->SetBrowseShell(ShellTowary);
    ShellETowary->PlaceNumber = 1100;

    RegisterGoodsShellDescriptions();
    cdsTowaryGrupujace = makeGoodsDataSet(this, QStringLiteral("cdsTowaryGrupujace"));
    ShlTowaryGrupujace = CreateDescribedShell(ShlTowaryGrupujaceClass, this, cdsTowaryGrupujace);
}

TDTowary *DTowary() { return ModuleReference<TDTowary>(QStringLiteral("DTowary")); }
