/*
 * Starts a new trade document's edit copy and has the server fill it from an order, from a
 * reviewed pack list or from a day's orders. Each of the three starters goes through startCopy and
 * then fillCopy, which sends one call of Opng_E_init_set_from_another_doc with an action text that
 * tells the server which road it is. Both helpers answer nullopt to go on and a text, possibly
 * empty, to stop. The session variable @IdnOper and the pack list's temporary table live on the
 * edit copy's connection, so all the steps must use it.
 */
#include "orders/realisation/OrderDocumentRealisation.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyCall.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcOrderDocument, "tarnik.orders.realisation.document")
}

QStringList PriceCopyChoices(int OrderKind)
{
    // The position in the list is the mode sent to the server, so the order of these texts must
    // not change. The choice that some kinds lack comes last, which keeps 0 and 1 the same for
    // all: kind 28 gets modes 0 and 1, kind 91 gets 0, 1 and 2.
    QStringList choices{u"Cena walutowa i kurs z zamowienia"_s,
                        u"Cena walutowa pobierana z zamowienia, ale kurs dzisiejszy"_s};
    if (OrderKind != 28 && OrderKind != 74)
        choices << u"Cena walutowa zostaje naliczona od poczatku dla tego towaru"_s;
    return choices;
}

int OrderKindOf(const QString &OrderGuid)
{
    int kind = -1;
    TParams params;
    params.CreateParam(ftString, u"g"_s).SetValue(OrderGuid);
    EditCopyWork().GetInteger(u"SELECT rodzaj FROM zmng WHERE GUID = :g"_s, u"rodzaj"_s, kind, &params);
    return kind;
}

QString RealisationWizardMode(int OrderKind)
{
    // Kind 91 changes the wizard's key alone; StartOrderRealisationCopy sends the same action for
    // each kind.
    return OrderKind == 91 ? u"Realizacja.ZM.cTRANS_MM_FROMZamowienia"_s : u"Realizacja.ZM.Edit"_s;
}

namespace {

// An invalid date becomes an empty text, which is how a call tells the server that no date was
// given.
QString dateText(const QDate &Day) { return Day.isValid() ? Day.toString(u"yyyy-MM-dd"_s) : QString(); }

// The new copy of DocumentGuid started for the road (empty: ready), or
// the reason it is not.
std::optional<QString> startCopy(const QString &DocumentGuid)
{
    try {
        EditCopyWork().ExecSQLText(u" set @IdnOper = %1 "_s.arg(TEditCopyCall::Quoted(DocumentGuid)));
    } catch (const Exception &e) {
        return e.Message();
    }
    // The empty text here is still a stop: callers test whether the optional holds a value, not
    // whether its text is empty. Returning nullopt instead would let them fill a copy that was not
    // started.
    if (TShellOpngE::InitEdit(DocumentGuid, u"INSERT"_s) != 0)
        return QString();
    TShellOpngE params;
    params.InitEditParams(QString(), DocumentGuid, -1, -1, QString(), -1, -1, -1, -1, QString(), QString(), QString());
    return std::nullopt;
}

// The copy filled by the server's call; a refusal drops it.
std::optional<QString> fillCopy(const QString &DocumentGuid, const QString &Call)
{
    try {
        EditCopyWork().ExecSQLText(Call);
    } catch (const Exception &e) {
        // The refused document's copy goes: nothing is made.
        qCInfo(lcOrderDocument) << "the order was not taken into a document:" << e.Message();
        TShellOpngE::Let(u"Clear"_s, DocumentGuid, QString(), QString());
        return e.Message();
    }
    // A call that raised no error can still have left message rows. A result other than 0 ends the
    // road as a refusal does, but with an empty text, so the caller has nothing more to show.
    if (TShellOpngE::HandleServerMessage(DocumentGuid, u"BeforeInit"_s) != 0) {
        TShellOpngE::Let(u"Clear"_s, DocumentGuid, QString(), QString());
        return QString();
    }
    return std::nullopt;
}

}   // namespace

std::vector<TPackedRow> PackedRows(TDataSet *Rows)
{
    std::vector<TPackedRow> rows;
    if (!Rows || !Rows->Active())
        return rows;
    // The walk moves the dataset's cursor and leaves it on the first row, not where the caller had
    // it. A dataset that is missing or closed gives an empty list.
    for (Rows->First(); !Rows->Eof(); Rows->Next())
        rows.push_back({Rows->FieldByName(u"GUID"_s)->AsString(), Rows->FieldByName(u"ilosc_zmpo"_s)->AsFloat(),
                        Rows->FieldByName(u"idntowr"_s)->AsString(), Rows->FieldByName(u"ZamiennikUwagii"_s)->AsString()});
    Rows->First();
    return rows;
}

std::optional<QString> StartPackedRealisationCopy(const QString &DocumentGuid, const QString &OrderGuid,
                                                  TPackedTarget Target, int PriceMode, const QDate &IssueDate,
                                                  bool CarryNotes, const std::vector<TPackedRow> &Rows)
{
    // The reviewed rows go to the server in this session's own table,
    // each value bound; the server judges every row again.
    try {
        // The table is filled before the copy is started, so an error here leaves no copy to drop;
        // its text is returned as the reason.
        IConnectSupport &work = EditCopyWork();
        // The temporary table lasts as long as the session, so one from an earlier realisation may
        // still be there and would make the CREATE fail.
        work.ExecSQLText(u"DROP TEMPORARY TABLE IF EXISTS t_zm_realizacja_mm"_s);
        // The line's GUID is the primary key: a list naming the same order line twice fails at the
        // second insert, and no document is started. Quantities keep six decimals, so 1.2345678 is
        // held as 1.234568.
        work.ExecSQLText(u"CREATE TEMPORARY TABLE t_zm_realizacja_mm (GUID VARCHAR(38) NOT NULL PRIMARY KEY, "
                         u"ilosc_zmpo DECIMAL(19,6) NOT NULL DEFAULT 0, idntowr VARCHAR(38) NOT NULL DEFAULT '', "
                         u"ZamiennikUwagii VARCHAR(255) NOT NULL DEFAULT '') ENGINE=MEMORY"_s);
        for (const TPackedRow &row : Rows) {
            TParams p;
            p.CreateParam(ftString, u"g"_s).SetValue(row.LineGuid);
            p.CreateParam(ftFloat, u"q"_s).SetValue(row.Quantity);
            p.CreateParam(ftString, u"t"_s).SetValue(row.Goods);
            // The note is cut to the column's 255 characters, so a longer one cannot fail the
            // insert in a strict SQL mode.
            p.CreateParam(ftString, u"u"_s).SetValue(row.Note.left(255));
            work.ExecuteWithParams(u"INSERT INTO t_zm_realizacja_mm (GUID, ilosc_zmpo, idntowr, ZamiennikUwagii) "
                                   u"VALUES (?, ?, ?, ?)"_s,
                                   &p);
        }
    } catch (const Exception &e) {
        return e.Message();
    }
    if (std::optional<QString> notStarted = startCopy(DocumentGuid))
        return notStarted;
    const QString action =
        Target == TPackedTarget::Transfer ? u"Realizacja.ZM.MM"_s : u"Realizacja.ZM.Spakowane"_s;
    // The arguments go by position. The price mode is held within 0 to 2, so -1 is sent as 0 and 5
    // as 2. The last argument is "1" to carry the notes and empty otherwise.
    return fillCopy(DocumentGuid, TEditCopyCall(u"Opng_E_init_set_from_another_doc"_s)
                                      .Text(action)
                                      .Text(DocumentGuid)
                                      .Text(OrderGuid)
                                      .Text(QString::number(qBound(0, PriceMode, 2)))
                                      .Text(dateText(IssueDate))
                                      .Text(CarryNotes ? u"1"_s : QString())
                                      .Sql());
}

std::optional<QString> StartOrderRealisationCopy(const QString &DocumentGuid, const QString &OrderGuid, int PriceMode,
                                                 const QDate &IssueDate)
{
    if (std::optional<QString> notStarted = startCopy(DocumentGuid))
        return notStarted;
    // The last argument, the notes' flag of the packed road, is sent empty to keep the same number
    // of arguments.
    return fillCopy(DocumentGuid, TEditCopyCall(u"Opng_E_init_set_from_another_doc"_s)
                                      .Text(u"Realizacja.ZM.Edit"_s)
                                      .Text(DocumentGuid)
                                      .Text(OrderGuid)
                                      .Text(QString::number(qBound(0, PriceMode, 2)))
                                      .Text(dateText(IssueDate))
                                      .Text(QString())
                                      .Sql());
}

std::optional<QString> StartCollectiveTransferCopy(const QString &DocumentGuid, const QDate &Day, int Kind,
                                                   int FromWarehouse, int ToWarehouse)
{
    if (std::optional<QString> notStarted = startCopy(DocumentGuid))
        return notStarted;
    // The same routine takes six arguments here too, but under this action the third is the day
    // and the rest are the kind and the two warehouses, where the other roads send the order,
    // price mode, date and notes' flag.
    return fillCopy(DocumentGuid, TEditCopyCall(u"Opng_E_init_set_from_another_doc"_s)
                                      .Text(u"Realizacja.ZM.MM.Zbiorcza"_s)
                                      .Text(DocumentGuid)
                                      .Text(dateText(Day))
                                      .Text(QString::number(Kind))
                                      .Text(QString::number(FromWarehouse))
                                      .Text(QString::number(ToWarehouse))
                                      .Sql());
}
