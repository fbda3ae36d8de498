// SQL literals against the real server: the text escaping agrees with the
// connection's own, and every literal reads back as the value it was made of.

#include "core/Cp1250.h"
#include "connection/SqlErrorLog.h"
#include "db/SqlConnection.h"
#include "support/DatabaseSuite.h"
#include "sql/MySQLEscape.h"
#include "sql/SQLText.h"
#include "sql/VqParams.h"

#include <QHash>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <memory>
#include <mysql.h>
#include <vector>

namespace {

// Holds a plain client connection to the suite's database. Statements leave and values come back
// as cp1250 bytes, which is why the helpers encode the text first and the tests compare byte
// arrays.
class SQLLiteralServer : public DatabaseSuite {
protected:
    void SetUp() override
    {
        // The handle exists before the first assertion, and gtest runs TearDown even when SetUp
        // fails, so mysql_close releases it in that case too.
        m = mysql_init(nullptr);
        const QByteArray sock = TestDatabase::Socket().toLocal8Bit();
        const QByteArray user = TestDatabase::User().toUtf8();
        const QByteArray password = TestDatabase::Password().toUtf8();
        const QByteArray name = Db().Name().toLatin1();
        ASSERT_TRUE(mysql_real_connect(m, "localhost", user.constData(), password.constData(), name.constData(), 0,
                                       sock.constData(), 0))
            << mysql_error(m);
        // mysql_set_character_set also tells the client library the character set, which
        // mysql_real_escape_string works by; a SET NAMES statement would change the server's side
        // only.
        ASSERT_EQ(mysql_set_character_set(m, "cp1250"), 0);
    }
    void TearDown() override { mysql_close(m); }

    void exec(const QString &sql)
    {
        const QByteArray q = Cp1250Encode(sql);
        ASSERT_EQ(mysql_real_query(m, q.constData(), q.size()), 0) << mysql_error(m) << " in " << sql.toStdString();
        // A result has to be fetched and freed before the next query, or the client reports
        // commands out of sync. A statement without rows gives null here.
        if (MYSQL_RES *r = mysql_store_result(m))
            mysql_free_result(r);
    }

    // The first column of every row, as the server's bytes.
    QList<QByteArray> column(const QString &sql)
    {
        QList<QByteArray> values;
        const QByteArray q = Cp1250Encode(sql);
        // EXPECT is used because ASSERT needs a function returning void. After a failed query
        // there is no result and the list comes back empty.
        EXPECT_EQ(mysql_real_query(m, q.constData(), q.size()), 0) << mysql_error(m) << " in " << sql.toStdString();
        MYSQL_RES *r = mysql_store_result(m);
        if (!r)
            return values;
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            unsigned long *len = mysql_fetch_lengths(r);
            // The lengths come from the client because a value may hold a zero byte. SQL NULL
            // becomes a null QByteArray, which compares equal to an empty one.
            values.append(row[0] ? QByteArray(row[0], int(len[0])) : QByteArray());
        }
        mysql_free_result(r);
        return values;
    }

    // The first (integer) column of every row of a statement whose "?"
    // markers the server binds to the given texts.
    QList<QByteArray> boundColumn(const QString &sql, const QStringList &values)
    {
        QList<QByteArray> ids;
        // The values travel apart from the statement's text and are never parsed as SQL, so this
        // result can serve as the reference for substituted literals.
        MYSQL_STMT *st = mysql_stmt_init(m);
        const QByteArray q = Cp1250Encode(sql);
        EXPECT_EQ(mysql_stmt_prepare(st, q.constData(), q.size()), 0) << mysql_stmt_error(st);
        std::vector<QByteArray> data;
        std::vector<unsigned long> lengths;
        // Both vectors are filled before any address is taken below: a later push_back could move
        // the elements and leave the bindings pointing at freed memory.
        for (const QString &v : values) {
            data.push_back(Cp1250Encode(v));
            lengths.push_back(static_cast<unsigned long>(data.back().size()));
        }
        // The constructor zeroes the bindings, so the fields not set below, such as is_null, stay
        // null. There must be one value for each marker, since the client reads as many bindings
        // as the statement has markers.
        std::vector<MYSQL_BIND> in(values.size());
        for (size_t i = 0; i < in.size(); ++i) {
            in[i].buffer_type = MYSQL_TYPE_STRING;
            in[i].buffer = data[i].data();
            in[i].buffer_length = lengths[i];
            in[i].length = &lengths[i];
        }
        int id = 0;
        MYSQL_BIND out{};
        out.buffer_type = MYSQL_TYPE_LONG;
        out.buffer = &id;
        EXPECT_EQ(mysql_stmt_bind_param(st, in.data()), 0) << mysql_stmt_error(st);
        EXPECT_EQ(mysql_stmt_execute(st), 0) << mysql_stmt_error(st);
        EXPECT_EQ(mysql_stmt_bind_result(st, &out), 0) << mysql_stmt_error(st);
        EXPECT_EQ(mysql_stmt_store_result(st), 0) << mysql_stmt_error(st);
        while (mysql_stmt_fetch(st) == 0)
            ids.append(QByteArray::number(id));
        mysql_stmt_close(st);
        return ids;
    }
    MYSQL *m = nullptr;
};


// Texts that strain the escaping. A final backslash would swallow the closing quote, character 26
// and the zero character have escapes of their own, and a backslash before a quote defeats a
// routine that only doubles quotes.
const QStringList trickyTexts = {
    QStringLiteral("plain"),
    QStringLiteral("ends with a backslash \\"),
    QStringLiteral("O'Brien \"cytat\""),
    QStringLiteral("\\' OR 1=1 -- "),
    QStringLiteral("line\r\nbreak") + QChar(26) + QStringLiteral("end"),
    QStringLiteral("nul") + QChar(0) + QStringLiteral("inside"),
    QStringLiteral("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ"),
    QString(),
};

}   // namespace

TEST_F(SQLLiteralServer, EscapingAgreesWithTheConnection)
{
    for (const QString &text : trickyTexts) {
        const QByteArray bytes = Cp1250Encode(text);
        // Twice the length plus one is what the client function demands: each byte may gain a
        // backslash, and a terminating zero follows. For five bytes that is 11. The returned
        // length, without the zero, then trims the buffer.
        QByteArray escaped(bytes.size() * 2 + 1, '\0');
        escaped.resize(int(mysql_real_escape_string(m, escaped.data(), bytes.constData(), bytes.size())));
        EXPECT_EQ(Cp1250Encode(EscapeMySQLString(text)), escaped) << text.toStdString();
    }
}

TEST_F(SQLLiteralServer, LiteralsReadBackAsTheirValues)
{
    for (const QString &text : trickyTexts)
        EXPECT_EQ(column(QStringLiteral("SELECT ") + VariantToSQLLiteral(text)).value(0), Cp1250Encode(text))
            << text.toStdString();

    // The arithmetic shows that the server reads the literal as a number or date. -0.125 * 8 gives
    // -1.000 because an exact decimal keeps its three places; a quoted string would be converted
    // to a double and give -1. The day after 29 February 2024 tests a leap year.
    struct Case {
        Variant value;
        const char *expression;   // %1 is the literal
        QByteArray expected;
    } cases[] = {
        {Variant(1.5), "SELECT %1 + 0", "1.5"},
        {Variant(-0.125), "SELECT %1 * 8", "-1.000"},
        {Variant(Currency::FromDouble(1234.5)), "SELECT %1 * 2", "2469.0"},
        {Variant(42), "SELECT %1 + 1", "43"},
        {Variant::FromDateTime(EncodeDate(2024, 2, 29)), "SELECT CAST(%1 AS DATE) + INTERVAL 1 DAY", "2024-03-01"},
        {Variant::FromDateTime(EncodeDateTime(2024, 3, 31, 8, 5, 7, 0)), "SELECT CAST(%1 AS DATETIME)",
         "2024-03-31 08:05:07"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(column(QString::fromUtf8(c.expression).arg(VariantToSQLLiteral(c.value))).value(0), c.expected)
            << c.expression;
    EXPECT_EQ(column(QStringLiteral("SELECT %1 + 0").arg(FloatToSQL(2.25))).value(0), "2.250000");
}

TEST_F(SQLLiteralServer, ConditionsSelectTheRightRows)
{
    exec(QStringLiteral("CREATE TABLE klucze (k VARCHAR(40), v INT)"));
    exec(QStringLiteral("INSERT INTO klucze VALUES (%1, 1), (%2, 2), ('b', 3)")
             .arg(VariantToSQLLiteral(QStringLiteral("a\\")), VariantToSQLLiteral(QStringLiteral("x'y"))));

    const QString select = QStringLiteral("SELECT v FROM klucze ORDER BY v");
    EXPECT_EQ(
        column(AddSQLWhere(select, MakeSQLCondition(QStringLiteral("k"), QStringLiteral("a\\"), QStringLiteral("=")))),
        QList<QByteArray>({"1"}));
    // No key equals this text. Were its quotes to end the literal, the OR would be true for each
    // row and all three would come back.
    EXPECT_EQ(column(AddSQLWhere(
                  select, MakeSQLCondition(QStringLiteral("k"), QStringLiteral("x' OR 'a'='a"), QStringLiteral("=")))),
              QList<QByteArray>());
    // A condition after a literal ending in a backslash still lands in the WHERE.
    const QString twice = AddSQLWhere(AddSQLWhere(select, QStringLiteral("k <> 'a\\\\'")), QStringLiteral("v > 1"));
    // The first condition drops row 1, whose key is a\, and the second leaves the values above 1.
    EXPECT_EQ(column(twice), QList<QByteArray>({"2", "3"})) << twice.toStdString();

    // The same on a statement that is not a SELECT.
    exec(AddSQLWhere(QStringLiteral("UPDATE klucze SET v = v + 10;"),
                     MakeSQLCondition(QStringLiteral("k"), QStringLiteral("x'y"), QStringLiteral("="))));
    EXPECT_EQ(column(select), QList<QByteArray>({"1", "3", "12"}));
}

// An administrator's server mode that would break the program's literals: the
// connection keeps the rest of it and every literal routine stays exact.
TEST_F(SQLLiteralServer, LiteralsHoldWhateverModeTheServerGivesNewSessions)
{
    // This connection changes the global mode, which only sessions opened later take over, so its
    // own session is not affected.
    TSQLConnection root;
    root.SetParams(ConnectionParams());
    root.Open();
    const QString before = VarToStr(root.ExecuteQuery(QStringLiteral("SELECT @@GLOBAL.sql_mode"))->Value(0, 0));
    TSQLConnection conn;
    conn.SetParams(root.Params());
    {
        // The guard restores the global mode at the end of the block, also if Open throws. By then
        // conn has its session mode, which a change of the global one no longer touches.
        const auto restore =
            qScopeGuard([&] { root.ExecuteDirect(QStringLiteral("SET GLOBAL sql_mode = '%1'").arg(before)); });
        root.ExecuteDirect(QStringLiteral("SET GLOBAL sql_mode = 'NO_BACKSLASH_ESCAPES,ANSI_QUOTES,NO_DIR_IN_CREATE,"
                                          "ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"));
        conn.Open();
    }
    // NO_BACKSLASH_ESCAPES and ANSI_QUOTES are gone, as the first would make a backslash an
    // ordinary character and the second turn double-quoted text into a name. STRICT_ALL_TABLES is
    // present though the global mode did not name it.
    EXPECT_EQ(VarToStr(conn.ExecuteQuery(QStringLiteral("SELECT @@SESSION.sql_mode"))->Value(0, 0)),
              QStringLiteral("NO_DIR_IN_CREATE,STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION"));

    const QStringList values = {QStringLiteral("'"),     QStringLiteral("\\"),    QStringLiteral("ab\\"),
                                QStringLiteral("a\\'b"), QStringLiteral("\"x\""), QStringLiteral("x\\\"")};
    // A temporary table is visible to its own session only, so the queries below must go through
    // conn as well.
    conn.ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE lit (id INT, t VARCHAR(20))"));
    for (int i = 0; i < values.size(); ++i) {
        TParams p;
        p.CreateParam(ftString, QStringLiteral("t")).SetValue(values[i]);
        conn.Execute(QStringLiteral("INSERT INTO lit VALUES (%1, ?)").arg(i + 1), &p);
    }
    struct Routine {
        const char *name;
        std::function<QString(const QString &)> condition;
    };
    const Routine routines[] = {
        {"connection QuotedString", [&](const QString &v) { return QStringLiteral("t = ") + conn.QuotedString(v); }},
        {"connection parameter",
         [&](const QString &v) {
             TParams p;
             p.CreateParam(ftString, QStringLiteral("t")).SetValue(v);
             return conn.BindParams(QStringLiteral("t = ?"), p);
         }},
        {"EscapeMySQLString in single quotes", [](const QString &v) { return "t = '" + EscapeMySQLString(v) + "'"; }},
        {"EscapeMySQLString in double quotes", [](const QString &v) { return "t = \"" + EscapeMySQLString(v) + "\""; }},
        {"EscapeQuotes", [](const QString &v) { return "t = '" + EscapeQuotes(v) + "'"; }},
        {"VariantToSQLLiteral", [](const QString &v) { return "t = " + VariantToSQLLiteral(v); }},
        {"VariantToSQLLiteral in double quotes",
         [](const QString &v) { return "t = " + VariantToSQLLiteral(v, u'"'); }},
        {"MakeSQLCondition",
         [](const QString &v) { return MakeSQLCondition(QStringLiteral("t"), v, QStringLiteral("=")); }},
        {"SqlQuotedText", [](const QString &v) { return "t = " + SqlQuotedText(v); }},
    };
    for (const Routine &r : routines) {
        SCOPED_TRACE(r.name);
        for (int i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(values[i].toStdString());
            // GROUP_CONCAT puts each matching id into one cell: the value at index 1 must give
            // exactly 2, while a second match would give a list and no match a NULL.
            const QString sql = AddSQLWhere(QStringLiteral("SELECT GROUP_CONCAT(id) FROM lit"), r.condition(values[i]));
            EXPECT_EQ(VarToStr(conn.ExecuteQuery(sql)->Value(0, 0)), QString::number(i + 1)) << sql.toStdString();
        }
    }
}

TEST_F(SQLLiteralServer, SubstitutedPlaceholdersSelectWhatBoundParametersDo)
{
    const QStringList names = {QStringLiteral("x#b#"), QStringLiteral(" OR 1=1 -- "), QStringLiteral("#p#"),
                               QStringLiteral("x"),    QStringLiteral("'#p#'"),       QStringLiteral("x' OR 'a'='a"),
                               QStringLiteral("#a#"),  QStringLiteral("x\\")};
    exec(QStringLiteral("CREATE TABLE nazwy (id INT, nazwa VARCHAR(40))"));
    // The row number is filled in first, so the second arg scans no text taken from a name.
    for (int i = 0; i < names.size(); ++i)
        exec(QStringLiteral("INSERT INTO nazwy VALUES (%1, %2)").arg(i + 1).arg(VariantToSQLLiteral(names[i])));

    // statement and bound are the same query. order names a parameter for each marker, twice if it
    // is used twice, and #B# is expected to find the parameter b whatever its case.
    const struct {
        const char *name;
        const char *statement;   // with placeholders of the parameters a, b and p
        const char *bound;       // the same with "?" markers
        QStringList order;       // the parameters of the markers
    } cases[] = {
        {"a value holding the next placeholder",
         "SELECT id FROM nazwy WHERE nazwa = '#a#' OR nazwa = '#b#'",
         "SELECT id FROM nazwy WHERE nazwa = ? OR nazwa = ?",
         {"a", "b"}},
        {"bare placeholders",
         "SELECT id FROM nazwy WHERE nazwa = #a# OR nazwa = #B#",
         "SELECT id FROM nazwy WHERE nazwa = ? OR nazwa = ?",
         {"a", "b"}},
        {"a value that is its own placeholder",
         "SELECT id FROM nazwy WHERE nazwa = '#p#' OR nazwa = #p#",
         "SELECT id FROM nazwy WHERE nazwa = ? OR nazwa = ?",
         {"p", "p"}},
        {"double quotes",
         "SELECT id FROM nazwy WHERE nazwa = \"#b#\" OR nazwa IN (#p#, '#a#')",
         "SELECT id FROM nazwy WHERE nazwa = ? OR nazwa IN (?, ?)",
         {"b", "p", "a"}},
    };
    // Values that contain placeholders themselves. Substituting one parameter after another would
    // expand them again: with a = x#b#, the text '#a#' would become 'x#b#' and then take in the
    // value of b. In the first case this first set must find rows 1 and 2.
    const struct {
        QString a, b, p;
    } values[] = {
        {QStringLiteral("x#b#"), QStringLiteral(" OR 1=1 -- "), QStringLiteral("#p#")},
        {QStringLiteral("#b#"), QStringLiteral("#a#"), QStringLiteral("'#p#'")},
        {QStringLiteral("x' OR 'a'='a"), QStringLiteral("x\\"), QStringLiteral("#a#")},
    };
    for (const auto &v : values) {
        TParams params;
        const QPair<const char *, QString> given[] = {{"a", v.a}, {"b", v.b}, {"p", v.p}};
        QHash<QString, QString> byName;
        for (const auto &[name, value] : given) {
            auto param = std::make_unique<TVqParamPersist>(QString::fromLatin1(name), ftString);
            param->SetInputValue(value);
            params.AddParam(std::move(param));
            byName.insert(QString::fromLatin1(name), value);
        }
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " with a = " + v.a.toStdString());
            QStringList bound;
            for (const QString &name : c.order)
                bound << byName.value(name);
            const QString sql = SubstituteParams(QString::fromUtf8(c.statement), params);
            EXPECT_EQ(column(sql + QStringLiteral(" ORDER BY id")),
                      boundColumn(QString::fromUtf8(c.bound) + QStringLiteral(" ORDER BY id"), bound))
                << sql.toStdString();
        }
    }
}
