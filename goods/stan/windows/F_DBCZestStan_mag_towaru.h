#pragma once
// TFDBCZestStan_mag_towaru: the stock of one goods item per warehouse over a
// period ("Zestawienie stanu magazynowych towarów   ", place 98712345):
// opening stock, receipts, issues and closing stock of the goods data
// module's shell for the warehouses, period, counterparty, agent and
// operation kind of its filter items.

#include "goods/stan/windows/F_DBCStan.h"

class TFDBCZestStan_mag_towaru : public TFDBCStan {
    Q_OBJECT
public:
    static constexpr int PlaceId = 98712345;
    static inline const QString Caption = QStringLiteral("Zestawienie stanu magazynowych towarów   ");

    explicit TFDBCZestStan_mag_towaru(QWidget *owner = nullptr);
};

// Refreshes the goods item's statement (with askFilters its filter dialog,
// when the program has one; else the container's items as they stand) and
// shows it modally; true when the window closed with OK.
bool ShowDailyStockChanges(const QString &goodsGUID, bool askFilters = true);
