#pragma once
// TShellZwroty: the returns notebook (table notatnik_zwrotow) of one
// counterparty and warehouse: per goods item the quantity the customer
// still has to give back. The owner sets the counterparty and warehouse
// before opening; AddReturn changes the open rows (the dataset applies
// them). HasReturns and ShowReturns need no open dataset.

#include "shells/ClientDataSetBrowseShell.h"

class TShellZwroty : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString ReturnsCaption = QStringLiteral("Zarejestrowane zwroty");

    explicit TShellZwroty(TComponent *owner = nullptr);

    int Magazyn = 0;
    QString KontrGUID;
    bool NonZeroOnly = false;

    // The rows of the counterparty and warehouse ("Ilosc <> 0" with NonZeroOnly).
    void GetDefaultSQL(QString &sql) override;
    // The new row's counterparty, warehouse, quantity 0 and status 0.
    void InitNewReturnRow();
    // Adds the quantity (four decimals; negative lowers it) to the goods'
    // row, appending one when the goods has none.
    void AddReturn(const QString &GoodsGUID, double Quantity);
    // Whether the notebook holds more than 0,0000001 for the counterparty
    // and warehouse (returnable packaging counted).
    static bool HasReturns(const QString &KontrGUID, int Magazyn);
    // The registered returns (without returnable packaging) in the record
    // list "Zarejestrowane zwroty"; nothing is shown when there are none.
    static void ShowReturns(const QString &KontrGUID, int Magazyn);
};
