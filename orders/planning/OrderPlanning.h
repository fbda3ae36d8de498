#pragma once
// TOrderPlanning: the order planning by districts as the server keeps it
// (zelto_zmng_wyjazdy over the connection's tables t_plan_wyjazdy_*): the
// six call arguments, each step's call with them bound (never put into the
// statement's text), the districts, customers and planner rows read from
// the session's tables and the user's edits written back by key, and the
// two builds of the orders:
//  - on the server (BuildOnServer): one transaction, its result lines;
//  - on the client (BuildOnClient): each marked planner row saved as an
//    order of its own through the order's save road, or (PerCustomer) one
//    order per customer and date holding that customer's marked rows.
// Every operation raises the database layer's error unless it says it
// swallows it; the swallowed ones are logged on "tarnik.orders.planning".

#include "core/DateTime.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

class IConnectSupport;
class TClientDataSet;
class TDataSet;

class TOrderPlanning {
public:
    // The radio group "Klienci:" (argument 4).
    enum TCustomerRange : int { crLongTerm = 0, crShortTerm = 1 };
    // The client build's grouping.
    enum TClientGrouping : int { cgPerRow = 0, cgPerCustomer = 1 };

    // The call's arguments in their order, as text.
    struct TArguments {
        QString Action, Object, Date, Range = QStringLiteral("0"), Person, AllRoutes = QStringLiteral("0");
    };

    static inline const QString InitKey = QStringLiteral("planowanie.zamowien.init");
    static inline const QString DistrictsAppliedKey = QStringLiteral("planowanie.zamowien.rewiry.after.apply");
    static inline const QString CustomersAppliedKey = QStringLiteral("planowanie.zamowien.kontrah.after.apply");
    static inline const QString BuildKey = QStringLiteral("2.0.planowanie.zamowien.Build.ZM");
    static inline const QString UnservedCreateKey = QStringLiteral("planowanie.zamowien.maruderzy.createtemp");
    static inline const QString UnservedAppliedKey = QStringLiteral("planowanie.zamowien.maruderzy.after.apply");
    static inline const QString UnservedClearKey = QStringLiteral("planowanie.zamowien.maruderzy.clear");
    // The setting (IRegKelt, root) that chooses the server build.
    static inline const QString BuildSetting = QStringLiteral("2.0.planowanie.zamowien.Build.ZM");

    static inline const QString NoServerInfo = QStringLiteral("??? Brak informacji z serwera");
    static inline const QString BuildEndedSilently =
        QStringLiteral("Koniec proceus tworzenia zamówień. Brak informacji zwrotnej z serwera.");
    static inline const QString ClientBuiltText =
        QStringLiteral("Stworzono zamówienie dla kontrahenta: \"%1\" na \"%2\" towar \"%3\" ilość \"%4\" waga zam. \"%5\"");
    static inline const QString ClientFailedText = QStringLiteral(
        "Zamówienie nie zostało stworzone, kontrahent: \"%1\" na \"%2\" towar \"%3\" ilość \"%4\" waga zam. \"%5\"");

    // Work: the connection of the calls (nullptr: the application's,
    // ConnectSupport()); not owned.
    explicit TOrderPlanning(IConnectSupport *Work = nullptr);

    TArguments Args;

    // The call with the arguments as they stand; an error is logged and
    // swallowed (the next dataset read tells the user what is missing).
    void CallPlanningProc();

    // Leaving the date page: the plan started for the day, the range and
    // all routes; the districts read.
    std::unique_ptr<TClientDataSet> InitOrderPlanning(const QDate &Day, TCustomerRange Range, bool AllRoutes);
    // The marks and dates of the districts written back.
    void ApplyDistricts(TDataSet *Districts);
    // Leaving the districts page: the customers of the marked districts;
    // each customer without orders in its history (iloscZam 0) unmarked.
    std::unique_ptr<TClientDataSet> LoadPlanningCustomers();
    void ApplyCustomers(TDataSet *Customers);
    // Leaving the customers page: the planner rows with their customer,
    // goods and district.
    std::unique_ptr<TClientDataSet> LoadOrderPlanner();
    // The planner's ilosc, Uwagi and checked written back.
    void ApplyPlanner(TDataSet *Planner);

    // The unserved customers (Overdue: the overdue ones) the server lists
    // for the session's person (t_zelto_kontrah_info), by route place.
    std::unique_ptr<TClientDataSet> LoadUnservedCustomers(bool Overdue);
    // The list's planned next sale dates written back by key and stored by
    // the server, then the list dropped. Raises the storing's error (the
    // list stays, so the user's dates are not lost).
    void ApplyUnservedCustomers(TDataSet *List);

    struct TBuildLine {
        QString Text;
        bool Error = false;
    };
    // The server build of what was applied; its lines (the silent end's
    // line when the server answered no rows). Raises the call's error.
    QList<TBuildLine> BuildOnServer();
    // The client build over the planner's rows (every marked one); a row's
    // error is its red line. The controller's repricing question stays off.
    QList<TBuildLine> BuildOnClient(TDataSet *Planner, TClientGrouping Grouping = cgPerRow);

    // towrwagasuma of a planner row: quantity times unit weight, rounded
    // half away from zero to 6 decimals.
    static double OrderedWeight(double Quantity, double UnitWeight);
    // The planner row's towrwagasuma recomputed (the hook before its post).
    static void UpdateOrderedWeight(TDataSet *Planner);
    // A server line's text: its Inf_Msg, NoServerInfo when that is empty.
    static QString ServerLineText(const QString &InfMsg);

    // The planner's statement.
    static const QString PlannerSQL;

private:
    IConnectSupport *work() const;
    std::unique_ptr<TClientDataSet> open(const QString &SQL) const;

    IConnectSupport *m_work;
};
