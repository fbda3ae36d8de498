#pragma once
// The branches of trade of counterparties (table kontrah_branze): each row a
// path of the branch tree (TreeDict 600) with a share in percent.
//
//   TShlKontrahBranze   browse: the branches of one counterparty (KontrGUID),
//                       or of all while the key is empty, with the node's
//                       description
//   TShlEKontrahBranze  edit: the branches of the counterparty its master
//                       (the browse shell) stands for; after an apply the
//                       parent keys of the branch tree are rebuilt

#include "shells/DBAppShellModify.h"

class TShlKontrahBranze : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    // The description is the branch tree's only: the same path in another
    // tree (the goods' classification) would double the row and its share.
    static inline const QString DefaultSQLText =
        QStringLiteral("SELECT B.idn, B.treenode, B.kontrGUID, B.procent ,T.Opis FROM kontrah_branze B LEFT JOIN "
                       "TreeDict T ON T.Id = 600 AND B.treenode = T.Symbol ");
    // How a share is shown and edited, and the footer's sum of the shares.
    static inline const QString ProcentDisplayFormat = QStringLiteral("#0.00## %");
    static inline const QString ProcentEditFormat = QStringLiteral("#0.##");
    static inline const QString ProcentSumFormat = QStringLiteral("##0.00## %");

    explicit TShlKontrahBranze(TComponent *owner = nullptr);

    // The counterparty whose branches are listed; empty: every branch row.
    QString KontrGUID;

    void GetDefaultSQL(QString &sql) override;
    // The filters, then the counterparty's key (escaped) when it is set.
    void Data_PrepareSQLAfterFilter() override;
};

class TShlEKontrahBranze : public TDBAppShellModify {
    Q_OBJECT
public:
    static inline const QString DefaultSQLText = QStringLiteral("SELECT * FROM kontrah_branze ");
    // Shown, followed by the excess and "%", when the shares of a
    // counterparty's branches would pass 100.
    static inline const QString BranchShareExceededMessage =
        QStringLiteral("Suma wartość procentów nie może przekorczyć 100%\nWartość została przekroczona o ");

    explicit TShlEKontrahBranze(TComponent *owner = nullptr);

    // The browse shell whose counterparty is edited (not owned; cleared
    // when it is freed).
    TShlKontrahBranze *BranzeShell() const { return m_branze; }
    void SetBranzeShell(TShlKontrahBranze *shell);
    // The counterparty key of the browse shell; empty without one.
    [[nodiscard]] QString MasterKontrGUID() const;

    // The rows of the master's counterparty (none while it has no key).
    void GetDefaultSQL(QString &sql) override;
    // The inherited apply, then RebuildBranchParents; a failure of the
    // rebuild reaches the caller after the temporary table is dropped (the
    // branches are applied by then).
    int ApplyChanges(int maxErrors) override;
    // Every node of the branch tree but the root gets as parent key the
    // GUID of the node whose path is its path without the last "|"
    // segment; nodes without such a parent keep theirs.
    static void RebuildBranchParents();

protected:
    // A new row belongs to the master's counterparty with a share of 0.
    void DataSetNewRecord(TDataSet *dataSet) override;
    // The shares of the counterparty's other branches on the server with
    // this one: above 100 the excess is shown and the post aborted
    // silently (the row stays in edit).
    void DataSetBeforePost(TDataSet *dataSet) override;
    // "Branża" and "Procent" with the share's formats.
    void DataSetAfterOpen(TDataSet *dataSet) override;
    void Notification(TComponent *component, TOperation operation) override;

private:
    TShlKontrahBranze *m_branze = nullptr;
};
