#pragma once
// TTripPlanning: the planning of one delivery trip as the server keeps it
// (zelto_zmng_wyjazdy's "planowanie.wyjazdow.*" keys over the connection's
// tables t_plan_wyjazdow_*): the six call arguments bound, the districts of
// the day, the trip planner's lines of the chosen district, each mark sent
// to the server at once, the summary of the marked goods, the district's
// recent trips, and the new trip saved (zelto_wyjazdy_zapisz) and given the
// marked orders. Every operation raises the database layer's error unless
// it says it swallows it (those are logged on "tarnik.orders.planning").

#include <QDate>
#include <QString>

#include <memory>

class IConnectSupport;
class TClientDataSet;

class TTripPlanning {
public:
    struct TArguments {
        QString Action, Object, Date, Empty4, Person, Empty6;
    };
    // The trip the wizard creates.
    struct TTrip {
        QString NrWewn, Temat, AreaGUID, KierowcaGUID, KasaFiskalna, Opis;
        QDate StartTime;
        int Samochod = 0;
    };

    static inline const QString InitKey = QStringLiteral("planowanie.wyjazdow.init");
    static inline const QString DistrictKey = QStringLiteral("planowanie.wyjazdow.rewir.set");
    static inline const QString HistoryKey = QStringLiteral("planowanie.wyjazdow.select.lastwyjazdy");
    static inline const QString SummaryKey = QStringLiteral("planowanie.wyjazdow.select.aggfooter");
    static inline const QString MarkKey = QStringLiteral("planowanie.wyjazdow.Check.zam");
    static inline const QString TripKey = QStringLiteral("planowanie.wyjazdow.set.wyjazd");
    static inline const QString DateChangeWarning =
        QStringLiteral("Zmiana daty wyjazdu spowoduje zmianę terminu realizacji podpiętych zamówień");

    // Work: the connection (nullptr: ConnectSupport()); not owned.
    explicit TTripPlanning(IConnectSupport *Work = nullptr);

    TArguments Args;
    QDate Day;
    QString District;

    // The call executed; an error logged and swallowed.
    void CallTripPlanningProc();
    // The call opened for its rows.
    std::unique_ptr<TClientDataSet> OpenCall();

    std::unique_ptr<TClientDataSet> InitTripPlanning(const QDate &Date);
    void SetTripDistrict(const QString &DistrictGUID);
    std::unique_ptr<TClientDataSet> LoadTripPlanner();
    // The history: executed once, then opened.
    std::unique_ptr<TClientDataSet> LoadTripHistory();
    std::unique_ptr<TClientDataSet> LoadTripSummary();
    // One line's mark sent (executed).
    void SendTripOrderMark(const QString &LineGUID, int Mark);
    // The trip saved and the marked orders put on it; the trip's GUID and
    // the server's message.
    QString SaveTrip(const TTrip &Trip, QString *Message = nullptr);

    // The lists of the trip page.
    std::unique_ptr<TClientDataSet> UserDistricts();
    std::unique_ptr<TClientDataSet> Drivers();
    std::unique_ptr<TClientDataSet> Vehicles();

private:
    IConnectSupport *work() const;
    IConnectSupport *m_work;
};
