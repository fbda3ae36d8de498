/*
 * Runs the queries behind a production order made from a plan and turns built rows into a table
 * for display. The plan's loaders read only planprodpo rows whose GuidZleceniaPo is empty, so a
 * row drops out once it carries an order's GUID. LoadPlanRowsForOrder yields the IdnTowr, Ilosc
 * and RecepturaGUID fields that TProdOrderBuilder::AddFromRows reads, and BuildPreview takes the
 * builder's TRow list and adds names, stock and shortage. The code only reads from the database,
 * and its connection comes from planWork, which throws when there is none.
 */
#include "orders/prodplan/PlanToZlecenie.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

using namespace Qt::StringLiterals;

namespace {

IConnectSupport *planWork()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return work;
}

}   // namespace

namespace PlanToZlecenie {

// The raw wyroznik_zlecenia stays beside its label because the plan rows hold '' and not the label
// text. A filter in LoadPlanRowsForOrder therefore needs the raw column's value.
std::unique_ptr<TClientDataSet> LoadPlanDistinguishers(const QString &PlanGUID)
{
    TParams p;
    p.CreateParam(ftString, u"p"_s).SetValue(PlanGUID);
    return planWork()->OpenQueryOwned(
        u"SELECT DISTINCT wyroznik_zlecenia, IF(wyroznik_zlecenia = '', '<Domyślny>', wyroznik_zlecenia) AS "
        "wyroznik_zlecenia_Str FROM planprodpo WHERE IdnNG = :p AND GuidZleceniaPo = '' ORDER BY wyroznik_zlecenia"_s,
        &p);
}

std::unique_ptr<TClientDataSet> LoadPlanRowsForOrder(const QString &PlanGUID, int StockWarehouse, bool FromDifference,
                                                     const QString *Distinguisher)
{
    TParams p;
    p.CreateParam(ftInteger, u"m"_s).SetValue(StockWarehouse);
    p.CreateParam(ftString, u"p"_s).SetValue(PlanGUID);
    // Null means no filter, while a pointer to an empty string selects just the rows with the
    // default distinguisher. Testing for an empty string instead would lose that difference. The
    // same test decides below whether :w appears in the SQL, so the two must change together.
    if (Distinguisher)
        p.CreateParam(ftString, u"w"_s).SetValue(*Distinguisher);
    // The stock is 0 where the warehouse has no row of the goods.
    const QString quantity = FromDifference
        ? u"IF(SUM(p.Ilosc) - IFNULL(MAX(t.Ilosc), 0) > 0, SUM(p.Ilosc) - IFNULL(MAX(t.Ilosc), 0), SUM(p.Ilosc)) AS Ilosc, "_s
        : u"SUM(p.Ilosc) AS Ilosc, "_s;
    // Plan rows of the same goods and recipe merge into one. The join repeats the stock for each
    // of them, so it is taken with MAX, where SUM would multiply it. For a plan of 10 and a stock
    // of 4 the difference mode offers 6; for a stock of 12 the difference is -2, so the full 10 is
    // offered.
    auto ds = planWork()->OpenQueryOwned(
        u"SELECT p.IdnTowr, p.towrsymb, IFNULL(MAX(t.Ilosc), 0) AS IloscMag, SUM(p.Ilosc) AS IloscPlan, "
        "SUM(p.Ilosc) - IFNULL(MAX(t.Ilosc), 0) AS IloscDelta, "_s +
            quantity +
            u"MAX(p.TowrNazwa) AS TowrNazwa, p.RecepturaGUID, MAX(p.Wydzial) AS Wydzial, MAX(p.komentarz) AS komentarz, "
            "MAX(p.Jednostka) AS Jednostka, MAX(p.ZamowienieGUID) AS ZamowienieGUID, "
            "CAST(MIN(p.TerminRealizacji) AS DATE) AS TerminRealizacji, MAX(p.wyroznik_zlecenia) AS wyroznik_zlecenia, "
            "MIN(p.GUID) AS GUID, MAX(p.uwagi) AS uwagi FROM planprodpo p "
            "LEFT JOIN TowrPo t ON t.IdnTowr = p.IdnTowr AND t.magazyn = :m "
            "WHERE p.IdnNG = :p AND p.GuidZleceniaPo = ''"_s +
            (Distinguisher ? u" AND p.wyroznik_zlecenia = :w"_s : QString()) +
            u" GROUP BY p.IdnTowr, p.RecepturaGUID HAVING Ilosc > 0 ORDER BY p.towrsymb"_s,
        &p);
    // Ilosc is computed by the query, yet the user may correct it before the rows are built, so
    // the field is opened for editing.
    if (TField *f = ds->FindField(u"Ilosc"_s))
        f->SetReadOnly(false);
    return ds;
}

// The result is an in-memory dataset filled with one query per built row, so it keeps the order of
// Rows and does not merge goods that occur twice. It is returned standing on its first record.
std::unique_ptr<TClientDataSet> BuildPreview(const std::vector<TProdOrderBuilder::TRow> &Rows)
{
    auto preview = std::make_unique<TClientDataSet>();
    preview->FieldDefs().Add(u"ID"_s, ftInteger);
    preview->FieldDefs().Add(u"Status"_s, ftFloat);
    preview->FieldDefs().Add(u"Symbol"_s, ftString, 50);
    preview->FieldDefs().Add(u"Nazwa"_s, ftString, 150);
    preview->FieldDefs().Add(u"Ilosc"_s, ftFloat);
    preview->FieldDefs().Add(u"Jednostka"_s, ftString, 20);
    preview->FieldDefs().Add(u"Ilosc_W_Magazynie"_s, ftFloat);
    preview->FieldDefs().Add(u"Braki"_s, ftFloat);
    preview->FieldDefs().Add(u"Opis"_s, ftString, 100);
    preview->FieldDefs().Add(u"Zamowiono"_s, ftFloat);
    preview->CreateDataSet();
    IConnectSupport *work = planWork();
    int n = 0;
    for (const TProdOrderBuilder::TRow &row : Rows) {
        TParams p;
        p.CreateParam(ftInteger, u"m"_s).SetValue(row.Magazyn);
        p.CreateParam(ftInteger, u"w"_s).SetValue(row.Magazyn);
        p.CreateParam(ftInteger, u"j"_s).SetValue(row.Jednostka);
        p.CreateParam(ftString, u"t"_s).SetValue(row.IdnTowr);
        auto one = work->OpenQueryOwned(
            u"SELECT T.Symbol, T.Nazwa, M.Opis, J.Nazwa AS Jednostka, P.Ilosc AS Ilosc_W_Magazynie, P.Zamowiono "
            "FROM TowrNg T LEFT JOIN TowrPo P ON P.IdnTowr = T.GUID AND P.Magazyn = :m "
            "LEFT JOIN Magazyny M ON M.IdnMagazynu = :w LEFT JOIN Jednostki J ON J.Idn = :j WHERE T.GUID = :t"_s,
            &p);
        // Goods not found in TowrNg get no preview record. The ID is raised only after this test,
        // so the numbering stays without gaps, but an ID need not match the position in Rows.
        if (one->IsEmpty())
            continue;
        preview->Append();
        preview->FieldByName(u"ID"_s)->SetAsInteger(++n);
        preview->FieldByName(u"Status"_s)->SetAsFloat(row.PZStatus);
        preview->FieldByName(u"Ilosc"_s)->SetAsFloat(row.Ilosc);
        for (const char *name : {"Symbol", "Nazwa", "Opis", "Jednostka"})
            preview->FieldByName(QString::fromLatin1(name))->SetAsString(one->FieldByName(QString::fromLatin1(name))->AsString());
        const TField *stock = one->FieldByName(u"Ilosc_W_Magazynie"_s);
        // A missing stock row must stay NULL and not turn into 0, since ShortageText shows nothing
        // for NULL but a shortage for a negative number. With a stock of 5 and a quantity of 8,
        // Braki becomes -3.
        if (!stock->IsNull()) {
            preview->FieldByName(u"Ilosc_W_Magazynie"_s)->SetAsFloat(stock->AsFloat());
            preview->FieldByName(u"Braki"_s)->SetAsFloat(stock->AsFloat() - row.Ilosc);
            preview->FieldByName(u"Zamowiono"_s)->SetAsFloat(one->FieldByName(u"Zamowiono"_s)->AsFloat());
        }
        preview->Post();
    }
    preview->First();
    return preview;
}

QString RecipeDescription(const QString &RecipeGUID)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(RecipeGUID);
    auto ds = planWork()->OpenQueryOwned(
        u"SELECT CONCAT('Receptura: ', nazwa, ' Opis: ', opis) AS RecepturaOpis FROM rcng WHERE GUID = :g"_s, &p);
    return ds->IsEmpty() ? QString() : ds->FieldByName(u"RecepturaOpis"_s)->AsString();
}

// An order that _zmng_widoczne hides gives the same empty text as an unknown GUID, so a caller
// cannot tell the two apart.
QString OrderDueDate(const QString &OrderGUID)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(OrderGUID);
    auto ds = planWork()->OpenQueryOwned(u"SELECT DATE_FORMAT(terminrealizacji, '%Y-%m-%d') AS t FROM zmng "
                                         "WHERE GUID = :g AND _zmng_widoczne(ugrpGUID) = 1 LIMIT 1"_s,
                                         &p);
    return ds->IsEmpty() ? QString() : ds->FieldByName(u"t"_s)->AsString();
}

std::unique_ptr<TClientDataSet> LoadWarehouses()
{
    return planWork()->OpenQueryOwned(u"SELECT IdnMagazynu, Opis FROM Magazyny ORDER BY IdnMagazynu"_s);
}

std::unique_ptr<TClientDataSet> LoadOpenProdOrders()
{
    return planWork()->OpenQueryOwned(u"SELECT nrzamw, nrzamwkontr, datawystaw, kontrsymbol, LEFT(uwagi, 100) AS Uwagi, "
                                      "GUID FROM zmng WHERE rodzaj = 73 AND ilepoz > ilepozzreal "
                                      "AND _zmng_widoczne(ugrpGUID) = 1 ORDER BY nrzamw"_s);
}

QString ShortageText(const Variant &Braki)
{
    if (Braki.IsNull() || Braki.IsEmpty())
        return QString();
    const double v = Braki.ToDouble();
    if (v > 0)
        return u"+"_s;
    // The minus sign is kept and up to six decimals are shown, which matches the precision
    // TProdOrderBuilder rounds quantities to. A Braki of -3 reads "-3", while 3 gives just "+".
    if (v < 0)
        return FormatFloat(u"###,##0.######"_s, v);
    return QString();
}

}   // namespace PlanToZlecenie
