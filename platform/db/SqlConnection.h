#pragma once
// The SQL connection: one session with a MariaDB/MySQL server over the client
// library, set up from "name=value" parameter lines (HostName, Database,
// User_Name, Password, Port, Socket). Texts cross the wire in Windows-1250.
// The library's automatic reconnect is off: a broken session raises, and the
// program decides how to open a new one. A statement that finds the session
// gone leaves the connection closed (Connected() false, outside any
// transaction); statements until the next Open raise the lost-connection
// error too, so every error path can start the reconnect.
//
// The session keeps the server's sql_mode except ANSI_QUOTES and
// NO_BACKSLASH_ESCAPES (and the combined modes holding ANSI_QUOTES): the
// program writes texts in double quotes too, and escapes values with
// backslashes so they are right inside either kind of quote. It adds
// STRICT_ALL_TABLES: no write cuts a value silently. Texts that Windows-1250
// cannot hold are refused before anything is sent.

#include "db/Params.h"
#include "db/SqlErrors.h"
#include "db/SqlResult.h"

#include "core/Component.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

struct st_mysql;
struct TServerAddress;
struct st_mysql_res;
class TSQLCursor;

// The base of every kind of database connection.
class TCustomConnection : public TComponent {
    Q_OBJECT
public:
    explicit TCustomConnection(TComponent *owner = nullptr) : TComponent(owner) {}

    bool Connected() const { return GetConnected(); }
    void SetConnected(bool value);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    std::function<void(TCustomConnection *)> BeforeConnect;
    std::function<void(TCustomConnection *)> AfterConnect;
    std::function<void(TCustomConnection *)> BeforeDisconnect;
    std::function<void(TCustomConnection *)> AfterDisconnect;

protected:
    virtual bool GetConnected() const = 0;
    // The connect step itself; raises on failure.
    virtual void DoConnect() = 0;
    virtual void DoDisconnect() = 0;
};

enum TTransIsolationLevel { xilREADCOMMITTED, xilREPEATABLEREAD, xilDIRTYREAD, xilCUSTOM };

struct TTransactionDesc {
    unsigned TransactionID = 0;
    unsigned GlobalID = 0;
    TTransIsolationLevel IsolationLevel = xilREADCOMMITTED;
    unsigned CustomIsolation = 0;
};

class TSQLConnection : public TCustomConnection {
    Q_OBJECT
public:
    explicit TSQLConnection(TComponent *owner = nullptr);
    ~TSQLConnection() override;

    // The parameter lines; changed parameters apply at the next connect.
    const QStringList &Params() const { return m_params; }
    QStringList &Params() { return m_params; }
    void SetParams(const QStringList &lines) { m_params = lines; }
    QString ParamValue(const QString &name) const;
    void SetParamValue(const QString &name, const QString &value);

    const QString &ConnectionName() const { return m_connectionName; }
    void SetConnectionName(const QString &v) { m_connectionName = v; }
    const QString &DriverName() const { return m_driverName; }
    void SetDriverName(const QString &v) { m_driverName = v; }
    // Driver settings kept as given; the client library is linked in.
    const QString &VendorLib() const { return m_vendorLib; }
    void SetVendorLib(const QString &v) { m_vendorLib = v; }
    const QString &LibraryName() const { return m_libraryName; }
    void SetLibraryName(const QString &v) { m_libraryName = v; }
    const QString &GetDriverFunc() const { return m_getDriverFunc; }
    void SetGetDriverFunc(const QString &v) { m_getDriverFunc = v; }
    bool KeepConnection() const { return m_keepConnection; }
    void SetKeepConnection(bool v) { m_keepConnection = v; }
    bool LoginPrompt() const { return m_loginPrompt; }
    void SetLoginPrompt(bool v) { m_loginPrompt = v; }
    bool LoadParamsOnConnect() const { return m_loadParamsOnConnect; }
    void SetLoadParamsOnConnect(bool v) { m_loadParamsOnConnect = v; }

    // Transactions; only one at a time (the description's id is kept).
    // Rollback of a connection that is gone sends nothing, nor Commit where
    // the server says no transaction is open (a routine committed it).
    // InTransaction follows the server: a deadlock (and a lock wait timeout
    // the server answered by rolling back) or a lost session ends the
    // transaction.
    // Prefer TTransactionGuard ("db/TransactionGuard.h") to calling these.
    void StartTransaction(const TTransactionDesc &desc);
    void Commit(const TTransactionDesc &desc);
    void Rollback(const TTransactionDesc &desc);
    bool InTransaction() const { return m_inTransaction; }
    // Whether the server's answer to the last statement said a transaction
    // is open on the session, however it began (a START TRANSACTION sent as
    // a statement, autocommit off): no round trip. False when not connected.
    bool SessionInTransaction() const;

    // Runs one statement and answers the rows affected.
    int64_t ExecuteDirect(const QString &sql);
    // Runs one statement with its "?" placeholders filled in order by the
    // parameters (escaped literals); the first result set, when the statement
    // gives one and resultSet is given, goes to *resultSet. Rows affected.
    int64_t Execute(const QString &sql, const TParams *params, std::unique_ptr<TSQLResult> *resultSet = nullptr);
    // Runs a statement and fetches its whole first result set (nullptr when
    // the statement gives none).
    std::unique_ptr<TSQLResult> ExecuteQuery(const QString &sql);
    // Runs a statement and keeps its first result set buffered in the client
    // library, to be read row by row (nullptr when it gives none). Streamed,
    // the rows come from the server as they are read: the session is busy
    // until the cursor has read its last row or is closed.
    // While a streamed cursor is still reading, anything else the session is
    // asked to do (a statement, a transaction, closing) first reads the
    // rest of the stream into that cursor's memory, so it never meets the
    // rows still on the wire.
    std::unique_ptr<TSQLCursor> ExecuteCursor(const QString &sql, bool streamed = false);
    // Whether a streamed cursor is reading from the session.
    bool Streaming() const { return m_stream != nullptr; }
    // The rows the last UPDATE found (changed or not); -1 when unknown.
    int64_t LastRowsMatched() const;
    // The key the server numbered for the last INSERT of this session into
    // a table with an AUTO_INCREMENT column (the first row's, for several
    // rows); 0 when that statement numbered none.
    uint64_t LastInsertId() const;

    void GetTableNames(QStringList &list, bool systemTables = false);
    void GetFieldNames(const QString &tableName, QStringList &list);
    // Facts about a table of the current database that the data layer
    // relies on, read from the server once per session and table (by the name
    // as given): whether it exists, whether its engine keeps
    // transactions and how many columns its primary key has. Forgotten at
    // every connect and when this connection sends a statement that may
    // change a table's definition or the current database (CREATE, ALTER,
    // DROP, RENAME, USE).
    struct TTableFacts {
        bool Exists = false;
        bool Transactional = false;
        int PrimaryKeyColumns = 0;
        // The server numbers the rows of one multi-row INSERT consecutively
        // (innodb_autoinc_lock_mode 0 or 1), in the order of the rows.
        bool ConsecutiveAutoIncrement = false;
    };
    TTableFacts TableFacts(const QString &tableName);
    // The server's id of this session (0 when not connected).
    uint64_t ConnectionId() const;
    // The server of the session open or last opened, also after it broke,
    // as ConnectionServers names it (its socket's path or host[:port]);
    // before the first connect the one tried first.
    QString CurrentServer() const;
    // Its place in that list (0: the server HostName, Port and Socket name).
    size_t CurrentServerIndex() const { return m_serverIndex; }
    // Whether the session's character set is the wire's (client, connection
    // and results Windows-1250, the connection's collation its default), as
    // the server last reported it: read at the connect and followed through
    // the server's session-state reports of the statements that end without
    // rows, so a SET NAMES sent by any statement or procedure is seen (a
    // function called inside a SELECT reports nothing). False when not connected,
    // after a statement failed (it may have changed the set before failing),
    // after a statement that touches which variables the server reports, and
    // when the server reports nothing: the caller sends its SET NAMES then.
    bool SessionHasWireCharset() const;
    QString ServerVersion() const;

    // The text escaped for a single-quoted literal with the session's rules.
    QString EscapeString(const QString &text) const;
    // The text as a complete single-quoted literal.
    QString QuotedString(const QString &text) const { return u'\'' + EscapeString(text) + u'\''; }
    // A parameter value as an SQL literal (NULL, a number, a quoted text or date).
    QString SqlLiteral(const Variant &value, TFieldType dataType = ftUnknown) const;
    // The statement with its "?" placeholders replaced by the literals of the
    // parameters in order; raises when the counts differ.
    QString BindParams(const QString &sql, const TParams &params) const;

    // Called with the text of every statement before it is sent (a monitor).
    std::function<void(const QString &)> TraceCallback;

    // Texts to and from the wire (Windows-1250). ToWire raises ESQLError
    // naming the first character the code page cannot hold (CheckWireText).
    static QByteArray ToWire(const QString &text);
    static void CheckWireText(const QString &text);
    static QString FromWire(const char *data, size_t length);
    // The description of a result column as the server sent it.
    static TSQLColumn ColumnOf(const struct st_mysql_field &field);

protected:
    bool GetConnected() const override { return m_mysql != nullptr; }
    void DoConnect() override;
    void DoDisconnect() override;

private:
    friend class TSQLCursor;
    // After a streamed result: raises a read that broke (when raise), and
    // drains the results after it.
    void finishStreamedResult(bool raise);
    // A streamed cursor ends (read to its end, closed or buffered).
    void streamEnded(TSQLCursor *cursor);
    // Reads the rest of an open stream into its cursor before the session
    // is used for anything else.
    void releaseStream();
    [[noreturn]] void raiseError();
    void checkConnected() const;
    void adjustSqlMode();
    // One connect to one server of the list; raises on failure.
    void connectTo(const TServerAddress &server);
    // Takes the session variables the server reported for the statement just
    // read (its character set among them).
    void noteSessionState();
    void dropLostSession();
    bool serverInTransaction();
    void runQuery(const QString &sql);
    // Reads every result of the statement just sent, so the session is ready
    // for the next one: each result set goes to onResult, which keeps or frees
    // it. Answers the rows of the last result (affected or returned).
    int64_t readResults(const std::function<void(st_mysql_res *)> &onResult);
    std::unique_ptr<TSQLResult> collectResults(bool wantResult, int64_t *rowsAffected);

    st_mysql *m_mysql = nullptr;
    TSQLCursor *m_stream = nullptr;   // the streamed cursor still reading, if any
    QStringList m_params;
    QString m_connectionName;
    QString m_driverName;
    QString m_vendorLib;
    QString m_libraryName;
    QString m_getDriverFunc;
    bool m_keepConnection = true;
    bool m_loginPrompt = true;
    bool m_loadParamsOnConnect = false;
    bool m_inTransaction = false;
    bool m_lost = false;   // closed because the session broke, not by Close
    size_t m_serverIndex = 0;   // the server of ConnectionServers last connected to
    // The session's character_set_client, _connection, _results and
    // collation_connection as last reported; empty when unknown.
    QByteArray m_sessionCharset[4];
    bool m_charsetReported = false;   // the server reports changes of all four
    QHash<QString, TTableFacts> m_tableFacts;   // by the table's name
};

// The value of a "name=value" line of a parameter list (names without regard
// to case); empty when absent. SetParamLine replaces the line or adds it.
QString ParamLineValue(const QStringList &Params, const QString &Name);
void SetParamLine(QStringList &Params, const QString &Name, const QString &Value);
