#pragma once
// The collective document of a day's orders, as the orders register's
// "Dokument zbiorczy z zamówień na dzień..." runs it: the document (the
// transfer of the ordered goods or the receipt of the unpaid returns), the
// day, the dispatch warehouse and, for the transfer, the issuing one are
// asked; the server fills the new document's edit copy and its editor
// opens, where the user saves it.

#include <QString>
#include <utility>
#include <vector>

inline const QString MMZbiorczaCaption = QStringLiteral("Dokument zbiorczy z zamówień na dzień...");

// Warehouses (idn, name) to choose from. True when the document was saved.
bool RealizujMMZbiorcza(const std::vector<std::pair<int, QString>> &Warehouses);
