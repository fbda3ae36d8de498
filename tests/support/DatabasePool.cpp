#include "support/DatabasePool.h"

#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <mysql.h>
#include <stdexcept>
#include <unistd.h>

namespace {

const QString PoolPrefix = QStringLiteral("t_pool_");
std::atomic<int> g_poolCounter{0};

QString ident(const QString &name) { return u'`' + QString(name).replace(u'`', QLatin1String("``")) + u'`'; }
QString qualified(const QString &schema, const QString &table) { return ident(schema) + u'.' + ident(table); }
// The schemas a loaded database has: its own and its logon schema.
QStringList schemasOf(const QString &name) { return {name, name + QStringLiteral("_auth")}; }
QString snapOf(const QString &name) { return name + QStringLiteral("_snap"); }
QString lockOf(const QString &name) { return QStringLiteral("'tarnik-pool:%1'").arg(name); }
// Names of the pool are letters, digits and "_": they go into SQL as they are.
QString inList(const QStringList &names) { return u'\'' + names.join(QStringLiteral("','")) + u'\''; }
// Rows of the server's account tables that belong to the database `name`.
QString ownAccount(const QString &column, const QString &name)
{
    return QStringLiteral("LEFT(%1, %2) = '%3_'").arg(column).arg(name.size() + 1).arg(name);
}

}   // namespace

// One administrator's connection to the private server, in UTF-8, with no
// foreign key checks (rows are copied back table by table) and short lock
// waits (a table locked by a prepared branch of a killed test makes its
// database go instead of holding the next suite up).
class TestDatabasePool::Link {
public:
    Link()
    {
        m_db = mysql_init(nullptr);
        if (!m_db)
            throw std::runtime_error("the pool's connection: mysql_init failed");
        unsigned int protocol = MYSQL_PROTOCOL_SOCKET;
        mysql_options(m_db, MYSQL_OPT_PROTOCOL, &protocol);
        mysql_options(m_db, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        const QByteArray user = TestDatabase::User().toUtf8();
        const QByteArray socket = TestDatabase::Socket().toUtf8();
        if (!mysql_real_connect(m_db, "localhost", user.constData(), nullptr, nullptr, 0, socket.constData(), 0)) {
            const std::string error = mysql_error(m_db);
            mysql_close(m_db);
            throw std::runtime_error("the pool's connection: " + error);
        }
        Exec(QStringLiteral("SET SESSION group_concat_max_len = 1073741824, foreign_key_checks = 0, "
                            "innodb_lock_wait_timeout = 10, lock_wait_timeout = 10"));
    }
    ~Link() { mysql_close(m_db); }
    Link(const Link &) = delete;
    Link &operator=(const Link &) = delete;

    void Exec(const QString &sql) { Rows(sql); }
    QList<QStringList> Rows(const QString &sql)
    {
        const QByteArray text = sql.toUtf8();
        if (mysql_real_query(m_db, text.constData(), static_cast<unsigned long>(text.size())) != 0)
            throw std::runtime_error(("the pool: " + sql.left(200) + ": " + QString::fromUtf8(mysql_error(m_db)))
                                         .toStdString());
        QList<QStringList> rows;
        MYSQL_RES *result = mysql_store_result(m_db);
        if (!result) {
            if (mysql_field_count(m_db) != 0)
                throw std::runtime_error(("the pool: " + QString::fromUtf8(mysql_error(m_db))).toStdString());
            return rows;
        }
        const unsigned int fields = mysql_num_fields(result);
        while (MYSQL_ROW row = mysql_fetch_row(result)) {
            const unsigned long *lengths = mysql_fetch_lengths(result);
            QStringList values;
            for (unsigned int i = 0; i < fields; ++i)
                values << (row[i] ? QString::fromUtf8(row[i], qsizetype(lengths[i])) : QString());
            rows << values;
        }
        mysql_free_result(result);
        return rows;
    }
    QString Value(const QString &sql) { return Rows(sql).value(0).value(0); }
    QString Quoted(const QString &value)
    {
        const QByteArray in = value.toUtf8();
        QByteArray out(in.size() * 2 + 1, '\0');
        const unsigned long n = mysql_real_escape_string(m_db, out.data(), in.constData(), static_cast<unsigned long>(in.size()));
        return u'\'' + QString::fromUtf8(out.constData(), qsizetype(n)) + u'\'';
    }
    bool Lock(const QString &name) { return Value(QStringLiteral("SELECT GET_LOCK(%1, 0)").arg(lockOf(name))) == u'1'; }
    void Unlock(const QString &name) { Exec(QStringLiteral("DO RELEASE_LOCK(%1)").arg(lockOf(name))); }

private:
    MYSQL *m_db = nullptr;
};

namespace {

using Link = TestDatabasePool::Link;
using State = QHash<QString, QString>;

// TARNIK_TEST_DB_POOL_TRACE=1 writes what the pool did to the standard
// error, a path instead appends it to that file.
void trace(const QString &what)
{
    static const QString to = qEnvironmentVariable("TARNIK_TEST_DB_POOL_TRACE");
    static QElapsedTimer clock;
    if (to.isEmpty())
        return;
    if (!clock.isValid())
        clock.start();
    const QByteArray line = QStringLiteral("[pool %1 %2 ms] %3\n").arg(::getpid()).arg(clock.elapsed()).arg(what).toUtf8();
    if (to == u'1') {
        fputs(line.constData(), stderr);
    } else if (FILE *f = fopen(to.toLocal8Bit().constData(), "a")) {
        fputs(line.constData(), f);
        fclose(f);
    }
}

// The server's data folder when this process may read it (tests run as
// the private server's user), else empty.
QString dataFolder(Link &link)
{
    static const QString folder = [&link] {
        const QString f = link.Value(QStringLiteral("SELECT @@datadir"));
        return QFileInfo(f).isReadable() && QFileInfo(f).isDir() ? f : QString();
    }();
    return folder;
}

// The triggers of a schema as the server keeps them in its folder: a
// trigger's name file names its table (G, the trigger to its table), a
// table's trigger file holds all its triggers' definitions in their order
// (X, the table to a digest of the file without its creation times).
// Reading the files costs nothing; the catalogue view opens every table.
bool fileTriggers(const QString &folder, const QString &schema, QMap<QString, QString> &objects)
{
    const QDir dir(folder + u'/' + schema);
    if (folder.isEmpty() || !dir.exists())
        return false;
    for (const QFileInfo &f : dir.entryInfoList({QStringLiteral("*.TRN"), QStringLiteral("*.TRG")}, QDir::Files)) {
        QFile file(f.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QByteArray text;
        QByteArray table;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            if (line.startsWith("trigger_table="))
                table = line.mid(14).trimmed();
            if (!line.startsWith("created="))
                text += line;
        }
        if (f.suffix() == QStringLiteral("TRN"))
            objects.insert(QStringLiteral("G|") + schema + u'|' + f.completeBaseName(), QString::fromUtf8(table));
        else
            objects.insert(QStringLiteral("X|") + schema + u'|' + f.completeBaseName(),
                           QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex()));
    }
    return true;
}

// The database's named objects, "kind|schema|name" to their definition
// (times of creation and change left out: the loader run again makes every
// object anew, the same): tables and views (T), views' definitions (V),
// routines (R, read from the server's routine table: its catalogue view
// parses every routine), triggers (G) and events (E).
using Catalogue = QMap<QString, QString>;
Catalogue catalogue(Link &link, const QString &name)
{
    const QString in = inList(schemasOf(name));
    const QString queries[] = {
        QStringLiteral("SELECT 'T', TABLE_SCHEMA, TABLE_NAME, CONCAT_WS('|', TABLE_TYPE, IFNULL(ENGINE, '~'), "
                       "IFNULL(TABLE_COLLATION, '~'), IFNULL(CREATE_OPTIONS, '~')) FROM information_schema.TABLES "
                       "WHERE TABLE_SCHEMA IN (%1)"),
        QStringLiteral("SELECT 'V', TABLE_SCHEMA, TABLE_NAME, CONCAT_WS('|', MD5(VIEW_DEFINITION), CHECK_OPTION, "
                       "SECURITY_TYPE, DEFINER, ALGORITHM, CHARACTER_SET_CLIENT, COLLATION_CONNECTION) "
                       "FROM information_schema.VIEWS WHERE TABLE_SCHEMA IN (%1)"),
        QStringLiteral("SELECT 'R', db, CONCAT(name, '|', type), CONCAT_WS('|', MD5(param_list), MD5(returns), MD5(body), "
                       "security_type, definer, sql_mode, sql_data_access, is_deterministic, character_set_client, "
                       "collation_connection, db_collation) FROM mysql.proc WHERE db IN (%1)"),
        QStringLiteral("SELECT 'G', TRIGGER_SCHEMA, TRIGGER_NAME, CONCAT_WS('|', EVENT_OBJECT_TABLE, ACTION_TIMING, "
                       "EVENT_MANIPULATION, ACTION_ORDER, MD5(ACTION_STATEMENT), SQL_MODE, DEFINER, CHARACTER_SET_CLIENT, "
                       "COLLATION_CONNECTION, DATABASE_COLLATION) FROM information_schema.TRIGGERS "
                       "WHERE TRIGGER_SCHEMA IN (%1)"),
        QStringLiteral("SELECT 'E', EVENT_SCHEMA, EVENT_NAME, CONCAT_WS('|', DEFINER, MD5(EVENT_DEFINITION), EVENT_TYPE, "
                       "IFNULL(EXECUTE_AT, '~'), IFNULL(INTERVAL_VALUE, '~'), IFNULL(INTERVAL_FIELD, '~'), SQL_MODE, "
                       "STATUS, ON_COMPLETION) FROM information_schema.EVENTS WHERE EVENT_SCHEMA IN (%1)"),
    };
    Catalogue objects;
    const QString folder = dataFolder(link);
    bool triggersRead = true;
    for (const QString &schema : schemasOf(name))
        triggersRead = triggersRead && fileTriggers(folder, schema, objects);
    if (!triggersRead)
        objects.clear();
    for (const QString &q : queries) {
        if (triggersRead && q.startsWith(QStringLiteral("SELECT 'G'")))
            continue;
        for (const QStringList &row : link.Rows(q.arg(in)))
            objects.insert(row.value(0) + u'|' + row.value(1) + u'|' + row.value(2), row.value(3));
    }
    return objects;
}

QString catalogueText(const Catalogue &objects)
{
    QStringList lines;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it)
        lines << it.key() + u'\t' + it.value();
    return lines.join(u'\n');
}

Catalogue catalogueFromText(const QString &text)
{
    Catalogue objects;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
        objects.insert(line.section(u'\t', 0, 0), line.section(u'\t', 1));
    return objects;
}

// What else of a database a suite could change: its schemas' character
// sets, the tables' columns and indexes, the accounts and grants that reach
// it, as the server states them.
QString fingerprint(Link &link, const QString &name)
{
    const QString in = inList(schemasOf(name));
    const QStringList queries{
        QStringLiteral("SELECT CONCAT_WS('|', SCHEMA_NAME, DEFAULT_CHARACTER_SET_NAME, DEFAULT_COLLATION_NAME) "
                       "FROM information_schema.SCHEMATA WHERE SCHEMA_NAME IN (%1) ORDER BY 1"),
        QStringLiteral("SELECT CONCAT_WS('|', TABLE_SCHEMA, TABLE_NAME, ORDINAL_POSITION, COLUMN_NAME, COLUMN_TYPE, "
                       "IS_NULLABLE, IFNULL(COLUMN_DEFAULT, '~'), EXTRA, IFNULL(COLLATION_NAME, '~'), IS_GENERATED, "
                       "IFNULL(GENERATION_EXPRESSION, '~')) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA IN (%1) "
                       "ORDER BY TABLE_SCHEMA, TABLE_NAME, ORDINAL_POSITION"),
        QStringLiteral("SELECT CONCAT_WS('|', TABLE_SCHEMA, TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE, "
                       "IFNULL(SUB_PART, '~'), INDEX_TYPE) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA IN (%1) "
                       "ORDER BY TABLE_SCHEMA, TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"),
        QStringLiteral("SELECT CONCAT_WS('|', User, Host, Role, Admin_option) FROM mysql.roles_mapping WHERE %2 ORDER BY 1"),
    };
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &q : queries) {
        const QString sql = QString(q).replace(QStringLiteral("%1"), in).replace(QStringLiteral("%2"), ownAccount(QStringLiteral("Role"), name));
        for (const QStringList &row : link.Rows(sql))
            hash.addData(row.value(0).toUtf8() + '\n');
        hash.addData("--\n");
    }
    // The grants of every account that is the database's own or holds a
    // right on its schemas.
    const QString grantedOn = QStringLiteral("REPLACE(Db, '\\\\', '') IN (%1)").arg(in);
    const QList<QStringList> accounts = link.Rows(
        QStringLiteral("SELECT User, Host FROM mysql.global_priv WHERE %1 UNION SELECT User, Host FROM mysql.db WHERE %2 "
                       "UNION SELECT User, Host FROM mysql.tables_priv WHERE %2 UNION SELECT User, Host FROM "
                       "mysql.columns_priv WHERE %2 UNION SELECT User, Host FROM mysql.procs_priv WHERE %2 ORDER BY 1, 2")
            .arg(ownAccount(QStringLiteral("User"), name), grantedOn));
    for (const QStringList &account : accounts) {
        const QString who = account.value(1).isEmpty()
                                ? ident(account.value(0))
                                : link.Quoted(account.value(0)) + u'@' + link.Quoted(account.value(1));
        QStringList grants;
        for (const QStringList &row : link.Rows(QStringLiteral("SHOW GRANTS FOR ") + who))
            grants << row.value(0);
        grants.sort();
        hash.addData((account.join(u'@') + u'\n' + grants.join(u'\n') + u'\n').toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

// Every base table of the database's schemas ("schema.table") with its
// rows' checksum and its auto-increment counter.
State dataState(Link &link, const QString &name)
{
    const QList<QStringList> tables = link.Rows(
        QStringLiteral("SELECT TABLE_SCHEMA, TABLE_NAME, IFNULL(AUTO_INCREMENT, '') FROM information_schema.TABLES "
                       "WHERE TABLE_SCHEMA IN (%1) AND TABLE_TYPE = 'BASE TABLE' ORDER BY 1, 2")
            .arg(inList(schemasOf(name))));
    State state;
    if (tables.isEmpty())
        return state;
    QStringList all;
    for (const QStringList &t : tables)
        all << qualified(t[0], t[1]);
    const QList<QStringList> sums = link.Rows(QStringLiteral("CHECKSUM TABLE ") + all.join(QStringLiteral(", ")));
    if (sums.size() != tables.size())
        throw std::runtime_error("the pool: CHECKSUM TABLE answered another number of tables");
    for (qsizetype i = 0; i < tables.size(); ++i)
        state.insert(tables[i][0] + u'.' + tables[i][1], sums[i].value(1) + u'|' + tables[i][2]);
    return state;
}

// The accounts whose names are the database's own ("user@host").
QStringList ownAccounts(Link &link, const QString &name)
{
    QStringList accounts;
    for (const QStringList &row : link.Rows(QStringLiteral("SELECT User, Host FROM mysql.global_priv WHERE %1 ORDER BY 1, 2")
                                                .arg(ownAccount(QStringLiteral("User"), name))))
        accounts << row.join(u'@');
    return accounts;
}

// Drops what a suite made beside the load's objects (its own tables,
// procedures, triggers): triggers first, then views, tables, routines and
// events.
void dropExtraObjects(Link &link, const Catalogue &extra)
{
    for (const char kind : {'G', 'V', 'T', 'R', 'E'}) {
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
            const QStringList p = it.key().split(u'|');
            if (p.size() < 3 || p[0].size() != 1)
                continue;
            const QString type = it.value().section(u'|', 0, 0);
            const QString what = qualified(p[1], p[2]);
            if (kind == 'G' && p[0] == u'G')
                link.Exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + what);
            else if (kind == 'V' && p[0] == u'T' && type == QStringLiteral("VIEW"))
                link.Exec(QStringLiteral("DROP VIEW IF EXISTS ") + what);
            else if (kind == 'T' && p[0] == u'T' && type == QStringLiteral("SEQUENCE"))
                link.Exec(QStringLiteral("DROP SEQUENCE IF EXISTS ") + what);
            else if (kind == 'T' && p[0] == u'T' && type != QStringLiteral("VIEW") && type != QStringLiteral("SEQUENCE"))
                link.Exec(QStringLiteral("DROP TABLE IF EXISTS ") + what);
            else if (kind == 'R' && p[0] == u'R' && p.size() == 4)
                link.Exec(QStringLiteral("DROP %1 IF EXISTS %2").arg(p[3], what));
            else if (kind == 'E' && p[0] == u'E')
                link.Exec(QStringLiteral("DROP EVENT IF EXISTS ") + what);
        }
    }
}

// The columns a row is written with (not the generated ones).
QString writableColumns(Link &link, const QString &schema, const QString &table)
{
    return link.Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT('`', REPLACE(COLUMN_NAME, '`', '``'), '`') ORDER BY "
                                     "ORDINAL_POSITION) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = %1 AND "
                                     "TABLE_NAME = %2 AND IS_GENERATED = 'NEVER'")
                          .arg(link.Quoted(schema), link.Quoted(table)));
}

// After the load: a copy of every table that has rows, and the state that
// a later suite's database is compared with.
void takeSnapshot(Link &link, const QString &name, const QByteArray &hash)
{
    const QString snap = snapOf(name);
    link.Exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(ident(snap)));
    link.Exec(QStringLiteral("CREATE TABLE %1 (k VARCHAR(255) NOT NULL PRIMARY KEY, v LONGTEXT NOT NULL) "
                             "CHARACTER SET utf8mb4")
                  .arg(qualified(snap, QStringLiteral("_pool"))));
    const State data = dataState(link, name);
    QStringList keys = data.keys();
    keys.sort();
    QStringList probes;
    for (qsizetype i = 0; i < keys.size(); ++i)
        probes << QStringLiteral("SELECT %1, EXISTS (SELECT 1 FROM %2)")
                      .arg(i)
                      .arg(qualified(keys[i].section(u'.', 0, 0), keys[i].section(u'.', 1)));
    State state{{QStringLiteral("hash"), QString::fromLatin1(hash)},
                {QStringLiteral("fingerprint"), fingerprint(link, name)},
                {QStringLiteral("accounts"), ownAccounts(link, name).join(u'\n')},
                {QStringLiteral("catalogue"), catalogueText(catalogue(link, name))}};
    for (const QString &key : keys)
        state.insert(QStringLiteral("data:") + key, data.value(key));
    for (const QStringList &row : link.Rows(probes.join(QStringLiteral(" UNION ALL ")))) {
        if (row.value(1) != u'1')
            continue;
        const QString &key = keys[row.value(0).toInt()];
        const QString schema = key.section(u'.', 0, 0), table = key.section(u'.', 1);
        const QString columns = writableColumns(link, schema, table);
        const QString copy = QStringLiteral("c") + row.value(0);
        link.Exec(QStringLiteral("CREATE TABLE %1 AS SELECT %2 FROM %3")
                      .arg(qualified(snap, copy), columns, qualified(schema, table)));
        state.insert(QStringLiteral("copy:") + key, copy + u'\n' + columns);
    }
    QStringList values;
    for (auto it = state.cbegin(); it != state.cend(); ++it)
        values << QStringLiteral("(%1, %2)").arg(link.Quoted(it.key()), link.Quoted(it.value()));
    values << QStringLiteral("('used', NOW())");
    link.Exec(QStringLiteral("INSERT INTO %1 (k, v) VALUES %2")
                  .arg(qualified(snap, QStringLiteral("_pool")), values.join(QStringLiteral(", "))));
    // Last: a database whose maker ended before this is not given out.
    link.Exec(QStringLiteral("INSERT INTO %1 (k, v) VALUES ('ready', '1')").arg(qualified(snap, QStringLiteral("_pool"))));
}

// Puts the rows of one table back as the load left them: its triggers are
// taken off meanwhile (copying rows back must not fire them) and made again
// as they were, in their order.
void restoreTable(Link &link, const QString &name, const QString &key, const State &state)
{
    const QString schema = key.section(u'.', 0, 0), table = key.section(u'.', 1);
    // The table's triggers in the server's order (by event, timing and
    // their order within them); SHOW TRIGGERS opens only the tables its
    // pattern names.
    QList<QStringList> triggers;
    for (const QStringList &row : link.Rows(QStringLiteral("SHOW TRIGGERS FROM %1 LIKE %2")
                                                .arg(ident(schema), link.Quoted(QString(table).replace(u'\\', QLatin1String("\\\\")))))) {
        if (row.value(2) == table)
            triggers << row;
    }
    const auto rank = [](const QStringList &t) {
        static const QStringList events{QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
        return int(events.indexOf(t.value(1))) * 2 + (t.value(4) == QStringLiteral("AFTER") ? 1 : 0);
    };
    std::stable_sort(triggers.begin(), triggers.end(),
                     [&rank](const QStringList &a, const QStringList &b) { return rank(a) < rank(b); });
    QList<QStringList> definitions;
    for (const QStringList &t : triggers) {
        const QStringList d = link.Rows(QStringLiteral("SHOW CREATE TRIGGER ") + qualified(schema, t[0])).value(0);
        // Trigger, sql_mode, SQL Original Statement, character_set_client, collation_connection
        if (d.size() < 5 || d[3] != QStringLiteral("utf8mb4"))
            throw std::runtime_error("the pool: a trigger made in another character set");
        definitions << d;
    }
    for (const QStringList &t : triggers)
        link.Exec(QStringLiteral("DROP TRIGGER ") + qualified(schema, t[0]));
    link.Exec(QStringLiteral("DELETE FROM ") + qualified(schema, table));
    if (const QString copy = state.value(QStringLiteral("copy:") + key); !copy.isEmpty()) {
        const QString columns = copy.section(u'\n', 1);
        link.Exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                      .arg(qualified(schema, table), columns, qualified(snapOf(name), copy.section(u'\n', 0, 0))));
    }
    link.Exec(QStringLiteral("USE ") + ident(schema));
    for (const QStringList &d : definitions) {
        link.Exec(QStringLiteral("SET SESSION sql_mode = %1, character_set_client = utf8mb4, collation_connection = %2")
                      .arg(link.Quoted(d[1]), link.Quoted(d[4])));
        link.Exec(d[2]);
    }
    link.Exec(QStringLiteral("SET NAMES utf8mb4"));
    link.Exec(QStringLiteral("SET SESSION sql_mode = DEFAULT"));
    const QString counter = state.value(QStringLiteral("data:") + key).section(u'|', 1);
    if (!counter.isEmpty())
        link.Exec(QStringLiteral("ALTER TABLE %1 AUTO_INCREMENT = %2").arg(qualified(schema, table)).arg(counter.toLongLong()));
}

// Whether the tables' trigger files are those of the load (true when the
// triggers were read from the catalogue view instead).
bool sameTriggerFiles(Link &link, const QString &name, const Catalogue &loaded)
{
    Catalogue files;
    for (const QString &schema : schemasOf(name))
        if (!fileTriggers(dataFolder(link), schema, files))
            return !std::any_of(loaded.keyBegin(), loaded.keyEnd(), [](const QString &k) { return k.startsWith(u'X'); });
    for (auto it = loaded.cbegin(); it != loaded.cend(); ++it)
        if (it.key().startsWith(QStringLiteral("X|")) && files.value(it.key()) != it.value())
            return false;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        if (loaded.value(it.key()) != it.value())
            return false;
    return true;
}

// Puts a pooled database back to the state its load left; false when that
// cannot be done by its rows alone (the database then goes).
bool putBack(Link &link, const QString &name, const QByteArray &hash)
{
    State state;
    for (const QStringList &row : link.Rows(QStringLiteral("SELECT k, v FROM %1").arg(qualified(snapOf(name), QStringLiteral("_pool")))))
        state.insert(row.value(0), row.value(1));
    if (state.value(QStringLiteral("ready")) != u'1' || state.value(QStringLiteral("hash")) != QString::fromLatin1(hash) ||
        !state.contains(QStringLiteral("catalogue")))
        return false;
    // The accounts a suite made (the sessions' accounts of its logons,
    // stations' accounts): the load made none of them.
    const QStringList keep = state.value(QStringLiteral("accounts")).split(u'\n');
    QStringList users;
    for (const QString &account : ownAccounts(link, name)) {
        if (keep.contains(account))
            continue;
        const QString user = account.section(u'@', 0, 0), host = account.section(u'@', 1);
        if (host.isEmpty())
            link.Exec(QStringLiteral("DROP ROLE IF EXISTS ") + ident(user));
        else
            users << QStringLiteral("%1@%2").arg(link.Quoted(user), link.Quoted(host));
    }
    // In one statement: the server rebuilds its accounts' cache once.
    if (!users.isEmpty())
        link.Exec(QStringLiteral("DROP USER IF EXISTS ") + users.join(QStringLiteral(", ")));
    // Objects a suite made beside the load's go; a changed or missing one
    // of the load's makes the database go.
    const Catalogue loaded = catalogueFromText(state.value(QStringLiteral("catalogue")));
    const Catalogue now = catalogue(link, name);
    // (A table's trigger file, X, is compared after the extra triggers went.)
    Catalogue extra;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (it.key().startsWith(QStringLiteral("X|")))
            continue;
        if (!loaded.contains(it.key()))
            extra.insert(it.key(), it.value());
        else if (loaded.value(it.key()) != it.value()) {
            trace(name + QStringLiteral(": changed ") + it.key());
            return false;
        }
    }
    QStringList missing;
    for (auto it = loaded.cbegin(); it != loaded.cend(); ++it)
        if (!it.key().startsWith(QStringLiteral("X|")) && !now.contains(it.key()))
            missing << it.key();
    if (!missing.isEmpty()) {
        trace(name + QStringLiteral(": objects of the load are missing: ") + missing.join(u' '));
        return false;
    }
    if (!extra.isEmpty()) {
        trace(name + QStringLiteral(": dropped what the suite made: ") + extra.keys().join(u' '));
        dropExtraObjects(link, extra);
    }
    if (!sameTriggerFiles(link, name, loaded)) {
        trace(name + QStringLiteral(": the triggers of a table differ from the load's"));
        return false;
    }
    trace(name + QStringLiteral(": checking"));
    if (fingerprint(link, name) != state.value(QStringLiteral("fingerprint"))) {
        trace(name + QStringLiteral(": its columns, indexes or grants differ from the load's"));
        return false;
    }
    trace(name + QStringLiteral(": fingerprint done"));
    const State data = dataState(link, name);
    trace(name + QStringLiteral(": checksums done"));
    QStringList changed;
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        if (it.value() != state.value(QStringLiteral("data:") + it.key()))
            changed << it.key();
    if (changed.isEmpty()) {
        link.Exec(QStringLiteral("UPDATE %1 SET v = NOW() WHERE k = 'used'").arg(qualified(snapOf(name), QStringLiteral("_pool"))));
        return true;
    }
    changed.sort();
    trace(name + QStringLiteral(": rows put back in ") + changed.join(u' '));
    for (const QString &key : changed)
        restoreTable(link, name, key, state);
    trace(name + QStringLiteral(": rows put back"));
    // Checked again: what was put back is what the load left.
    const State after = dataState(link, name);
    for (const QString &key : changed)
        if (after.value(key) != state.value(QStringLiteral("data:") + key)) {
            trace(name + QStringLiteral(": ") + key + QStringLiteral(" differs after it was put back"));
            return false;
        }
    // The triggers made again are those of the load, in their order.
    if (std::any_of(loaded.keyBegin(), loaded.keyEnd(), [](const QString &k) { return k.startsWith(u'X'); })) {
        if (!sameTriggerFiles(link, name, loaded)) {
            trace(name + QStringLiteral(": the triggers differ after the rows were put back"));
            return false;
        }
    } else {
        QSet<QString> restored;
        QStringList tables;
        for (const QString &key : changed) {
            restored << key.section(u'.', 0, 0) + u'|' + key.section(u'.', 1);
            tables << link.Quoted(key.section(u'.', 1));
        }
        Catalogue again;
        for (const QStringList &row : link.Rows(
                 QStringLiteral("SELECT TRIGGER_SCHEMA, TRIGGER_NAME, CONCAT_WS('|', EVENT_OBJECT_TABLE, ACTION_TIMING, "
                                "EVENT_MANIPULATION, ACTION_ORDER, MD5(ACTION_STATEMENT), SQL_MODE, DEFINER, "
                                "CHARACTER_SET_CLIENT, COLLATION_CONNECTION, DATABASE_COLLATION) FROM "
                                "information_schema.TRIGGERS WHERE TRIGGER_SCHEMA IN (%1) AND EVENT_OBJECT_TABLE IN (%2)")
                     .arg(inList(schemasOf(name)), tables.join(u','))))
            again.insert(QStringLiteral("G|") + row.value(0) + u'|' + row.value(1), row.value(2));
        for (auto it = loaded.cbegin(); it != loaded.cend(); ++it)
            if (it.key().startsWith(QStringLiteral("G|")) &&
                restored.contains(it.key().section(u'|', 1, 1) + u'|' + it.value().section(u'|', 0, 0)) &&
                again.value(it.key()) != it.value()) {
                trace(name + QStringLiteral(": trigger ") + it.key() + QStringLiteral(" differs after the rows were put back"));
                return false;
            }
    }
    link.Exec(QStringLiteral("UPDATE %1 SET v = NOW() WHERE k = 'used'").arg(qualified(snapOf(name), QStringLiteral("_pool"))));
    return true;
}

// Drops a pooled database whose lock this connection holds: its copy first
// (a database without it is never given out), then the database with its
// logon schema, roles and accounts, as the loader drops one.
void dropPooled(Link &link, const QString &name)
{
    link.Exec(QStringLiteral("DROP DATABASE IF EXISTS ") + ident(snapOf(name)));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(TestDatabase::SourceDir() + QStringLiteral("/scripts/db-create"), {name, QStringLiteral("--drop")});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(("the pool: dropping " + name + " failed: " + QString::fromLocal8Bit(p.readAll())).toStdString());
}

// The pooled databases (their own schemas, not the logon schemas or copies).
QStringList pooledDatabases(Link &link, const QString &prefix)
{
    static const QRegularExpression own(QStringLiteral("^t_pool_[0-9a-f]+_[0-9]+_[0-9]+_[0-9a-f]{8}$"));
    QStringList names;
    for (const QStringList &row : link.Rows(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE "
                                                           "LEFT(SCHEMA_NAME, %1) = '%2' ORDER BY 1")
                                                .arg(prefix.size())
                                                .arg(prefix)))
        if (own.match(row.value(0)).hasMatch())
            names << row.value(0);
    return names;
}

QString poolPrefix(const QByteArray &hash) { return PoolPrefix + QString::fromLatin1(hash.left(12)) + u'_'; }

}   // namespace

bool TestDatabasePool::Enabled() { return qEnvironmentVariable("TARNIK_TEST_DB_POOL") != QStringLiteral("0"); }

bool TestDatabasePool::IsPooled(const QString &name) { return name.startsWith(PoolPrefix); }

TestDatabasePool::TestDatabasePool(std::unique_ptr<Link> link, QString name) : m_link(std::move(link)), m_name(std::move(name)) {}

// Gives the database's lock back before the connection ends: the server
// frees a closed connection's locks a moment later, so a take right after
// could find the lock still held and pass the database over.
TestDatabasePool::~TestDatabasePool()
{
    try {
        m_link->Unlock(m_name);
    } catch (const std::exception &) {
        // The connection's end frees it anyway.
    }
}

std::unique_ptr<TestDatabasePool> TestDatabasePool::Take(const QByteArray &hash,
                                                         const std::function<void(const QString &)> &load)
{
    trace(QStringLiteral("take"));
    auto link = std::make_unique<Link>();
    const QString prefix = poolPrefix(hash);
    for (const QString &name : pooledDatabases(*link, prefix)) {
        if (!link->Lock(name))
            continue;
        bool back = false;
        try {
            back = putBack(*link, name, hash);
        } catch (const std::exception &e) {
            fprintf(stderr, "%s\n", e.what());
        }
        if (back) {
            trace(name + QStringLiteral(": taken"));
            return std::unique_ptr<TestDatabasePool>(new TestDatabasePool(std::move(link), name));
        }
        trace(name + QStringLiteral(": dropped"));
        try {
            dropPooled(*link, name);
        } catch (const std::exception &e) {
            fprintf(stderr, "%s\n", e.what());
        }
        link->Unlock(name);
    }
    // A process id comes back in a long run, and a database an earlier
    // process of that id made may stand in the pool, taken by another suite:
    // a random part keeps a new name new.
    const QString name = prefix + QStringLiteral("%1_%2_%3")
                                      .arg(::getpid())
                                      .arg(g_poolCounter++)
                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    if (!link->Lock(name))
        throw std::runtime_error(("the pool: the new database's lock is held: " + name).toStdString());
    trace(name + QStringLiteral(": made"));
    load(name);
    takeSnapshot(*link, name, hash);
    return std::unique_ptr<TestDatabasePool>(new TestDatabasePool(std::move(link), name));
}

void TestDatabasePool::DropStale(const QByteArray &hash)
{
    Link link;
    const QString current = poolPrefix(hash);
    int dropped = 0;
    for (const QString &name : pooledDatabases(link, PoolPrefix)) {
        if (dropped >= 3)
            break;
        if (name.startsWith(current) || !link.Lock(name))
            continue;
        QString fresh;
        try {
            fresh = link.Value(QStringLiteral("SELECT v > NOW() - INTERVAL 1 HOUR FROM %1 WHERE k = 'used'")
                                   .arg(qualified(snapOf(name), QStringLiteral("_pool"))));
        } catch (const std::exception &) {
        }
        if (fresh != u'1') {
            try {
                dropPooled(link, name);
                ++dropped;
            } catch (const std::exception &e) {
                fprintf(stderr, "%s\n", e.what());
            }
        }
        link.Unlock(name);
    }
}
