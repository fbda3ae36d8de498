/*
 * Walks one trip's planning through a single server procedure, where Args.Action picks the step
 * and the other arguments change meaning with it. Args outlives each call: a step overwrites just
 * the arguments it needs, and the rest carry over from the step before. Day and District therefore
 * keep the chosen date and district apart from Args, so that a later step can put them back. The
 * steps share tables held by the connection, so one planning has to stay on one connection,
 * starting with the date and then the district.
 */
#include "orders/planning/TripPlanning.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcTrips, "tarnik.orders.planning")

void bindArguments(TParams &p, const TTripPlanning::TArguments &a)
{
    // The list's order is the procedure's argument order, which the "?" calls depend on; the
    // pre-increment names the parameters a1 to a6 for the calls with named markers.
    int i = 0;
    for (const QString *v : {&a.Action, &a.Object, &a.Date, &a.Empty4, &a.Person, &a.Empty6})
        p.CreateParam(ftString, u"a%1"_s.arg(++i)).SetValue(*v);
}

}   // namespace

TTripPlanning::TTripPlanning(IConnectSupport *Work) : m_work(Work) {}

IConnectSupport *TTripPlanning::work() const
{
    // Resolved at each call, so without a connection of its own the object follows whatever
    // ConnectSupport() returns at that moment.
    IConnectSupport *w = m_work ? m_work : ConnectSupport();
    if (!w || !w->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return w;
}

void TTripPlanning::CallTripPlanningProc()
{
    try {
        TParams p;
        bindArguments(p, Args);
        work()->ExecuteWithParams(u"CALL zelto_zmng_wyjazdy(?, ?, ?, ?, ?, ?)"_s, &p);
    } catch (const Exception &e) {
        qCWarning(lcTrips) << "trip planning step" << Args.Action << "failed:" << e.Message();
    }
}

std::unique_ptr<TClientDataSet> TTripPlanning::OpenCall()
{
    TParams p;
    bindArguments(p, Args);
    auto ds = work()->OpenQueryOwned(u"CALL zelto_zmng_wyjazdy(:a1, :a2, :a3, :a4, :a5, :a6)"_s, &p);
    // A null dataset becomes an exception here, so callers may use the result unchecked.
    if (!ds)
        throw EDatabaseError(u"Nie udało się odczytać danych planowania wyjazdu."_s);
    return ds;
}

std::unique_ptr<TClientDataSet> TTripPlanning::InitTripPlanning(const QDate &Date)
{
    Day = Date;
    Args.Action = InitKey;
    Args.Date = Date.toString(u"yyyy-MM-dd"_s);
    return OpenCall();
}

void TTripPlanning::SetTripDistrict(const QString &DistrictGUID)
{
    District = DistrictGUID;
    Args.Action = DistrictKey;
    Args.Object = DistrictGUID;
    // The district is the trip's: its refusal is the user's to see.
    TParams p;
    bindArguments(p, Args);
    work()->ExecuteWithParams(u"CALL zelto_zmng_wyjazdy(?, ?, ?, ?, ?, ?)"_s, &p);
}

std::unique_ptr<TClientDataSet> TTripPlanning::LoadTripPlanner()
{
    auto ds = work()->OpenQueryOwned(u"SELECT * FROM `t_plan_wyjazdow_wiz` "_s);
    if (!ds)
        throw EDatabaseError(u"Nie udało się odczytać planera wyjazdów."_s);
    return ds;
}

std::unique_ptr<TClientDataSet> TTripPlanning::LoadTripHistory()
{
    Args.Action = HistoryKey;
    // Marks sent in between leave a line's GUID in Object and "1" or "0" in Date, so both are set
    // again from the kept values.
    Args.Object = District;
    Args.Date = Day.toString(u"yyyy-MM-dd"_s);
    // An error of this first run is just logged; one in the opening below reaches the caller.
    CallTripPlanningProc();
    return OpenCall();
}

std::unique_ptr<TClientDataSet> TTripPlanning::LoadTripSummary()
{
    Args.Action = SummaryKey;
    Args.Date.clear();
    Args.Person.clear();
    return OpenCall();
}

void TTripPlanning::SendTripOrderMark(const QString &LineGUID, int Mark)
{
    Args.Action = MarkKey;
    Args.Object = LineGUID;
    // The date argument carries the mark here: 1 sends "1", any other value, such as 2 or -1,
    // sends "0".
    Args.Date = Mark == 1 ? u"1"_s : u"0"_s;
    CallTripPlanningProc();
}

QString TTripPlanning::SaveTrip(const TTrip &Trip, QString *Message)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(QString());
    p.CreateParam(ftString, u"n"_s).SetValue(Trip.NrWewn);
    p.CreateParam(ftString, u"t"_s).SetValue(Trip.Temat);
    p.CreateParam(ftString, u"s"_s).SetValue(Trip.StartTime.toString(u"yyyy-MM-dd"_s));
    p.CreateParam(ftString, u"a"_s).SetValue(Trip.AreaGUID);
    p.CreateParam(ftString, u"k"_s).SetValue(Trip.KierowcaGUID);
    p.CreateParam(ftString, u"f"_s).SetValue(Trip.KasaFiskalna);
    p.CreateParam(ftInteger, u"v"_s).SetValue(Trip.Samochod);
    p.CreateParam(ftString, u"o"_s).SetValue(Trip.Opis);
    auto saved = work()->OpenQueryOwned(u"CALL zelto_wyjazdy_zapisz(:g, :n, :t, :s, :a, :k, :f, :v, :o)"_s, &p);
    if (!saved || saved->IsEmpty())
        throw EDatabaseError(u"Wyjazd nie został zapisany."_s);
    const QString guid = saved->FieldByName(u"GUID"_s)->AsString();
    // Binding the orders is a second call, because it needs the GUID that the first one returned.
    // Message stays untouched when this call gives no rows.
    Args.Action = TripKey;
    Args.Object = guid;
    Args.Date = Trip.StartTime.toString(u"yyyy-MM-dd"_s);
    auto bound = OpenCall();
    if (Message && bound && !bound->IsEmpty())
        *Message = bound->FieldByName(u"Inf_Msg"_s)->AsString();
    return guid;
}

std::unique_ptr<TClientDataSet> TTripPlanning::UserDistricts()
{
    // A null result is passed on here and in the two lists below, unlike in OpenCall.
    return work()->OpenQueryOwned(u" SELECT r.* FROM `v_wyjazdy_rewiry` r  WHERE r.deleted = 0 ORDER BY Nazwa "_s);
}

std::unique_ptr<TClientDataSet> TTripPlanning::Drivers()
{
    return work()->OpenQueryOwned(u"SELECT a.* FROM `v_wyjazdy_akwizytorzy` a ORDER BY a.Kierowca_NazwiskoImie"_s);
}

std::unique_ptr<TClientDataSet> TTripPlanning::Vehicles()
{
    return work()->OpenQueryOwned(u" SELECT * FROM katcols WHERE typ = 7 AND colnr = 1 ORDER BY valuex "_s);
}
