#pragma once
// TSorvanLog: the activity log's writer. Every entry goes to table log at
// once in one statement: a plain INSERT, or, when both the table and the
// record's key are given, one call of log_XML_convert that writes the entry
// and has the server turn the change packet in its info into logpo rows.
// Who wrote the entry, on which connection and when is set by the server.
//
// A write that fails never breaks the operation that logs: the statement
// and the server's message go to the SQL error log and the entry stays
// pending; FlushPending (the application data module's 15-minute timer)
// writes the pending entries again, in order.
//
// It is the shells' IActivityLog and the application's IActivityLogWriter.

#include "shells/ActivityLog.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TSQLConnection;
class TClientDataSet;

// The action codes the application writes.
enum TSorvanLogAction : int {
    slaLogOn = -1,
    slaLogOff = -2,
    slaCreated = 2,
    slaEdited = 3,
    slaDeleted = 4,
    slaChanges = 5,
    slaAdminMode = 130
};
// The place of the application itself, and of the log browser.
inline constexpr int LogPlaceApplication = 0;
inline constexpr int LogPlaceBrowser = 60001;

class IActivityLogWriter {
public:
    virtual ~IActivityLogWriter() = default;
    // The connection the entries go to; not owned (nullptr: nothing is written).
    [[nodiscard]] virtual TSQLConnection *GetConnection() const = 0;
    virtual void SetConnection(TSQLConnection *Connection) = 0;
    // One entry with the text as info.
    virtual void LogText(int Place, int Action, const QString &Key, const QString &Text, const QString &Table) = 0;
    // One entry whose info is the object's text (its toString() or, for a
    // QObject without one, its class and name).
    virtual void LogObject(int Place, int Action, const QString &Key, const QObject *Object,
                           const QString &Table) = 0;
    // Posts a pending edit of the dataset; when it then has pending changes,
    // one entry whose info is their XML data packet. Nothing otherwise.
    virtual void LogDelta(int Place, int Action, const QString &Key, TClientDataSet *DataSet,
                          const QString &Table) = 0;
};

class TSorvanLog : public IActivityLog, public IActivityLogWriter {
public:
    TSorvanLog() = default;

    TSQLConnection *GetConnection() const override { return m_connection; }
    void SetConnection(TSQLConnection *Connection) override { m_connection = Connection; }
    void LogText(int Place, int Action, const QString &Key, const QString &Text, const QString &Table) override;
    void LogObject(int Place, int Action, const QString &Key, const QObject *Object, const QString &Table) override;
    void LogDelta(int Place, int Action, const QString &Key, TClientDataSet *DataSet, const QString &Table) override;

    // IActivityLog of the shells.
    void LogAction(int Place, int Action, const QString &GUIDLink, const QString &Info,
                   const QString &TableLink) override
    {
        LogText(Place, Action, GUIDLink, Info, TableLink);
    }
    void LogDataSetChanges(int Place, int Action, const QString &GUIDLink, TClientDataSet *DataSet,
                           const QString &TableLink) override
    {
        LogDelta(Place, Action, GUIDLink, DataSet, TableLink);
    }

    // The browser's hooks: nothing here; the window layer's log object
    // opens the browser for a record (kind: the asking register's SysId) or
    // for the whole log.
    virtual void ShowRecordLog(int Kind, const QString &Key);
    virtual void ShowLog();

    // Entries that could not be written, oldest first.
    [[nodiscard]] int PendingCount() const { return static_cast<int>(m_pending.size()); }
    // Writes the pending entries again; stops at the first that still fails
    // (it and those after it stay). Answers the entries written.
    int FlushPending();

    // The workstation text: computer name, IP address and first network-card
    // address, separated by blanks (read once).
    std::function<QString()> StationText;
    // The logged user's login (the server replaces it by the session's).
    std::function<QString()> UserLogin;

    // The one statement that writes an entry.
    struct TEntry {
        int Place = 0;
        int Action = 0;
        QString Key;
        QString Info;
        QString Table;
    };
    [[nodiscard]] QString EntrySQL(const TEntry &Entry) const;

private:
    void write(TEntry Entry);
    bool tryWrite(const TEntry &Entry);

    TSQLConnection *m_connection = nullptr;
    std::vector<TEntry> m_pending;
    QString m_station;
};

// The application's log object: the installed activity log when it is a
// TSorvanLog (Services::Install<IActivityLog> at start-up); nullptr otherwise.
TSorvanLog *SorvanLog();
