#pragma once
// TRealisedOrders: what the orders area does once a saved document has
// realised lines of its orders, declared here so that the trade core needs
// nothing of that area. The base refreshes nothing (the program shows no
// orders yet) and logs which orders it left. The orders area derives its
// own and installs it with SetRealisedOrders (it stays the owner and
// installs nullptr before freeing it).

#include <QStringList>

class TRealisedOrders {
public:
    virtual ~TRealisedOrders() = default;
    // After the document's commit: the orders (zmng GUIDs) whose lines its
    // positions realise, to be shown afresh wherever they are open.
    virtual void RefreshOrders(const QStringList &OrderGuids);
};

// The installed instance, or the base when none is installed (never nullptr).
TRealisedOrders *RealisedOrders();
// Installs the orders area's instance (not owned); nullptr for the base.
void SetRealisedOrders(TRealisedOrders *Instance);
