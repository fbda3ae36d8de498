#pragma once
// The realisation of one order into its trade document, as the orders
// register's "Realizuj zamówienie" runs it: the price-copy choice, the new
// document's edit copy filled from the order, the new-document wizard and
// the document's editor, where the user saves the document (its save marks
// the order's lines realised).

#include <QString>

// True when the document was saved.
bool RealizujZamowienie(const QString &OrderGuid);
