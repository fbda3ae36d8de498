#pragma once
// What the goods engine asks of the window layer. The engine links no
// window library: the goods windows install these (RegisterGoodsTowaryWindows,
// the turnover place's RegisterTurnoverPlace); until then
// the engine does without them (tests of the engine alone): no turnover
// window opens, nobody hears a goods key, and the statements take every
// warehouse from the table and no counterparty list from the place.

#include <functional>

class QObject;
class QString;
class TDataSet;

// The counterparty place's lists a statement's filter chooses from.
enum class TCounterpartyList { Suppliers, Agents, Counterparties };

struct TGoodsWindowHooks {
    // Opens the turnover statement of one goods item (Mode: the goods
    // module's second view).
    std::function<void(const QString &GoodsGUID, bool Mode)> ShowTurnover;
    // Offers a goods item's GUID on the places' message bus (the goods key
    // notification, stopping at the first module that takes it); true when
    // one took it.
    std::function<bool(QObject *Sender, const QString &GoodsGUID)> NotifyGoodsNodes;
    // The warehouses place's rows with the user's levels ("upr_prz",
    // "upr_roz"); nullptr without the place.
    std::function<TDataSet *()> WarehouseRows;
    // One of the counterparty place's lists; nullptr without the place or
    // the list.
    std::function<TDataSet *(TCounterpartyList List)> CounterpartyRows;
};

TGoodsWindowHooks &GoodsWindowHooks();
