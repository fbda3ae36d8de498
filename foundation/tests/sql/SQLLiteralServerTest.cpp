// SQL literals against the real server: the text escaping agrees with the
// connection's own, and every literal reads back as the value it was made of.

#include "core/Cp1250.h"
#include "connection/SqlErrorLog.h"
#include "db/SqlConnection.h"
#include "support/TestDatabase.h"
#include "sql/MySQLEscape.h"
#include "sql/SQLText.h"

#include <QScopeGuard>

#include <gtest/gtest.h>
#include <memory>
#include <mysql.h>

namespace {

class SQLLiteralServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db = std::make_unique<TestDatabase>(QStringLiteral("sqllit")); }
    static void TearDownTestSuite() { db.reset(); }

    void SetUp() override
    {
        m = mysql_init(nullptr);
        const QByteArray sock = TestDatabase::Socket().toLocal8Bit();
        const QByteArray user = TestDatabase::User().toUtf8();
        const QByteArray password = TestDatabase::Password().toUtf8();
        const QByteArray name = db->Name().toLatin1();
        ASSERT_TRUE(mysql_real_connect(m, "localhost", user.constData(), password.constData(), name.constData(), 0,
                                       sock.constData(), 0))
            << mysql_error(m);
        ASSERT_EQ(mysql_set_character_set(m, "cp1250"), 0);
    }
    void TearDown() override { mysql_close(m); }

    void exec(const QString &sql)
    {
        const QByteArray q = Cp1250Encode(sql);
        ASSERT_EQ(mysql_real_query(m, q.constData(), q.size()), 0) << mysql_error(m) << " in " << sql.toStdString();
        if (MYSQL_RES *r = mysql_store_result(m))
            mysql_free_result(r);
    }

    // The first column of every row, as the server's bytes.
    QList<QByteArray> column(const QString &sql)
    {
        QList<QByteArray> values;
        const QByteArray q = Cp1250Encode(sql);
        EXPECT_EQ(mysql_real_query(m, q.constData(), q.size()), 0) << mysql_error(m) << " in " << sql.toStdString();
        MYSQL_RES *r = mysql_store_result(m);
        if (!r)
            return values;
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            unsigned long *len = mysql_fetch_lengths(r);
            values.append(row[0] ? QByteArray(row[0], int(len[0])) : QByteArray());
        }
        mysql_free_result(r);
        return values;
    }

    static std::unique_ptr<TestDatabase> db;
    MYSQL *m = nullptr;
};

std::unique_ptr<TestDatabase> SQLLiteralServer::db;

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
    EXPECT_EQ(column(AddSQLWhere(
                  select, MakeSQLCondition(QStringLiteral("k"), QStringLiteral("x' OR 'a'='a"), QStringLiteral("=")))),
              QList<QByteArray>());
    // A condition after a literal ending in a backslash still lands in the WHERE.
    const QString twice = AddSQLWhere(AddSQLWhere(select, QStringLiteral("k <> 'a\\\\'")), QStringLiteral("v > 1"));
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
    TSQLConnection root;
    root.SetParams(db->ConnectionParams().split(u'\n', Qt::SkipEmptyParts));
    root.Open();
    const QString before = VarToStr(root.ExecuteQuery(QStringLiteral("SELECT @@GLOBAL.sql_mode"))->Value(0, 0));
    TSQLConnection conn;
    conn.SetParams(root.Params());
    {
        const auto restore =
            qScopeGuard([&] { root.ExecuteDirect(QStringLiteral("SET GLOBAL sql_mode = '%1'").arg(before)); });
        root.ExecuteDirect(QStringLiteral("SET GLOBAL sql_mode = 'NO_BACKSLASH_ESCAPES,ANSI_QUOTES,NO_DIR_IN_CREATE,"
                                          "ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"));
        conn.Open();
    }
    EXPECT_EQ(VarToStr(conn.ExecuteQuery(QStringLiteral("SELECT @@SESSION.sql_mode"))->Value(0, 0)),
              QStringLiteral("NO_DIR_IN_CREATE,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION"));

    const QStringList values = {QStringLiteral("'"),     QStringLiteral("\\"),    QStringLiteral("ab\\"),
                                QStringLiteral("a\\'b"), QStringLiteral("\"x\""), QStringLiteral("x\\\"")};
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
            const QString sql = AddSQLWhere(QStringLiteral("SELECT GROUP_CONCAT(id) FROM lit"), r.condition(values[i]));
            EXPECT_EQ(VarToStr(conn.ExecuteQuery(sql)->Value(0, 0)), QString::number(i + 1)) << sql.toStdString();
        }
    }
}
