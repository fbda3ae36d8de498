#pragma once
// The stock-taking of chosen warehouses ("Inwentaryzacja wybranych
// magazynów" in the operations register): the user ticks warehouses
// ("Wybierz magazyny") and gives the date ("Podaj datę inwentaryzacji");
// for each ticked warehouse the server makes a temporary stock-taking
// document (kind 39) of every goods with a book stock there on that date
// (C_Zelto_Inwentaryzacja_Tools 'Inwentaryzacja.for.Mag'). The server's line
// for each warehouse, or "Błąd zapytania SQL." with its refusal, goes to the
// progress window, which stays open until the user closes it; a refused
// warehouse does not stop the others. Every value is bound; no condition
// text reaches the server.

#include "core/DateTime.h"

#include <QString>
#include <QStringList>

namespace WarehouseStockTaking {

inline const QString KeyWholeWarehouse = QStringLiteral("Inwentaryzacja.for.Mag");
inline const QString WarehousesCaption = QStringLiteral("Wybierz magazyny");
inline const QString DateQuestion = QStringLiteral("Podaj datę inwentaryzacji");
inline const QString ProgressText = QStringLiteral("Ustalenie stanów magazynowych");
inline const QString ProgressTitle = QStringLiteral(" Inwentaryzacja   ");
inline const QString FailedText = QStringLiteral("Błąd zapytania SQL.");

// The server's line for one warehouse; raises what the server refused.
QString StockTakeWarehouse(int Warehouse, TDateTime Date);

// The warehouses ticked in the list (their numbers, in the list's order);
// Confirmed false when the list was cancelled.
QStringList ChooseWarehouses(bool &Confirmed);

// The whole road: warehouses, date, one server call per warehouse under the
// progress window. Whether the user went through the choices (something
// may have been made).
bool StockTakeChosenWarehouses();

}   // namespace WarehouseStockTaking
