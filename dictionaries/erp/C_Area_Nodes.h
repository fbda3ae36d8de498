#pragma once
// The shells of the ERP places and of the organisation schema (two trees
// stored by parent link, "ALL" above the top nodes) and of the workgroups.
//
// A new node of either tree takes its parent and its copied fields from the
// node that was current when the append began (the dataset's tree
// controller does that first); then its symbol gets "(nowy)" and its name
// "?" appended, so that a sub-node of H1/"Hall" starts as "H1(nowy)"/
// "Hall?". A schema node gets a new GUID in braces. A node posted with an
// empty name takes its symbol as the name.

#include "shells/DBAppShellModify.h"

class TShellErp_Tree_Nodes : public TDBAppShellModify {
    Q_OBJECT
public:
    static inline const QString NewSymbolSuffix = QStringLiteral("(nowy)");
    static inline const QString NewNameSuffix = QStringLiteral("?");
    // The parent value of the top nodes.
    static inline const QString RootParent = QStringLiteral("ALL");

    explicit TShellErp_Tree_Nodes(TComponent *Owner = nullptr);

    void DataSetNewRecord(TDataSet *dataSet) override;
    void DataSetBeforePost(TDataSet *dataSet) override;

protected:
    void AfterSetDataSet() override;
};

class TShellErp_Area_Nodes : public TShellErp_Tree_Nodes {
    Q_OBJECT
public:
    explicit TShellErp_Area_Nodes(TComponent *Owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
};

class TShellErp_Division_Schema : public TShellErp_Tree_Nodes {
    Q_OBJECT
public:
    // The division kind of production divisions.
    static inline const QString ProductionKind = QStringLiteral("WPROD");

    explicit TShellErp_Division_Schema(TComponent *Owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
};

// The workgroups: the browse shell and the edit shell over one statement.
class TShellErp_workgroups : public TDBAppShellModify {
    Q_OBJECT
public:
    explicit TShellErp_workgroups(TComponent *Owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
};

class TShellEErp_workgroups : public TShellErp_workgroups {
    Q_OBJECT
public:
    explicit TShellEErp_workgroups(TComponent *Owner = nullptr);
};
