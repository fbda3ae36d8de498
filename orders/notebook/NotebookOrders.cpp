/*
 * Turns one would-be supplier order of the notebook into a stored order by driving the order
 * document's controller over its header and position data sets. The steps build on each other:
 * bind the data sets, fill NewParams, run the action that starts the order, complete the header,
 * append the positions, then apply the changes. A failure at any checked step returns early with
 * Ok false and a text in Error.
 */
#include "orders/notebook/NotebookOrders.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "orders/documents/INgPoCOMZamowienia.h"
#include "orders/documents/ShlEZmPo.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

inline constexpr int SupplierOrderKind = 28;

double money(double v) { return std::round(v * 100) / 100; }

}   // namespace

TNotebookRegistered RegisterNotebookOrder(TSQLConnection *Connection, const TNotebook &Notebook,
                                          const TNotebookSupplierOrder &Order, int Warehouse)
{
    TNotebookRegistered out;
    // Refused before any data set is bound.
    if (Order.KontrGUID.isEmpty()) {
        out.Error = u"Towary bez dostawcy: wskaż dostawcę w pozycjach notatnika."_s;
        return out;
    }
    TJSQLClientDataSet header, positions;
    TINgPoCOMZamowienia ctrl;
    TShlEZmPo po;
    BindOrderDataSets(Connection, header, positions, ctrl, po);
    ctrl.ShowSaveProgress = false;
    ctrl.NewParams.Rodzaj = SupplierOrderKind;
    ctrl.NewParams.AskKind = false;
    ctrl.NewParams.KontrGUID = Order.KontrGUID;
    ctrl.NewParams.Waluta = Notebook.Filter.Currency;
    ctrl.NewParams.ZMagazynu = Warehouse;
    ctrl.NewParams.DoMagazynu = Warehouse;
    if (!ctrl.ExecuteAction(17, Variant(), false)) {
        out.Error = ctrl.FailureText.isEmpty() ? u"Nie można założyć zamówienia do dostawcy."_s : ctrl.FailureText;
        return out;
    }
    header.Edit();
    header.FieldByName(u"kontrGUID"_s)->SetAsString(Order.KontrGUID);
    header.FieldByName(u"terminrealizacji"_s)->SetValue(QDateToDateTime(Order.Termin));
    header.FieldByName(u"idnmagazyn"_s)->SetAsInteger(Warehouse);
    header.Post();
    // Order.Rows must hold valid indexes of Notebook.Rows; they are used as they come.
    for (int i : Order.Rows) {
        const TNotebookRow &r = Notebook.Rows[i];
        positions.Append();
        positions.FieldByName(u"idntowr"_s)->SetAsString(r.GUID);
        // The lookup is handed the goods field, so that field is filled first. Quantity and values
        // are set after it, which leaves the notebook's figures as the last ones written.
        po.ServerLookupField(positions.FieldByName(u"idntowr"_s));
        // Net is rounded first, VAT is taken from the rounded net, and gross is their sum, so the
        // three amounts agree. With price 3.33, quantity 3 and rate 0.23: net 9.99, VAT 2.2977
        // rounded to 2.30, gross 12.29.
        const double net = money(r.Cena * r.Ile), vat = money(net * r.stawkavat);
        positions.FieldByName(u"ilosc"_s)->SetAsFloat(r.Ile);
        positions.FieldByName(u"wartnet"_s)->SetAsFloat(net);
        positions.FieldByName(u"wartvat"_s)->SetAsFloat(vat);
        positions.FieldByName(u"wartbrt"_s)->SetAsFloat(net + vat);
        positions.FieldByName(u"idnvat"_s)->SetAsInteger(r.idnvat);
        positions.Post();
    }
    ctrl.ApplyChanges(-1);
    // The outcome is read from the controller's flag, and its own text is preferred to the general
    // one.
    if (!ctrl.ApplySucceeded) {
        out.Error = ctrl.FailureText.isEmpty() ? u"Zamówienie nie zostało zapisane."_s : ctrl.FailureText;
        return out;
    }
    out.Ok = true;
    out.Guid = header.FieldByName(u"GUID"_s)->AsString();
    out.Number = header.FieldByName(u"nrzamw"_s)->AsString();
    return out;
}
