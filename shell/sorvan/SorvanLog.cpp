/*
 * Builds one SQL statement per log entry, runs it on the connection and keeps in memory what could
 * not be written. LogText, LogObject and LogDelta differ in how they make the info text, then hand
 * a TEntry to write, which retries the queue before it tries the new entry. tryWrite turns a
 * failed statement into a false answer, so the logging caller does not see the exception.
 */
#include "sorvan/SorvanLog.h"

#include "services/SystemInfo.h"
#include "core/Exceptions.h"
#include "connection/SqlErrorLog.h"
#include "core/Logging.h"
#include "db/ClientDataPacket.h"
#include "db/ClientDataSet.h"
#include "db/SqlConnection.h"
#include "user/IUser60.h"
#include "services/ShellServices.h"

TARNIK_LOGGING_CATEGORY(lcSorvanLog, "tarnik.sorvan.log")

// The application's log is the installed activity log; one slot, so the two
// views of it can never disagree.
TSorvanLog *SorvanLog() { return dynamic_cast<TSorvanLog *>(ActivityLog()); }

void TSorvanLog::LogText(int Place, int Action, const QString &Key, const QString &Text, const QString &Table)
{
    write(TEntry{Place, Action, Key, Text, Table});
}

void TSorvanLog::LogObject(int Place, int Action, const QString &Key, const QObject *Object, const QString &Table)
{
    QString text;
    // A null object still gives an entry, with empty info.
    if (Object) {
        const QVariant own = Object->property("Text");
        text = own.isValid() ? own.toString()
                             : QStringLiteral("%1 %2").arg(QString::fromLatin1(Object->metaObject()->className()),
                                                           Object->objectName());
    }
    write(TEntry{Place, Action, Key, text, Table});
}

void TSorvanLog::LogDelta(int Place, int Action, const QString &Key, TClientDataSet *DataSet, const QString &Table)
{
    if (!DataSet || !DataSet->Active())
        return;
    // Posting comes first so that the edit in progress counts as a change and reaches Delta. The
    // caller's dataset leaves its edit state by this.
    if (DataSet->State() == dsEdit || DataSet->State() == dsInsert)
        DataSet->Post();
    if (DataSet->ChangeCount() == 0)
        return;
    write(TEntry{Place, Action, Key, ContentToPacket(DataSet->Delta()).ToXmlText(), Table});
}

void TSorvanLog::ShowRecordLog(int, const QString &) {}

void TSorvanLog::ShowLog() {}

QString TSorvanLog::EntrySQL(const TEntry &Entry) const
{
    const QString station = m_station;
    QString login;
    if (UserLogin)
        login = UserLogin();
    else if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser()))
        login = user->GetLogin();
    // The templates have no quotes round the text placeholders, so these values must come through
    // here. It uses the connection unchecked: one must be set before EntrySQL is called.
    auto q = [this](const QString &text) { return m_connection->QuotedString(text); };
    // The conversion belongs to entries of a record of a table only.
    if (!Entry.Table.isEmpty() && !Entry.Key.isEmpty())
        return QStringLiteral("CALL log_XML_convert('XML2logpo.insert', '%1', '%2', %3, %4, %5, %6, %7)")
            .arg(Entry.Place)
            .arg(Entry.Action)
            .arg(q(Entry.Key), q(Entry.Table), q(station), q(login), q(Entry.Info));
    // The order of the arg calls matters: key, info and table go in last and in one call, so a
    // "%1" inside them is not taken for a placeholder.
    return QStringLiteral("INSERT INTO log (useridn, ip, miejsce, czynnosc, info, GUIDlink, table_link) "
                          "VALUES (%1, %2, %3, %4, %5, %6, %7)")
        .arg(q(login), q(station))
        .arg(Entry.Place)
        .arg(Entry.Action)
        .arg(q(Entry.Info), q(Entry.Key), q(Entry.Table));
}

void TSorvanLog::write(TEntry Entry)
{
    // Without a connection the entry is dropped, not queued.
    if (!m_connection)
        return;
    // Entries keep their order: a new one waits behind those still pending.
    if (!m_pending.empty() && FlushPending() == 0 && !m_pending.empty()) {
        m_pending.push_back(std::move(Entry));
        return;
    }
    // With three entries waiting, of which the flush writes two, the new one goes behind the third
    // without a try of its own.
    if (!m_pending.empty() || !tryWrite(Entry))
        m_pending.push_back(std::move(Entry));
}

bool TSorvanLog::tryWrite(const TEntry &Entry)
{
    if (m_station.isEmpty())
        m_station = StationText ? StationText()
                                : QStringList{GetLocalComputerNameText(), GetLocalIPAddress(),
                                              GetFirstMACAddress(QString())}
                                      .join(u' ');
    // Declared outside the try so that the handlers can log the statement; it is still empty when
    // building it is what failed.
    QString sql;
    try {
        sql = EntrySQL(Entry);
        m_connection->ExecuteDirect(sql);
        return true;
    } catch (const Exception &e) {
        LogSQLError(sql, e.Message(), QStringLiteral("log"));
    } catch (const std::exception &e) {
        LogSQLError(sql, QString::fromUtf8(e.what()), QStringLiteral("log"));
    }
    qCWarning(lcSorvanLog) << "Wpis dziennika zdarzeń czeka na zapis";
    return false;
}

int TSorvanLog::FlushPending()
{
    int written = 0;
    // An entry leaves the queue only after its write succeeded, so a failure keeps it at the front
    // for the next flush.
    while (!m_pending.empty() && m_connection && tryWrite(m_pending.front())) {
        m_pending.erase(m_pending.begin());
        ++written;
    }
    return written;
}
