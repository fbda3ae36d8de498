/*
 * Loads, edits and stores the price components of a goods or a classification node, and lists the
 * dictionary that names them. GoodsGUID and TreeNode steer both the statement and the defaults of
 * new rows, so they must be set before opening and stay unchanged while rows are added. Storing
 * goes through ApplyRecord, which also refreshes the rows when new ones were inserted. The
 * dictionary shell only reads and labels its columns.
 */
#include "goods/prices/ShlSkladnikiCen.h"

#include "goods/prices/ShlMatRab.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "sql/SQLText.h"

namespace {
// TreeNodeStr is no column of the table: it is an empty text, 150 characters wide, made writable
// after opening so it can be filled on the client.
const QString ComponentColumns =
    QStringLiteral("SELECT idn, lp, skladnik, wartosc, treenode, guid, waluta, klasa, "
                   "CAST('' AS CHAR(150)) AS TreeNodeStr FROM skladniki_cen ");
}   // namespace

// A goods GUID takes precedence and TreeNode is then ignored. For node 'A|B|' the second statement
// returns the rows of 'A|' and 'A|B|', but not those of 'A|B|C|'.
QString TShlSkladniki_cen::ComponentsSQL(const QString &GoodsGUID, const QString &TreeNode)
{
    if (!GoodsGUID.isEmpty())
        return ComponentColumns + QStringLiteral("WHERE GUID = %1").arg(ConnectionQuotedText(GoodsGUID));
    // The node's own rows and those of the nodes above it, not a goods' rows.
    return ComponentColumns + QStringLiteral("WHERE guid = '' AND %1")
                                  .arg(TreePrefixCondition(ConnectionQuotedText(TreeNode), QStringLiteral("TreeNode")));
}

TShlSkladniki_cen::TShlSkladniki_cen(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShlSkladniki_cen"));
    KeyFieldName = QStringLiteral("idn");
    PlaceNumber = 5535;
}

void TShlSkladniki_cen::GetDefaultSQL(QString &sql)
{
    sql = ComponentsSQL(GoodsGUID, TreeNode);
    SQLStage = ssNone;
}

void TShlSkladniki_cen::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        dataSet->Fields().Fields(i)->SetRequired(false);
    if (TField *f = dataSet->FindField(QStringLiteral("TreeNodeStr")))
        f->SetReadOnly(false);
}

void TShlSkladniki_cen::DataSetNewRecord(TDataSet *ds)
{
    TClientDataSetBrowseShell::DataSetNewRecord(ds);
    // A new row always belongs to the chosen node itself, even though the list also shows rows of
    // the nodes above it.
    ds->FieldByName(QStringLiteral("treenode"))->SetAsString(TreeNode);
    ds->FieldByName(QStringLiteral("guid"))->SetAsString(GoodsGUID);
    ds->FieldByName(QStringLiteral("lp"))->SetAsInteger(1);
    ds->FieldByName(QStringLiteral("waluta"))->SetAsInteger(0);
    ds->FieldByName(QStringLiteral("wartosc"))->SetAsFloat(0);
    ds->FieldByName(QStringLiteral("klasa"))->SetAsInteger(1);
}

int TShlSkladniki_cen::ApplyRecord(int maxErrors)
{
    auto *ds = dynamic_cast<TClientDataSet *>(GetDataSet());
    // Inserts must be noted before the base call, since stored changes leave the delta. The later
    // reopening waits until no change is pending, because reading the rows again would drop edits
    // the server has not accepted.
    bool inserts = false;
    if (ds && ds->Active())
        for (const TClientDataContent::Row &row : ds->Delta().Rows)
            inserts = inserts || row.Status == usInserted;
    const int errors = TClientDataSetBrowseShell::ApplyRecord(maxErrors);
    // New rows have their idn from the server only.
    if (inserts && ds && ds->ChangeCount() == 0)
        ReopenAndRelocate();
    return errors;
}

TShlSkladnikiDict::TShlSkladnikiDict(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShlSkladnikiDict"));
    KeyFieldName = QStringLiteral("idn");
    PlaceNumber = 5525;
}

void TShlSkladnikiDict::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("SELECT idn, nazwa, typ FROM skladniki_dict ORDER BY idn");
    SQLStage = ssNone;
}

void TShlSkladnikiDict::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        dataSet->Fields().Fields(i)->SetRequired(false);
    if (TField *f = dataSet->FindField(QStringLiteral("idn")))
        f->SetVisible(false);
    if (TField *f = dataSet->FindField(QStringLiteral("nazwa")))
        f->SetDisplayLabel(QStringLiteral("Składnik"));
    if (TField *f = dataSet->FindField(QStringLiteral("typ"))) {
        f->SetDisplayLabel(QStringLiteral("Rodzaj (0 % ceny bazowej, 1 % sumy, 2 kwota)"));
        // Only the displayed text is translated: type 1 shows as "Procent sumy" but is edited as
        // "1". A number outside 0..2, such as 7, shows as itself.
        f->OnGetText = [](TField *field, QString &text, bool display) {
            static const QStringList names = {QStringLiteral("Procent od..."), QStringLiteral("Procent sumy"),
                                              QStringLiteral("Wartość dodana")};
            const int t = field->AsInteger();
            text = display && t >= 0 && t < names.size() ? names[t] : field->AsString();
        };
    }
}
