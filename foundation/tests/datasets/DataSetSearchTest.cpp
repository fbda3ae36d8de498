/*
 * Checks two ways of finding a text in a dataset: a record-by-record search over several fields in
 * either direction, and a search for the beginning of a text in rows sorted by that field. Tables
 * of cases pin down case, accents, partial matches and the position of the cursor after a hit or a
 * miss. The last test compares the sorted search with a plain scan, over thousands of generated
 * texts in three sort orders, one of them taken from a real server, because the client must agree
 * with the order the rows arrive in.
 */
#include "datasets/DataSetRoutines.h"

#include "db/ClientDataSet.h"
#include "db/Collation.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "support/PolishTexts.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Rows 1..5 of a text field and a memo; ID is the row number.
void makePeople(TClientDataSet &ds)
{
    ds.FieldDefs().Add("ID", ftInteger);
    ds.FieldDefs().Add("NAZWISKO", ftString, 30);
    ds.FieldDefs().Add("UWAGI", ftMemo);
    ds.CreateDataSet();
    // The same name appears as NOWAK in row 2, as the start of nowakowski in row 3 and as Nowak in
    // row 5, so each set of options leads to a different row.
    const std::pair<const char *, const char *> rows[] = {
        {"Kowalski Jan", ""}, {"NOWAK", "stały klient"}, {"nowakowski", ""}, {"Zieliński", "dłużnik"}, {"Nowak", ""},
    };
    int id = 0;
    for (const auto &[name, note] : rows)
        ds.AppendRecord({Variant(++id), Variant(QString::fromUtf8(name)), Variant(QString::fromUtf8(note))});
}

}   // namespace

TEST(DataSetSearch, FindNextMatchingRecordByDirectionKindAndCase)
{
    TClientDataSet ds;
    makePeople(ds);
    const TLocateOptions ci = loCaseInsensitive, part = loPartialKey;
    struct Case {
        int from;
        // With skip the current record is left out, which is how a repeated search gets past its
        // last hit.
        bool forward, skip;
        const char *value;
        TLocateOptions options;
        int expectRow;   // 0: none
        const char *expectField;
    };
    // From row 1 "Nowak" in exact case is found only in row 5; ignoring case finds row 2. Going on
    // from there with skip, whole texts lead to row 5 and partial ones to row 3. The same call can
    // hit either field, so the field returned is checked too.
    const Case cases[] = {
        {1, true, false, "Nowak", 0, 5, "NAZWISKO"},
        {1, true, false, "nowak", ci, 2, "NAZWISKO"},
        {2, true, true, "nowak", ci, 5, "NAZWISKO"},
        {2, true, true, "nowak", ci | part, 3, "NAZWISKO"},
        {1, true, false, "KLIENT", ci | part, 2, "UWAGI"},
        {1, true, false, "KLIENT", part, 0, ""},
        {5, false, false, "Nowak", 0, 5, "NAZWISKO"},   // the current row first
        {5, false, true, "nowak", ci, 2, "NAZWISKO"},
        {4, false, true, "ski", part, 3, "NAZWISKO"},
        {1, false, true, "Kowalski Jan", 0, 0, ""},   // nothing before the first row
        {5, true, true, "Nowak", 0, 0, ""},           // nothing after the last row
        {1, true, false, "dłużnik", 0, 4, "UWAGI"},
        // As the server compares: trailing blanks and foreign accents do not
        // count, Polish letters do; a contained text matches as LIKE does.
        {1, true, false, "NOWAK  ", 0, 2, "NAZWISKO"},
        {1, true, false, "STÁŁY", ci | part, 2, "UWAGI"},
        {1, true, false, "dluznik", ci | part, 0, ""},
        {1, true, false, "y k", part, 2, "UWAGI"},
    };
    for (const Case &c : cases) {
        ds.SetRecNo(c.from);
        TField *f = FindNextMatchingRecord(&ds, c.forward, c.skip, QString::fromUtf8(c.value), c.options);
        const std::string label = std::string(c.value) + " from " + std::to_string(c.from);
        if (c.expectRow == 0) {
            EXPECT_EQ(f, nullptr) << label;
            // A failed search puts the cursor back on the row where it started.
            EXPECT_EQ(ds.RecNo(), c.from) << label;
        } else {
            ASSERT_NE(f, nullptr) << label;
            EXPECT_EQ(f->FieldName(), QString::fromLatin1(c.expectField)) << label;
            EXPECT_EQ(ds.FieldByName("ID")->AsInteger(), c.expectRow) << label;
        }
        EXPECT_EQ(ds.DisableCount(), 0);
    }

    // The record being edited is posted first.
    ds.SetRecNo(1);
    ds.Edit();
    // The text sought below exists only in this unposted edit, so it can be found only if the edit
    // is taken into account.
    ds.FieldByName("NAZWISKO")->SetAsString("Wiśniewski");
    EXPECT_NE(FindNextMatchingRecord(&ds, true, false, "wiśniewski", ci), nullptr);
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(FindNextMatchingRecord(nullptr, true, false, "x", 0), nullptr);
}

TEST(DataSetSearch, LocateTextSortedFindsTheFirstRowOfTheRange)
{
    TClientDataSet ds;
    ds.FieldDefs().Add("NAZWA", ftString, 30);
    ds.FieldDefs().Add("ILOSC", ftInteger);
    ds.FieldDefs().Add("AKTYWNY", ftBoolean);
    ds.CreateDataSet();
    for (const char *n : {"nowicki", "Bąk", "NOWAK Jan", "Adam", "Łukasz", "Nowak", "Żak", "nowak"})
        ds.AppendRecord({Variant(QString::fromUtf8(n)), Variant(1), Variant(true)});
    // The search relies on the rows being sorted by the field; they were appended in no order.
    ds.SetIndexFieldNames("NAZWA");

    struct Case {
        const char *text;
        bool caseInsensitive;
        const char *expect;   // nullptr: not found
    };
    // Rows matching without regard to case lie together in the sort order, but exact matches may
    // lie among others: "NOWA" has to pass nowak and Nowak before it reaches NOWAK Jan.
    const Case cases[] = {
        {"NOW", true, "nowak"},                                    // the first of nowak, Nowak, NOWAK Jan, nowicki
        {"nowi", true, "nowicki"}, {"NOWA", false, "NOWAK Jan"},   // exact case, though lower case sorts first
        {"Nowak", false, "Nowak"}, {"nowak j", true, "NOWAK Jan"}, {"ł", true, "Łukasz"},
        {"ż", true, "Żak"},        {"bak", true, nullptr},   // ą is not a
        {"Zzz", true, nullptr},    {"A", false, "Adam"},           {"a", false, nullptr},
    };
    for (const Case &c : cases) {
        ds.SetRecNo(4);
        // Remembers the starting row, to which a search that finds nothing must return.
        const QString before = ds.FieldByName("NAZWA")->AsString();
        QString found = QStringLiteral("unchanged");
        const bool ok = LocateTextSorted(&ds, QString::fromUtf8(c.text), "NAZWA", found, c.caseInsensitive);
        if (c.expect) {
            EXPECT_TRUE(ok) << c.text;
            EXPECT_EQ(found, QString::fromUtf8(c.expect)) << c.text;
            EXPECT_EQ(ds.FieldByName("NAZWA")->AsString(), QString::fromUtf8(c.expect)) << c.text;
        } else {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_EQ(ds.FieldByName("NAZWA")->AsString(), before) << c.text;
        }
        EXPECT_EQ(ds.DisableCount(), 0);
    }

    QString found;
    ds.Last();
    // Every text begins with the empty one, so the first row is the answer, although the cursor
    // was on the last.
    EXPECT_TRUE(LocateTextSortedCI(&ds, QString(), "NAZWA", found, true));
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(found, QStringLiteral("Adam"));
    EXPECT_TRUE(LocateTextSortedCI(&ds, "now", "NAZWA", found, false));
    EXPECT_EQ(found, QStringLiteral("nowak"));
    EXPECT_FALSE(LocateTextSorted(&ds, "T", "AKTYWNY", found, true));   // not a text, number or date
    // An unknown field name gives false instead of an exception, and so does a null dataset.
    EXPECT_FALSE(LocateTextSorted(&ds, "A", "BRAK", found, true));
    EXPECT_FALSE(LocateTextSorted(nullptr, "A", "NAZWA", found, true));
}

// Every prefix of an existing text is found, in rows the server ordered and
// in the client's own indexes, with case and without: the first row that
// begins with the key as LIKE 'key%' finds it (a key ending in a blank finds
// no shorter row that its blank pads).
TEST(DataSetSearch, LocateTextSortedFindsEveryExistingPrefix)
{
    // Declared before the connection, so the database is still there when the connection is
    // destroyed.
    TestDatabase db(QStringLiteral("prefixes"));
    TSQLConnection conn;
    conn.SetParams(db.ConnectionParams().split(u'\n', Qt::SkipEmptyParts));
    conn.Open();
    const QStringList texts = GeneratePolishTexts(3000);
    FillTextTable(conn, QStringLiteral("teksty"), texts);
    // Only the ids are fetched. Each is the position of its text in the list, so the server's
    // order can be rebuilt from them below.
    const auto serverOrder = conn.ExecuteQuery(QStringLiteral("SELECT id FROM teksty ORDER BY s"));

    // Fixed keys that need not begin any generated text; the scan below decides whether a hit is
    // expected.
    std::vector<QString> keys = {QStringLiteral("Mü"), QStringLiteral("N"), QStringLiteral("Ň")};
    // The fixed seed gives the same keys on every run, so a failure can be repeated.
    std::mt19937 rng(115);
    for (int i = 0; i < 600; ++i) {
        const QString &t = texts[int(rng() % unsigned(texts.size()))];
        if (!t.isEmpty())
            keys.push_back(t.left(1 + int(rng() % unsigned(t.size()))));
        // Up to 120 keys are repeated with a blank at the end. Together with the 600 prefixes and
        // the three fixed keys this makes at most 723, each tried six times: in three orders, with
        // case and without.
        if (i % 5 == 0 && !keys.back().endsWith(u' '))
            keys.push_back(keys.back() + u' ');
    }

    for (const char *order : {"server", "index", "ci index"}) {
        TClientDataSet ds;
        ds.FieldDefs().Add("S", ftString, 80);
        ds.CreateDataSet();
        // No index is set here, so the rows stay in the order they were appended, which is the
        // server's.
        if (std::string(order) == "server") {
            for (int i = 0; i < serverOrder->RowCount(); ++i)
                ds.AppendRecord({texts[serverOrder->Value(i, 0).ToInt()]});
        } else {
            for (const QString &t : texts)
                ds.AppendRecord({t});
            // Added in both index runs but used only when selected by name; the other run sorts by
            // the field itself.
            ds.AddIndex("ci", "S", ixCaseInsensitive);
            if (std::string(order) == "index")
                ds.SetIndexFieldNames("S");
            else
                ds.SetIndexName("ci");
        }
        // Copies the texts in view order, so the expected row can be worked out without touching
        // the dataset's cursor.
        std::vector<QString> rows;
        for (ds.First(); !ds.Eof(); ds.Next())
            rows.push_back(ds.FieldByName("S")->AsString());
        for (const QString &key : keys)
            for (bool ci : {true, false}) {
                SCOPED_TRACE(
                    QStringLiteral("%1 order, key \"%2\", case-insensitive %3").arg(order, key).arg(ci).toStdString());
                // The plain scan gives the expected answer: the first matching position, or
                // rows.size() if no row begins with the key.
                size_t first = 0;
                while (first < rows.size() && !PolishStartsWith(rows[first], key, ci))
                    ++first;
                QString found;
                // Ends the test at the first disagreement; otherwise one fault in the order could
                // report thousands of failures.
                ASSERT_EQ(LocateTextSorted(&ds, key, "S", found, ci), first < rows.size());
                if (first < rows.size()) {
                    // RecNo counts from 1, the vector from 0.
                    EXPECT_EQ(ds.RecNo(), int(first) + 1);
                    EXPECT_EQ(found, rows[first]);
                }
            }
    }
}
