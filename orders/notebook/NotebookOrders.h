#pragma once
// The supplier orders of the notebook registered through the order save
// road: each would-be order (one supplier, one realisation date) becomes an
// order to a supplier (kind 28) of the receiving warehouse, its positions the
// notebook's rows, priced at the notebook's purchase price; the server numbers it.

#include "orders/notebook/Notebook.h"

struct TNotebookRegistered {
    bool Ok = false;
    QString Guid, Number, Error;
};

// Registers one order on the connection; nothing is written when it fails.
TNotebookRegistered RegisterNotebookOrder(TSQLConnection *Connection, const TNotebook &Notebook,
                                          const TNotebookSupplierOrder &Order, int Warehouse);
