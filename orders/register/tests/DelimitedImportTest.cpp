// The delimited file import into a temporary table that the server makes,
// on the real server: columns by the header or A, B, C, values intact
// (quotes, backslashes, empty fields), a header alone makes no table, and
// the routine refuses names that are no plain names or name a table of the
// database, also called straight by the program's account.

#include "sql/CsvTempTable.h"
#include "sql/DelimitedTempTable.h"

#include "support/WorkFixture.h"
#include "trade/documents/tests/SessionAccount.h"

#include "db/SqlResult.h"

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

class DelimitedImport : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        LogProgramSession();
        conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS t_tymczasowka"));
    }
    QString file(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("import.tsv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }
    QString one(const QString &sql)
    {
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    bool tableExists(const char *name)
    {
        try {
            conn->ExecuteQuery(QStringLiteral("SELECT 1 FROM `%1` LIMIT 0").arg(QString::fromLatin1(name)));
            return true;
        } catch (const Exception &) {
            return false;
        }
    }
    QTemporaryDir dir;
};

TEST_F(DelimitedImport, TheFileGoesIntoTheServersTemporaryTableIntact)
{
    // Without header names: A, B, C; an apostrophe, a backslash and an empty field kept.
    services.Screen->Values = {Variant(file("Nazwa\tCena netto\tUwagi\r\nO'Brien\t\tback\\slash\r\n\"a;b\"\t1,5\tx\r\n"))};
    ASSERT_TRUE(ImportDelimitedFileToTempTable(false, QChar(0), QString()));
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', A, B IS NULL, B = '', C) ORDER BY A SEPARATOR '~') "
                                 "FROM t_tymczasowka")),
              QStringLiteral("a;b|0|0|x~O'Brien|0|1|back\\slash"));
    // With header names, into the table named.
    services.Screen->Values = {Variant(file("Symbol\tcena\nMLK\t3,49\n"))};
    ASSERT_TRUE(ImportDelimitedFileToTempTable(true, u'\t', QStringLiteral("t_import_oferty")));
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(Symbol, '|', cena) FROM t_import_oferty")), QStringLiteral("MLK|3,49"));
    // A header alone: true and no table.
    conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS t_tymczasowka"));
    services.Screen->Values = {Variant(file("A\tB\r\n"))};
    EXPECT_TRUE(ImportDelimitedFileToTempTable(false, u'\t', QString()));
    EXPECT_FALSE(tableExists("t_tymczasowka"));
    // A header name that is no plain name is told; nothing made. Cancel: false.
    services.Screen->Calls.clear();
    services.Screen->Values = {Variant(file("a`b\tc\n1\t2\n"))};
    EXPECT_TRUE(ImportDelimitedFileToTempTable(true, u'\t', QString()));
    EXPECT_FALSE(tableExists("t_tymczasowka"));
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("niepoprawną nazwę kolumny „a`b”")).size(), 1)
        << services.Screen->Calls.join(u'|').toStdString();
    services.Screen->Values.clear();
    EXPECT_FALSE(ImportDelimitedFileToTempTable(true, u'\t', QString()));
    // Letters past Z.
    EXPECT_EQ(LetterColumnNames(28).mid(24), (QStringList{QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("AA"),
                                                          QStringLiteral("AB")}));
}

TEST_F(DelimitedImport, TheRoutineMakesOnlyATemporaryTableOfPlainNames)
{
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t176imp_%1").arg(::getpid()),
                               QStringLiteral("Import.176"));
    auto station = account.Connect("E", "ewa");
    const struct {
        const char *Name, *Args, *Told;
    } cases[] = {
        {"a table of the database", "'zmng', 'A', 'True'", "jest nazwą tabeli bazy danych"},
        {"a quoted name", "'x`; DROP TABLE zmng; --', 'A', 'True'", "Niepoprawna nazwa tabeli"},
        {"a column with a blank", "'t_x', 'A,B C', 'True'", "Niepoprawna nazwa kolumny"},
        {"an empty column", "'t_x', 'A,,B', 'True'", "Niepoprawna nazwa kolumny"},
        {"a column twice", "'t_x', 'A,a', 'True'", "powtarzają się"},
        {"not temporary", "'t_x', 'A', 'FALSE'", "wyłącznie tabele tymczasowe"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QString told;
        try {
            station->ExecuteQuery(
                QStringLiteral("CALL _sys_Create_TEMP_Table('', %1, 'FALSE', '', '')").arg(QString::fromUtf8(c.Args)));
        } catch (const Exception &e) {
            told = e.Message();
        }
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.Told))) << told.toStdString();
    }
    // A name already of the station's temporary table is made anew.
    station->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE t_x (q INT)"));
    station->ExecuteDirect(QStringLiteral("CALL _sys_Create_TEMP_Table('', 't_x', 'A,B', 'True', 'FALSE', '', '')"));
    station->ExecuteDirect(QStringLiteral("INSERT INTO t_x (A) VALUES ('1')"));
    auto row = station->ExecuteQuery(QStringLiteral("SELECT CONCAT(A, '|', B IS NULL) FROM t_x"));
    ASSERT_TRUE(row && row->RowCount() == 1);
    EXPECT_EQ(VarToStr(row->Value(0, 0)), QStringLiteral("1|0"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM zmng")).isEmpty(), false);
}

}   // namespace
