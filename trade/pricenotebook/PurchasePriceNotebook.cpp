/*
 * Folds one purchase document's positions into one row per goods, sets them beside the purchase
 * prices on the price list and hands the checked rows to the prices module. Load keeps the grouped
 * query result, the currency and the counterparty; Refresh turns that kept result into the
 * in-memory list, so it can run again without rereading the document. Both write methods go
 * through writeChecked, which narrows that same list by a filter while the prices module reads it.
 * Load has to come first, because the rows, the currency and the counterparty used by the later
 * steps are set there.
 */
#include "trade/pricenotebook/PurchasePriceNotebook.h"

#include "goods/prices/D_CenyRabaty.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <QScopeGuard>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Turns a null connection into an exception, so callers can use the reference without a check of
// their own.
IConnectSupport &notebookConnection()
{
    IConnectSupport *cs = ConnectSupport();
    if (!cs)
        throw Exception(u"Brak połączenia z bazą danych"_s);
    return *cs;
}

// The guid travels as a bound parameter, so quotes inside it stay data: a key that matches no
// document just finds no rows.
TParams guidParam(const QString &guid)
{
    TParams params;
    params.CreateParam(ftString, u"guid"_s).SetValue(guid);
    return params;
}

// Four decimals, with halves rounded away from zero: 1.23456 becomes 1.2346.
double round4(double v) { return std::round(v * 10000.0) / 10000.0; }
}   // namespace

// The list is created once and afterwards only emptied and refilled, so the pointer from List()
// and the BeforePost handler hold for the notebook's whole life.
TPurchasePriceNotebook::TPurchasePriceNotebook() : m_list(std::make_unique<TClientDataSet>())
{
    TFieldDefs &defs = m_list->FieldDefs();
    defs.Add(u"IdnTowr"_s, ftString, 38);
    defs.Add(u"TowrSymb"_s, ftString, 38);
    defs.Add(u"Waluta"_s, ftInteger);
    defs.Add(u"Kurs"_s, ftFloat);
    defs.Add(u"Ilosc"_s, ftFloat);
    defs.Add(u"Cena"_s, ftFloat);
    defs.Add(u"Rabat"_s, ftFloat);
    defs.Add(u"CenaCennika"_s, ftFloat);
    defs.Add(u"CenaEdit"_s, ftFloat);
    defs.Add(u"Wspolczynnik"_s, ftFloat);
    defs.Add(u"Marza"_s, ftFloat);
    defs.Add(u"cenanet"_s, ftFloat);
    defs.Add(u"Checked"_s, ftString, 1);
    defs.Add(u"TowrNazwa"_s, ftString, 150);
    m_list->CreateDataSet();
    // The margin of the set price over the document's price; a price of 0 has none.
    m_list->BeforePost = [](TDataSet *ds) {
        const double set = ds->FieldByName(u"CenaEdit"_s)->AsFloat();
        const double doc = ds->FieldByName(u"Cena"_s)->AsFloat();
        ds->FieldByName(u"Marza"_s)->SetAsFloat(set != 0 ? (set - doc) * 100.0 / set : 0.0);
    };
}

// Defaulted here because the header only forward-declares TClientDataSet, and unique_ptr needs the
// complete type to delete it.
TPurchasePriceNotebook::~TPurchasePriceNotebook() = default;

void TPurchasePriceNotebook::Load(const QString &DocumentGuid)
{
    IConnectSupport &cs = notebookConnection();
    const TParams params = guidParam(DocumentGuid);
    // One row per goods; the name, symbol, rate and discount of the goods'
    // first position of the document.
    m_rows =
        cs.OpenQueryOwned(u"SELECT IdnTowr, MIN(TowrNazwa) AS TowrNazwa, MIN(towrsymb) AS towrsymb, MIN(kurs) AS kurs, "
                          "_Rnd2(SUM(wartnet) / SUM(ilosc)) AS CCenaNetzRab, SUM(ilosc) AS Ilosc, MIN(Rabat) AS Rabat "
                          "FROM oppo WHERE GUIDNg = :guid GROUP BY IdnTowr ORDER BY MIN(idn)"_s,
                          &params);
    Variant value;
    cs.GetFieldValue(u"SELECT waluta FROM opng WHERE GUID = :guid"_s, u"waluta"_s, value, &params);
    m_waluta = value.IsNull() || value.IsEmpty() ? 0 : value.ToInt();
    // Cleared so that the currency read above can't pass for the counterparty if the next query
    // leaves the variable untouched.
    value = Variant();
    cs.GetFieldValue(u"SELECT KontrGUID FROM opng WHERE GUID = :guid"_s, u"KontrGUID"_s, value, &params);
    m_kontrGuid = value.IsNull() || value.IsEmpty() ? QString() : value.ToString();
    // Must come last: Refresh looks up list prices with m_waluta and walks m_rows.
    Refresh();
}

void TPurchasePriceNotebook::Refresh()
{
    // Emptied before the check below, so a call without a preceding Load leaves an empty list.
    m_list->EmptyDataSet();
    if (!m_rows)
        return;
    IConnectSupport &cs = notebookConnection();
    m_rows->DisableControls();
    const TBookmark mark = m_rows->GetBookmark();
    const auto restore = qScopeGuard([this, &mark] {
        if (m_rows->BookmarkValid(mark))
            m_rows->GotoBookmark(mark);
        m_rows->EnableControls();
    });
    m_list->DisableControls();
    // Guards run in reverse order: the list goes to its first row and is enabled first, then
    // m_rows gets its old position back. Both also run when a query in the loop throws.
    const auto enable = qScopeGuard([this] {
        m_list->First();
        m_list->EnableControls();
    });
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
        const QString goods = m_rows->FieldByName(u"IdnTowr"_s)->AsString();
        TParams params;
        params.CreateParam(ftString, u"goods"_s).SetValue(goods);
        params.CreateParam(ftInteger, u"waluta"_s).SetValue(m_waluta);
        const auto price = cs.OpenQueryOwned(
            u"SELECT cena, wsp FROM cennik WHERE idntowr = :goods AND czyzakup = 1 AND waluta = :waluta"_s, &params);
        // Goods without a purchase price in the document's currency still get a row, with 0 as
        // list price and coefficient.
        const bool found = price && !price->IsEmpty();
        // Already rounded by the server: 12 pieces for 1234.56 and 3 for 300.00 give 1534.56 / 15
        // = 102.304, stored as 102.30.
        const double docPrice = m_rows->FieldByName(u"CCenaNetzRab"_s)->AsFloat();
        m_list->Append();
        m_list->FieldByName(u"IdnTowr"_s)->SetAsString(goods);
        m_list->FieldByName(u"TowrSymb"_s)->SetAsString(m_rows->FieldByName(u"towrsymb"_s)->AsString());
        m_list->FieldByName(u"TowrNazwa"_s)->SetAsString(m_rows->FieldByName(u"TowrNazwa"_s)->AsString());
        m_list->FieldByName(u"Checked"_s)->SetAsString(u"1"_s);
        m_list->FieldByName(u"Ilosc"_s)->SetAsFloat(m_rows->FieldByName(u"Ilosc"_s)->AsFloat());
        m_list->FieldByName(u"Cena"_s)->SetAsFloat(docPrice);
        m_list->FieldByName(u"Kurs"_s)->SetAsFloat(m_rows->FieldByName(u"kurs"_s)->AsFloat());
        m_list->FieldByName(u"Rabat"_s)->SetAsFloat(m_rows->FieldByName(u"Rabat"_s)->AsFloat());
        m_list->FieldByName(u"Waluta"_s)->SetAsInteger(m_waluta);
        m_list->FieldByName(u"Wspolczynnik"_s)->SetAsFloat(found ? price->FieldByName(u"wsp"_s)->AsFloat() : 0.0);
        m_list->FieldByName(u"CenaCennika"_s)->SetAsFloat(found ? price->FieldByName(u"cena"_s)->AsFloat() : 0.0);
        m_list->FieldByName(u"CenaEdit"_s)->SetAsFloat(round4(docPrice));
        m_list->FieldByName(u"cenanet"_s)->SetAsFloat(round4(docPrice));
        m_list->Post();
    }
}

void TPurchasePriceNotebook::Tag(bool Checked)
{
    if (m_list->IsEmpty())
        return;
    m_list->Edit();
    m_list->FieldByName(u"Checked"_s)->SetAsString(Checked ? u"1"_s : u"0"_s);
    m_list->Post();
    // Moving on lets repeated calls tag row after row.
    m_list->Next();
}

void TPurchasePriceNotebook::writeChecked(const std::function<void(TDataSet *)> &Write)
{
    TClientDataSet *list = m_list.get();
    // An edit still open is posted first, so the price or check mark just entered takes part in
    // the filter and the write.
    if (list->State() != dsBrowse)
        list->Post();
    const TBookmark mark = list->GetBookmark();
    list->DisableControls();
    const auto restore = qScopeGuard([list, &mark] {
        // The filter goes before the bookmark is used, since the user's row may be an unchecked
        // one that the filter hides.
        list->SetFiltered(false);
        list->SetFilter(QString());
        if (list->BookmarkValid(mark))
            list->GotoBookmark(mark);
        list->EnableControls();
    });
    list->SetFilter(u"Checked <> '0'"_s);
    list->SetFiltered(true);
    Write(list);
}

void TPurchasePriceNotebook::WriteToPurchasePriceList()
{
    writeChecked([this](TDataSet *list) {
        // Chosen at the time of the write, so Prices may be set any time before it. The exception
        // below passes through writeChecked, whose guard still restores the list.
        TDCenyRabaty *prices = Prices ? Prices : DCenyRabaty();
        if (!prices)
            throw Exception(u"Moduł cen nie jest dostępny"_s);
        prices->WritePurchasePrices(list, m_waluta);
    });
}

void TPurchasePriceNotebook::WriteToOffer()
{
    writeChecked([this](TDataSet *list) {
        TDCenyRabaty *prices = Prices ? Prices : DCenyRabaty();
        if (!prices)
            throw Exception(u"Moduł cen nie jest dostępny"_s);
        // Unlike the price list write, an offer also needs the counterparty that Load read from
        // the document.
        prices->WriteOfertyPersist(list, m_waluta, m_kontrGuid);
    });
}
