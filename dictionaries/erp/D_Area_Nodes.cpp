/*
 * Builds the datasets and shells of both trees and the workgroups in one pass and leaves the
 * browse ones open. Each browse block of create() takes the same path: a dataset on the work
 * connection, a shell over it with GUID as key, then the opening, and for the trees the tree
 * controller last. The production divisions have no shell; they borrow the schema shell's
 * statement and narrow it.
 */
#include "dictionaries/erp/D_Area_Nodes.h"

#include "dictionaries/erp/C_Area_Nodes.h"

#include "appmodules/ModuleClasses.h"
#include "services/ApplicationSupport.h"

#include "services/AppServices.h"
#include "connection/WorkConnection.h"
#include "core/Exceptions.h"
#include "datasets/DBTreeController.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "sql/SQLText.h"

namespace {

std::unique_ptr<TJSQLClientDataSet> areaDataSet(const QString &Name)
{
    auto ds = std::make_unique<TJSQLClientDataSet>();
    ds->SetName(Name);
    ds->SetSQLConnection(WorkConnection());
    return ds;
}

// Both trees link their rows by GUID and ParentGUID, so the callers differ only in CopyingFields,
// a semicolon list of the fields a new node takes over.
void setupTree(TJSQLClientDataSet *DataSet, const QString &CopyingFields)
{
    TDBTreeController *tree = DataSet->TreeController();
    tree->IDField = QStringLiteral("GUID");
    tree->ParentIDField = QStringLiteral("ParentGUID");
    tree->SetActive(true);
    tree->SetID_is_AutoUniqueString(true);
    tree->CopyingFields = CopyingFields;
}

// RefreshCycle() leaves its failure in LastErrorMessage; turning that into an exception stops
// create() at the first shell that fails to open.
void openShell(TClientDataSetBrowseShell *Shell)
{
    Shell->RefreshCycle(false);
    if (!Shell->LastErrorMessage.isEmpty())
        throw Exception(Shell->LastErrorMessage);
}

}   // namespace

TDArea_Nodes::TDArea_Nodes(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DArea_Nodes"));
    // In a terminating application the module stays empty: every dataset and shell accessor then
    // returns nullptr.
    if (ApplicationTerminated())
        return;
    create();
}

TDArea_Nodes::~TDArea_Nodes()
{
    // The shells let their datasets go first.
    m_areaShell.reset();
    m_divisionShell.reset();
    m_workgroupShell.reset();
    m_editWorkgroupShell.reset();
}

void TDArea_Nodes::create()
{
    if (ISplashScreen *splash = SplashScreen().get())
        splash->Step(SplashText);

    m_areaNodes = areaDataSet(QStringLiteral("cdsErp_Area_Nodes"));
    m_areaShell = std::make_unique<TShellErp_Area_Nodes>();
    m_areaShell->Setup(m_areaNodes.get(), m_areaNodes->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(),
                       QStringLiteral("GUID"));
    openShell(m_areaShell.get());
    setupTree(m_areaNodes.get(), QStringLiteral("Symbol;Nazwa;AddrGUID;Dzial"));

    m_divisions = areaDataSet(QStringLiteral("CdsErp_Division_Schema"));
    m_divisionShell = std::make_unique<TShellErp_Division_Schema>();
    m_divisionShell->Setup(m_divisions.get(), m_divisions->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                           QString(), QStringLiteral("GUID"));
    openShell(m_divisionShell.get());
    setupTree(m_divisions.get(), QStringLiteral("Symbol;Nazwa"));

    m_workgroups = areaDataSet(QStringLiteral("cdsErp_workgroups"));
    m_workgroupShell = std::make_unique<TShellErp_workgroups>();
    m_workgroupShell->Setup(m_workgroups.get(), m_workgroups->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                            QString(), QStringLiteral("GUID"));
    m_workgroupShell->PlaceNumber = PlaceWorkgroups;
    m_workgroupShell->LogActions = true;
    m_workgroupShell->SortFieldName = QStringLiteral("Symbol");
    openShell(m_workgroupShell.get());

    m_editWorkgroups = areaDataSet(QStringLiteral("cdsEErp_workgroups"));
    m_editWorkgroupShell = std::make_unique<TShellEErp_workgroups>();
    m_editWorkgroupShell->Setup(m_editWorkgroups.get(), m_editWorkgroups->GetSQLDataSet(),
                                TPersistentDataSetShell::kkGenerated, QString(), QStringLiteral("GUID"));

    m_production = areaDataSet(QStringLiteral("CdsErp_Division_SchemaLKprod"));
    QString schema;
    // The text comes from the schema's shell, so a change to that statement reaches this list too
    // at the next creation.
    m_divisionShell->GetDefaultSQL(schema);
    m_production->SetCommandText(AddSQLWhere(
        schema, QStringLiteral("type = '%1' ").arg(TShellErp_Division_Schema::ProductionKind), oaAND));
    m_production->Open();
}

// Runs the command text set by create() again, so a division whose kind has since become WPROD
// appears. The cursor does not keep its row; a caller that needs it must locate it again.
void TDArea_Nodes::ReloadProductionDivisions()
{
    m_production->Close();
    m_production->Open();
}

TDArea_Nodes *DArea_Nodes() { return ModuleReference<TDArea_Nodes>(QStringLiteral("DArea_Nodes")); }
