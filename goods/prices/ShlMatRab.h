#pragma once
// TShlMatRab: the rows of the hierarchical discount matrix (matrab) that
// the discounts editor edits, in one of its three views:
//   0 every row;
//   1 the rows of one goods: its own rows (GuidT) and the rows without a
//     goods of their own whose classification path (towar) begins its
//     tree node;
//   2 the rows of one counterparty the same way (GuidK, kontrahent).
// A path is compared as a literal prefix, so "%", "_" or "\" in a node's
// name match only themselves. The joined symbols TowrSymbol and
// KontrSymbol are shown, never written; changes go to matrab by GUID.

#include "shells/ClientDataSetBrowseShell.h"

#include <QString>
#include <functional>

enum TDiscountView : int { dvAll = 0, dvGoods = 1, dvKontrah = 2 };

// The matrix rows' statement of the view (values quoted for the server).
QString BuildDiscountMatrixSQL(int View, const QString &GoodsGUID, const QString &GoodsTreeNode,
                               const QString &KontrTreeNode, const QString &KontrGUID);

// "<node> begins with <branch column>" as the server compares it: the
// column's text is a literal prefix of the node (no LIKE pattern).
QString TreePrefixCondition(const QString &NodeLiteral, const QString &BranchColumn);

class TShlMatRab : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlMatRab(TComponent *owner = nullptr);

    int View = dvAll;
    QString GoodsGUID, GoodsTreeNode, KontrTreeNode, KontrGUID;

    // Called for every new row after the shell's own defaults (the editor
    // asks its questions here; raising aborts the row).
    std::function<void(TDataSet *)> OnNewRow;

    void GetDefaultSQL(QString &sql) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
};
