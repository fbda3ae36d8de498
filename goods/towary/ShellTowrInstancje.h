#pragma once
// TShellTowrInstancje: the instances (pieces tracked one by one) of one
// goods, with the person each is assigned to and that person's counterparty;
// optionally of one status and of one warehouse, where an instance of no
// particular warehouse (-1) belongs to every warehouse.

#include "shells/DBAppShellModify.h"

// The instance statuses and their texts.
enum TInstancjaStatus : int { isWMagazynie = 0, isUKlienta = 1, isKasacja = 2, isZwrotOdKlienta = 4 };
// "W magazynie", "U klienta", "Kasacja", "Zwrot od klienta", else "Inny".
QString InstancjaStatusText(int status);

class TShellTowrInstancje : public TDBAppShellModify {
    Q_OBJECT
public:
    explicit TShellTowrInstancje(TComponent *owner = nullptr);

    QString TowarGUID;
    // -1: no filter.
    int StatusFilter = -1;
    int MagazynFilter = -1;

    void Setup(TDataSet *dataSet, TSQLDataSet *sqlDataSet, TKeyKind keyKind, const QString &tableAlias,
               const QString &keyFieldName) override;
    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
};
