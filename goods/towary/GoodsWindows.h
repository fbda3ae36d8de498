#pragma once
// What the goods engine asks of the window layer. The engine links no
// window library: the goods windows install these services
// (RegisterGoodsTowaryWindows installs IGoodsWindows, the turnover place's
// registration IGoodsTurnoverWindow); while none is installed the engine does
// without (tests of the engine alone): no turnover window opens, nobody hears
// a goods key, no row can be chosen, and the statements take every warehouse
// from the table and no counterparty list from the place.

#include "services/ServiceRegistry.h"

class QObject;
class QString;
class TDataSet;
class TPersistentDataSetShell;

// The counterparty place's lists a statement's filter chooses from.
enum class TCounterpartyList { Suppliers, Agents, Counterparties };

class IGoodsWindows {
public:
    virtual ~IGoodsWindows() = default;
    // Offers a goods item's GUID on the places' message bus (the goods key
    // notification, stopping at the first module that takes it); true when
    // one took it.
    virtual bool NotifyGoodsNodes(QObject *Sender, const QString &GoodsGUID) = 0;
    // The warehouses place's rows with the user's levels ("upr_prz",
    // "upr_roz"); nullptr without the place.
    virtual TDataSet *WarehouseRows() = 0;
    // One of the counterparty place's lists; nullptr without the place or
    // the list.
    virtual TDataSet *CounterpartyRows(TCounterpartyList List) = 0;
    // The choice with check marks over the shell's rows: true on OK, the
    // rows' check field then set.
    virtual bool ChooseCheckedRows(const QString &Caption, TPersistentDataSetShell *Shell) = 0;
};

// The goods item's turnover statement (installed while its place is
// registered).
class IGoodsTurnoverWindow {
public:
    virtual ~IGoodsTurnoverWindow() = default;
    // Opens the turnover statement of one goods item (Modal: the goods
    // module's second view).
    virtual void ShowTurnover(const QString &GoodsGUID, bool Modal) = 0;
};

// The order turnover of one goods item (installed while the order
// turnover's place is registered).
class IGoodsOrderTurnoverWindow {
public:
    virtual ~IGoodsOrderTurnoverWindow() = default;
    // Opens the order positions of the goods item, modally.
    virtual void ShowOrderTurnover(const QString &GoodsGUID) = 0;
};

// The window that lists the rows of a data packet another system produced
// (the outside warehouse system's answer).
class IDataPacketViewer {
public:
    virtual ~IDataPacketViewer() = default;
    // Shows the packet's rows modally; false (nothing shown) when the text is
    // no data packet.
    virtual bool ShowDataPacket(const QString &Packet) = 0;
};

// The installed services; nullptr when none are.
inline IGoodsWindows *GoodsWindows() { return Services::Get<IGoodsWindows>(); }
inline IGoodsTurnoverWindow *GoodsTurnoverWindow() { return Services::Get<IGoodsTurnoverWindow>(); }
inline IGoodsOrderTurnoverWindow *GoodsOrderTurnoverWindow() { return Services::Get<IGoodsOrderTurnoverWindow>(); }
inline IDataPacketViewer *DataPacketViewer() { return Services::Get<IDataPacketViewer>(); }
