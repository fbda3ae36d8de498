#pragma once
// TShlZestStan_mag_towaru: the stock of one goods per warehouse over a
// period: opening stock, receipts, issues and closing stock, which the
// server computes into the session's table t_stany_magazyny
// (zelto_stan_mag_towaru) at every preparation of the statement, one
// warehouse after another, on the shared connection (no other statement
// may run on it between those calls and the read).
//
// The period and limits come from the shell's filter container when it has
// the items "magazyn" (one warehouse or an IN list), "DataOd", "DataDo",
// "kontrGUID", "akwizytorGUID" and "rodzaj"; without a container (or an
// item), from the settings below.

#include "shells/ClientDataSetBrowseShell.h"

#include <QDate>
#include <QList>

class TShlZestStan_mag_towaru : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString NoWarehouseMessage = QStringLiteral("Wybierz magazyn");

    explicit TShlZestStan_mag_towaru(TComponent *owner = nullptr);

    QString TowarGUID;
    // The warehouses, computed in this order (0: all together).
    QList<int> Magazyny{1};
    QDate DataOd, DataDo;
    QString KontrGUID, AkwizytorGUID;
    // The operation kind; -1 for every kind.
    int Rodzaj = -1;

    void GetDefaultSQL(QString &sql) override;
    void Data_PrepareSQLBeforeFilter() override;
    void Data_PrepareSQLAfterFilter() override;
    void DataSetAfterOpen(TDataSet *dataSet) override;

    // The statements one preparation sends, in order (for the given settings).
    QStringList ServerCalls() const;

private:
    void readFilterItems();
};
