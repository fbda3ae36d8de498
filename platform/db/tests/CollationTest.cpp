// The client's text collation against the server's cp1250_polish_ci: the
// weight table, the order of a client index, "=", STRCMP and LIKE, judged by
// the server over generated texts; and the case-sensitive variant, the sort
// keys and LIKE escapes on their own.

#include "db/ClientDataSet.h"
#include "db/Collation.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "support/PolishTexts.h"
#include "support/DatabaseSuite.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace {

// Reduces a comparison result to -1, 0 or 1, so that it can be set beside STRCMP's result and the
// signs in the tables below.
int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
std::string quoted(const QString &s) { return '"' + s.toStdString() + '"'; }

// Holds one connection and one list of texts for all tests of the suite. The tests use a row's id
// in "teksty" as its position in the list, and the client dataset is filled with the same numbers,
// so sets of ids from both sides can be compared directly.
class ServerCollation : public DatabaseSuite {
protected:
    static void SetUpTestSuite()
    {
        // The base set-up comes first, before its ConnectionParams() are read for the connection.
        DatabaseSuite::SetUpTestSuite();
        conn = std::make_unique<TSQLConnection>();
        conn->SetParams(ConnectionParams());
        conn->Open();
        texts = GeneratePolishTexts(3000);
        FillTextTable(*conn, QStringLiteral("teksty"), texts);
    }
    static void TearDownTestSuite()
    {
        // The connection is static and would otherwise stay open until the program ends, so it is
        // closed here before the base class takes its own set-up down.
        conn.reset();
        DatabaseSuite::TearDownTestSuite();
    }

    static std::unique_ptr<TSQLResult> query(const QString &sql) { return conn->ExecuteQuery(sql); }
    // The condition goes into the statement as it stands, so a caller must quote the values in it.
    // A set is returned because the statement promises no order of rows.
    static std::set<int> serverIds(const QString &condition)
    {
        std::set<int> ids;
        auto r = query(QStringLiteral("SELECT id FROM teksty WHERE ") + condition);
        for (int i = 0; i < r->RowCount(); ++i)
            ids.insert(r->Value(i, 0).ToInt());
        return ids;
    }
    // The texts in a client dataset (ID, S), as the client holds them.
    static void fillDataSet(TClientDataSet &ds)
    {
        ds.FieldDefs().Add("ID", ftInteger);
        ds.FieldDefs().Add("S", ftString, 80);
        ds.CreateDataSet();
        for (int i = 0; i < texts.size(); ++i)
            ds.AppendRecord({i, texts[i]});
        ds.MergeChangeLog();
    }
    // Walks the dataset with the filter on and switches it off again, so one dataset can serve
    // many filters in turn. Options and filter text stay behind, but each call sets both anew
    // before filtering.
    static std::set<int> filteredIds(TClientDataSet &ds, const QString &filter, bool caseInsensitive)
    {
        ds.SetFilterOptions(caseInsensitive ? TFilterOptions(foCaseInsensitive) : TFilterOptions(0));
        ds.SetFilter(filter);
        ds.SetFiltered(true);
        std::set<int> ids;
        for (ds.First(); !ds.Eof(); ds.Next())
            ids.insert(ds.FieldByName("ID")->AsInteger());
        ds.SetFiltered(false);
        return ids;
    }
    // Doubles the apostrophes, as a filter literal needs: O'% becomes 'O''%'. Backslashes are left
    // alone, since they are the escapes of the LIKE pattern. The text is taken by value because
    // replace() changes it in place.
    static QString quotedForFilter(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\''; }

    static std::unique_ptr<TSQLConnection> conn;
    static QStringList texts;
};
std::unique_ptr<TSQLConnection> ServerCollation::conn;
QStringList ServerCollation::texts;

}   // namespace

TEST_F(ServerCollation, WeightTableIsTheServers)
{
    // Counts from 0 to 255 and turns each number into a single cp1250 character through two hex
    // digits: 10 gives "A", padded to "0A", then the byte 0x0A. ORD reads the first byte of that
    // character's weight as a number.
    auto r = query("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 255) "
                   "SELECT i, ORD(WEIGHT_STRING(CONVERT(UNHEX(LPAD(HEX(i), 2, '0')) USING cp1250) "
                   "COLLATE cp1250_polish_ci AS CHAR(1))) FROM n");
    ASSERT_EQ(r->RowCount(), 256);
    // The statement has no ORDER BY, so the byte is taken from the row's first column and not from
    // the loop counter.
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(int(Cp1250PolishWeight(uint8_t(r->Value(i, 0).ToInt()))), r->Value(i, 1).ToInt())
            << "byte " << r->Value(i, 0).ToInt();
}

// Checks the order in two ways: first every pair of neighbours along a client index against the
// server's ranks, then a sample of pairs against the server's own STRCMP and "=".
TEST_F(ServerCollation, IndexOrderAndEqualityAreTheServers)
{
    // The server's order as a rank per text: equal texts share one.
    std::vector<int> rank(size_t(texts.size()));
    // With a rank per text the sign of the difference of two ranks tells how the server orders
    // them, so the walks below need no further query. The ids index the vector and must run from 0
    // to one less than the number of texts.
    auto r = query("SELECT id, DENSE_RANK() OVER (ORDER BY s) FROM teksty");
    ASSERT_EQ(r->RowCount(), texts.size());
    for (int i = 0; i < r->RowCount(); ++i)
        rank[size_t(r->Value(i, 0).ToInt())] = r->Value(i, 1).ToInt();

    TClientDataSet ds;
    fillDataSet(ds);
    ds.AddIndex("ci", "S", ixCaseInsensitive);
    for (const char *index : {"ci", ""}) {
        SCOPED_TRACE(*index ? "case-insensitive index" : "index with case");
        if (*index)
            ds.SetIndexName(index);
        else
            ds.SetIndexFieldNames("S");
        int previous = -1, misplaced = 0;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const int id = ds.FieldByName("ID")->AsInteger();
            if (previous >= 0) {
                // The previous record stands earlier, so only -1 or 0 is right here: ranks 4 and
                // then 5 give -1, two equal ranks give 0, and 1 means the index put them the wrong
                // way round.
                const int want = sign(rank[size_t(previous)] - rank[size_t(id)]);
                // Compared without case even on the index with case, because the server's ranks
                // know no case and that index may only reorder texts which the server holds equal.
                const int got = PolishCompare(texts[previous], texts[id], true);
                if (want > 0 || want != got)
                    ADD_FAILURE() << quoted(texts[previous]) << " before " << quoted(texts[id]) << ": server " << want
                                  << ", client " << got << " (" << ++misplaced << ")";
                // Ends the walk at the 21st failure, so that one wrong weight does not flood the
                // log. The count starts anew for the second index.
                if (misplaced > 20)
                    break;
            }
            previous = id;
        }
    }

    // A sample of pairs, half of them neighbours in the server's order.
    std::vector<int> byRank(size_t(texts.size()));
    for (int i = 0; i < texts.size(); ++i)
        byRank[size_t(i)] = i;
    // Puts the ids in the server's order, so that entries next to each other are equal or differ
    // by one rank. Pairs drawn purely at random would seldom be that close.
    std::sort(byRank.begin(), byRank.end(), [&](int a, int b) { return rank[size_t(a)] < rank[size_t(b)]; });
    // The fixed seed gives the same pairs on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    QStringList pairs;
    std::vector<std::pair<int, int>> sample;
    for (int k = 0; k < 3000; ++k) {
        int a = int(rng() % unsigned(texts.size())), b = int(rng() % unsigned(texts.size()));
        if (k % 2) {
            // One less than the size, so that at + 1 is still inside the vector.
            const size_t at = rng() % (byRank.size() - 1);
            a = byRank[at];
            b = byRank[at + 1];
        }
        sample.emplace_back(a, b);
        pairs << QStringLiteral("(%1, %2, %3)").arg(k).arg(a).arg(b);
    }
    // A temporary table is visible only to the connection that made it, so the query below has to
    // run on this same connection.
    conn->ExecuteDirect("CREATE TEMPORARY TABLE pary (k INT PRIMARY KEY, a INT, b INT)");
    conn->ExecuteDirect("INSERT INTO pary VALUES " + pairs.join(u','));
    // Ordering by k makes row k answer for sample[k]. A pair whose id is missing from "teksty"
    // would drop out of the joins, which the row count below would show.
    auto p = query("SELECT p.k, STRCMP(x.s, y.s), x.s = y.s FROM pary p "
                   "JOIN teksty x ON x.id = p.a JOIN teksty y ON y.id = p.b ORDER BY p.k");
    ASSERT_EQ(p->RowCount(), int(sample.size()));
    for (int k = 0; k < p->RowCount(); ++k) {
        const QString &a = texts[sample[size_t(k)].first], &b = texts[sample[size_t(k)].second];
        const int ci = PolishCompare(a, b, true), cs = PolishCompare(a, b, false);
        SCOPED_TRACE(quoted(a) + " ~ " + quoted(b));
        EXPECT_EQ(sign(ci), p->Value(k, 1).ToInt()) << "STRCMP";
        EXPECT_EQ(PolishEquals(a, b, true), p->Value(k, 2).ToInt() == 1) << "=";
        // With case the order only refines the server's.
        if (ci != 0) {
            EXPECT_EQ(sign(cs), sign(ci));
        }
        // Swapping the two texts must turn the sign round, and leave 0 as 0; sorting relies on
        // this.
        EXPECT_EQ(sign(cs), -sign(PolishCompare(b, a, false)));
    }
}

TEST_F(ServerCollation, FiltersSelectWhatTheServerSelects)
{
    TClientDataSet ds;
    fillDataSet(ds);
    // The backslashes are doubled for C++: "%\\_%" is the pattern %\_%, which looks for a real
    // underscore, and "a\\" is a pattern that ends in a lone backslash.
    const char *patterns[] = {
        "%",     "",       "_",      "__",       "___%", "a%",    "A%",    "%a",  "%\\_%",   "%\\%%", "%\\\\%",
        "\\_%",  "\\a%",   "%ß%",    "%s%",      "cafe", "café",  "CAFE%", "%ą%", "%Ą%",     "ł%",    "L%",
        "%ó_",   "FV%001", "FV_001", "FV\\_001", "fv%",  "%-%",   "%/%",   "% ",  "% %",     "%  ",   "Łódź",
        "łódź%", "%ü%",    "Mu%",    "MÜ%",      "%c%",  "Č%",    "%?%",   "%ñ%", "%\t%",    "%0_",   "%9",
        "%\\",   "a\\",    "%'%",    "%\"%",     "_%_",  "%_%_%", "%a%a%", "O'%", "%-Brien", "%ż",    "%Z",
        "%_",    "50%",    "%\\%",   "S_nor",    "%ść%", "%Ś%Ć%", "zaz%",  "n%",
    };
    for (const char *p : patterns) {
        const QString pattern = QString::fromUtf8(p);
        SCOPED_TRACE(QStringLiteral("LIKE '%1'").arg(pattern).toStdString());
        // Only the server's pattern goes through AsServerHolds. The client's filter gets the
        // pattern as written, so it has to treat characters outside the server's code page the
        // same way by itself.
        EXPECT_EQ(filteredIds(ds, "S LIKE " + quotedForFilter(pattern), true),
                  serverIds("s LIKE " + conn->QuotedString(AsServerHolds(pattern))));
    }

    // "=" against texts of the data, their case variants and trailing blanks.
    std::mt19937 rng(16);
    // The two variants overlap: k = 1 is upper-cased only, k = 2 gets blanks only, and k = 10 gets
    // both.
    for (int k = 0; k < 40; ++k) {
        QString value = texts[int(rng() % unsigned(texts.size()))];
        if (k % 3 == 1)
            value = value.toUpper();
        if (k % 4 == 2)
            value += QStringLiteral("  ");
        SCOPED_TRACE(QStringLiteral("= '%1'").arg(value).toStdString());
        EXPECT_EQ(filteredIds(ds, "S = " + quotedForFilter(value), true),
                  serverIds("s = " + conn->QuotedString(AsServerHolds(value))));
    }
}

TEST(Collation, PolishOrder)
{
    QStringList words = {"żaba", "zebra", "źle", "łódź", "lody", "Łukasz", "ala", "ąb", "ćma",   "cma",
                         "ęka",  "ela",   "ńa",  "na",   "óra",  "ora",    "śa",  "sa", "Zenon", "b"};
    std::sort(words.begin(), words.end(), [](const QString &a, const QString &b) { return PolishCompare(a, b) < 0; });
    // Letters with marks have places of their own: were "ą" weighed as "a", "ąb" would come before
    // "ala", as b precedes l. Likewise "źle" precedes "żaba", although l follows a. No two words
    // compare equal, so just one order is right.
    EXPECT_EQ(words, (QStringList{"ala", "ąb", "b",   "cma", "ćma", "ela", "ęka",   "lody",  "łódź", "Łukasz",
                                  "na",  "ńa", "ora", "óra", "sa",  "śa",  "zebra", "Zenon", "źle",  "żaba"}));
    EXPECT_EQ(PolishCompare(u"ŁÓDŹ", u"łódź", true), 0);
    EXPECT_NE(PolishCompare(u"ŁÓDŹ", u"łódź", false), 0);
    EXPECT_EQ(PolishCompare(u"", u"", false), 0);
    EXPECT_LT(PolishCompare(u"", u"a", false), 0);
    EXPECT_TRUE(PolishEquals(u"Żółw", u"żÓŁW", true));
    EXPECT_FALSE(PolishEquals(u"Żółw", u"żÓŁW", false));
}

TEST(Collation, CaseAndPaddingTable)
{
    struct Case {
        const char *a, *b;
        int ci, cs;   // sign of PolishCompare(a, b) without and with case
    };
    // Some foreign letters share a weight with a plain one even when case counts, so "Müller"
    // equals "Muller" in both columns. An emoji is two UTF-16 units but compares as a single "?".
    const Case cases[] = {
        {"", " ", 0, 0},
        {"Łódź", "Łódź  ", 0, 0},
        {"a\t", "a", -1, -1},   // a tab weighs less than the blank the shorter text is padded with
        {"a", "A", 0, -1},      // the small letter first
        {"Ab", "aB", 0, 1},     // the first difference of case decides
        {"Ab", "aC", -1, -1},   // letters before case
        {"Müller", "Muller", 0, 0},
        {"Müller", "muller", 0, 1},
        {"ß", "s", 0, 0},
        {"ß", "S", 0, -1},
        {"ą", "b", -1, -1},
        {"łódź", "lody", 1, 1},
        {"FV 001", "FV-001", -1, -1},
        {"FV/001", "FV001", -1, -1},
        {"FV001", "FV_001", -1, -1},
        {"ż", "_", -1, -1},
        {"ñ", "?", 0, 0},   // what the server holds for it
        {"\U0001F600x", "?x", 0, 0},
        {"ŻABA ", "żaba", 0, 1},
    };
    for (const Case &c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        SCOPED_TRACE(QStringLiteral("\"%1\" ~ \"%2\"").arg(a, b).toStdString());
        EXPECT_EQ(sign(PolishCompare(a, b, true)), c.ci);
        EXPECT_EQ(sign(PolishCompare(a, b, false)), c.cs);
        EXPECT_EQ(sign(PolishCompare(b, a, false)), -c.cs);
        // Keys carry no case, so they must be equal exactly when the comparison without case gives
        // 0.
        EXPECT_EQ(PolishKey(a) == PolishKey(b), c.ci == 0);
        // Hashes are checked in one direction only, since different keys may share a hash while
        // equal keys may not differ in theirs.
        if (c.ci == 0) {
            EXPECT_EQ(PolishKeyHash(a), PolishKeyHash(b));
        }
    }
}

TEST(Collation, SortKeysOrderAsTheComparison)
{
    QStringList texts = GeneratePolishTexts(400, 3);
    // These share their first letters and differ late, in length, case, a blank or a tab.
    // "abcdefgh" and "abcdefgh " must be equal, while "abcdefgh\t" sorts before both, as a tab
    // weighs less than the padding blank.
    texts << "abcdefgh"
          << "abcdefgh "
          << "abcdefgh\t"
          << "abcdefghi"
          << "ABCDEFGHI"
          << "abcdefg"
          << "abcdefg\t"
          << "abcdefgh  x"
          << "abcdefgh  "
          << "Abcdefghijklmnop"
          << "abcdefghijklmnoP";
    for (bool ci : {true, false}) {
        // Keys are addressed by the order in which they were added, so every text goes in, in list
        // order, before the first Compare.
        TPolishSortKeys keys(ci);
        for (const QString &t : texts)
            keys.Add(t);
        // Takes each pair in both directions and each text with itself. The first difference ends
        // the whole test.
        for (int i = 0; i < texts.size(); ++i)
            for (int j = 0; j < texts.size(); ++j)
                if (sign(keys.Compare(size_t(i), size_t(j))) != sign(PolishCompare(texts[i], texts[j], ci)))
                    FAIL() << quoted(texts[i]) << " ~ " << quoted(texts[j]) << " ci " << ci;
    }
}

TEST(Collation, LikeTable)
{
    struct Case {
        const char *text, *pattern;
        bool ci, match;
    };
    // In "abcabd" the first "ab" fits %ab_ but leaves text over, so the match must go back and try
    // the second one. A backslash before an ordinary character is dropped, and one at the end of
    // the pattern stands for itself. Unlike "=", LIKE does not pad: "a " does not match "a".
    const Case cases[] = {
        {"", "", false, true},
        {"a", "", false, false},
        {"", "%", false, true},
        {"abc", "%", false, true},
        {"abc", "a%", false, true},
        {"abc", "%c", false, true},
        {"abc", "%b%", false, true},
        {"abc", "a%c", false, true},
        {"ac", "a%c", false, true},
        {"a", "a%a", false, false},
        {"aa", "a%a", false, true},
        {"abc", "a_c", false, true},
        {"ac", "a_c", false, false},
        {"abcabd", "%ab_", false, true},
        {"xaby", "%_b_%", false, true},
        {"ABC", "%b%", false, false},
        {"ABC", "%b%", true, true},
        {"ŁÓDŹ", "łódź", true, true},
        {"ab", "%a%b%c%", false, false},
        {"abab", "%ab%ab", false, true},
        {"aXbXc", "a%b%c", false, true},
        {"a_c", "a\\_c", false, true},
        {"abc", "a\\_c", false, false},
        {"50%", "%\\%", false, true},
        {"50", "%\\%", false, false},
        {"a\\", "a\\", false, true},
        {"a\\b", "a\\\\b", false, true},
        {"ab", "\\a\\b", false, true},
        {"a ", "a", false, false},
        {"Café", "cafe", true, true},
        {"Café", "cafe", false, false},
        {"Café", "Cafe", false, true},
        {"Strasse", "%ß%", false, true},
        {"x\U0001F600y", "x_y", false, true},
        {"x\U0001F600y", "x?y", false, true},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text), pattern = QString::fromUtf8(c.pattern);
        SCOPED_TRACE(QStringLiteral("\"%1\" LIKE \"%2\" ci %3").arg(text, pattern).arg(c.ci).toStdString());
        EXPECT_EQ(PolishLike(text, pattern, c.ci), c.match);
    }
    // Containing() takes its text literally. As wildcards, "_%" would also be found in "ab%",
    // which has no underscore.
    EXPECT_TRUE(TLikePattern::Containing(u"_%").Match(u"a_%b", false));
    EXPECT_FALSE(TLikePattern::Containing(u"_%").Match(u"ab%", false));
    EXPECT_TRUE(PolishStartsWith(u"Müller", u"MU", true));
    // A prefix is not padded either: "Mu" lacks the blank of "Mu ", though the two are equal under
    // "=".
    EXPECT_FALSE(PolishStartsWith(u"Mu", u"Mu ", true));
}
