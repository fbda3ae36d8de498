// The private server and the loader: a fresh database is in cp1250 with the
// Polish collation, and Polish text sent in Windows-1250 comes back byte for byte.
#include "core/Cp1250.h"
#include "support/DatabaseSuite.h"

#include <gtest/gtest.h>
#include <memory>
#include <mysql.h>

namespace {
// Gives each test its own raw client connection to the suite's database, so the checks compare the
// bytes the server sends, with no dataset layer between.
class PrivateServer : public DatabaseSuite {
protected:
    void SetUp() override
    {
        m = mysql_init(nullptr);
        const QByteArray sock = TestDatabase::Socket().toLocal8Bit();
        const QByteArray name = Db().Name().toLatin1();
        ASSERT_TRUE(mysql_real_connect(m, "localhost", "root", "", name.constData(), 0, sock.constData(), 0))
            << mysql_error(m);
        // From here statements and results both travel as cp1250. Setting it through the API also
        // tells mysql_real_escape_string which character set to escape for.
        ASSERT_EQ(mysql_set_character_set(m, "cp1250"), 0);
    }
    void TearDown() override { mysql_close(m); }

    // Runs one statement and returns the first column of its first row. A statement without a
    // result set, an empty result, a NULL and a failed query all come back as an empty array; a
    // failed one is also reported by the EXPECT, and the test goes on.
    QByteArray scalar(const QByteArray &sql)
    {
        EXPECT_EQ(mysql_real_query(m, sql.constData(), sql.size()), 0) << mysql_error(m);
        MYSQL_RES *r = mysql_store_result(m);
        if (!r)
            return {};
        MYSQL_ROW row = mysql_fetch_row(r);
        unsigned long *len = mysql_fetch_lengths(r);
        // The length comes from the server's answer, not from a terminating zero, so the value is
        // copied whole whatever bytes it holds.
        QByteArray v = row ? QByteArray(row[0], int(len[0])) : QByteArray();
        mysql_free_result(r);
        return v;
    }

    MYSQL *m = nullptr;
};
}   // namespace

TEST_F(PrivateServer, DatabaseIsCp1250WithPolishCollation)
{
    EXPECT_EQ(scalar("SELECT @@character_set_database"), "cp1250");
    EXPECT_EQ(scalar("SELECT @@collation_database"), "cp1250_polish_ci");
    EXPECT_EQ(scalar("SELECT wersja FROM wersja WHERE id = 1"), "0.1.0");
}

TEST_F(PrivateServer, PolishTextRoundTripsByteForByte)
{
    const QString text = QStringLiteral("Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ 'x' \\ \"q\"");
    const QByteArray bytes = Cp1250Encode(text);
    ASSERT_TRUE(Cp1250CanEncode(text));
    scalar("CREATE TABLE t (s VARCHAR(100)) ENGINE=InnoDB");
    // Escaping can double every byte and adds a closing zero, hence twice the size plus one; the
    // resize then cuts the buffer to the length really written.
    QByteArray escaped(bytes.size() * 2 + 1, '\0');
    escaped.resize(int(mysql_real_escape_string(m, escaped.data(), bytes.constData(), bytes.size())));
    scalar("INSERT INTO t VALUES ('" + escaped + "')");
    const QByteArray back = scalar("SELECT s FROM t");
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(Cp1250Decode(back), text);
    // The tables' collation orders Polish letters after their base letters.
    scalar("CREATE TABLE o (s VARCHAR(5)) ENGINE=InnoDB");
    scalar(Cp1250Encode(QStringLiteral("INSERT INTO o VALUES ('ż'),('ź'),('z'),('ł'),('l'),('b'),('ą'),('a')")));
    // GROUP_CONCAT folds the eight sorted rows into one value, since scalar reads a single row.
    EXPECT_EQ(Cp1250Decode(scalar("SELECT GROUP_CONCAT(s ORDER BY s SEPARATOR '') FROM o")),
              QStringLiteral("aąblłzźż"));
}
