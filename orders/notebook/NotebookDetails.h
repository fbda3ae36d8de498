#pragma once
// The notebook's details of its current goods item, read from the server
// with the item bound: the open supplier order positions (current version
// only) and the five sales sums of the item's stock rows; the goods
// classification tree and a supplier's symbol and name for the window's
// choices. The notebook's row commands that change only the notebook
// (never the server) are here too, so that tests reach them without a window.

#include "orders/notebook/Notebook.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TSQLConnection;

// One open position of a supplier order (kinds 28 and 74) of the item.
struct TNotebookOpenOrder {
    int idn = 0, rodzaj = 0, magTyp = 0, idnmagazyn = 0;
    QString GUID, nrzamw, nrzamwkontr, Kontrahent;
    QDate datawystaw, terminrealizacji;
    double ilosc = 0, zrealizowano = 0;
};

// The item's sold quantities summed over its stock rows, rounded to 2 places.
struct TNotebookSales {
    double Ilosc7 = 0, Ilosc14 = 0, Ilosc31 = 0, Ilosc90 = 0, Ilosc365 = 0;
};

QList<TNotebookOpenOrder> NotebookOpenSupplierOrders(TSQLConnection *Connection, const QString &GoodsGUID);
TNotebookSales NotebookSalesSummary(TSQLConnection *Connection, const QString &GoodsGUID);
// The goods classification tree's paths ("SPOZ|NAB"), the dictionary's root left out.
QStringList NotebookTreePaths(TSQLConnection *Connection);
// A counterparty's symbol and name; false when there is none of the GUID.
bool NotebookSupplierNames(TSQLConnection *Connection, const QString &GUID, QString &Symbol, QString &Name);

// Status codes of the goods' records that "Usuń pozycje z ilością zero i
// statusem" removes, and the style of withdrawn goods.
inline constexpr int NotebookSpecialStatusFrom = 5, NotebookSpecialStatusTo = 8, NotebookWithdrawnStyle = 8;

// The rows among Rows (indexes) with Ile exactly 0 and a special status.
QList<int> NotebookZeroStatusRows(const TNotebook &Notebook, const QList<int> &Rows);
// Removes the rows (indexes); the notebook becomes unsaved. The count removed.
int NotebookRemoveRows(TNotebook &Notebook, QList<int> Rows);
// Gives the marked rows among Rows the supplier; the count changed.
int NotebookChangeSupplierOfChecked(TNotebook &Notebook, const QList<int> &Rows, const QString &GUID,
                                    const QString &Symbol, const QString &Name);
// Whether a row passes the window's local filters: the tree branch (empty:
// every branch), only non-zero quantities, without withdrawn goods.
bool NotebookRowPasses(const TNotebookRow &Row, const QString &TreePath, bool NonZeroOnly, bool WithoutWithdrawn);
