/*
 * Copies and converts orders through calls of C_Zelto_CloneTools, with the dialogs that gather a
 * date or a kind first. The copying methods store the login on the connection, make the call and
 * read the key, number and message from the first row of the answer; an empty key means that no
 * copy was made. Choosing positions is a sequence over one session table: PrepareSelection fills
 * it, WriteSelection sends the user's edits back, then ApplySelection copies or CleanSelection
 * drops. The class keeps no state of its own; what lasts between calls lives in the database
 * session.
 */
#include "orders/register/OrdersCopy.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/SysKalendarz.h"
#include "services/screen/ValueDialogs.h"
#include "objects/Guid.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcOrdersCopy, "tarnik.orders.copy")

IConnectSupport *copyWork()
{
    // Throws rather than returning null, so the callers use the result without a check.
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return work;
}

// Kind 73 gives "Rodzaj=73"; KeepKind is passed on as "Rodzaj=-1".
QString kindParam(int Kind) { return u"Rodzaj=%1"_s.arg(Kind); }

// One call of C_Zelto_CloneTools with the order and the kind; its rows.
std::unique_ptr<TClientDataSet> cloneTools(const QString &Action, const QString &OrderGUID, int Kind,
                                           const QString &Date = QString())
{
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(OrderGUID);
    p.CreateParam(ftString, u"r"_s).SetValue(kindParam(Kind));
    p.CreateParam(ftString, u"d"_s).SetValue(Date);
    return copyWork()->OpenQueryOwned(u"CALL C_Zelto_CloneTools(:a, :g, '', :r, :d, '', '')"_s, &p);
}

// The same for the steps that answer no rows.
void cloneToolsExec(const QString &Action, const QString &OrderGUID, int Kind)
{
    // The question marks are filled by position, so the parameters must be created in the order
    // action, order, kind.
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(OrderGUID);
    p.CreateParam(ftString, u"r"_s).SetValue(kindParam(Kind));
    copyWork()->ExecuteWithParams(u"CALL C_Zelto_CloneTools(?, ?, '', ?, '', '', '')"_s, &p);
}

QString text(TDataSet *Rows, const QString &Field)
{
    // A null, closed or empty set and a missing column all give an empty string, so an answer
    // without a GUID column reads as "no copy".
    TField *f = Rows && Rows->Active() && !Rows->IsEmpty() ? Rows->FindField(Field) : nullptr;
    return f ? f->AsString() : QString();
}

}   // namespace

int TOrdersCopy::ConversionKind(TConversion Action, int SourceKind)
{
    // Kind 27 or 52 turns into 73, 28 or 74 by the action, 91 only into 73, and 87 only into 87.
    // KeepKind is -1, so a caller has to compare with 0 to learn that the action does not apply.
    const bool customer = SourceKind == 27 || SourceKind == 52;
    switch (Action) {
    case cvSameKind:
        return KeepKind;
    case cvAsJobOrder:
        return customer || SourceKind == 91 ? 73 : 0;
    case cvAsSupplierOrder:
        return customer ? 28 : 0;
    case cvAsImportOrder:
        return customer ? 74 : 0;
    case cvAsOffer:
        return SourceKind == 87 ? 87 : 0;
    }
    return 0;
}

std::optional<TOrdersCopy::TSource> TOrdersCopy::ReadSource(const QString &OrderGUID)
{
    if (OrderGUID.isEmpty())
        return std::nullopt;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(OrderGUID);
    // The lines are counted in a subquery, so an order without any still gives its row, with
    // pozycje 0; CloneOrder relies on telling the two cases apart from a missing order only by
    // this count.
    auto row = copyWork()->OpenQueryOwned(
        u"SELECT h.GUID, h.kontrGUID, h.rodzaj, h.terminrealizacji, (SELECT COUNT(*) FROM zmpo p WHERE p.idnng = h.GUID) "
        u"AS pozycje FROM zmng h WHERE h.GUID = :g ORDER BY h.idn LIMIT 1"_s,
        &p);
    if (!row || row->IsEmpty())
        return std::nullopt;
    TSource s;
    s.GUID = row->FieldByName(u"GUID"_s)->AsString();
    s.KontrGUID = row->FieldByName(u"kontrGUID"_s)->AsString();
    s.Rodzaj = row->FieldByName(u"rodzaj"_s)->AsInteger();
    // A missing date becomes 0, which NextWorkingDay reads as "count from today".
    s.TerminRealizacji = row->FieldByName(u"terminrealizacji"_s)->IsNull() ? 0 : row->FieldByName(u"terminrealizacji"_s)->AsDateTime();
    s.Positions = row->FieldByName(u"pozycje"_s)->AsInteger();
    return s;
}

TDateTime TOrdersCopy::NextWorkingDay(TDateTime Day)
{
    ISysKalendarz *calendar = SysKalendarz();
    // The time is cut off and one day added before the first test, so the source's own day is
    // never the answer. With free weekends, Friday 17:30 starts at Saturday and ends at Monday.
    TDateTime d = DateOf(Day > 0 ? Day : QDateToDateTime(QDate::currentDate())) + 1;
    // Without a calendar the following day is returned untested. The limit keeps a calendar with
    // no working days from looping forever; the day reached then is returned as it is.
    for (int i = 0; calendar && i < 100 && !calendar->IsWorkingDay(d); ++i)
        d += 1;
    return d;
}

int TOrdersCopy::SameDayOrders(const QString &KontrGUID, const QDate &Day, int Kind)
{
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(KontrGUID);
    p.CreateParam(ftString, u"d"_s).SetValue(Day.toString(u"yyyy-MM-dd"_s));
    p.CreateParam(ftInteger, u"r"_s).SetValue(Kind);
    try {
        int count = 0;
        copyWork()->GetInteger(u"SELECT COUNT(*) AS C FROM zmng WHERE KontrGUID = :k AND terminrealizacji = :d AND "
                               u"Rodzaj = :r"_s,
                               u"C"_s, count, &p);
        return count;
    } catch (const Exception &e) {
        // A count that cannot be read asks nothing.
        qCWarning(lcOrdersCopy) << "the orders of the day were not counted:" << e.Message();
        // With 0 CloneOrder skips its question and goes on to copy, so a failed count does not
        // block the order.
        return 0;
    }
}

void TOrdersCopy::StoreLogin()
{
    const IUser *user = CurrentUser();
    TParams p;
    // The variable belongs to the connection, so this must run on the same one as the copying call
    // and before it. With nobody signed in an empty login replaces the one left from before.
    p.CreateParam(ftString, u"l"_s).SetValue(user ? user->GetLogin() : QString());
    copyWork()->ExecuteWithParams(u"SET @`session.Registration.IdnUser` = ?"_s, &p);
}

TOrdersCopy::TCopied TOrdersCopy::CopyOnServer(const QString &OrderGUID, int Kind, const QDate &Due)
{
    StoreLogin();
    // An invalid date is sent as an empty string, which leaves the choice of the day to the
    // server.
    auto row = cloneTools(u"ZM.2.ZM"_s, OrderGUID, Kind, Due.isValid() ? Due.toString(u"yyyy-MM-dd"_s) : QString());
    return {text(row.get(), u"GUID"_s), text(row.get(), u"nrzamw"_s), text(row.get(), u"MSG"_s)};
}

bool TOrdersCopy::CloneOrder(const QString &OrderGUID, QString &NewGUID, int Kind, bool Silent)
{
    // Cleared first, so that each false below leaves the caller with an empty key and not an old
    // one.
    NewGUID.clear();
    const std::optional<TSource> source = ReadSource(OrderGUID);
    if (!source || source->Positions == 0)
        return false;
    TDateTime due = NextWorkingDay(source->TerminRealizacji);
    // A silent copy takes the computed day and skips the check of the day's orders as well as the
    // date dialog.
    if (!Silent) {
        if (!Screen().ValueDialogs().ExecuteEditDate(DueDateCaption, due))
            return false;
        // A copy of its own kind is checked against the orders of that kind.
        const int kind = Kind == KeepKind ? source->Rodzaj : Kind;
        // Counts for the day the user settled on, not the proposed one, and asks only when
        // something was found.
        if (SameDayOrders(source->KontrGUID, DateTimeToQDate(due), kind) > 0 && !ScreenQuestion(SameDayQuestion, true))
            return false;
    }
    // The server gets Kind itself, not the kind resolved for the count: for an order of kind 27,
    // KeepKind still goes out as -1. Number and message are dropped here; a caller that needs them
    // uses CopyOnServer.
    NewGUID = CopyOnServer(OrderGUID, Kind, DateTimeToQDate(due)).GUID;
    return !NewGUID.isEmpty();
}

std::vector<std::pair<int, QString>> TOrdersCopy::OrderKinds()
{
    std::vector<std::pair<int, QString>> kinds;
    auto rows = copyWork()->OpenQueryOwned(
        u"SELECT o.rodzaj, o.nazwa FROM operdoc o WHERE o.grupa = 7 AND o.valid ORDER BY o.rodzaj"_s);
    if (!rows)
        return kinds;
    for (rows->First(); !rows->Eof(); rows->Next())
        kinds.emplace_back(rows->FieldByName(u"rodzaj"_s)->AsInteger(), rows->FieldByName(u"nazwa"_s)->AsString());
    return kinds;
}

int TOrdersCopy::AskKind(int Current)
{
    const std::vector<std::pair<int, QString>> kinds = OrderKinds();
    if (kinds.empty())
        return -1;
    QStringList names;
    // The current kind keeps its place in the list and is only preselected; one that is not in the
    // list leaves the first entry selected.
    int index = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        names << u"%1 - %2"_s.arg(kinds[i].first).arg(kinds[i].second);
        if (kinds[i].first == Current)
            index = int(i);
    }
    index = Screen().ValueDialogs().ExecuteRadioChoiceList(KindChoiceCaption, names, index);
    // Names and kinds share their order, so the index picks the kind: with 27, 28 and 52 listed,
    // index 2 gives 52. An index outside the list gives -1.
    return index >= 0 && index < int(kinds.size()) ? kinds[size_t(index)].first : -1;
}

bool TOrdersCopy::CloneToOtherKind(const QString &OrderGUID, QString &NewGUID)
{
    NewGUID.clear();
    const std::optional<TSource> source = ReadSource(OrderGUID);
    // Positions are not tested here as in CloneOrder; an order without them reaches the kind
    // dialog, and the empty key of the answer makes the result false.
    if (!source)
        return false;
    const int kind = AskKind(source->Rodzaj);
    if (kind < 0)
        return false;
    NewGUID = CopyOnServer(OrderGUID, kind, QDate()).GUID;
    return !NewGUID.isEmpty();
}

TOrdersCopy::TCopied TOrdersCopy::OfferToSupplierOrder(const QString &OfferGUID, int Warehouse)
{
    StoreLogin();
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(OfferGUID);
    // The key is made here and sent along, yet the result takes its GUID from the server's row, so
    // a refusal is not mistaken for an order.
    p.CreateParam(ftString, u"n"_s).SetValue(NewGUIDString());
    // Both markers are %1, so one arg fills them: warehouse 5 gives "idnmagazyn=5&magazynwys=5&".
    p.CreateParam(ftString, u"m"_s).SetValue(u"idnmagazyn=%1&magazynwys=%1&"_s.arg(Warehouse));
    auto row = copyWork()->OpenQueryOwned(u"CALL C_Zelto_CloneTools('ZM.ZAOF.2.ZMDD', :g, :n, :m, '', '', '')"_s, &p);
    return {text(row.get(), u"GUID"_s), text(row.get(), u"nrzamw"_s), text(row.get(), u"MSG"_s)};
}

TOrdersCopy::TCopied TOrdersCopy::OrderFromOffer(const QString &OfferGUID, int Kind, int Warehouse)
{
    StoreLogin();
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(OfferGUID);
    p.CreateParam(ftString, u"r"_s).SetValue(kindParam(Kind));
    // This action takes the warehouse as a bare number in the sixth argument, while the fourth
    // carries the kind.
    p.CreateParam(ftString, u"m"_s).SetValue(QString::number(Warehouse));
    auto row = copyWork()->OpenQueryOwned(u"CALL C_Zelto_CloneTools('ZM.OF.2.ZM', :g, '', :r, '', :m, '')"_s, &p);
    return {text(row.get(), u"GUID"_s), text(row.get(), u"nrzamw"_s), text(row.get(), u"MSG"_s)};
}

bool TOrdersCopy::OrderFromOfferOffered(int Kind, int Status)
{
    const IUser *user = CurrentUser();
    // The user is tested for null before being asked anything. An administrator passes without the
    // named right; others need a level above 0.
    return Kind == 87 && Status != 2 && Status != 4 && Status != 8 && user &&
           (user->IsAdministrator() || user->GetLevel(u"ZM_TWORZ_ZAM_Z_OFERTY"_s) > 0);
}

std::unique_ptr<TClientDataSet> TOrdersCopy::PrepareSelection(const QString &OrderGUID, int Kind)
{
    // Must come first and on the same connection, since the query below reads the session table
    // this step fills.
    cloneToolsExec(u"ZM.2.ZM.SELECT.POZ.PREPARE"_s, OrderGUID, Kind);
    return copyWork()->OpenQueryOwned(u" SELECT * FROM t_zmpo_select ORDER BY lp, guid"_s);
}

void TOrdersCopy::WriteSelection(TDataSet *Rows)
{
    if (!Rows || !Rows->Active())
        return;
    IConnectSupport *work = copyWork();
    // The loop walks the caller's own cursor, so its place is kept and restored at the end.
    const TBookmark here = Rows->GetBookmark();
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
        // The parameters follow the question marks of the UPDATE: five values, then the guid for
        // the WHERE.
        TParams p;
        p.CreateParam(ftInteger, u"c"_s).SetValue(Rows->FieldByName(u"checked"_s)->AsInteger());
        TField *due = Rows->FieldByName(u"terminrealizacji"_s);
        p.CreateParam(ftString, u"t"_s)
            .SetValue(due->IsNull() ? Variant() : Variant(DateTimeToQDate(due->AsDateTime()).toString(u"yyyy-MM-dd"_s)));
        p.CreateParam(ftFloat, u"i"_s).SetValue(Rows->FieldByName(u"ilosc"_s)->AsFloat());
        p.CreateParam(ftString, u"n"_s).SetValue(Rows->FieldByName(u"info"_s)->AsString());
        p.CreateParam(ftString, u"n2"_s).SetValue(Rows->FieldByName(u"info2"_s)->AsString());
        p.CreateParam(ftString, u"g"_s).SetValue(Rows->FieldByName(u"guid"_s)->AsString());
        work->ExecuteWithParams(u"UPDATE t_zmpo_select SET checked = ?, terminrealizacji = ?, ilosc = ?, info = ?, "
                                u"info2 = ? WHERE guid = ?"_s,
                                &p);
    }
    Rows->GotoBookmark(here);
}

QString TOrdersCopy::ApplySelection(const QString &OrderGUID, int Kind)
{
    // Takes no rows: ticks and edits made in the data set count only after WriteSelection has
    // stored them.
    StoreLogin();
    auto row = cloneTools(u"ZM.2.ZM.POZ.SELECT.POZ.APPLY"_s, OrderGUID, Kind);
    return text(row.get(), u"MSG"_s);
}

void TOrdersCopy::CleanSelection(const QString &OrderGUID, int Kind)
{
    cloneToolsExec(u"ZM.2.ZM.POZ.SELECT.POZ.CLEAN"_s, OrderGUID, Kind);
}
