#pragma once
// TNotebook: the supplier order notebook's data. The goods list (one row per
// goods item that is not a service and not blocked for ordering) and the
// stock of those goods per warehouse are read from the server with the
// filter's values bound; the proposal computation runs over the loaded
// rows; the notebook is kept in a file as its filter's values and rows
// (never as statement text), and its rows give one supplier order per
// supplier and realisation date or the production order list.

#include "orders/notebook/NotebookProposal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class TSQLConnection;

// What the notebook was opened for; stored in its file, the statements are
// built again from it.
struct TNotebookFilter {
    int Kind = nkPlanowanie;
    int Warehouse = AllWarehouses;
    int Currency = 0;                   // waluty.IDN, 0 the base currency
    QString TreePath;                   // goods tree branch ("" all goods)
    QString OrderGUID;                  // the internal order of the demand kind
    QDate Day;                          // per-day kinds: orders due before it (invalid: all)
    bool operator==(const TNotebookFilter &) const = default;
};

struct TNotebookRow {
    QString GUID, TowrSymbol, Towar, DostawcaGUID, KontrSymbol, Kontrahent, treenode, info_dla_zmdd, symboludost;
    int idnTowr = 0, promocja_status = 0, styl = 0, kolor = 0, idnvat = 0;
    double stawkavat = 0;   // the goods' VAT rate (0.23)
    double Ilosc7 = 0, Ilosc14 = 0, Ilosc31 = 0, Ilosc90 = 0, Ilosc365 = 0;
    double Cena = 0, czasrealizacji = 0, dlmagazynu = 0, min_stan_alert = 0, default_na_zam = 0;
    double ilosc_zapotrz = 0;
    QDate terminrealizacji;
    double sezonowosc = 1, Ile = 0, IlePot = 0;
    bool checked = false;   // marked for the supplier change (not kept in the file)
    bool operator==(const TNotebookRow &) const = default;
};

// One would-be supplier order: a supplier, a realisation date, its rows.
struct TNotebookSupplierOrder {
    QString KontrGUID, KontrSymbol, Kontrahent;
    QDate Termin;
    QList<int> Rows;   // indexes into TNotebook::Rows
    double Value = 0;  // sum of Cena * Ile of the rows
};

struct TNotebookProductionLine {
    QString IdnTowr;
    double Ilosc = 0;
};

class TNotebook {
public:
    static inline const QString NoRowsText = QStringLiteral("Brak pozycji do zamówienia (ilość PU większa od zera).");
    static inline const QString FileFilter = QStringLiteral("Pliki XML (*.xml);;Pliki CDS (*.cds)");

    TNotebookFilter Filter;
    QList<TNotebookRow> Rows;
    QHash<QString, QList<TNotebookStock>> Stock;   // by goods GUID
    QString Modified;                               // "środę 30-12-2026 (14:05)"
    bool Saved = true;

    // Reads the goods list and its stock afresh. Throws on a server failure.
    void Open(TSQLConnection *Connection, const TNotebookFilter &Filter);
    // Reads the stock of the notebook's goods again (after a file load).
    void OpenStock(TSQLConnection *Connection);
    // P and Q of every row from its stock rows; marks the notebook unsaved.
    void CalculateProposals(double Threshold, bool SinglePackage);
    // The notebook in a file and back; false with the reason in Error.
    bool SaveToFile(const QString &Path, QString *Error);
    bool LoadFromFile(const QString &Path, QString *Error);
    // One order per supplier and realisation date, of the rows with Ile > 0,
    // in the order of supplier symbol and date.
    QList<TNotebookSupplierOrder> SupplierOrders() const;
    // The production order list of the given rows with Ile > 0.
    QList<TNotebookProductionLine> ProductionList(const QList<int> &VisibleRows) const;

    // The moment's text: the day's name in the accusative and the date.
    static QString ModificationText(const QDateTime &At);
};

// The choices of the notebook's opening: warehouses, currencies, the open
// internal orders of the demand kind (idn or GUID, and the text shown).
struct TNotebookChoice {
    QString Key;
    QString Text;
};
QList<TNotebookChoice> NotebookWarehouses(TSQLConnection *Connection);
QList<TNotebookChoice> NotebookCurrencies(TSQLConnection *Connection);
QList<TNotebookChoice> NotebookInternalOrders(TSQLConnection *Connection);
