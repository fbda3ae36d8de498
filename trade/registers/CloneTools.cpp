/*
 * Wraps the server procedure zelto_clone_tools, whose key argument selects the kind of copy to
 * make. Call handles one document and gives its row, and CallText reduces that row to one column.
 * CallForDocuments passes a set through a temporary table, which belongs to the database session,
 * so filling it and calling the procedure must go over the same connection. LastNewGuid depends on
 * that session too.
 */
#include "trade/registers/CloneTools.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

IConnectSupport &cloneToolsWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w || !w->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

// A null, closed or empty dataset and an unknown column all end as an empty text, so callers can't
// tell these cases apart.
QString text(TClientDataSet *Row, const QString &Column)
{
    TField *f = Row && Row->Active() && !Row->IsEmpty() ? Row->FindField(Column) : nullptr;
    return f ? f->AsString() : QString();
}

}   // namespace

namespace CloneTools {

std::unique_ptr<TClientDataSet> Call(const QString &Key, const QString &Guid, const QString &Warehouse,
                                     const QString &Kind, const QString &Date)
{
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(Key);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    p.CreateParam(ftString, u"m"_s).SetValue(Warehouse);
    p.CreateParam(ftString, u"r"_s).SetValue(Kind);
    p.CreateParam(ftString, u"d"_s).SetValue(Date);
    return cloneToolsWork().OpenQueryOwned(u"CALL zelto_clone_tools(:k, :g, '', :m, :r, :d)"_s, &p);
}

QString CallText(const QString &Key, const QString &Guid, const QString &Column, const QString &Warehouse)
{
    // The temporary row lives until the end of this statement, long enough for the text to be
    // copied out of it.
    return text(Call(Key, Guid, Warehouse).get(), Column);
}

TSetResult CallForDocuments(const QString &Key, const QStringList &Guids, const QString &Warehouse, int Kind,
                            const QString &Date)
{
    IConnectSupport &work = cloneToolsWork();
    // A table left in the session would make the plain CREATE below fail.
    work.ExecSQL(u"DROP TEMPORARY TABLE IF EXISTS tmp_guidy_opng"_s, true);
    work.ExecSQL(u"CREATE TEMPORARY TABLE tmp_guidy_opng (GUID VARCHAR(38) NOT NULL PRIMARY KEY)"_s, true);
    // The table goes also when a call fails.
    const auto drop = qScopeGuard([&work] {
        // The guard runs in a destructor, where an escaping exception would end the program.
        try {
            work.ExecSQL(u"DROP TEMPORARY TABLE IF EXISTS tmp_guidy_opng"_s, true);
        } catch (const Exception &) {
        }
    });
    for (const QString &guid : Guids) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(guid);
        // IGNORE with the primary key lets a GUID listed twice go in once instead of raising an
        // error.
        work.ExecuteWithParams(u"INSERT IGNORE INTO tmp_guidy_opng (GUID) VALUES (?)"_s, &p);
    }
    const std::unique_ptr<TClientDataSet> row = Call(Key, QString(), Warehouse, QString::number(Kind), Date);
    TSetResult result;
    const QString status = text(row.get(), u"status"_s);
    // The empty text is tested apart because toInt would turn it into 0, which means done.
    result.Status = status.isEmpty() ? -1 : status.toInt();
    result.Info = text(row.get(), u"info"_s);
    return result;
}

QString LastNewGuid()
{
    QString guid;
    // The dot is part of the user variable's name. Such variables are kept per session, so another
    // connection would not see the value.
    cloneToolsWork().GetString(u"select @zelto_clone_tools.newguid  as GUID "_s, u"GUID"_s, guid);
    return guid;
}

}   // namespace CloneTools
