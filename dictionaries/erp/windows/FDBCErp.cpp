/*
 * Replaces the grid of a dictionary window with an organisation chart on the same data source and
 * adds the creation of warehouses and storage elements on the server. The base constructor
 * supplies DS, PanelTop, FGL and MenuDane; installChart then builds the chart that the rest of the
 * constructor wires up. Both creating actions ask for their values and pass them to createNodes,
 * which calls the procedure, reopens the dataset and moves to the new record. The schema window
 * inherits this, hides the creating menu and reloads the production divisions after its editing
 * calls.
 */
#include "dictionaries/erp/windows/FDBCErp.h"

#include "dictionaries/erp/D_Area_Nodes.h"

#include "controls/DBOrgChart.h"
#include "grids/F_GridList.h"

#include "objects/Guid.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "ui/AlignLayout.h"
#include "ui/Panel.h"

#include <QAction>
#include <QMenu>

namespace {
// Reads by position, so the dataset's cursor need not move. A missing field leaves its side blank:
// without Symbol, a record named Hala reads "Hala - ".
QString nodeText(TDataSet *ds, int position)
{
    TField *name = ds->FindField(QStringLiteral("Nazwa"));
    TField *symbol = ds->FindField(QStringLiteral("Symbol"));
    return (name ? ds->FieldValueAt(name, position).ToString() : QString()) + QStringLiteral(" - ") +
           (symbol ? ds->FieldValueAt(symbol, position).ToString() : QString());
}
}   // namespace

TFDBCErp_Area_Nodes::TFDBCErp_Area_Nodes(IDBPlacesPersistant *place, QWidget *owner)
    : TFDBCSlowniki(place, owner), OrgChart(nullptr)
{
    setObjectName(QStringLiteral("FDBCErp_Area_Nodes"));
    // The chart must exist before the lines below set its menu policy and connect to its signal.
    installChart(QStringLiteral("Miejsca"));

    MenuKreowanie = new QMenu(QStringLiteral("Kreowanie"), this);
    ActionKreujMagazyn = MenuKreowanie->addAction(QStringLiteral("Kreuj magazyn"));
    ActionKreujMagazyn->setObjectName(QStringLiteral("ActionKreujMagazyn"));
    ActionKreujRegaly = MenuKreowanie->addAction(QStringLiteral("Kreuj elementy składowania"));
    ActionKreujRegaly->setObjectName(QStringLiteral("ActionKreujRegaly"));
    connect(ActionKreujMagazyn, &QAction::triggered, this, [this] { CreateWarehouse(); });
    connect(ActionKreujRegaly, &QAction::triggered, this, [this] { CreateStorageElements(); });
    MenuDane->addMenu(MenuKreowanie);
    OrgChart->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a point in the chart's own coordinates, while popup expects screen
    // coordinates.
    connect(OrgChart, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { MenuKreowanie->popup(OrgChart->mapToGlobal(at)); });
}

void TFDBCErp_Area_Nodes::installChart(const QString &Caption)
{
    SetCaption(Caption);
    // The grid is hidden and not deleted, so FGL stays a valid pointer.
    FGL->hide();
    OrgChart = new TDBOrgChart(PanelTop);
    SetControlAlign(OrgChart, alClient);
    OrgChart->SetDataSource(DS);
    OrgChart->NodeText = nodeText;
    // ExecuteEdit is virtual, so in the schema window a double click also reloads the divisions.
    OrgChart->OnNodeActivated = [this](const QString &) { ExecuteEdit(); };
    ActionOdswiez = new QAction(QStringLiteral("Odśwież"), this);
    ActionOdswiez->setObjectName(QStringLiteral("ActionOdswiez"));
    ActionOdswiez->setShortcut(QKeySequence(Qt::Key_F5));
    ActionOdswiez->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionOdswiez);
    connect(ActionOdswiez, &QAction::triggered, this, [this] {
        if (Shell())
            Shell()->ReopenAndRelocate();
    });
}

// Needs an open dataset with a current record, whose GUID becomes the parent, and a shell to
// reopen it. Without them it returns false before any call to the server and shows no message.
bool TFDBCErp_Area_Nodes::createNodes(const QString &Action, const QString &Symbol, int Racks, int Sections,
                                      int Shelves)
{
    TDataSet *ds = DS->DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty() || !Shell())
        return false;
    // The key is made here so that Locate can find the new node once the rows have been read
    // again.
    const QString guid = NewGUIDString();
    TParams params;
    // The question marks in the call carry no names, so the order of creation decides which
    // argument a value reaches: five texts first, then the three counts.
    params.CreateParam(ftString, QStringLiteral("akcja")).SetValue(Action);
    params.CreateParam(ftString, QStringLiteral("guid")).SetValue(guid);
    params.CreateParam(ftString, QStringLiteral("parent")).SetValue(ds->FieldByName(QStringLiteral("GUID"))->AsString());
    params.CreateParam(ftString, QStringLiteral("symbol")).SetValue(Symbol);
    params.CreateParam(ftString, QStringLiteral("nazwa")).SetValue(Symbol);
    params.CreateParam(ftInteger, QStringLiteral("regaly")).SetValue(Racks);
    params.CreateParam(ftInteger, QStringLiteral("sekcje")).SetValue(Sections);
    params.CreateParam(ftInteger, QStringLiteral("pietra")).SetValue(Shelves);
    try {
        ConnectSupport()->ExecuteWithParams(
            QStringLiteral("CALL erp_area_nodes_Magazyny_Regaly(?, ?, ?, ?, ?, '', '', ?, ?, ?, '', '')"), &params);
    } catch (const Exception &e) {
        ScreenMessageBox(e.Message(), QString(), mbkError);
        // Leaving before Close keeps the tree open on the same node after a failed call.
        return false;
    }
    ds->Close();
    Shell()->RefreshCycle(false);
    ds->Locate(QStringLiteral("GUID"), Variant(guid));
    return true;
}

bool TFDBCErp_Area_Nodes::CreateWarehouse()
{
    QString symbol;
    if (!Screen().ValueDialogs().InputQuery(QStringLiteral("Nowy magazyn"), QStringLiteral("Wprowadź symbol magazynu"),
                                            symbol))
        return false;
    // createNodes binds the symbol as the name too, so a warehouse starts with both alike.
    return createNodes(QStringLiteral("create.Magazyn"), symbol, 0, 0, 0);
}

bool TFDBCErp_Area_Nodes::CreateStorageElements()
{
    int racks = 0, sections = 0, shelves = 0;
    // The first cancelled question ends the chain: the later ones are not asked and nothing is
    // sent.
    if (!Screen().ValueDialogs().ExecuteEditInteger(racks, QStringLiteral("Wprowadź ilość regałów"), QString()) ||
        !Screen().ValueDialogs().ExecuteEditInteger(sections, QStringLiteral("Wprowadź ilość sekcji"), QString()) ||
        !Screen().ValueDialogs().ExecuteEditInteger(shelves, QStringLiteral("Wprowadź ilość pięter"), QString()))
        return false;
    return createNodes(QStringLiteral("create.Regaly"), QString(), racks, sections, shelves);
}

TFDBCErp_Division_Schema::TFDBCErp_Division_Schema(IDBPlacesPersistant *place, QWidget *owner)
    : TFDBCErp_Area_Nodes(place, owner)
{
    setObjectName(QStringLiteral("FDBCErp_Division_Schema"));
    SetCaption(QStringLiteral("Schemat organizacyjny"));
    // Warehouses are made among the places only.
    MenuKreowanie->menuAction()->setVisible(false);
    // Under the default policy Qt does not emit customContextMenuRequested, so the pop-up
    // connected by the base constructor stays closed here.
    OrgChart->setContextMenuPolicy(Qt::DefaultContextMenu);
}

void TFDBCErp_Division_Schema::ExecuteNew()
{
    // The inherited call returns no result, so the reload follows even when the user stored
    // nothing. A null module skips it.
    TFDBCErp_Area_Nodes::ExecuteNew();
    if (TDArea_Nodes *module = DArea_Nodes())
        module->ReloadProductionDivisions();
}

void TFDBCErp_Division_Schema::ExecuteEdit()
{
    TFDBCErp_Area_Nodes::ExecuteEdit();
    if (TDArea_Nodes *module = DArea_Nodes())
        module->ReloadProductionDivisions();
}
