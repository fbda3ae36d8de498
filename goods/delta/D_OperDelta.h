#pragma once
// TDOperDelta: the stock bookkeeper of the document and order editors. Given
// a header record and the client dataset of its positions with their
// unapplied changes, it works out what the changes do to the stock rows
// (`TowrPo`: quantity, ordered by customers and from suppliers, reserved)
// of each goods and warehouse and to the realised quantity of the order
// lines (`zmpo`) the positions realise; it reports the positions that would
// leave stock below zero, can check the stock on the document's date,
// correct the positions, and, when asked to save, writes the stock rows,
// order lines, order counters and the positions back.
//
// The save's contract (what the document save calls):
//
//   PrepareOperDelta(header, positions, isCorrection);
//   if (OperDelta()->CheckDocument(false, countStock) != 0) { ... dialogs ... }
//   OperDelta()->PrepareWriteBack();                      // settings, questions
//   TTransactionGuard transaction(*connection);         // the save's own
//   ... other writes ...
//   if (OperDelta()->WriteBack() != 0) { ... roll back, then show
//       OperDelta()->DeferredMessages() ... }
//   ... header apply ... ; transaction.Commit();
//   OperDelta()->FinishAfterCommit();                     // purchase prices
//
// WriteBack joins the connection's open transaction: it writes inside a
// savepoint and, when a row is refused or anything fails, rolls back to it,
// so nothing of the check stays written (order lines, stock rows, order
// counters, positions) and the caller may still commit or roll back its own
// work. Then it neither asks nor shows anything and reads no setting (a read
// may store the setting's default): the questions and settings came with
// PrepareWriteBack, and what it would have shown waits in DeferredMessages()
// for the caller to show once its transaction has ended. Without an open
// transaction it runs in one of its own and shows its messages after it.
// The positions are applied last (after the stock rows and order lines),
// through their own provider on the same connection. The movement rows
// (`oppo_mag`) follow the positions by the server's triggers; nothing here
// writes them. StockDeltas() gives the changes by goods and warehouse that a
// check computed (and a save wrote).
//
// One instance at a time, held globally: PrepareOperDelta makes it,
// FreeOperDelta frees it.

#include "sorvan/DocumentKinds.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

class TClientDataSet;
class TDataSet;
class TField;
class TSQLConnection;

// Quantities as the document settings keep them: with "IloscPrecision" 4 or
// less fixed point with four decimals, else floats to that many decimals;
// both round halves away from zero.
struct TStockQuantityMode {
    int Precision = 2;
    [[nodiscard]] int Decimals() const { return Precision <= 4 ? 4 : Precision; }
    [[nodiscard]] double Norm(double value) const;
    [[nodiscard]] bool IsZero(double value) const { return Norm(value) == 0.0; }
};

class TDOperDelta : public QObject {
    Q_OBJECT
public:
    // One stock row of the check: as loaded and as the positions leave it.
    struct TStockRow {
        int Idn = 0;   // 0: the row is not in the table (orders mode inserts it)
        QString IdnTowr;
        int Magazyn = 0;
        bool Loaded = false;
        double LoadedIlosc = 0, LoadedZamowiono = 0, LoadedZamowionoOO = 0, LoadedZarezerwowano = 0;
        double Ilosc = 0, Zamowiono = 0, ZamowionoOO = 0, Zarezerwowano = 0, MyReserve = 0, Niedobor = 0, Bo = 0;
        bool Touched = false;   // a position changed it
        QString PositionGUID;   // the first position that moved it
        int PositionLP = 0;
        [[nodiscard]] double Dostepne() const { return Ilosc - Zarezerwowano + MyReserve; }
        [[nodiscard]] bool Changed(const TStockQuantityMode &m) const;
    };
    // One order line the positions realise.
    struct TOrderLine {
        int Idn = 0;
        QString GUID, IdnNG, IdnTowr, TowrNazwa;
        int Rodzaj = 0, Magazyn = 0, Usluga = 0, MagTyp = 0;
        bool Reserve = false, Permanentne = false;
        double Ilosc = 0, LoadedZrealizowano = 0, Zrealizowano = 0;
        bool Touched = false;
        [[nodiscard]] double Reserved() const { return Reserve ? std::abs(Ilosc) : 0.0; }
    };
    // The reservation notebook, one row per stock row.
    struct TNotebookRow {
        int LP = 0;
        QString Symbol, Nazwa, IdnTowr;
        int Magazyn = 0;
        double Oddaje = 0, Zabieram = 0, Ilosc = 0, Zamowiono = 0, Zarezerwowano = 0, Niedobor = 0, MyReserve = 0;
        bool IsUsluga = true;
        [[nodiscard]] double Wypadkowa() const { return Oddaje - Zabieram; }
        [[nodiscard]] double Dostepne() const { return MyReserve > 0 ? Ilosc : Ilosc - Zarezerwowano + MyReserve; }
        [[nodiscard]] double DostepneWypadkowa() const { return Dostepne() + Wypadkowa(); }
    };
    // One row of the shortage report.
    struct TReportRow {
        int LP = 0;
        QString GUID, IdnTowaru, IdnTowaruOld, NazwaTowaru, NazwaTowaruOld, SymbolTowaru, AtomDescr;
        double Ilosc = 0, IloscOld = 0, CurrIlosc = 0, CurrDostepne = 0, CurrReserve = 0;
        int UpdateStatus = 0, ErrReaction = 0, When = 1, Magazyn = 0;
        [[nodiscard]] QString ErrNazwaTowaru() const { return When ? NazwaTowaru : NazwaTowaruOld; }
        [[nodiscard]] double ErrIlosc() const { return When ? Ilosc : IloscOld; }
        [[nodiscard]] double Przekroczono() const { return -CurrIlosc; }
    };
    // A stock row's change as a save writes it.
    struct TStockDelta {
        int Idn = 0;
        QString IdnTowr;
        int Magazyn = 0;
        double Ilosc = 0, Zamowiono = 0, ZamowionoOO = 0, Zarezerwowano = 0;
    };

    explicit TDOperDelta(QObject *parent = nullptr);
    ~TDOperDelta() override;

    void SetHeader(TDataSet *header);
    void SetPositions(TClientDataSet *positions);
    void SetLinkedPositions(TDataSet *linked) { m_linked = linked; }
    void SetCorrection(bool on) { m_correction = on; }

    // 0 when the document may be saved (and, with save, was), -1 on an
    // error, -12 on a shortage not accepted, or, with save, the number of
    // positions that failed to apply.
    int CheckDocument(bool save, bool countStock);
    // Orders: 0, -1 or the number of positions that failed to apply.
    int CheckOrder(bool save, bool count);
    [[nodiscard]] bool HasShortages() const;
    bool CheckNotebook();
    void FillNotebookNames();
    // Reaction 1: the position returns to its old values; 2 (issues): cut by
    // the shortage or to zero; 0: left to the user.
    void CorrectPositions();

    // Writes what the last check computed: order lines, stock rows, order
    // counters, then the positions (after CheckOrder: the stock rows'
    // ordered and reserved quantities, then the positions); in the connection's open transaction
    // (under a savepoint that a failure rolls back to) or in its own. 0, -1,
    // or the number of positions that failed to apply. CheckDocument(true,
    // …) calls it when the check passed. Without PrepareWriteBack since the
    // last check it prepares first (asking inside a caller's transaction).
    int WriteBack();
    // Everything the write-back asks or reads from the settings, done before
    // a caller's transaction opens: "Akceptuj niedobor", the order status
    // and correction settings, the removal of uncorrected positions of a
    // correction and "Czy chcesz przeliczać ceny zakupu?".
    void PrepareWriteBack();
    // The messages a write-back inside a caller's transaction held back, in
    // order ("Message:" or "Error:" and the text); cleared by each write-back.
    [[nodiscard]] const QStringList &DeferredMessages() const { return m_deferred; }
    // Shows the held-back messages through the screen service and clears them.
    void ShowDeferredMessages();
    // After the caller's commit: the purchase prices the user chose to
    // recalculate (they ask about each changed price). A write-back in its
    // own transaction does this itself.
    void FinishAfterCommit();
    // The connection the checker works on; by default the work object's.
    void SetConnection(TSQLConnection *c) { m_connection = c; }

    // Steps of the save (public for the tests; WriteBack runs them).
    int WriteOrderLines();
    int WriteStockRows(bool withQuantities);
    int ApplyPositions();
    void UpdateOrderCounters();
    void DeleteZeroPositions();
    void RenumberPositions();

    // What the last check found.
    [[nodiscard]] bool AllClear() const { return m_allClear; }
    [[nodiscard]] bool ReservationMode() const { return m_reservation; }
    [[nodiscard]] bool NotebookClear() const { return m_notebookClear; }
    [[nodiscard]] static bool AcceptShortageSetting();
    [[nodiscard]] const std::vector<TReportRow> &Report() const { return m_report; }
    [[nodiscard]] const std::vector<TNotebookRow> &Notebook() const { return m_notebook; }
    [[nodiscard]] const std::vector<TStockRow> &StockRows() const { return m_stock; }
    [[nodiscard]] const std::vector<TOrderLine> &OrderLines() const { return m_lines; }
    [[nodiscard]] std::vector<TStockDelta> StockDeltas() const;
    [[nodiscard]] const TStockQuantityMode &QuantityMode() const { return m_mode; }
    [[nodiscard]] TStockDirection HeaderDirection() const { return m_headerDirection; }
    // Statements the last check sent (loads, inserts, writes), for the measurements.
    [[nodiscard]] int StatementCount() const { return m_statements; }
    // The dialogs of this checker's last check (ShowStockShortages and
    // ShowReservationNotebook for the global one).
    bool ShowShortages();
    bool ShowNotebook();
    // The notebook and stock rows as client datasets, for the
    // dialogs (made afresh by each call).
    std::unique_ptr<TClientDataSet> NotebookDataSet() const;
    std::unique_ptr<TClientDataSet> StockRowsDataSet() const;

    // The report and notebook dialogs (true for the first button, OK);
    // tests may replace them.
    std::function<bool(TDOperDelta &)> ShowReportDialog;
    std::function<bool(TDOperDelta &)> ShowNotebookDialog;

private:
    struct TVersion;
    struct TPosition;

    TSQLConnection *connection() const;
    int exec(const QString &sql);
    void step(const QString &text) const;
    TPosition readPosition(bool orderMode) const;
    void loadOrderLines(const std::vector<TPosition> &positions);
    void loadStockRows(const std::vector<TPosition> &positions, const QList<int> &warehouses, bool everyWarehouse,
                       bool insertMissing);
    void fetchStockRows(const QStringList &goods, const QList<int> &warehouses, bool everyWarehouse);
    void rebuildNotebook();
    TStockRow *stockRow(const QString &towr, int magazyn);
    TNotebookRow *notebookRow(const QString &towr, int magazyn);
    TOrderLine *orderLine(const QString &guid);
    void computeDocumentDeltas(std::vector<TPosition> &positions);
    void computeOrderDeltas(std::vector<TPosition> &positions);
    void applySide(const TPosition &p, bool current, bool destination, bool give);
    void applyOrderSide(const TPosition &p, bool current, bool give);
    void updateStockRow(const TVersion &v, int magazyn, double q, TOrderLine *line);
    void updateOrderLine(TOrderLine &line, int magazyn, double q);
    int checkShortages();
    int checkStockOnDate(const std::vector<TPosition> &positions);
    void checkOrderLines();
    int saveOrder();
    void refuseStockRow(const TStockRow &row, double delta);
    // A message of the write-back: held back inside a caller's transaction.
    void tell(bool error, const QString &text);
    bool uncorrectedZeroPositions();
    std::vector<TPosition> readPositions(bool orderMode);
    void refreshClone();

    TSQLConnection *m_connection = nullptr;
    TDataSet *m_header = nullptr;
    TClientDataSet *m_positions = nullptr;
    std::unique_ptr<TClientDataSet> m_clone;
    TDataSet *m_linked = nullptr;
    bool m_correction = false;
    bool m_reservation = false;
    bool m_stockTaking = false;
    bool m_offer = false;
    bool m_count = false;
    bool m_orderMode = false;   // the last check was CheckOrder's
    bool m_save = false;
    bool m_allClear = false;
    bool m_notebookClear = true;
    int m_stockOnDateSetting = 0;
    int m_statements = 0;
    int m_headerKind = 0;
    TStockDirection m_headerDirection = sdNone;
    TStockQuantityMode m_mode;

    std::vector<TStockRow> m_stock;
    QHash<QString, int> m_stockIndex;   // "goods|warehouse"
    std::vector<TOrderLine> m_lines;
    QHash<QString, int> m_lineIndex;   // order line GUID
    std::vector<TNotebookRow> m_notebook;
    QHash<QString, int> m_notebookIndex;
    QHash<QString, std::pair<QString, QString>> m_goodsNames;   // goods -> symbol, name
    std::vector<TReportRow> m_report;
    int m_firstLineWarehouse = -1;
    // What PrepareWriteBack read and asked.
    bool m_prepared = false;
    bool m_acceptShortage = false;
    bool m_closeRealised = false;
    bool m_removeUncorrected = false;
    bool m_recalcPrices = false;
    bool m_holdMessages = false;
    bool m_pricesDue = false;
    QStringList m_deferred;
};

// Makes the checker when there is none and binds it to the document; true
// for an offer or requisition (header kind 87 or 108).
bool PrepareOperDelta(TDataSet *header, TClientDataSet *positions, bool isCorrection, TDataSet *linked = nullptr);
void FreeOperDelta();
// The checker, nullptr before PrepareOperDelta.
TDOperDelta *OperDelta();

// The dialogs of the last check: false at once after an all-clear check or
// without shortages; in reservation mode the notebook, else the report.
// True when the user confirmed (the caller then corrects the positions, or,
// with "Akceptuj niedobor", accepts the shortage).
bool ShowStockShortages();
bool ShowReservationNotebook();
