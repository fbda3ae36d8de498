#pragma once
// TDBPlacesZObrotyTowaru: the goods turnover place through which the goods
// and counterparty registers, the document and order editors open the
// turnover statement. Every operation here shows a modal statement with a
// module and window of its own, both freed when the window closes (also
// after an error). Reached through PlaceZObrotyTowaru().

#include "core/Currency.h"

#include <QString>

class TDZestawienia;

class TDBPlacesZObrotyTowaru {
public:
    // The goods item with a counterparty (either may be empty), in the
    // warehouse when above 0 (the warehouse's view).
    void ShowForGoodsAndCounterparty(const QString &goodsGUID, const QString &counterpartyGUID, int warehouse);
    void ShowForGoods(const QString &goodsGUID);
    void ShowForCounterparty(const QString &counterpartyGUID);
    void ShowForProductionOrder(const QString &orderGUID);
    // The deliveries an issue of the operation kind may be taken from in the
    // warehouse, positioned on positionGUID when goodsGUID is given. On OK
    // positionGUID and goodsGUID take the chosen delivery's, the quantity its
    // ilosc_r + ilosc_p; true when one was chosen.
    bool ChooseDelivery(int warehouse, QString &positionGUID, Currency &quantity, int operationKind,
                        QString &goodsGUID);

    // The window titles.
    static inline const QString ProductionOrderTitle =
        QStringLiteral("Pozycje dokumentów realizujących zlecenie produkcyjne.");
    static inline const QString DeliveryTitle = QStringLiteral("Rw z dostawy   ");
    static inline const QString Title = QStringLiteral("Zestawienia Obrotu Towaru");
};

// The place of the run (never nullptr).
TDBPlacesZObrotyTowaru *PlaceZObrotyTowaru();
