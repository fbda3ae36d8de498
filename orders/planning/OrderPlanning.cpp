/*
 * Leads order planning through the steps of one server procedure and the t_plan_ tables it shares
 * with the client. The order is InitOrderPlanning, ApplyDistricts, LoadPlanningCustomers,
 * ApplyCustomers, LoadOrderPlanner, ApplyPlanner and then a build. The Load steps call the
 * procedure and read a table; the Apply steps write the user's marks and figures back, so the next
 * call finds them. Args is shared by the steps and carries the range and route choice forward.
 * BuildOnClient saves through the order controller instead of the procedure, and the unserved
 * customers follow a road of their own.
 */
#include "orders/planning/OrderPlanning.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "orders/documents/INgPoCOMZamowienia.h"
#include "orders/documents/ShlEZmPo.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/ControlsDisabled.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"

#include <QLoggingCategory>
#include <QScopeGuard>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcPlanning, "tarnik.orders.planning")

inline constexpr int CustomerOrderKind = 27;

// A null date becomes an empty text, which the callers turn into a NULL parameter.
QString isoDate(TField *f)
{
    return f->IsNull() ? QString() : DateTimeToQDate(f->AsDateTime()).toString(u"yyyy-MM-dd"_s);
}

// Rounds to two decimals, halves away from zero: 2.346 gives 2.35.
double money(double v) { return std::round(v * 100) / 100; }

// The figures of the source line a planned row repeats, scaled to the
// planned quantity as the server's build scales them.
struct TSourceLine {
    // Stays false when the line is not in the database, and saveOrder() then refuses the whole
    // order.
    bool Found = false;
    int Vat = 0, Warehouse = 0;
    double Price = 0, Net = 0, Gross = 0, Quantity = 0;
};

}   // namespace

// The inner join drops a planned row whose customer is not in the customer table; the left joins
// keep rows without goods or district. The deleted test stands in the join and not in a WHERE, so
// a row of a deleted district still appears, only with no Rewir_Nazwa.
const QString TOrderPlanning::PlannerSQL = QStringLiteral(
    " SELECT P.*, K.numer_na_trasie, K.Nazwa AS KontrNazwa, K.Symbol AS KontrSymb, K.ugrpguid, K.iloscZam, K.kolor, "
    "T.kasafiskalnanazwa, R.Nazwa AS Rewir_Nazwa "
    "FROM t_plan_wyjazdy_zmng_zmpo P "
    "INNER JOIN t_plan_wyjazdy_kontrah K ON K.GUID = P.KontrGUID "
    "LEFT JOIN TowrNg T ON T.GUID = P.IdnTowr "
    "LEFT JOIN erp_area_nodes R ON R.GUID = P.GUID_rewir AND R.deleted = 0 "
    "ORDER BY R.Nazwa, K.numer_na_trasie, K.Nazwa, P.towrsymb, P.GUID_zmpo");

TOrderPlanning::TOrderPlanning(IConnectSupport *Work) : m_work(Work) {}

// Prefers the connection given to the constructor and falls back to the session's. It throws
// instead of returning null, so the callers use the result unchecked.
IConnectSupport *TOrderPlanning::work() const
{
    IConnectSupport *w = m_work ? m_work : ConnectSupport();
    if (!w || !w->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return w;
}

// Turns a missing dataset into an exception, so the Load steps can use the result at once.
std::unique_ptr<TClientDataSet> TOrderPlanning::open(const QString &SQL) const
{
    auto ds = work()->OpenQueryOwned(SQL);
    if (!ds)
        throw EDatabaseError(u"Nie udało się odczytać danych planowania."_s);
    return ds;
}

namespace {

void bindArguments(TParams &p, const TOrderPlanning::TArguments &a)
{
    int i = 0;
    // The order of this list is the order of the procedure's arguments. The names a1 to a6 have to
    // match the placeholders of CallQuerySQL, while CallSQL takes the values by position.
    for (const QString *v : {&a.Action, &a.Object, &a.Date, &a.Range, &a.Person, &a.AllRoutes})
        p.CreateParam(ftString, u"a%1"_s.arg(++i)).SetValue(*v);
}

const QString CallSQL = QStringLiteral("CALL zelto_zmng_wyjazdy(?, ?, ?, ?, ?, ?)");
// The same call opened for its rows (the query road names its parameters).
const QString CallQuerySQL = QStringLiteral("CALL zelto_zmng_wyjazdy(:a1, :a2, :a3, :a4, :a5, :a6)");

}   // namespace

// A failure ends here as a log line and the caller carries on to its next statement. A step that
// must stop on failure calls ExecuteWithParams itself, as ApplyUnservedCustomers() does.
void TOrderPlanning::CallPlanningProc()
{
    try {
        TParams p;
        bindArguments(p, Args);
        work()->ExecuteWithParams(CallSQL, &p);
    } catch (const Exception &e) {
        qCWarning(lcPlanning) << "planning step" << Args.Action << "failed:" << e.Message();
    }
}

std::unique_ptr<TClientDataSet> TOrderPlanning::InitOrderPlanning(const QDate &Day, TCustomerRange Range,
                                                                  bool AllRoutes)
{
    Args.Action = InitKey;
    Args.Date = Day.toString(u"yyyy-MM-dd"_s);
    // The range and the route choice stay in Args after this step; LoadPlanningCustomers() and
    // LoadOrderPlanner() send them again without setting them.
    Args.Range = QString::number(int(Range));
    Args.AllRoutes = AllRoutes ? u"1"_s : u"0"_s;
    // The server plans for the session's own person; the argument only
    // names it.
    Variant person;
    try {
        // A failed read is only logged, and the procedure is then called with an empty person.
        work()->GetFieldValue(u"SELECT _sys_session_person() AS p"_s, u"p"_s, person);
    } catch (const Exception &e) {
        qCWarning(lcPlanning) << "the session's person was not read:" << e.Message();
    }
    Args.Person = person.HasValue() ? person.ToString() : QString();
    CallPlanningProc();
    return open(u" SELECT * FROM t_plan_wyjazdy_rewiry "_s);
}

void TOrderPlanning::ApplyDistricts(TDataSet *Districts)
{
    if (!Districts || !Districts->Active())
        return;
    IConnectSupport *w = work();
    const TBookmark here = Districts->GetBookmark();
    // Keeps bound controls from following the loop. The bookmark is restored before this guard
    // ends, so they wake up on the row the user left.
    TControlsDisabled frozen(Districts);
    for (Districts->First(); !Districts->Eof(); Districts->Next()) {
        TParams p;
        p.CreateParam(ftInteger, u"c"_s).SetValue(Districts->FieldByName(u"checked"_s)->AsInteger());
        const QString due = isoDate(Districts->FieldByName(u"TerminRealizacji"_s));
        // An empty date is bound as NULL, not as an empty text, so a date the user cleared is
        // cleared in the table too.
        p.CreateParam(ftString, u"t"_s).SetValue(due.isEmpty() ? Variant() : Variant(due));
        p.CreateParam(ftString, u"g"_s).SetValue(Districts->FieldByName(u"ID"_s)->AsString());
        w->ExecuteWithParams(u"UPDATE t_plan_wyjazdy_rewiry SET checked = ?, TerminRealizacji = ? WHERE ID = ?"_s, &p);
    }
    Districts->GotoBookmark(here);
}

std::unique_ptr<TClientDataSet> TOrderPlanning::LoadPlanningCustomers()
{
    Args.Action = DistrictsAppliedKey;
    // Only the date and the person are emptied; the range and the route choice from
    // InitOrderPlanning() must survive for this call.
    Args.Date.clear();
    Args.Person.clear();
    CallPlanningProc();
    auto ds = open(u" SELECT        K.*        FROM `t_plan_wyjazdy_kontrah` K        WHERE K.Checked "_s);
    // A customer with no orders to repeat is not planned unless the user
    // marks it.
    TControlsDisabled frozen(ds.get());
    TField *checked = ds->FieldByName(u"Checked"_s);
    // Lifted for the loop below and left lifted, so the user can mark customers afterwards.
    checked->SetReadOnly(false);
    for (ds->First(); !ds->Eof(); ds->Next())
        if (ds->FieldByName(u"iloscZam"_s)->AsInteger() == 0) {
            // Changes only the loaded rows. The table on the server keeps its mark until
            // ApplyCustomers() writes this one back.
            ds->Edit();
            checked->SetAsInteger(0);
            ds->Post();
        }
    ds->First();
    return ds;
}

void TOrderPlanning::ApplyCustomers(TDataSet *Customers)
{
    if (!Customers || !Customers->Active())
        return;
    IConnectSupport *w = work();
    const TBookmark here = Customers->GetBookmark();
    TControlsDisabled frozen(Customers);
    // Every row is written, marked or not, since a mark taken away must reach the server as 0.
    for (Customers->First(); !Customers->Eof(); Customers->Next()) {
        TParams p;
        p.CreateParam(ftInteger, u"c"_s).SetValue(Customers->FieldByName(u"Checked"_s)->AsInteger());
        p.CreateParam(ftString, u"g"_s).SetValue(Customers->FieldByName(u"GUID"_s)->AsString());
        w->ExecuteWithParams(u"UPDATE t_plan_wyjazdy_kontrah SET Checked = ? WHERE GUID = ?"_s, &p);
    }
    Customers->GotoBookmark(here);
}

std::unique_ptr<TClientDataSet> TOrderPlanning::LoadOrderPlanner()
{
    // ApplyCustomers() has to run first, because this call works from the marks in the table and
    // not from the client's dataset.
    Args.Action = CustomersAppliedKey;
    Args.Date.clear();
    Args.Person.clear();
    CallPlanningProc();
    auto ds = open(PlannerSQL);
    // Each posted row gets its weight recomputed, so the sum ApplyPlanner() sends fits the
    // quantity. The handler captures nothing and may outlive this object.
    ds->BeforePost = [](TDataSet *d) { UpdateOrderedWeight(d); };
    return ds;
}

std::unique_ptr<TClientDataSet> TOrderPlanning::LoadUnservedCustomers(bool Overdue)
{
    // Drops whatever order planning left in Args, the range and route choice included. Planning
    // interrupted by this call has to start again from InitOrderPlanning().
    Args = TArguments();
    Args.Action = UnservedCreateKey;
    Args.Range.clear();
    Args.AllRoutes.clear();
    // The overdue choice travels in the date argument: "1" when set, empty otherwise.
    Args.Date = Overdue ? u"1"_s : QString();
    CallPlanningProc();
    auto ds = open(u"SELECT * FROM `t_zelto_kontrah_info`"_s);
    // Sorted on the client by the place on the route; First() follows because the new order may
    // put another row on top.
    ds->SetIndexFieldNames(u"numer_na_trasie"_s);
    ds->First();
    return ds;
}

void TOrderPlanning::ApplyUnservedCustomers(TDataSet *List)
{
    // A null or closed list skips only the writing of the rows; both procedure calls below still
    // run.
    if (List && List->Active()) {
        // Posts a row still being edited, so the date typed last is written with the others.
        if (List->State() == dsEdit || List->State() == dsInsert)
            List->Post();
        IConnectSupport *w = work();
        const TBookmark here = List->GetBookmark();
        TControlsDisabled frozen(List);
        for (List->First(); !List->Eof(); List->Next()) {
            TParams p;
            const QString next = isoDate(List->FieldByName(u"zam_next_date"_s));
            p.CreateParam(ftString, u"d"_s).SetValue(next.isEmpty() ? Variant() : Variant(next));
            p.CreateParam(ftString, u"g"_s).SetValue(List->FieldByName(u"KontrGUID"_s)->AsString());
            w->ExecuteWithParams(u"UPDATE t_zelto_kontrah_info SET zam_next_date = ? WHERE KontrGUID = ?"_s, &p);
        }
        List->GotoBookmark(here);
    }
    // Built apart from Args and sent directly, so a failure reaches the caller and the clearing
    // call below is not made. A failure of the clearing itself is only logged.
    TArguments a;
    a.Range.clear();
    a.AllRoutes.clear();
    a.Action = UnservedAppliedKey;
    TParams p;
    bindArguments(p, a);
    work()->ExecuteWithParams(CallSQL, &p);
    Args = a;
    Args.Action = UnservedClearKey;
    CallPlanningProc();
}

void TOrderPlanning::ApplyPlanner(TDataSet *Planner)
{
    if (!Planner || !Planner->Active())
        return;
    // Posting first also runs the BeforePost handler set by LoadOrderPlanner(), so the row being
    // edited goes out with a fresh weight.
    if (Planner->State() == dsEdit || Planner->State() == dsInsert)
        Planner->Post();
    IConnectSupport *w = work();
    const TBookmark here = Planner->GetBookmark();
    TControlsDisabled frozen(Planner);
    for (Planner->First(); !Planner->Eof(); Planner->Next()) {
        TParams p;
        p.CreateParam(ftFloat, u"i"_s).SetValue(Planner->FieldByName(u"ilosc"_s)->AsFloat());
        p.CreateParam(ftFloat, u"w"_s).SetValue(Planner->FieldByName(u"towrwagasuma"_s)->AsFloat());
        p.CreateParam(ftString, u"u"_s).SetValue(Planner->FieldByName(u"Uwagi"_s)->AsString());
        p.CreateParam(ftInteger, u"c"_s).SetValue(Planner->FieldByName(u"checked"_s)->AsInteger());
        p.CreateParam(ftString, u"g"_s).SetValue(Planner->FieldByName(u"GUID_zmpo"_s)->AsString());
        // Writes back only what the planner lets change, found by GUID_zmpo; the customer, goods
        // and due date stay as the server planned them.
        w->ExecuteWithParams(u"UPDATE t_plan_wyjazdy_zmng_zmpo SET ilosc = ?, towrwagasuma = ?, Uwagi = ?, checked = ? "
                             "WHERE GUID_zmpo = ?"_s,
                             &p);
    }
    Planner->GotoBookmark(here);
}

QList<TOrderPlanning::TBuildLine> TOrderPlanning::BuildOnServer()
{
    Args = TArguments();
    Args.Action = BuildKey;
    TParams p;
    bindArguments(p, Args);
    // Opened as a query because the procedure answers with rows, one message each. An exception is
    // not caught here and reaches the caller.
    auto rows = work()->OpenQueryOwned(CallQuerySQL, &p);
    QList<TBuildLine> lines;
    if (rows && rows->Active() && !rows->IsEmpty()) {
        for (rows->First(); !rows->Eof(); rows->Next())
            lines.append({ServerLineText(rows->FieldByName(u"Inf_Msg"_s)->AsString()),
                          rows->FieldByName(u"Inf_Err"_s)->AsInteger() != 0});
    } else {
        // An answer without rows still gives one line, not marked as an error, so the result is
        // never empty.
        lines.append({BuildEndedSilently, false});
    }
    return lines;
}

namespace {

TSourceLine readSourceLine(IConnectSupport *w, const QString &Line)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Line);
    // The join brings the warehouse from the order's header. Should several lines share the GUID,
    // the one with the lowest idn is taken.
    auto r = w->OpenQueryOwned(u"SELECT p.cenanet, p.wartnet, p.wartbrt, p.ilosc, p.idnvat, h.idnmagazyn "
                               "FROM zmpo p JOIN zmng h ON h.GUID = p.idnng WHERE p.GUID = :g ORDER BY p.idn LIMIT 1"_s,
                               &p);
    TSourceLine s;
    if (!r || r->IsEmpty())
        return s;
    s.Found = true;
    s.Price = r->FieldByName(u"cenanet"_s)->AsFloat();
    s.Net = r->FieldByName(u"wartnet"_s)->AsFloat();
    s.Gross = r->FieldByName(u"wartbrt"_s)->AsFloat();
    s.Quantity = r->FieldByName(u"ilosc"_s)->AsFloat();
    s.Vat = r->FieldByName(u"idnvat"_s)->AsInteger();
    s.Warehouse = r->FieldByName(u"idnmagazyn"_s)->AsInteger();
    return s;
}

// The primary warehouse of the user group (0: none, or no group).
int groupWarehouse(IConnectSupport *w, const QString &Group)
{
    if (Group.isEmpty())
        return 0;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Group);
    // MIN picks the lowest number when a group has several primary warehouses, and IFNULL turns no
    // match into 0, on which saveOrder() falls back.
    auto r = w->OpenQueryOwned(
        u"SELECT IFNULL(MIN(IdnMagazynu), 0) AS m FROM Magazyny WHERE primarymag <> 0 AND ugrpguid = :g"_s, &p);
    return r && !r->IsEmpty() ? r->FieldByName(u"m"_s)->AsInteger() : 0;
}

struct TPlannedRow {
    QString Line, Kontr, KontrSymb, Goods, GoodsSymbol, Group, Notes;
    TDateTime Due = 0;
    double Quantity = 0, Weight = 0;
};

// One order of the customer due on the day holding the rows; the
// controller's failure text, empty when it was saved.
QString saveOrder(IConnectSupport *w, const QList<TPlannedRow> &Rows)
{
    // The list must not be empty. The customer, due date and user group of the first row stand for
    // the whole order, so the caller has to pass rows that share the customer and the day.
    const TPlannedRow &first = Rows.front();
    QList<TSourceLine> sources;
    for (const TPlannedRow &r : Rows) {
        sources.append(readSourceLine(w, r.Line));
        // Checked for all rows before the order is started, so one missing source line stops the
        // group with nothing created. A quantity of zero or less is refused because the amounts
        // below are divided by it.
        if (!sources.back().Found || sources.back().Quantity <= 0)
            return u"Brak pozycji zamówienia, z którego zaplanowano towar."_s;
    }
    int warehouse = groupWarehouse(w, first.Group);
    // Without a primary warehouse for the group, the one of the first row's source order is used
    // for the whole order.
    if (warehouse <= 0)
        warehouse = sources.front().Warehouse;
    TSQLConnection *connection = w->GetConnection();
    TJSQLClientDataSet header, positions;
    TINgPoCOMZamowienia ctrl;
    TShlEZmPo po;
    BindOrderDataSets(connection, header, positions, ctrl, po);
    // The build runs through many orders in a row, so the progress display is off and failures
    // come back as text.
    ctrl.ShowSaveProgress = false;
    ctrl.Quiet = true;
    // The planned lines keep the prices they repeat.
    ctrl.AskRecalcPrices = true;
    ctrl.KeepCopiedPrices = true;
    ctrl.NewParams.Rodzaj = CustomerOrderKind;
    ctrl.NewParams.AskKind = false;
    ctrl.NewParams.KontrGUID = first.Kontr;
    ctrl.NewParams.Data = first.Due;
    ctrl.NewParams.ZMagazynu = warehouse;
    ctrl.NewParams.DoMagazynu = warehouse;
    if (!ctrl.ExecuteAction(17, Variant(), false))
        return ctrl.FailureText.isEmpty() ? u"Nie można założyć zamówienia."_s : ctrl.FailureText;
    header.Edit();
    header.FieldByName(u"kontrGUID"_s)->SetAsString(first.Kontr);
    header.FieldByName(u"nrzamw"_s)->SetAsString(QString());
    header.FieldByName(u"terminrealizacji"_s)->SetValue(first.Due);
    header.FieldByName(u"idnmagazyn"_s)->SetAsInteger(warehouse);
    // FindField gives null for a column the dataset lacks, where FieldByName would throw; the
    // optional columns below are treated the same way.
    if (TField *f = header.FindField(u"magazynwys"_s))
        f->SetAsInteger(warehouse);
    header.Post();
    for (qsizetype i = 0; i < Rows.size(); ++i) {
        const TPlannedRow &r = Rows[i];
        const TSourceLine &s = sources[i];
        positions.Append();
        positions.FieldByName(u"idntowr"_s)->SetAsString(r.Goods);
        // Runs right after the goods are set and before the figures, so the repeated price and
        // amounts win over anything the lookup fills in.
        po.ServerLookupField(positions.FieldByName(u"idntowr"_s));
        // Scales the source amounts by quantity: 10 pieces at net 100 and gross 123, planned as 4,
        // give 40 and 49.20. The tax is then their difference, 9.20, so the three rounded amounts
        // always add up.
        const double net = money(s.Net * r.Quantity / s.Quantity), gross = money(s.Gross * r.Quantity / s.Quantity);
        positions.FieldByName(u"ilosc"_s)->SetAsFloat(r.Quantity);
        positions.FieldByName(u"cenanet"_s)->SetAsFloat(s.Price);
        positions.FieldByName(u"wartnet"_s)->SetAsFloat(net);
        positions.FieldByName(u"wartvat"_s)->SetAsFloat(money(gross - net));
        positions.FieldByName(u"wartbrt"_s)->SetAsFloat(gross);
        positions.FieldByName(u"idnvat"_s)->SetAsInteger(s.Vat);
        positions.FieldByName(u"terminrealizacji"_s)->SetValue(r.Due);
        if (TField *f = positions.FindField(u"idnmagazyn"_s))
            f->SetAsInteger(warehouse);
        if (TField *f = positions.FindField(u"info"_s))
            f->SetAsString(r.Notes.left(100));
        positions.Post();
    }
    ctrl.ApplyChanges(-1);
    // The result is judged by this flag; the controller's own text is preferred, with a general
    // one when it is empty.
    if (!ctrl.ApplySucceeded)
        return ctrl.FailureText.isEmpty() ? u"Zamówienie nie zostało zapisane."_s : ctrl.FailureText;
    return QString();
}

}   // namespace

QList<TOrderPlanning::TBuildLine> TOrderPlanning::BuildOnClient(TDataSet *Planner, TClientGrouping Grouping)
{
    QList<TBuildLine> lines;
    if (!Planner || !Planner->Active())
        return lines;
    if (Planner->State() == dsEdit || Planner->State() == dsInsert)
        Planner->Post();
    IConnectSupport *w = work();
    QList<TPlannedRow> rows;
    {
        // The marked rows are copied out first, and this block ends before any order is saved. By
        // then the planner is back on its row and its controls are live again.
        const TBookmark here = Planner->GetBookmark();
        TControlsDisabled frozen(Planner);
        for (Planner->First(); !Planner->Eof(); Planner->Next()) {
            if (Planner->FieldByName(u"checked"_s)->AsInteger() != 1)
                continue;
            TPlannedRow r;
            r.Line = Planner->FieldByName(u"GUID_zmpo"_s)->AsString();
            r.Kontr = Planner->FieldByName(u"KontrGUID"_s)->AsString();
            r.KontrSymb = Planner->FieldByName(u"KontrSymb"_s)->AsString();
            r.Goods = Planner->FieldByName(u"IdnTowr"_s)->AsString();
            r.GoodsSymbol = Planner->FieldByName(u"towrsymb"_s)->AsString();
            r.Group = Planner->FieldByName(u"ugrpguid"_s)->AsString();
            r.Notes = Planner->FieldByName(u"Uwagi"_s)->AsString();
            r.Due = Planner->FieldByName(u"TerminRealizacji"_s)->AsDateTime();
            r.Quantity = Planner->FieldByName(u"ilosc"_s)->AsFloat();
            r.Weight = Planner->FieldByName(u"towrwagasuma"_s)->AsFloat();
            rows.append(r);
        }
        Planner->GotoBookmark(here);
    }
    // The outcome of an order is reported for each of its rows: a failed order of three rows gives
    // three error lines, each ending with the same reason.
    const auto report = [&lines](const TPlannedRow &r, const QString &failure) {
        const QString text = (failure.isEmpty() ? ClientBuiltText : ClientFailedText)
                                 .arg(r.KontrSymb, DateTimeToQDate(r.Due).toString(u"yyyy-MM-dd"_s), r.GoodsSymbol,
                                      QString::number(r.Quantity, 'g', 12), QString::number(r.Weight, 'g', 12));
        lines.append({failure.isEmpty() ? text : text + u" — "_s + failure, !failure.isEmpty()});
    };
    const auto build = [&](const QList<TPlannedRow> &group) {
        QString failure;
        // An exception becomes the failure text of this order alone, and the remaining orders are
        // still tried.
        try {
            failure = saveOrder(w, group);
        } catch (const Exception &e) {
            failure = e.Message();
        }
        for (const TPlannedRow &r : group)
            report(r, failure);
    };
    // Two marked rows of one customer and day become two separate orders here.
    if (Grouping == cgPerRow) {
        for (const TPlannedRow &r : rows)
            build({r});
        return lines;
    }
    // The key is the customer and the exact due value, so a different time of day starts another
    // order. The map sorts by key, hence the separate list that keeps the order of appearance:
    // rows A, B, A of one day give A with two lines, then B.
    std::map<std::pair<QString, double>, QList<TPlannedRow>> groups;
    QList<std::pair<QString, double>> order;
    for (const TPlannedRow &r : rows) {
        const auto key = std::make_pair(r.Kontr, r.Due);
        if (!groups.count(key))
            order.append(key);
        groups[key].append(r);
    }
    for (const auto &key : order)
        build(groups[key]);
    return lines;
}

double TOrderPlanning::OrderedWeight(double Quantity, double UnitWeight)
{
    // Scaled so that rounding to a whole number keeps six decimals. 0.5 × 0.000001 gives about 0.5
    // here, which is rounded up to 1 and returned as 0.000001.
    const double v = Quantity * UnitWeight * 1e6;
    // Half away from zero; the product's last binary digits must not push
    // 0.375 (0.125 × 3) or 2.5e-7 to the other side.
    return std::copysign(std::floor(std::fabs(v) + 0.5 + 1e-7), v) / 1e6;
}

void TOrderPlanning::UpdateOrderedWeight(TDataSet *Planner)
{
    // A dataset without the column is left as it is.
    TField *sum = Planner->FindField(u"towrwagasuma"_s);
    if (!sum)
        return;
    // The column is the server's figure: shown, never typed.
    const bool readOnly = sum->ReadOnly();
    sum->SetReadOnly(false);
    // Puts the flag back on every way out, also when a field below is missing and FieldByName
    // throws.
    const auto restore = qScopeGuard([sum, readOnly] { sum->SetReadOnly(readOnly); });
    sum->SetAsFloat(
        OrderedWeight(Planner->FieldByName(u"ilosc"_s)->AsFloat(), Planner->FieldByName(u"towrwaga"_s)->AsFloat()));
}

// Gives a server row with an empty message a standard text, so the build report has no blank
// lines.
QString TOrderPlanning::ServerLineText(const QString &InfMsg) { return InfMsg.isEmpty() ? NoServerInfo : InfMsg; }
