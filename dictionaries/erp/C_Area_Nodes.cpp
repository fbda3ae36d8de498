/*
 * Supplies database shells for tree nodes, division schemas and workgroups, each with its own
 * default query and GUID as the key field. The two tree shells share a base that fills new rows
 * with a parent and suffixed texts and completes the name before posting. The workgroup shells
 * derive from the general shell directly, so they get none of these defaults.
 */
#include "dictionaries/erp/C_Area_Nodes.h"

#include "objects/Guid.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"

namespace {
void appendText(TDataSet *ds, const QString &field, const QString &suffix)
{
    // A dataset without the field is left alone. The suffix goes after the text already there, so
    // an empty field ends up holding just the suffix.
    if (TField *f = ds->FindField(field))
        f->SetAsString(f->AsString() + suffix);
}
}   // namespace

TShellErp_Tree_Nodes::TShellErp_Tree_Nodes(TComponent *Owner) : TDBAppShellModify(Owner)
{
    KeyFieldName = QStringLiteral("GUID");
}

void TShellErp_Tree_Nodes::AfterSetDataSet()
{
    TDBAppShellModify::AfterSetDataSet();
    // Updates find their row by the key alone, so a change made meanwhile to another column does
    // not make the update miss it.
    if (auto *ds = dynamic_cast<TJSQLClientDataSet *>(GetDataSet()))
        ds->SetUpdateMode(upWhereKeyOnly);
}

void TShellErp_Tree_Nodes::DataSetNewRecord(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetNewRecord(dataSet);
    // Only an empty parent is replaced by the root; a parent set earlier for a child node is kept.
    if (TField *parent = dataSet->FindField(QStringLiteral("ParentGUID")); parent && parent->AsString().isEmpty())
        parent->SetAsString(RootParent);
    appendText(dataSet, QStringLiteral("Symbol"), NewSymbolSuffix);
    appendText(dataSet, QStringLiteral("Nazwa"), NewNameSuffix);
}

void TShellErp_Tree_Nodes::DataSetBeforePost(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetBeforePost(dataSet);
    TField *name = dataSet->FindField(QStringLiteral("Nazwa"));
    TField *symbol = dataSet->FindField(QStringLiteral("Symbol"));
    // A name left empty takes the symbol, so a symbol "A1" is stored with the name "A1"; a typed
    // name is not touched.
    if (name && symbol && name->AsString().isEmpty())
        name->SetAsString(symbol->AsString());
}

TShellErp_Area_Nodes::TShellErp_Area_Nodes(TComponent *Owner) : TShellErp_Tree_Nodes(Owner)
{
    setObjectName(QStringLiteral("ShellErp_Area_Nodes"));
}

void TShellErp_Area_Nodes::GetDefaultSQL(QString &sql)
{
    // Rows marked as deleted stay in the table but are left out of the tree.
    sql = QStringLiteral("SELECT * FROM erp_area_nodes WHERE deleted = 0 ");
    SQLStage = ssNone;
}

TShellErp_Division_Schema::TShellErp_Division_Schema(TComponent *Owner) : TShellErp_Tree_Nodes(Owner)
{
    setObjectName(QStringLiteral("ShellErp_Division_Schema"));
}

void TShellErp_Division_Schema::GetDefaultSQL(QString &sql)
{
    // The joined column gives one display text: symbol "A1" and name "Magazyn" become "A1 -
    // Magazyn".
    sql = QStringLiteral("SELECT *, concat(symbol,' - ', nazwa) as symbol_nazwa FROM erp_division_schema ORDER BY "
                         "nazwa ");
    SQLStage = ssNone;
}

void TShellErp_Division_Schema::DataSetNewRecord(TDataSet *dataSet)
{
    // The base runs first, so the parent and the suffixed texts are set before the key is checked.
    TShellErp_Tree_Nodes::DataSetNewRecord(dataSet);
    // The tree controller makes the key when it appends; a row added
    // otherwise gets one here.
    if (TField *guid = dataSet->FieldByName(QStringLiteral("GUID")); guid->AsString().isEmpty())
        guid->SetAsString(NewGUIDString());
}

TShellErp_workgroups::TShellErp_workgroups(TComponent *Owner) : TDBAppShellModify(Owner)
{
    setObjectName(QStringLiteral("ShellErp_workgroups"));
    KeyFieldName = QStringLiteral("GUID");
}

void TShellErp_workgroups::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("SELECT * FROM erp_workgroups");
    SQLStage = ssNone;
}

// Differs from its base only in the object name; the query and the key are inherited.
TShellEErp_workgroups::TShellEErp_workgroups(TComponent *Owner) : TShellErp_workgroups(Owner)
{
    setObjectName(QStringLiteral("ShellEErp_workgroups"));
}
