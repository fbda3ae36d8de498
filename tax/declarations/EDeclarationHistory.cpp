/*
 * Reads an e-document's history straight from the database, with one independent query per
 * function and no state kept between calls. The two list functions hand the caller an owning data
 * set, and the two text functions return a string picked by a row's idn. Without a connection the
 * result is nullptr or an empty string, so the data set must be tested before use.
 */
#include "tax/declarations/EDeclarationHistory.h"

#include "tax/declarations/EDeclarationRun.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

namespace EDeclarationHistory {

std::unique_ptr<TClientDataSet> OpenVersions(const QString &guid)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    TParams p;
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
    // Versions can share a local_time, so idn as second sort key keeps their order fixed.
    return work->OpenQueryOwned(
        QStringLiteral("SELECT idn,  `mode`, local_time FROM e_doc_po e WHERE src_guid = :g  ORDER BY local_time, idn "), &p);
}

std::unique_ptr<TClientDataSet> OpenLog(int idnNg)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    // A NULL process drops out as well, since LENGTH(NULL) > 0 is not true.
    return work->OpenQueryOwned(
        QStringLiteral("SELECT  idn, log_time AS data_czas, `process` AS czynnosc, respond_no AS nr_ref, status_before, "
                       "IF(descr = 'OK', descr, respond_descr) AS opis FROM e_doc_log WHERE idnng = %1  AND "
                       "LENGTH(`process`) > 0 ORDER BY log_time, idn ")
            .arg(idnNg));
}

QString RelatedFileText(int logIdn)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return {};
    auto ds = work->OpenQueryOwned(
        QStringLiteral("CALL e_doc_tools('show_related_file', '%1', '', '', '', '', '', '', '');").arg(logIdn));
    return ds && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("Content"))->AsString() : QString();
}

QString VersionText(int versionIdn)
{
    QString text;
    if (IConnectSupport *work = ConnectSupport())
        work->GetString(QStringLiteral("SELECT content FROM e_doc_po WHERE idn = %1").arg(versionIdn),
                        QStringLiteral("content"), text);
    return text;
}

}   // namespace EDeclarationHistory
