#pragma once
// TDBPlacesZObrotyTowaru: the goods turnover place through which the goods
// and counterparty registers, the document and order editors open the
// turnover statement. Reached through PlaceZObrotyTowaru().
//
// A statement opened without the modal flag is the application's: its show
// operation runs on the application's module (DZestawienia) and node 2070
// opens the turnover window merged in the main window, where it stays like
// the other registers. A modal statement (asked for, or while a modal
// window is open, or without the main window's node) has a module and
// window of its own, both freed when the window closes (also after an
// error). The delivery choice returns a result and is always modal.

#include "core/Currency.h"

#include <QString>

class TDZestawienia;

class TDBPlacesZObrotyTowaru {
public:
    // The goods item with a counterparty (either may be empty), in the
    // warehouse when above 0 (the warehouse's view). Not modal, the
    // application's window shows the goods item's turnover.
    void ShowForGoodsAndCounterparty(const QString &goodsGUID, const QString &counterpartyGUID, int warehouse,
                                     bool modal = false);
    void ShowForGoods(const QString &goodsGUID, bool modal = false);
    void ShowForCounterparty(const QString &counterpartyGUID, bool modal = false);
    void ShowForProductionOrder(const QString &orderGUID, bool modal = false);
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

// Node 2070's window in the main window: the turnover window over the
// application's module, made by the dispatcher once and freed when the
// registration is released (it works on the module).
void RegisterTurnoverPlace();
void ReleaseTurnoverPlace();
void AddTurnoverPlaceRegistrations();
