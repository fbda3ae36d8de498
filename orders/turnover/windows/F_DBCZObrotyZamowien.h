#pragma once
// TFDBCZObrotyZamowien: the browse window of the order turnover ("Obroty
// zamówień", node 2080): the positions of orders with their realisation,
// a view combo (every position, the open ones, the open ones of supplier
// and of customer orders), and the row's order opened in the order editor.

#include "bases/F_DBChild.h"

class QComboBox;
class QAction;
class TZObrotyZamowienData;

class TFDBCZObrotyZamowien : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int PlaceId = 2080;
    static inline const QString Title = QStringLiteral("Obroty zamówień");

    // The data is not owned and must outlive the window.
    explicit TFDBCZObrotyZamowien(TZObrotyZamowienData *Data, QWidget *owner = nullptr);
    // The window browsing the data's statement, not shown; the caller owns it.
    static TFDBCZObrotyZamowien *CreateBrowsing(TZObrotyZamowienData *Data, QWidget *owner = nullptr);

    TZObrotyZamowienData *Data;
    QComboBox *CBView;
    QAction *ActionGoToOrder;
    // "Przejdź do zamówienia": the row's order in the order editor, the
    // statement read again after a save.
    void GoToOrder();
};

// The order turnover of one goods item (with the counterparty's orders
// only when one is given; Open: only the open positions), modally.
void ShowOrderTurnoverForTowar(const QString &Towar, const QString &Kontr, bool Open);

// Node 2080's place: its window over the program's statement.
void RegisterOrdersTurnoverWindows();
