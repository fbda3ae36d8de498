#pragma once
// TProdOrderBuilder: the rows of a production order made from recipes: for
// each goods to make, its recipe (the one given, else the first that
// produces it) exploded into receipt rows (PZStatus 1, what the recipe
// produces) and issue rows (PZStatus 0, what it uses), scaled to the
// quantity to make. Goods without a recipe give no rows. The recipes and
// the order lines are read from the server; nothing is written.
// Each call raises the database layer's error.

#include <QString>

#include <functional>
#include <vector>

class TDataSet;

class TProdOrderBuilder {
public:
    enum TPZStatus : int { pzIssue = 0, pzReceipt = 1 };
    struct TRow {
        int PZStatus = pzIssue;
        QString IdnTowr;
        double Ilosc = 0;
        int Magazyn = 0;
        int Jednostka = 0;
        QString RcNgGuid;
    };

    // The rows built so far, in the order they were made.
    [[nodiscard]] const std::vector<TRow> &Rows() const { return m_rows; }
    void Clear() { m_rows.clear(); }
    // A draft production order ("Kreuj zlecenie jako tymczasowe").
    bool Draft = false;
    // The due date the caller gives the production order ('yyyy-mm-dd').
    QString DueDate;
    // Told before each recipe is exploded: its name, its position, the total.
    std::function<void(const QString &Recipe, int Position, int Total)> OnProgress;

    // The goods, its quantity, its recipe (empty: the first producing it)
    // from the warehouse Magazyn.
    void AddGoods(const QString &IdnTowr, double Quantity, const QString &Recipe, int Magazyn);
    // AddGoods for one goods.
    void AddFromGoods(const QString &IdnTowr, double Quantity, int Magazyn);
    // AddGoods for every line of the customer's order's current version that
    // the session's person sees, for what is left to realise, from the
    // line's warehouse (Magazyn when it has none).
    void AddFromOrder(const QString &OrderGUID, int Magazyn);
    // AddGoods for every row of the plan's rows for the order (IdnTowr,
    // Ilosc, RecepturaGUID).
    void AddFromRows(TDataSet *Rows, int Magazyn);
    // Every row whose quantity is 0 dropped.
    void DropZeroProdRows();

private:
    std::vector<TRow> m_rows;
};
