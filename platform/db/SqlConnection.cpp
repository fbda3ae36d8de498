#include "db/SqlConnection.h"
#include "db/ServerList.h"
#include "db/SqlLiteralText.h"
#include "core/Decimal.h"

#include "core/Cp1250.h"
#include "core/ScopeGuard.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <charconv>
#include <cmath>
#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

// --- TCustomConnection ---------------------------------------------------

void TCustomConnection::SetConnected(bool value)
{
    if (value == GetConnected())
        return;
    if (value) {
        if (BeforeConnect)
            BeforeConnect(this);
        DoConnect();
        if (GetConnected() && AfterConnect)
            AfterConnect(this);
    } else {
        if (BeforeDisconnect)
            BeforeDisconnect(this);
        DoDisconnect();
        if (AfterDisconnect)
            AfterDisconnect(this);
    }
}

// --- TSQLConnection ------------------------------------------------------

TSQLConnection::TSQLConnection(TComponent *owner) : TCustomConnection(owner) {}

TSQLConnection::~TSQLConnection()
{
    // A cursor still streaming keeps its rows (it may outlive the connection).
    releaseStream();
    if (m_mysql) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
}

namespace {
// The first character of the text that Windows-1250 cannot hold (a surrogate
// pair whole), or an empty text.
QString firstUnencodable(const QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || Cp1250ByteOf(c) >= 0)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()))
            return text.mid(i, 2);
        return text.mid(i, 1);
    }
    return QString();
}
}   // namespace

void TSQLConnection::CheckWireText(const QString &text)
{
    if (Cp1250CanEncode(text))
        return;
    const QString ch = firstUnencodable(text);
    const char32_t code = ch.size() == 2 ? QChar::surrogateToUcs4(ch[0], ch[1]) : ch[0].unicode();
    throw ESQLError(QStringLiteral("Znak „%1” (U+%2) nie występuje w stronie kodowej Windows-1250: baza danych nie "
                                   "może go przechować ani według niego wyszukać. Usuń go lub zastąp innym znakiem.")
                        .arg(ch, QStringLiteral("%1").arg(uint(code), 4, 16, QChar(u'0')).toUpper()));
}

QByteArray TSQLConnection::ToWire(const QString &text)
{
    // A character without a byte is encoded as a '?' the text did not have:
    // the check that names the character runs only then, not over every
    // statement before it is encoded.
    QByteArray bytes = Cp1250Encode(text);
    if (bytes.count('?') != text.count(u'?'))
        CheckWireText(text);
    return bytes;
}

QString TSQLConnection::FromWire(const char *data, size_t length)
{
    return Cp1250Decode(QByteArrayView(data, qsizetype(length)));
}

TSQLColumn TSQLConnection::ColumnOf(const MYSQL_FIELD &f)
{
    TSQLColumn c;
    c.Name = FromWire(f.name, f.name_length);
    c.TableName = FromWire(f.org_table, f.org_table_length);
    c.ServerType = f.type;
    c.Flags = f.flags;
    c.Length = f.length;
    c.Decimals = f.decimals;
    c.CharsetNr = f.charsetnr;
    c.FieldType = TSQLResult::MapFieldType(f.type, f.flags, f.length, f.decimals, f.charsetnr);
    if (c.FieldType == ftString || c.FieldType == ftFixedChar || c.FieldType == ftBytes || c.FieldType == ftVarBytes) {
        // The server gives the length in bytes of its character set; a
        // single-byte session gives characters.
        c.Size = int(std::min<unsigned long>(f.length, 65535));
    }
    // A DECIMAL's size is its number of places.
    if (c.FieldType == ftBCD || c.FieldType == ftFMTBcd)
        c.Size = int(f.decimals);
    // Required when the server would refuse a record without it: a column
    // with a default or numbered by the server is not.
    c.Required = (f.flags & NOT_NULL_FLAG) && (f.flags & NO_DEFAULT_VALUE_FLAG) && !(f.flags & AUTO_INCREMENT_FLAG);
    return c;
}

QString TSQLConnection::ParamValue(const QString &name) const { return ParamLineValue(m_params, name); }

void TSQLConnection::SetParamValue(const QString &name, const QString &value) { SetParamLine(m_params, name, value); }

QString ParamLineValue(const QStringList &Params, const QString &Name)
{
    for (const QString &line : Params) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed().compare(Name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

void SetParamLine(QStringList &Params, const QString &Name, const QString &Value)
{
    for (QString &line : Params) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed().compare(Name, Qt::CaseInsensitive) == 0) {
            line = Name + u'=' + Value;
            return;
        }
    }
    Params.append(Name + u'=' + Value);
}

namespace {
// Errors after which the next server of the list is tried: the server did
// not answer, broke off the handshake, is not known by that name, has no
// connection left, or is a cluster node that does not take work now. A
// refused account or database is the same on every node: it is said at once.
bool triesNextServer(unsigned code)
{
    return ClassifySqlError(code) != TSqlErrorClass::Other || code == CR_UNKNOWN_HOST ||
        code == ER_CON_COUNT_ERROR || code == ER_UNKNOWN_COM_ERROR;
}
}   // namespace

void TSQLConnection::DoConnect()
{
    // The servers are tried from the one last used: a station stays on its
    // node while it answers, and moves to the next when it does not.
    const std::vector<TServerAddress> servers = ConnectionServers(m_params);
    const size_t n = servers.size();
    if (m_serverIndex >= n)
        m_serverIndex = 0;
    QStringList failures;
    unsigned lastCode = 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (m_serverIndex + k) % n;
        try {
            connectTo(servers[i]);
            m_serverIndex = i;
            return;
        } catch (const ESQLError &e) {
            if (n == 1 || !triesNextServer(e.ErrorCode()))
                throw;
            failures << servers[i].Text() + QStringLiteral(": ") + e.Message();
            lastCode = e.ErrorCode();
        }
    }
    throw ESQLError(QStringLiteral("Żaden z serwerów bazy danych wymienionych w połączeniu nie odpowiada:\n") +
                        failures.join(u'\n'),
                    lastCode);
}

QString TSQLConnection::CurrentServer() const
{
    const std::vector<TServerAddress> servers = ConnectionServers(m_params);
    return m_serverIndex < servers.size() ? servers[m_serverIndex].Text() : QString();
}

void TSQLConnection::connectTo(const TServerAddress &server)
{
    MYSQL *m = mysql_init(nullptr);
    if (!m)
        throw ESQLError(QStringLiteral("Brak pamięci na połączenie z serwerem"));
    // A broken session must surface: the program re-opens and sets the
    // session up itself.
    my_bool reconnect = 0;
    mysql_options(m, MYSQL_OPT_RECONNECT, &reconnect);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "cp1250");
    // A node that does not answer must not hold the station for the
    // library's default minutes before the next one is tried.
    if (ParamLineValue(m_params, QStringLiteral("Servers")).trimmed().size()) {
        const unsigned timeout = 10;
        mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    }

    const QByteArray host = ToWire(server.Host);
    const QByteArray user = ToWire(ParamValue(QStringLiteral("User_Name")));
    const QByteArray password = ToWire(ParamValue(QStringLiteral("Password")));
    const QByteArray database = ToWire(ParamValue(QStringLiteral("Database")).trimmed());
    const QByteArray socket = QFile::encodeName(server.Socket);

    if (!mysql_real_connect(m, host.isEmpty() ? nullptr : host.constData(), user.constData(), password.constData(),
                            database.isEmpty() ? nullptr : database.constData(), server.Port,
                            socket.isEmpty() ? nullptr : socket.constData(), CLIENT_MULTI_RESULTS)) {
        const unsigned code = mysql_errno(m);
        const QString text = QString::fromUtf8(mysql_error(m));
        mysql_close(m);
        throw ESQLError(SqlErrorMessage(code, text), code);
    }
    // A cluster node that is not part of the working cluster (still joining,
    // or cut off from the others) accepts the connection but refuses every
    // statement: it is refused here, so the next server is tried.
    const auto shown = [m](const char *statement) {
        QByteArray value;
        if (mysql_query(m, statement) == 0) {
            if (MYSQL_RES *res = mysql_store_result(m)) {
                MYSQL_ROW row = mysql_fetch_row(res);
                if (row && row[1])
                    value = row[1];
                mysql_free_result(res);
            }
        }
        return value;
    };
    if (shown("SHOW GLOBAL VARIABLES LIKE 'wsrep_on'") == "ON" && shown("SHOW GLOBAL STATUS LIKE 'wsrep_ready'") != "ON") {
        mysql_close(m);
        throw ESQLError(
            SqlErrorMessage(ER_UNKNOWN_COM_ERROR, QStringLiteral("WSREP has not yet prepared node for application use")),
            ER_UNKNOWN_COM_ERROR);
    }
    m_mysql = m;
    m_inTransaction = false;
    m_lost = false;
    m_charsetReported = false;
    m_tableFacts.clear();
    const TOnFailure close([this] { DoDisconnect(); });
    adjustSqlMode();
}

namespace {
// Modes the program's statements cannot run under: double-quoted texts
// (ANSI_QUOTES, and the combined modes that set it) and backslash escapes in
// literals (NO_BACKSLASH_ESCAPES), which the escaping of values needs to stay
// right inside either kind of quote.
bool foreignMode(QStringView mode)
{
    static const char *const names[] = {
        "ANSI_QUOTES", "NO_BACKSLASH_ESCAPES", "ANSI", "DB2", "MAXDB", "MSSQL", "ORACLE", "POSTGRESQL"};
    for (const char *name : names)
        if (mode == QLatin1String(name))
            return true;
    return false;
}
}   // namespace

namespace {
// The session variables that decide how texts cross the wire, in the order
// of TSQLConnection::m_sessionCharset, and their values for Windows-1250.
constexpr const char *SessionCharsetVariables[4] = {"character_set_client", "character_set_connection",
                                                    "character_set_results", "collation_connection"};
constexpr const char *WireCharsetValues[4] = {"cp1250", "cp1250", "cp1250", "cp1250_general_ci"};
// A statement naming this may change what the server reports: the character
// set is not trusted on that session any more.
constexpr QLatin1StringView TrackedVariablesName("session_track_system_variables");
// The connection whose statement sent last named a collation (COLLATE):
// a SET NAMES in it may have set another than the default one. Statements
// of one connection are sent and read one after another on one thread.
thread_local const TSQLConnection *g_collationNamedBy = nullptr;
}   // namespace

void TSQLConnection::adjustSqlMode()
{
    // The administrator's mode stays; what the program's statements cannot
    // run under is taken out of the session, and strict mode is put in, so
    // that a value that does not fit its column (too long, out of range, no
    // number) is refused with an error instead of being cut with a warning.
    // The same read takes the session's character set and the variables the
    // server reports changes of: the four of the character set are added to
    // them, so that a SET NAMES sent later by any statement is seen.
    // Session set-up is not the caller's statement: no trace.
    const QScopedValueRollback noTrace(TraceCallback, std::function<void(const QString &)>());
    unsigned long capabilities = 0;
    const bool tracking = mariadb_get_infov(m_mysql, MARIADB_CONNECTION_SERVER_CAPABILITIES, &capabilities) == 0 &&
        (capabilities & CLIENT_SESSION_TRACKING) != 0;
    // On a node of a Galera cluster a read waits until the node has applied
    // what the cluster committed before it (wsrep_sync_wait 1): a station
    // whose connection moved to another node, or whose second connection
    // is on one, reads what it has just saved. The variable is asked for by
    // name, since a server built without replication has none.
    static const QString clusterNode = QStringLiteral(
        "(SELECT VARIABLE_VALUE FROM information_schema.SESSION_VARIABLES WHERE VARIABLE_NAME = 'WSREP_ON')");
    std::unique_ptr<TSQLResult> r = ExecuteQuery(
        tracking ? QStringLiteral("SELECT @@SESSION.sql_mode, @@character_set_client, @@character_set_connection, "
                                  "@@character_set_results, @@collation_connection, "
                                  "@@SESSION.session_track_system_variables, ") +
                clusterNode
                 : QStringLiteral("SELECT @@SESSION.sql_mode, ") + clusterNode);
    const bool read = r && r->RowCount() > 0;
    const int columns = read ? r->ColumnCount() : 0;
    const QString mode = read ? VarToStr(r->Value(0, 0)) : QString();
    QStringList kept;
    bool changed = false;
    for (const QString &m : mode.split(u',', Qt::SkipEmptyParts)) {
        if (foreignMode(m))
            changed = true;
        else
            kept.append(m);
    }
    if (!kept.contains(QLatin1String("STRICT_ALL_TABLES"))) {
        kept.append(QStringLiteral("STRICT_ALL_TABLES"));
        changed = true;
    }
    QStringList sets;
    if (changed)
        sets << QStringLiteral("sql_mode = '%1'").arg(kept.join(u','));
    if (read && VarToStr(r->Value(0, columns - 1)).compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0)
        sets << QStringLiteral("wsrep_sync_wait = @@SESSION.wsrep_sync_wait | 1");
    if (tracking && read && columns == 7) {
        for (int i = 0; i < 4; ++i)
            m_sessionCharset[i] = VarToStr(r->Value(0, i + 1)).toLatin1().toLower();
        QStringList reported = VarToStr(r->Value(0, 5)).split(u',', Qt::SkipEmptyParts);
        for (QString &name : reported)
            name = name.trimmed().toLower();
        if (!reported.contains(QLatin1String("*"))) {
            bool added = false;
            for (QLatin1StringView name :
                 {QLatin1StringView(SessionCharsetVariables[0]), QLatin1StringView(SessionCharsetVariables[1]),
                  QLatin1StringView(SessionCharsetVariables[2]), QLatin1StringView(SessionCharsetVariables[3]),
                  TrackedVariablesName})
                if (!reported.contains(name)) {
                    reported << name;
                    added = true;
                }
            if (added)
                sets << QStringLiteral("%1 = '%2'").arg(TrackedVariablesName, reported.join(u','));
        }
    }
    if (!sets.isEmpty())
        ExecuteDirect(QStringLiteral("SET SESSION ") + sets.join(QStringLiteral(", ")));
    m_charsetReported = tracking && read && columns == 7;
}

bool TSQLConnection::SessionHasWireCharset() const
{
    if (!m_mysql || !m_charsetReported)
        return false;
    for (int i = 0; i < 4; ++i)
        if (m_sessionCharset[i] != WireCharsetValues[i])
            return false;
    return true;
}

// Called after a statement's (or a CALL's last) answer without rows: the
// client library keeps the last report it read until another one comes, so
// after rows it would hand an older statement's report again.
void TSQLConnection::noteSessionState()
{
    if (!m_charsetReported)
        return;
    const char *data = nullptr;
    size_t length = 0;
    bool connectionSet = false, collationSet = false;
    // Name and value come as two entries, one after the other.
    bool more = mysql_session_track_get_first(m_mysql, SESSION_TRACK_SYSTEM_VARIABLES, &data, &length) == 0;
    while (more) {
        const QByteArray name = QByteArray(data, qsizetype(length)).toLower();
        if (mysql_session_track_get_next(m_mysql, SESSION_TRACK_SYSTEM_VARIABLES, &data, &length) != 0)
            break;
        for (int i = 0; i < 4; ++i)
            if (name == SessionCharsetVariables[i])
                m_sessionCharset[i] = QByteArray(data, qsizetype(length)).toLower();
        connectionSet = connectionSet || name == SessionCharsetVariables[1];
        collationSet = collationSet || name == SessionCharsetVariables[3];
        // The reported variables changed: trusted while all four stay in them.
        if (name == TrackedVariablesName) {
            const QList<QByteArray> now = QByteArray(data, qsizetype(length)).toLower().split(',');
            if (!now.contains("*"))
                for (const char *variable : SessionCharsetVariables)
                    if (!now.contains(QByteArray(variable)))
                        m_charsetReported = false;
        }
        more = mysql_session_track_get_next(m_mysql, SESSION_TRACK_SYSTEM_VARIABLES, &data, &length) == 0;
    }
    // SET NAMES (and SET CHARACTER SET) report the three character sets but
    // not the collation they set with them: the default one of the
    // connection's set, unless the statement named another (COLLATE).
    if (connectionSet && !collationSet)
        m_sessionCharset[3] = g_collationNamedBy != this && m_sessionCharset[1] == WireCharsetValues[1]
            ? QByteArray(WireCharsetValues[3])
            : QByteArray();
}

void TSQLConnection::DoDisconnect()
{
    releaseStream();
    if (m_mysql) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
    m_inTransaction = false;
    m_lost = false;
}

void TSQLConnection::dropLostSession()
{
    // The session is gone and the server has dropped its transaction with it.
    mysql_close(m_mysql);
    m_mysql = nullptr;
    m_inTransaction = false;
    m_lost = true;
}

bool TSQLConnection::serverInTransaction()
{
    static const char query[] = "SELECT @@in_transaction";
    if (mysql_real_query(m_mysql, query, sizeof(query) - 1) != 0)
        return false;
    MYSQL_RES *res = mysql_store_result(m_mysql);
    if (!res)
        return false;
    MYSQL_ROW row = mysql_fetch_row(res);
    const bool in = row && row[0] && row[0][0] == '1';
    mysql_free_result(res);
    return in;
}

void TSQLConnection::raiseError()
{
    const unsigned code = mysql_errno(m_mysql);
    const char *err = mysql_error(m_mysql);
    ESQLError error(SqlErrorMessage(code, FromWire(err, strlen(err))), code);
    // A statement that failed may have changed the character set first and
    // reports nothing: unknown until the next report.
    m_sessionCharset[0].clear();
    if (ClassifySqlError(code) == TSqlErrorClass::LostConnection) {
        dropLostSession();
    } else if (code == ER_LOCK_DEADLOCK) {
        // The server rolled the whole transaction back.
        m_inTransaction = false;
    } else if (code == ER_LOCK_WAIT_TIMEOUT && m_inTransaction) {
        // Only the statement, unless the server rolls back on a timeout.
        m_inTransaction = serverInTransaction();
        if (!m_inTransaction && ClassifySqlError(mysql_errno(m_mysql)) == TSqlErrorClass::LostConnection)
            dropLostSession();
    }
    throw error;
}

void TSQLConnection::checkConnected() const
{
    if (m_lost)
        throw ESQLError(
            SqlErrorMessage(CR_SERVER_GONE_ERROR,
                            QStringLiteral("połączenie z serwerem zostało zerwane; nie nawiązano go ponownie")),
            CR_SERVER_GONE_ERROR);
    if (!m_mysql)
        throw ESQLError(QStringLiteral("Brak połączenia z bazą danych"));
}

namespace {
// Whether the statement may change a table's definition or the session's
// current database: it begins (after blanks and comments) with one of the
// words that do. A temporary table's does not count: the server's catalogue
// the facts are read from lists base tables only. A procedure that changes
// a table inside a CALL is not seen; the program's procedures change none.
bool mayChangeTables(QStringView sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    const auto nextWord = [&]() {
        for (;;) {
            while (i < n && sql[i].isSpace())
                ++i;
            if (i + 1 < n && sql[i] == u'/' && sql[i + 1] == u'*') {
                const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
                i = end < 0 ? n : end + 2;
            } else if (i < n && (sql[i] == u'#' || (i + 2 < n && sql[i] == u'-' && sql[i + 1] == u'-' &&
                                                      sql[i + 2].isSpace()))) {
                const qsizetype end = sql.indexOf(u'\n', i);
                i = end < 0 ? n : end + 1;
            } else {
                break;
            }
        }
        const qsizetype start = i;
        while (i < n && sql[i].isLetter())
            ++i;
        return sql.mid(start, i - start);
    };
    const auto is = [](QStringView word, const char *name) {
        return word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    const QStringView first = nextWord();
    if (is(first, "ALTER") || is(first, "RENAME") || is(first, "USE"))
        return true;
    if (!is(first, "CREATE") && !is(first, "DROP"))
        return false;
    QStringView word = nextWord();
    if (is(word, "OR")) {
        nextWord();   // REPLACE
        word = nextWord();
    }
    return !is(word, "TEMPORARY");
}
}   // namespace

void TSQLConnection::runQuery(const QString &sql)
{
    // The rows of an open stream are read first; a stream that broke has
    // closed the session, which the check below reports.
    releaseStream();
    checkConnected();
    if (TraceCallback)
        TraceCallback(sql);
    if (!m_tableFacts.isEmpty() && mayChangeTables(sql))
        m_tableFacts.clear();
    if (sql.contains(TrackedVariablesName, Qt::CaseInsensitive))
        m_charsetReported = false;
    g_collationNamedBy = sql.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive) ? this : nullptr;
    const QByteArray text = ToWire(sql);
    if (mysql_real_query(m_mysql, text.constData(), (unsigned long)text.size()) != 0)
        raiseError();
}

int64_t TSQLConnection::readResults(const std::function<void(st_mysql_res *)> &onResult)
{
    int64_t affected = 0;
    int status = 0;
    do {
        if (MYSQL_RES *res = mysql_store_result(m_mysql)) {
            affected = int64_t(mysql_num_rows(res));
            onResult(res);
        } else if (mysql_field_count(m_mysql) != 0) {
            raiseError();
        } else {
            const my_ulonglong n = mysql_affected_rows(m_mysql);
            affected = n == (my_ulonglong)-1 ? 0 : int64_t(n);
            noteSessionState();
        }
        status = mysql_next_result(m_mysql);
        if (status > 0)
            raiseError();
    } while (status == 0);
    return affected;
}

std::unique_ptr<TSQLResult> TSQLConnection::collectResults(bool wantResult, int64_t *rowsAffected)
{
    std::unique_ptr<TSQLResult> first;
    const int64_t affected = readResults([&](MYSQL_RES *res) {
        if (wantResult && !first) {
            first = std::make_unique<TSQLResult>();
            const unsigned count = mysql_num_fields(res);
            MYSQL_FIELD *fields = mysql_fetch_fields(res);
            for (unsigned i = 0; i < count; ++i)
                first->AddColumn(ColumnOf(fields[i]));
            while (MYSQL_ROW row = mysql_fetch_row(res)) {
                const unsigned long *lengths = mysql_fetch_lengths(res);
                std::vector<TSQLResult::Cell> cells(count);
                for (unsigned i = 0; i < count; ++i)
                    if (row[i])
                        cells[i] = QByteArray(row[i], qsizetype(lengths[i]));
                first->AddRow(std::move(cells));
            }
        }
        mysql_free_result(res);
    });
    if (rowsAffected)
        *rowsAffected = affected;
    return first;
}

int64_t TSQLConnection::ExecuteDirect(const QString &sql)
{
    runQuery(sql);
    int64_t affected = 0;
    collectResults(false, &affected);
    return affected;
}

std::unique_ptr<TSQLResult> TSQLConnection::ExecuteQuery(const QString &sql)
{
    runQuery(sql);
    return collectResults(true, nullptr);
}

int64_t TSQLConnection::Execute(const QString &sql, const TParams *params, std::unique_ptr<TSQLResult> *resultSet)
{
    const QString text = params && params->Count() > 0 ? BindParams(sql, *params) : sql;
    runQuery(text);
    int64_t affected = 0;
    std::unique_ptr<TSQLResult> result = collectResults(resultSet != nullptr, &affected);
    if (resultSet)
        *resultSet = std::move(result);
    return affected;
}

void TSQLConnection::StartTransaction(const TTransactionDesc &desc)
{
    switch (desc.IsolationLevel) {
    case xilREADCOMMITTED: ExecuteDirect(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED")); break;
    case xilREPEATABLEREAD: ExecuteDirect(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ")); break;
    case xilDIRTYREAD: ExecuteDirect(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED")); break;
    case xilCUSTOM: break;
    }
    ExecuteDirect(QStringLiteral("START TRANSACTION"));
    m_inTransaction = true;
}

void TSQLConnection::Commit(const TTransactionDesc &)
{
    // A routine may end the transaction itself (the numbers' draw commits
    // the document it numbers): when the server's answer to the last
    // statement says none is open, there is nothing to commit (and a
    // session lost after that commit raises no error for work it kept).
    // The rows of an open stream are read first: its end carries the status.
    releaseStream();
    if (m_mysql && !m_lost && !SessionInTransaction()) {
        m_inTransaction = false;
        return;
    }
    ExecuteDirect(QStringLiteral("COMMIT"));
    m_inTransaction = false;
}

void TSQLConnection::Rollback(const TTransactionDesc &)
{
    // A session that is gone took its transaction with it.
    if (!m_mysql) {
        m_inTransaction = false;
        return;
    }
    m_inTransaction = false;
    ExecuteDirect(QStringLiteral("ROLLBACK"));
}

void TSQLConnection::GetTableNames(QStringList &list, bool systemTables)
{
    list.clear();
    std::unique_ptr<TSQLResult> r = ExecuteQuery(QStringLiteral("SHOW FULL TABLES"));
    if (!r)
        return;
    for (int i = 0; i < r->RowCount(); ++i) {
        const QString type = VarToStr(r->Value(i, 1));
        if (!systemTables && type != QLatin1String("BASE TABLE") && type != QLatin1String("VIEW"))
            continue;
        list.append(VarToStr(r->Value(i, 0)));
    }
}

void TSQLConnection::GetFieldNames(const QString &tableName, QStringList &list)
{
    list.clear();
    std::unique_ptr<TSQLResult> r =
        ExecuteQuery(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()"
                                    " AND TABLE_NAME = %1 ORDER BY ORDINAL_POSITION")
                         .arg(QuotedString(tableName)));
    if (!r)
        return;
    for (int i = 0; i < r->RowCount(); ++i)
        list.append(VarToStr(r->Value(i, 0)));
}

TSQLConnection::TTableFacts TSQLConnection::TableFacts(const QString &tableName)
{
    if (const auto known = m_tableFacts.constFind(tableName); known != m_tableFacts.constEnd())
        return *known;
    // The schema and the table named as constants: the server then opens
    // that one table's definition, not every table of the schema.
    const QString table = QuotedString(tableName);
    std::unique_ptr<TSQLResult> r =
        ExecuteQuery(QStringLiteral("SELECT e.TRANSACTIONS, (SELECT COUNT(*) FROM information_schema.STATISTICS s"
                                    " WHERE s.TABLE_SCHEMA = DATABASE() AND s.TABLE_NAME = %1"
                                    " AND s.INDEX_NAME = 'PRIMARY'), @@GLOBAL.innodb_autoinc_lock_mode"
                                    " FROM information_schema.TABLES t"
                                    " LEFT JOIN information_schema.ENGINES e ON e.ENGINE = t.ENGINE"
                                    " WHERE t.TABLE_SCHEMA = DATABASE() AND t.TABLE_NAME = %1")
                         .arg(table));
    TTableFacts facts;
    if (r && r->RowCount() == 1) {
        facts.Exists = true;
        facts.Transactional = VarToStr(r->Value(0, 0)).compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
        facts.PrimaryKeyColumns = VarToStr(r->Value(0, 1)).toInt();
        bool known = false;
        const int lockMode = VarToStr(r->Value(0, 2)).toInt(&known);
        facts.ConsecutiveAutoIncrement = known && lockMode >= 0 && lockMode < 2;
    }
    m_tableFacts.insert(tableName, facts);
    return facts;
}

bool TSQLConnection::SessionInTransaction() const
{
    unsigned int status = 0;
    if (!m_mysql || mariadb_get_infov(m_mysql, MARIADB_CONNECTION_SERVER_STATUS, &status) != 0)
        return false;
    return (status & SERVER_STATUS_IN_TRANS) != 0;
}

uint64_t TSQLConnection::ConnectionId() const { return m_mysql ? uint64_t(mysql_thread_id(m_mysql)) : 0; }

QString TSQLConnection::ServerVersion() const
{
    return m_mysql ? QString::fromUtf8(mysql_get_server_info(m_mysql)) : QString();
}

namespace {
// A text escaped for a single-quoted literal as the client library escapes
// it for a single-byte code page (Windows-1250's special characters are
// those of ASCII): backslash escapes, or only the quote doubled when the
// session reads backslashes as they stand (NO_BACKSLASH_ESCAPES).
void appendEscapedText(QString &out, QStringView text, bool noBackslashEscapes)
{
    const qsizetype start = out.size();
    out.resize(start + 2 * text.size());
    char16_t *o = reinterpret_cast<char16_t *>(out.data()) + start;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (noBackslashEscapes) {
            if (c == u'\'')
                *o++ = u'\'';
            *o++ = c;
            continue;
        }
        char16_t e = 0;
        switch (c) {
        case 0: e = u'0'; break;
        case u'\n': e = u'n'; break;
        case u'\r': e = u'r'; break;
        case 0x1A: e = u'Z'; break;
        case u'\'':
        case u'"':
        case u'\\': e = c; break;
        default: *o++ = c; continue;
        }
        *o++ = u'\\';
        *o++ = e;
    }
    out.truncate(o - reinterpret_cast<const char16_t *>(out.constData()));
}
}   // namespace

QString TSQLConnection::EscapeString(const QString &text) const
{
    CheckWireText(text);
    unsigned int status = 0;
    const bool noBackslashEscapes = m_mysql &&
        mariadb_get_infov(m_mysql, MARIADB_CONNECTION_SERVER_STATUS, &status) == 0 &&
        (status & SERVER_STATUS_NO_BACKSLASH_ESCAPES) != 0;
    QString out;
    appendEscapedText(out, text, noBackslashEscapes);
    return out;
}

TSqlTextEscapes SessionTextEscapes(const TSQLConnection &conn)
{
    return TSqlTextEscapes{conn.EscapeString(QStringLiteral("\\")).size() == 2};
}

namespace {
QString dateText(TDateTime v, TFieldType type)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(v, y, mo, d, h, mi, s, ms);
    const QString date =
        QStringLiteral("%1-%2-%3").arg(y, 4, 10, QChar(u'0')).arg(mo, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0'));
    QString time =
        QStringLiteral("%1:%2:%3").arg(h, 2, 10, QChar(u'0')).arg(mi, 2, 10, QChar(u'0')).arg(s, 2, 10, QChar(u'0'));
    if (ms != 0)
        time += QStringLiteral(".%1").arg(ms, 3, 10, QChar(u'0'));
    if (type == ftDate)
        return date;
    if (type == ftTime)
        return time;
    return date + u' ' + time;
}

// Bytes carried one character per byte, as a hexadecimal literal: they never
// pass through the text code page.
QString binaryLiteral(const QString &bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("''");
    return QStringLiteral("X'") + QString::fromLatin1(bytes.toLatin1().toHex()) + u'\'';
}

QString currencyText(Currency c)
{
    const int64_t raw = c.Raw();
    const uint64_t a = raw < 0 ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
    return QStringLiteral("%1%2.%3")
        .arg(raw < 0 ? QStringLiteral("-") : QString())
        .arg(a / 10000)
        .arg(a % 10000, 4, 10, QChar(u'0'));
}
}   // namespace

QString TSQLConnection::SqlLiteral(const Variant &value, TFieldType dataType) const
{
    if (!value.HasValue())
        return QStringLiteral("NULL");
    switch (value.Type()) {
    case varBoolean: return value.ToBool() ? QStringLiteral("1") : QStringLiteral("0");
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64: return QString::number(value.ToInt64());
    case varUInt64: return QString::number(quint64(value.ToInt64()));
    case varCurrency: return currencyText(value.ToCurrency());
    case varFMTBcd: return DecimalToText(value.DecimalUnscaled(), value.DecimalPlaces(), u'.', true);
    case varDate:
        return u'\'' + dateText(value.ToDateTime(), dataType == ftDate || dataType == ftTime ? dataType : ftDateTime) +
            u'\'';
    case varSingle:
    case varDouble: {
        const double d = value.ToDouble();
        if (dataType == ftDate || dataType == ftTime || dataType == ftDateTime || dataType == ftTimeStamp)
            return u'\'' + dateText(d, dataType) + u'\'';
        if (!std::isfinite(d))
            throw ESQLError(QStringLiteral("Niepoprawna wartość liczbowa parametru"));
        // The shortest text that reads back as the same double: the server
        // takes it as an exact decimal, so a DECIMAL column read into a
        // double compares equal with what it holds.
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, d);
        return QString::fromLatin1(buf, r.ptr - buf);
    }
    case varString:
    case varOleStr:
    case varUString:
        if (IsBinaryFieldType(dataType))
            return binaryLiteral(value.ToString());
        if (dataType == ftFMTBcd || dataType == ftBCD) {
            // A decimal typed as text ("12,5") goes as the number it reads
            // as; the server would read only the digits before a comma.
            static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d*[.,]?\\d+\\s*$"));
            const QString text = value.ToString();
            if (number.match(text).hasMatch())
                return text.trimmed().replace(u',', u'.');
        }
        return QuotedString(value.ToString());
    default:
        throw ESQLError(
            QStringLiteral("Nieobsługiwany typ wartości parametru: %1").arg(Variant::TypeName(value.Type())));
    }
}

void AppendSqlLiteral(QString &out, const TSQLConnection &conn, const Variant &value, TFieldType dataType,
                      TSqlTextEscapes escapes)
{
    switch (value.Type()) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64: {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, value.ToInt64());
        out += QLatin1StringView(buf, r.ptr - buf);
        return;
    }
    case varString:
    case varOleStr:
    case varUString:
        if (!IsBinaryFieldType(dataType) && dataType != ftFMTBcd && dataType != ftBCD) {
            out += u'\'';
            appendEscapedText(out, value.ToString(), !escapes.Backslashes);
            out += u'\'';
            return;
        }
        break;
    default: break;
    }
    out += conn.SqlLiteral(value, dataType);
}

QString TSQLConnection::BindParams(const QString &sql, const TParams &params) const
{
    QString out;
    out.reserve(sql.size() + params.Count() * 8);
    int index = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (const qsizetype end = SkipSQLQuoteOrComment(sql, i); end > i) {
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u'?') {
            if (index >= params.Count())
                throw ESQLError(QStringLiteral("Za mało wartości parametrów dla polecenia SQL"));
            out += SqlLiteral(params[index].Value(), params[index].DataType());
            ++index;
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    if (index != params.Count())
        throw ESQLError(QStringLiteral("Za dużo wartości parametrów dla polecenia SQL"));
    return out;
}
