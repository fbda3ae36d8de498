/*
 * Expands goods into the receipt and issue rows of a production order by scaling their recipes.
 * AddFromGoods, AddFromOrder and AddFromRows differ only in where goods, quantity, recipe and
 * warehouse come from; all of them end in AddGoods, which appends to m_rows. Calls accumulate, and
 * neither equal goods nor equal recipes are merged. DropZeroProdRows works on what has been
 * collected so far, so it belongs after the last Add call.
 */
#include "orders/prodplan/ProdOrderBuilder.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

IConnectSupport *builderWork()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return work;
}

// Values are bound by position as strings: the first fills :p0, the second :p1, so the SQL must
// use those names.
std::unique_ptr<TClientDataSet> openBound(const QString &Sql, const QStringList &Values)
{
    TParams p;
    for (int i = 0; i < Values.size(); ++i)
        p.CreateParam(ftString, u"p%1"_s.arg(i)).SetValue(Values[i]);
    return builderWork()->OpenQueryOwned(Sql, &p);
}

}   // namespace

void TProdOrderBuilder::AddGoods(const QString &IdnTowr, double Quantity, const QString &Recipe, int Magazyn)
{
    QString recipe = Recipe;
    // Without a given recipe, the one with the lowest idn that is not deleted and yields the goods
    // is used. If there is none, the goods add no rows and no error is raised.
    if (recipe.isEmpty()) {
        auto found = openBound(u"SELECT r.GUID FROM rcng r JOIN rcpo o ON o.idnng = r.GUID AND o.przychod <> 0 "
                               "WHERE o.idntowr = :p0 AND r.deleted = 0 ORDER BY r.idn LIMIT 1"_s,
                               {IdnTowr});
        if (found->IsEmpty())
            return;
        recipe = found->FieldByName(u"GUID"_s)->AsString();
    }
    auto rows = openBound(u"SELECT o.idntowr, o.ilosc, o.przychod, IFNULL(t.jednostka, 0) AS jednostka, r.nazwa "
                          "FROM rcng r JOIN rcpo o ON o.idnng = r.GUID LEFT JOIN TowrNg t ON t.GUID = o.idntowr "
                          "WHERE r.GUID = :p0 ORDER BY o.przychod DESC, o.idn"_s,
                          {recipe});
    // What one batch of the recipe makes of the goods.
    double batch = 0;
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rows->FieldByName(u"przychod"_s)->AsInteger() != 0 && rows->FieldByName(u"idntowr"_s)->AsString() == IdnTowr)
            batch += rows->FieldByName(u"ilosc"_s)->AsFloat();
    // This also guards the division below. It catches a recipe passed in by the caller that does
    // not produce these goods.
    if (batch <= 0)
        return;
    if (OnProgress && !rows->IsEmpty()) {
        rows->First();
        OnProgress(rows->FieldByName(u"nazwa"_s)->AsString(), int(m_rows.size()) + 1, int(m_rows.size()) + 1);
    }
    // If a batch makes 10 and 25 are wanted, the factor is 2.5, so an ingredient of 4 becomes an
    // issue row of 10. By-products are scaled alike and become receipt rows. Rounding to six
    // decimals removes floating-point residue.
    const double factor = Quantity / batch;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TRow row;
        row.PZStatus = rows->FieldByName(u"przychod"_s)->AsInteger() != 0 ? pzReceipt : pzIssue;
        row.IdnTowr = rows->FieldByName(u"idntowr"_s)->AsString();
        row.Ilosc = std::round(rows->FieldByName(u"ilosc"_s)->AsFloat() * factor * 1e6) / 1e6;
        row.Magazyn = Magazyn;
        row.Jednostka = rows->FieldByName(u"jednostka"_s)->AsInteger();
        row.RcNgGuid = recipe;
        m_rows.push_back(row);
    }
}

void TProdOrderBuilder::AddFromGoods(const QString &IdnTowr, double Quantity, int Magazyn)
{
    AddGoods(IdnTowr, Quantity, QString(), Magazyn);
}

// The open quantity is what remains: 10 ordered with 4 fulfilled builds 6. Fully fulfilled lines
// still pass through with 0 and leave zero rows for DropZeroProdRows. A line's own warehouse wins
// over Magazyn when it is above 0.
void TProdOrderBuilder::AddFromOrder(const QString &OrderGUID, int Magazyn)
{
    auto lines = openBound(u"SELECT p.idntowr, SUM(p.ilosc - p.zrealizowano) AS ile, p.recepturaGUID, "
                           "MAX(p.idnmagazyn) AS mag FROM zmng h JOIN zmpo p ON p.idnng = h.GUID AND p.wersja = h.wersja "
                           "WHERE h.GUID = :p0 AND _zmng_widoczne(h.ugrpGUID) = 1 AND p.idntowr <> '' "
                           "GROUP BY p.idntowr, p.recepturaGUID ORDER BY MIN(p.lp)"_s,
                           {OrderGUID});
    for (lines->First(); !lines->Eof(); lines->Next()) {
        const int mag = lines->FieldByName(u"mag"_s)->AsInteger();
        AddGoods(lines->FieldByName(u"idntowr"_s)->AsString(), lines->FieldByName(u"ile"_s)->AsFloat(),
                 lines->FieldByName(u"recepturaGUID"_s)->AsString(), mag > 0 ? mag : Magazyn);
    }
}

// The walk moves the cursor of the caller's dataset and leaves it at the end. A row with an empty
// RecepturaGUID gets its recipe looked up by AddGoods.
void TProdOrderBuilder::AddFromRows(TDataSet *Rows, int Magazyn)
{
    if (!Rows || !Rows->Active())
        return;
    for (Rows->First(); !Rows->Eof(); Rows->Next())
        AddGoods(Rows->FieldByName(u"IdnTowr"_s)->AsString(), Rows->FieldByName(u"Ilosc"_s)->AsFloat(),
                 Rows->FieldByName(u"RecepturaGUID"_s)->AsString(), Magazyn);
}

void TProdOrderBuilder::DropZeroProdRows()
{
    // Only quantities that are zero at six decimals go; negative ones stay.
    std::erase_if(m_rows, [](const TRow &r) { return std::round(r.Ilosc * 1e6) == 0; });
}
