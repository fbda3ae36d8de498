// The text file of an import: its header, fields, quotes, encodings and the
// lines it refuses, naming them.

#include "sql/CsvTempTable.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

TEST(CsvTempTable, ParsesOrRefusesNamingTheLine)
{
    struct Case {
        const char *name;
        QByteArray data;
        bool ok;
        QStringList columns;
        QList<QStringList> rows;
        const char *error;
    } const cases[] = {
        {"plain with CRLF and an empty line", "a\tb\r\n1\t2\r\n\r\n3\t\r\n", true, {"a", "b"}, {{"1", "2"}, {"3", ""}}, ""},
        {"quoted fields", "a\tb\n\"x\ty\"\t\"say \"\"hi\"\"\"\n", true, {"a", "b"}, {{"x\ty", "say \"hi\""}}, ""},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" "a\n\xC5\xBC\xC3\xB3\xC5\x82w\n", true, {"a"}, {{"żółw"}}, ""},
        {"too few fields", "a\tb\n1\t2\n3\n", false, {}, {}, "Wiersz 3 pliku ma 1 pól zamiast 2"},
        {"an open quote", "a\n\"x\n", false, {}, {}, "Wiersz 2 pliku ma niezamknięty cudzysłów."},
        {"a header name that is no column name", "a\tb`c\n", false, {}, {}, "niepoprawną nazwę kolumny „b`c”"},
        {"a column twice", "a\tA\n", false, {}, {}, "powtarza kolumnę „A”"},
        {"no header", "\n\n", false, {}, {}, "nie ma wiersza nagłówka"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TCsvTable table;
        QString error;
        EXPECT_EQ(ParseCsvText(c.data, u'\t', table, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(table.Columns, c.columns);
            EXPECT_EQ(table.Rows, c.rows);
        } else {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
            EXPECT_TRUE(table.Rows.isEmpty());
        }
    }
    // Not UTF-8: read as Windows-1250.
    TCsvTable table;
    QString error;
    ASSERT_TRUE(ParseCsvText("a\n" + QStringEncoder("windows-1250").encode(QStringLiteral("Łódź")), u'\t', table, error));
    EXPECT_EQ(table.Rows.value(0).value(0), QStringLiteral("Łódź"));
}

}   // namespace
