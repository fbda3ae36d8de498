/*
 * Reads a goods item's open supplier orders and sales sums, the tree paths and a supplier's names
 * from the server, and applies the row commands that work on a TNotebook in memory. The keyed
 * reads go through one helper that binds the key and may hand back a null result, so a caller
 * tests the pointer before it touches rows. The row commands take indexes into Notebook.Rows, skip
 * those outside the list, and clear Saved only when they changed something.
 */
#include "orders/notebook/NotebookDetails.h"

#include "core/Variant.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The key travels as a bound parameter for the statement's single ?, so quotes or wildcards in it
// are compared as plain text and never become SQL.
std::unique_ptr<TSQLResult> query(TSQLConnection *Connection, const QString &sql, const QString &key)
{
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(key);
    std::unique_ptr<TSQLResult> r;
    Connection->Execute(sql, &p, &r);
    return r;
}

// A NULL column has no value and counts as 0. The sales sums depend on this, since SUM over no
// rows is NULL.
double number(const TSQLResult &r, int row, int col)
{
    const Variant v = r.Value(row, col);
    return v.HasValue() ? v.ToDouble() : 0;
}

// Keeps the first ten characters, so a time part after the date is cut off. Text that does not
// parse, an empty one included, gives an invalid QDate rather than an error.
QDate day(const TSQLResult &r, int row, int col)
{
    return QDate::fromString(VarToStr(r.Value(row, col)).left(10), u"yyyy-MM-dd"_s);
}

}   // namespace

// A position is open while ilosc > zrealizowano: 5 ordered and 4 delivered is listed, 5 and 5 is
// not. The join to kontrah is an inner one, so an order whose kontrGUID matches no row there drops
// out.
QList<TNotebookOpenOrder> NotebookOpenSupplierOrders(TSQLConnection *Connection, const QString &GoodsGUID)
{
    // One line per open position (two positions of one order with the same
    // quantity are two lines), of the order's current version only.
    auto r = query(Connection,
                   u"SELECT Z.idn, Z.GUID, Z.rodzaj, DATE_FORMAT(Z.datawystaw, '%Y-%m-%d'), "
                   "DATE_FORMAT(Z.terminrealizacji, '%Y-%m-%d'), Z.nrzamw, Z.nrzamwkontr, ZP.ilosc, ZP.MagTyp, "
                   "ZP.zrealizowano, SUBSTRING(K.Nazwa, 1, 50), Z.idnmagazyn FROM zmng Z JOIN zmpo ZP ON "
                   "ZP.idnNG = Z.GUID AND ZP.wersja = Z.wersja JOIN kontrah K ON K.GUID = Z.kontrGUID WHERE "
                   "ZP.tymczasowa = 0 AND ZP.idntowr = ? AND ZP.ilosc > ZP.zrealizowano AND Z.rodzaj IN (28, 74) "
                   "ORDER BY Z.idnmagazyn, Z.datawystaw, Z.idn, ZP.idn"_s,
                   GoodsGUID);
    QList<TNotebookOpenOrder> out;
    for (int i = 0; r && i < r->RowCount(); ++i) {
        TNotebookOpenOrder o;
        // The column numbers follow the order of the SELECT list; a column added in its middle
        // shifts every index after it.
        o.idn = int(number(*r, i, 0));
        o.GUID = VarToStr(r->Value(i, 1));
        o.rodzaj = int(number(*r, i, 2));
        o.datawystaw = day(*r, i, 3);
        o.terminrealizacji = day(*r, i, 4);
        o.nrzamw = VarToStr(r->Value(i, 5));
        o.nrzamwkontr = VarToStr(r->Value(i, 6));
        o.ilosc = number(*r, i, 7);
        o.magTyp = int(number(*r, i, 8));
        o.zrealizowano = number(*r, i, 9);
        o.Kontrahent = VarToStr(r->Value(i, 10));
        o.idnmagazyn = int(number(*r, i, 11));
        out.append(o);
    }
    return out;
}

TNotebookSales NotebookSalesSummary(TSQLConnection *Connection, const QString &GoodsGUID)
{
    // The sr columns are averages per 30 days, scaled here to their own period: an sr7 of 60 gives
    // 60 * 7 / 30 = 14 for seven days. Without GROUP BY the query gives one row even for an item
    // with no stock rows, with NULL sums that are read as 0.
    auto r = query(Connection,
                   u"SELECT ROUND(SUM(O.sr7 * 7 / 30), 2), ROUND(SUM(O.sr14 * 14 / 30), 2), ROUND(SUM(O.sr30), 2), "
                   "ROUND(SUM(O.sr31_60), 2), ROUND(SUM(O.sr365 * 365 / 30), 2) FROM TowrPo O WHERE O.IdnTowr = ?"_s,
                   GoodsGUID);
    TNotebookSales s;
    if (r && r->RowCount() > 0) {
        s.Ilosc7 = number(*r, 0, 0);
        s.Ilosc14 = number(*r, 0, 1);
        s.Ilosc31 = number(*r, 0, 2);
        s.Ilosc90 = number(*r, 0, 3);
        s.Ilosc365 = number(*r, 0, 4);
    }
    return s;
}

QStringList NotebookTreePaths(TSQLConnection *Connection)
{
    QStringList out;
    auto r = Connection->ExecuteQuery(u"SELECT Symbol FROM TreeDict WHERE Id = 300 ORDER BY Symbol"_s);
    for (int i = 0; r && i < r->RowCount(); ++i) {
        QString path = VarToStr(r->Value(i, 0));
        // "*|SPOZ|NAB" becomes "SPOZ|NAB", the form in which rows are compared with a path; the
        // bare root "*" and an empty path are dropped below.
        if (path.startsWith(u"*|"_s))
            path = path.mid(2);
        if (!path.isEmpty() && path != u"*"_s)
            out << path;
    }
    return out;
}

// Symbol and Name are written only on success; on false they keep what the caller had in them.
bool NotebookSupplierNames(TSQLConnection *Connection, const QString &GUID, QString &Symbol, QString &Name)
{
    auto r = query(Connection, u"SELECT Symbol, Nazwa FROM kontrah WHERE GUID = ?"_s, GUID);
    if (!r || r->RowCount() == 0)
        return false;
    Symbol = VarToStr(r->Value(0, 0));
    Name = VarToStr(r->Value(0, 1));
    return true;
}

QList<int> NotebookZeroStatusRows(const TNotebook &Notebook, const QList<int> &Rows)
{
    QList<int> out;
    for (int i : Rows) {
        // value() gives a default row for an index outside the list, so the bounds test can stand
        // in the condition below.
        const TNotebookRow &r = Notebook.Rows.value(i);
        if (i >= 0 && i < Notebook.Rows.size() && r.Ile == 0 && r.promocja_status >= NotebookSpecialStatusFrom &&
            r.promocja_status <= NotebookSpecialStatusTo)
            out << i;
    }
    return out;
}

int NotebookRemoveRows(TNotebook &Notebook, QList<int> Rows)
{
    // Working from the highest index down keeps the remaining indexes valid, as a removal shifts
    // only the rows behind it. Repeats must go first, or {0, 0} would remove two different rows.
    std::sort(Rows.begin(), Rows.end(), std::greater<>());
    Rows.erase(std::unique(Rows.begin(), Rows.end()), Rows.end());
    int removed = 0;
    for (int i : Rows)
        if (i >= 0 && i < Notebook.Rows.size()) {
            Notebook.Rows.removeAt(i);
            ++removed;
        }
    if (removed > 0)
        Notebook.Saved = false;
    return removed;
}

int NotebookChangeSupplierOfChecked(TNotebook &Notebook, const QList<int> &Rows, const QString &GUID,
                                    const QString &Symbol, const QString &Name)
{
    int changed = 0;
    for (int i : Rows) {
        // The bounds are tested before Rows[i] is read; the order of the conditions matters.
        if (i < 0 || i >= Notebook.Rows.size() || !Notebook.Rows[i].checked)
            continue;
        TNotebookRow &r = Notebook.Rows[i];
        r.DostawcaGUID = GUID;
        r.KontrSymbol = Symbol;
        r.Kontrahent = Name;
        ++changed;
    }
    if (changed > 0)
        Notebook.Saved = false;
    return changed;
}

bool NotebookRowPasses(const TNotebookRow &Row, const QString &TreePath, bool NonZeroOnly, bool WithoutWithdrawn)
{
    if (NonZeroOnly && Row.Ile == 0)
        return false;
    if (WithoutWithdrawn && Row.styl == NotebookWithdrawnStyle)
        return false;
    // The added '|' makes the match work on whole segments: "SPOZ" takes "SPOZ|NAB" but not
    // "SPOZYWCZE".
    return TreePath.isEmpty() || Row.treenode == TreePath || Row.treenode.startsWith(TreePath + u'|');
}
