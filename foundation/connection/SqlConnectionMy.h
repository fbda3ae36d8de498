#pragma once
// The program's additions to the SQL connection: driver settings and
// parameters from text, the connection that retries its connect, the private
// copy of a connection, and the handling of a lost connection.

#include "db/SqlConnection.h"

#include <QStringList>
#include <functional>
#include <memory>

// A connection whose connect step tries five times, waiting 3, 3.5, 4, 4.5 and
// 5 seconds after the failures, and then gives up quietly: the caller sees the
// result in Connected().
class TSQLConnectionMy : public TSQLConnection {
    Q_OBJECT
public:
    explicit TSQLConnectionMy(TComponent *owner = nullptr) : TSQLConnection(owner) {}

protected:
    void DoConnect() override;
};

// The driver settings file (one section per driver name).
QString &DriverSettingsFileName();
// The value of the key in the section of the ini file; empty when absent.
QString ReadDriverIniValue(const QString &Section, const QString &Key, const QString &FileName);
// Closes the connection, sets the driver (from the list's "DriverName" when
// none is given) and the parameters, and the driver's three library values.
void ApplyDriverSettings(TSQLConnection *Connection, QString DriverName, const QStringList *Params);
// The connection's name and parameters from "name=value" lines.
void SetConnectionParams(TSQLConnection *Connection, const QString &ConnectionName, const QString &ParamsText);

// Returns when the clock has passed the start plus the time; it does not
// process window messages.
void WaitMilliseconds(int Milliseconds);
// The millisecond clock that the waits read (tests install their own;
// nullptr restores the monotonic clock).
void SetMillisecondClock(std::function<int64_t()> clock);

// A new connection like the source (connected when the source is), or
// nullptr for no source or when connecting the copy failed.
std::unique_ptr<TSQLConnectionMy> CloneSQLConnection(TSQLConnection *Source);

// True while a lost-connection handling runs or reconnecting is suspended;
// no session is replaced, and the error paths and the shell's timers leave
// their server work alone meanwhile.
bool LostConnectionHandling();
// True only while a lost connection is being handled: other errors of the
// statements run meanwhile stay quiet (an empty abort). While reconnecting is
// merely suspended they reach their callers as they are.
bool LostConnectionBeingHandled();
// Marks a lost-connection handling running while it lives (the state before
// it comes back after it).
class TLostConnectionHandling {
public:
    TLostConnectionHandling();
    ~TLostConnectionHandling();
    TLostConnectionHandling(const TLostConnectionHandling &) = delete;
    TLostConnectionHandling &operator=(const TLostConnectionHandling &) = delete;

private:
    bool m_before;
};
// Suspends reconnecting while it lives (a save's transaction: a statement on
// a new session would run outside it); the server's refusals still reach the
// caller with their reasons.
class TReconnectSuspended {
public:
    TReconnectSuspended();
    ~TReconnectSuspended();
    TReconnectSuspended(const TReconnectSuspended &) = delete;
    TReconnectSuspended &operator=(const TReconnectSuspended &) = delete;

private:
    bool m_before;
};

// The reconnect attempts after a lost connection: up to three reopens; the
// refused ones ("10061") warn and ask whether to end, and when none succeeds
// the program ends with exit code 1.
void HandleLostConnectionOf(TSQLConnection *Connection);
