/*
 * Builds the statement for the discount matrix and prepares its rows for editing. The caller sets
 * View and the matching GUID and tree node before opening, because GetDefaultSQL reads them when
 * it makes the statement. After opening, field restrictions are loosened so the editor can work
 * with incomplete rows. New rows get their key and neutral defaults before the editor's hook sees
 * them.
 */
#include "goods/prices/ShlMatRab.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "db/Field.h"
#include "objects/Guid.h"
#include "sql/SQLText.h"

#include <QDate>

namespace {

// The LEFT JOINs keep rows that name no single goods or counterparty. The casts give the empty
// status columns room for 200 characters of text.
const QString MatrixColumns =
    QStringLiteral("SELECT T.Symbol as TowrSymbol, K.Symbol AS KontrSymbol, M.*, CAST('' AS CHAR(200)) AS StatusT, "
                   "CAST('' AS CHAR(200)) AS StatusK FROM matrab M LEFT JOIN TowrNg T ON T.GUID = M.GuidT "
                   "LEFT JOIN kontrah K ON K.GUID = M.GuidK ");

}   // namespace

QString TreePrefixCondition(const QString &NodeLiteral, const QString &BranchColumn)
{
    // With node 'A|B|C|' and branch 'A|B|' the first 4 characters are compared and match; branch
    // 'A|C|' does not. An empty branch has length 0 and so matches every node. Both texts go into
    // one arg() call, so a "%2" inside a node's name is not replaced.
    return QStringLiteral("LEFT(%1, CHAR_LENGTH(%2)) = %2").arg(NodeLiteral, BranchColumn);
}

QString BuildDiscountMatrixSQL(int View, const QString &GoodsGUID, const QString &GoodsTreeNode,
                               const QString &KontrTreeNode, const QString &KontrGUID)
{
    switch (View) {
    case dvGoods:
        return MatrixColumns + QStringLiteral("WHERE (%1 and M.GuidT = '') or (M.GuidT = %2)")
                                   .arg(TreePrefixCondition(ConnectionQuotedText(GoodsTreeNode), QStringLiteral("M.towar")),
                                        ConnectionQuotedText(GoodsGUID));
    case dvKontrah:
        return MatrixColumns +
               QStringLiteral("WHERE (%1 and M.GuidK = '') or (M.GuidK = %2)")
                   .arg(TreePrefixCondition(ConnectionQuotedText(KontrTreeNode), QStringLiteral("M.kontrahent")),
                        ConnectionQuotedText(KontrGUID));
    default:
        return MatrixColumns;
    }
}

TShlMatRab::TShlMatRab(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShlMatRab"));
    // Must stay the alias that MatrixColumns gives matrab.
    TableAlias = QStringLiteral("M");
    KeyFieldName = QStringLiteral("GUID");
    PlaceNumber = 6000;
}

void TShlMatRab::GetDefaultSQL(QString &sql)
{
    sql = BuildDiscountMatrixSQL(View, GoodsGUID, GoodsTreeNode, KontrTreeNode, KontrGUID);
    SQLStage = ssNone;
}

void TShlMatRab::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        dataSet->Fields().Fields(i)->SetRequired(false);
    // The joined symbols and the status texts are shown and set by the
    // editor, never written to matrab.
    for (const char *name : {"TowrSymbol", "KontrSymbol", "StatusT", "StatusK"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(name)))
            f->SetReadOnly(false);
}

void TShlMatRab::DataSetNewRecord(TDataSet *ds)
{
    TClientDataSetBrowseShell::DataSetNewRecord(ds);
    // Fields absent from the dataset are skipped.
    auto set = [ds](const char *name, const Variant &value) {
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->SetValue(value);
    };
    set("GUID", NewGUIDString());
    // Valid to the end of the year after next.
    set("waznosc", QDateToDateTime(QDate(QDate::currentDate().year() + 2, 12, 31)));
    set("procent", 0.0);
    set("priorytet", 0);
    set("czy_rabat_kwotowy", 0);
    set("rabat_kwotowy", 0.0);
    set("GuidK", KontrGUID);
    set("GuidT", QString());
    set("kontrahent", QString());
    set("towar", QString());
    set("grupaGUID", QString());
    set("klasarabattowar", 0);
    set("klasarabatkontrah", 0);
    set("rodzaj_rabatu_dla_t", 0);
    set("rodzaj_rabatu_dla_k", 0);
    set("warunek", QString());
    if (OnNewRow)
        OnNewRow(ds);
}
