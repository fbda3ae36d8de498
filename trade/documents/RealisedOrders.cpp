/*
 * Gives callers one place to announce realised orders: calls go to the installed instance or,
 * without one, to a static base that only logs the GUIDs and stays silent for an empty list.
 */
#include "trade/documents/RealisedOrders.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcRealisedOrders, "tarnik.trade.orders")
TRealisedOrders *g_orders = nullptr;
}   // namespace

void TRealisedOrders::RefreshOrders(const QStringList &OrderGuids)
{
    if (!OrderGuids.isEmpty())
        qCInfo(lcRealisedOrders) << "no orders area in the program: the realised orders are not refreshed:"
                                 << OrderGuids.join(u',');
}

TRealisedOrders *RealisedOrders()
{
    static TRealisedOrders base;
    return g_orders ? g_orders : &base;
}

void SetRealisedOrders(TRealisedOrders *Instance) { g_orders = Instance; }
