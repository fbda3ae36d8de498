#pragma once
// TShlSkladniki_cen: the price components (skladniki_cen) that the price
// components editor edits: the rows of one goods (guid), or of a node of
// the goods classification and every node above it (treenode a literal
// prefix of the node, guid empty). Rows are written by their idn; after new
// rows are stored the statement is read again, so they get theirs.
//
// TShlSkladnikiDict: the components' dictionary (skladniki_dict: name and
// type, 0 a percent of the base price, 1 a percent of the running price,
// 2 an added amount).

#include "shells/ClientDataSetBrowseShell.h"

#include <QString>

class TShlSkladniki_cen : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlSkladniki_cen(TComponent *owner = nullptr);

    // One goods (GoodsGUID) or, without it, the node and its ancestors.
    QString GoodsGUID, TreeNode;

    // The statement of the goods or of the node.
    static QString ComponentsSQL(const QString &GoodsGUID, const QString &TreeNode);

    void GetDefaultSQL(QString &sql) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
    int ApplyRecord(int maxErrors) override;
};

class TShlSkladnikiDict : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlSkladnikiDict(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
};
