// Filters against the real server: the rows a filter's condition selects
// are exactly the rows its client match passes, for generated values of
// every comparison over texts with Polish and foreign letters, quotes,
// backslashes and wildcards, dates, numbers and ";" lists; and a container
// of three filters selects what a hand-written WHERE selects.

#include "filters/FilterConteners.h"

#include "FilterTableSuite.h"
#include "support/PolishTexts.h"

#include <QMetaEnum>
#include <QScopeGuard>
#include <QSet>
#include <gtest/gtest.h>
#include <random>

namespace {

// Also the count of texts asked of GeneratePolishTexts, and the base of the size limit in the last
// test.
constexpr int filterTableRows = 160;

class FilterServer : public FilterTableSuite {
protected:
    // Runs once for the suite, so both tests read the same rows; a test that changed the table
    // would disturb the other.
    static void SetUpTestSuite()
    {
        OpenConnection(QStringLiteral("filtr_kontrah"));
        conn->ExecuteDirect(QStringLiteral(
            "CREATE TABLE filtr_kontrah (idn INT NOT NULL PRIMARY KEY, nazwa VARCHAR(80) NULL, miasto VARCHAR(40) NULL, "
            "kody VARCHAR(60) NULL, data_wpisu DATE NULL, zmiana DATETIME NULL, vat INT NULL, "
            "kwota DECIMAL(12,2) NULL) DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci"));
        const QStringList names = GeneratePolishTexts(filterTableRows);
        // The fixed seed makes the draws repeat from run to run, so a failing row can be found
        // again.
        std::mt19937 random(17);
        auto pick = [&random](const QStringList &list) { return list.at(int(random() % list.size())); };
        for (int i = 0; i < filterTableRows; ++i) {
            TParams p;
            p.CreateParam(ftInteger, QStringLiteral("idn")).SetValue(i + 1);
            // Each nullable column has its own prime step for NULL, so the gaps fall on different
            // rows: names are missing at i = 5, 28, 51 and so on, which are keys 6, 29 and 52.
            p.CreateParam(ftString, QStringLiteral("nazwa"))
                .SetValue(i % 23 == 5 ? Variant::Null() : AsServerHolds(names.at(i)));
            p.CreateParam(ftString, QStringLiteral("miasto")).SetValue(i % 19 == 3 ? Variant::Null() : pick(cities()));
            p.CreateParam(ftString, QStringLiteral("kody")).SetValue(i % 17 == 2 ? Variant::Null() : pick(codeLists()));
            // The offset is 0 to 729 days, so the days run from 2023-01-01 to 2024-12-30.
            const TDateTime day = EncodeDate(2023, 1, 1) + int(random() % 730);
            p.CreateParam(ftDate, QStringLiteral("data"))
                .SetValue(i % 13 == 4 ? Variant::Null() : Variant::FromDateTime(day));
            // A TDateTime counts in days, so a second of the day divided by 86400 adds a time
            // without leaving the day. This column is filled even where the date column is NULL.
            p.CreateParam(ftDateTime, QStringLiteral("zmiana"))
                .SetValue(Variant::FromDateTime(day + double(random() % 86400) / 86400));
            p.CreateParam(ftInteger, QStringLiteral("vat"))
                .SetValue(i % 11 == 1 ? Variant::Null() : Variant(int(i % 3)));
            // Amounts run from -200.00 to 799.99 in whole hundredths, which DECIMAL(12,2) holds.
            p.CreateParam(ftFloat, QStringLiteral("kwota")).SetValue(double(int(random() % 100000)) / 100 - 200);
            // The statement names no columns and its placeholders are positional, so parameters
            // must be created in the order of the table's columns. Their names play no part here:
            // "data" fills data_wpisu.
            conn->Execute(QStringLiteral("INSERT INTO filtr_kontrah VALUES (?, ?, ?, ?, ?, ?, ?, ?)"), &p);
        }
    }

    static const QStringList &cities()
    {
        // Near twins that differ in case, accents or a trailing space show whether both sides
        // compare by the same collation; the empty text and the single space are there for the
        // same reason.
        static const QStringList list = {"Łódź",      "łódź",        "ŁÓDŹ ",    "Lodz", "Kraków",   "KRAKOW",
                                         "Gdańsk",    "Gdansk",      "Zakopane", "Żary", "Żyrardów", "Zgierz",
                                         "O'Higgins", "Back\\slash", "100%",     "a_b",  "",         " "};
        return list;
    }
    static const QStringList &codeLists()
    {
        // "AB;C" tells a match on a whole element from one on a substring, and "A;;B" has an empty
        // element.
        static const QStringList list = {"A;B", "A", "B;C", "a;c", "AB;C", "Ą;B", "x'y;A", "", "A;;B", "C;A;B"};
        return list;
    }

    // The keys of the rows the container passes on the client.
    QSet<int> clientRows(TFilterConteners &filters)
    {
        filters.SetDataSet(&table);
        // The guard fires after the result is computed, so the link lasts for the whole scan and
        // is dropped on every way out.
        const auto unlink = qScopeGuard([&filters] { filters.SetDataSet(nullptr); });
        return rowsMatching([&filters] { return filters.MatchesRecord(); });
    }
};

// One comparison to try. The text and list probes fill up for ffBetween alone; the date and number
// probes fill it for every flag.
struct Probe {
    QString field;
    TFieldType type;
    TFilterFlag flag;
    Variant down, up;
};

QString describe(const Probe &p, bool neg)
{
    // All four arguments go into one arg call, which replaces them in a single pass. Chained calls
    // would take a "%1" inside a probed value for a placeholder.
    return QStringLiteral("%1 %2 [%3] [%4]%5")
        .arg(p.field, QString::fromLatin1(QMetaEnum::fromType<FilterEnums::TFilterFlag>().valueToKey(p.flag)),
             VarToStr(p.down), VarToStr(p.up), neg ? QStringLiteral(" neg") : QString());
}

}   // namespace

TEST_F(FilterServer, ClientMatchAgreesWithTheServerOnEveryRow)
{
    const QStringList texts = GeneratePolishTexts(filterTableRows);
    QStringList values = {
        "O'Brien",        "a\\",           "\\",     "%", "_", "ab_c", "\\%", "\\_", "Ł", "ł", "l",      "Muller",
        "MÜLLER",         "nowak",         "NOWAK ", "",  " ", "z",    "ż",   "Ż",   "?", "ñ", "FV_001", "fv%",
        "x') or ('1'='1", "\\' or 1=1 -- "};
    // Every ninth text gives three probes: the whole, its first three letters, and its third and
    // fourth in capitals, so "Kowalski" would give "Kow" and "WA".
    for (int i = 0; i < filterTableRows; i += 9) {
        values.append(texts.at(i));
        values.append(texts.at(i).left(3));
        values.append(texts.at(i).mid(2, 2).toUpper());
    }
    values.append(cities());
    // The connection refuses characters the code page lacks; the server would hold them as "?".
    for (QString &v : values)
        v = AsServerHolds(v);

    std::vector<Probe> probes;
    for (const QString &field : {QStringLiteral("nazwa"), QStringLiteral("miasto")}) {
        for (const QString &v : values) {
            for (TFilterFlag flag : {ffEqu, ffLess, ffGreater, ffLike, ffLikeBegin})
                probes.push_back({field, ftString, flag, Variant(v), Variant()});
        }
        // Neighbours are paired unsorted, so the lower bound may lie above the upper, as in the
        // first pair, "O'Brien" and "a\"; both sides must agree on such ranges too.
        for (int i = 0; i + 1 < values.size(); i += 3)
            probes.push_back({field, ftString, ffBetween, Variant(values.at(i)), Variant(values.at(i + 1))});
    }
    for (const char *codes : {"A", "a;b", "B;A", "Ą", "x'y", "A;C", ";", "AB", "C;A;B"})
        probes.push_back({QStringLiteral("kody"), ftString, ffAND, Variant(QString::fromUtf8(codes)), Variant()});

    const Variant d1 = Variant::FromDateTime(EncodeDate(2023, 8, 15));
    // The time of day is kept even for the DATE column, where the two sides could treat it
    // differently.
    const Variant d2 = Variant::FromDateTime(EncodeDateTime(2024, 2, 29, 13, 45, 59, 0));
    for (TFilterFlag flag : {ffEqu, ffLess, ffGreater, ffBetween}) {
        probes.push_back({QStringLiteral("data_wpisu"), ftDate, flag, d1, d2});
        // Dates given as text, one of them incomplete, must be read alike by the condition and the
        // client match.
        probes.push_back({QStringLiteral("data_wpisu"), ftDate, flag, Variant(QStringLiteral("2023-08-15")),
                          Variant(QStringLiteral("2024-1"))});
        probes.push_back({QStringLiteral("zmiana"), ftDateTime, flag, d1, d2});
        probes.push_back({QStringLiteral("zmiana"), ftDateTime, flag, Variant(QStringLiteral("2023-08-15 12:30")), d2});
        probes.push_back({QStringLiteral("vat"), ftInteger, flag, Variant(1), Variant(QStringLiteral("2"))});
        // The lower bound is text with a decimal comma, the upper a number; both lie within the
        // range of the stored amounts.
        probes.push_back({QStringLiteral("kwota"), ftBCD, flag, Variant(QStringLiteral("-12,5")), Variant(250.25)});
    }

    for (const Probe &p : probes) {
        // In SQL a comparison with NULL is not true, and neither is its negation. The rows with
        // NULL therefore show whether the client does more than flip its answer.
        for (bool neg : {false, true}) {
            TFilterConteners filters;
            TFilterItem *item = filters.Filters()->Add();
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffLess, ffGreater, ffBetween, ffIN, ffAND, ffLike}));
            item->SetAliasName(QStringLiteral("K"));
            item->SetFieldName(p.field);
            item->SetKindFilter(kfBoth);
            item->SetFieldType(p.type);
            item->SetFlag(p.flag);
            item->SetValueDown(p.down);
            item->SetValueUp(p.up);
            item->SetNeg(neg);
            item->SetActive(true);
            // Taken before clientRows links the table, so the condition is built from the item's
            // settings alone.
            const QString condition = filters.GetSQLWhere();
            const QSet<int> server = serverRows(condition);
            const QSet<int> client = clientRows(filters);
            EXPECT_EQ(client, server) << describe(p, neg).toStdString() << "\n  " << condition.toStdString();
        }
    }

    // Lists of chosen values, with and without the values of the rows.
    std::mt19937 random(3);
    for (int round = 0; round < 40; ++round) {
        TFilterConteners filters;
        TFilterItem *item = filters.Filters()->Add();
        item->SetAvaibleFlags(FilterFlags({ffIN}));
        item->SetAliasName(QStringLiteral("K"));
        item->SetFieldName(round % 2 ? QStringLiteral("miasto") : QStringLiteral("nazwa"));
        item->SetKindFilter(kfBoth);
        // With the field changing every second round and the negation every third, six rounds
        // cover each pairing of the two.
        item->SetNeg(round % 3 == 0);
        item->SetActive(true);
        // Draws 0 to 4 values, so empty lists and repeated values can occur, and both sides must
        // treat them alike.
        for (int k = int(random() % 5); k > 0; --k)
            item->ValueArrayIN()->AddValue(values.at(int(random() % values.size())));
        const QString condition = filters.GetSQLWhere();
        EXPECT_EQ(clientRows(filters), serverRows(condition)) << condition.toStdString();
    }
}

TEST_F(FilterServer, ContainerOfThreeFiltersSelectsWhatAHandWrittenWhereSelects)
{
    TFilterConteners filters;
    TFilterCollection *c = filters.Filters();

    TFilterItem *city = c->Add();
    city->SetAvaibleFlags(FilterFlags({ffIN}));
    city->SetAliasName(QStringLiteral("K"));
    city->SetFieldName(QStringLiteral("miasto"));
    // Some values differ from the stored cities in case or by a trailing space, so the match rests
    // on the collation.
    for (const char *v : {"Łódź", "kraków", "GDAŃSK ", "O'Higgins"})
        city->ValueArrayIN()->AddValue(QString::fromUtf8(v));

    TFilterItem *date = c->Add();
    date->SetAliasName(QStringLiteral("K"));
    date->SetFieldName(QStringLiteral("data_wpisu"));
    date->SetFieldType(ftDate);
    date->SetFlag(ffBetween);
    date->SetValueDown(QStringLiteral("2023-03-01"));
    date->SetValueUp(Variant::FromDateTime(EncodeDate(2024, 6, 30)));

    TFilterItem *name = c->Add();
    name->SetAliasName(QStringLiteral("K"));
    name->SetFieldName(QStringLiteral("nazwa"));
    name->SetFlag(ffLike);
    // The value has no wildcards, while the hand-written condition has '%a%'; the container has to
    // supply them.
    name->SetValueDown(QStringLiteral("a"));
    name->SetNeg(true);

    TFilterItem *off = c->Add();   // not active: no part in either
    off->SetFieldName(QStringLiteral("vat"));
    off->SetFieldType(ftInteger);
    off->SetValueDown(1);

    // The inactive filter gets the same kind as the rest, so its kind is not what keeps it out.
    for (int i = 0; i < c->Count(); ++i)
        c->Item(i)->SetKindFilter(kfBoth);
    city->SetActive(true);
    date->SetActive(true);
    name->SetActive(true);

    // NOT binds looser than LIKE and tighter than AND, so it negates the last comparison alone.
    // Rows without a name drop out, as NOT of NULL is NULL.
    const QString handWritten =
        QStringLiteral("K.miasto IN ('Łódź', 'kraków', 'GDAŃSK ', 'O\\'Higgins') AND K.data_wpisu BETWEEN "
                       "'2023-03-01' AND '2024-06-30' AND NOT K.nazwa LIKE '%a%'");
    const QSet<int> expected = serverRows(handWritten);
    // An empty result would let two broken filters agree, and one of 40 rows or more would say
    // little about whether all three conditions apply. Either stops the test here.
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_LT(expected.size(), filterTableRows / 4);
    EXPECT_EQ(serverRows(filters.GetSQLWhere()), expected) << filters.GetSQLWhere().toStdString();
    EXPECT_EQ(clientRows(filters), expected);
}
