#pragma once
// IOrderRealisation: the realisation of orders by trade documents, which the
// orders area provides (orders/realisation, installed at start-up) and the
// trade documents' save steps call, so that the trade core needs nothing of
// that area. Without it (the engine's own tests) a save realises its order
// lines on the server as ever and names no orders to refresh.

#include "services/ServiceRegistry.h"

#include <QString>
#include <QStringList>

class IOrderRealisation {
public:
    virtual ~IOrderRealisation() = default;
    // The orders (zmng GUIDs) whose lines the saved document's positions
    // realise, read inside its save's transaction.
    virtual QStringList OrdersRealisedBy(const QString &DocumentGuid) = 0;
    // After the document's commit: those orders shown afresh wherever they are open.
    virtual void RefreshOrders(const QStringList &OrderGuids) = 0;
};

// The installed service, nullptr while none is.
inline IOrderRealisation *OrderRealisation() { return Services::Get<IOrderRealisation>(); }
