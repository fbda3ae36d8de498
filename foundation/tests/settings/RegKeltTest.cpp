/*
 * Checks the settings store TDRegKelt against its table IReg: reading with a default, writing, the
 * fallback between years, the cache, failures, and the log of changes. Tests act through the store
 * and then look at the rows with SQL on the suite's own connection, or insert rows there first to
 * play another station. Since the store answers from a cache filled on first use, the order of
 * store calls and direct SQL matters, and Reload, Refresh or Close brings in what changed outside.
 * The table is emptied before each test, and each test makes its own store.
 */
#include "support/BrowseShellFixture.h"
#include "settings/D_RegKelt.h"
#include "settings/ShlRegKelt.h"

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "datasets/JClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QThread>

namespace {

// The store is given this short name and puts "Kelt\SYSTEM\SORVAN" before it. Direct SQL needs the
// full path of the next constant.
const QString Sub = QStringLiteral("Sorvan");
const QString SubPath = QStringLiteral("Kelt\\SYSTEM\\SORVAN\\Sorvan");

// The store on the suite's database, with an empty table before each test.
class RegKeltStore : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DELETE FROM IReg"));
    }

    // The server's rows of a key, one text per row ordered by year:
    // "year|IdVal|SecureLevel|<column>" with NULL for a Null value.
    QStringList rows(const QString &key, const QString &column)
    {
        // The column goes in as an identifier, while the key is quoted by the connection. The path
        // is not part of the condition, so a key made under two paths would show both rows. IFNULL
        // keeps a Null apart from an empty text.
        auto r = conn->ExecuteQuery(
            QStringLiteral("SELECT Rok, IdVal, SecureLevel, IFNULL(CAST(%1 AS CHAR), 'NULL') FROM IReg "
                           "WHERE IdKey = %2 ORDER BY Rok")
                .arg(column, conn->QuotedString(key)));
        QStringList out;
        for (int i = 0; i < r->RowCount(); ++i)
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1)), VarToStr(r->Value(i, 2)),
                            VarToStr(r->Value(i, 3)));
        return out;
    }

    void insert(const QString &path, const QString &key, int year, const QString &column, const QString &literal)
    {
        // The literal is put in as it stands, so a text brings its own quotes and NULL comes bare.
        // IdVal and SecureLevel are not given; the tests see 0 for both in such rows. The first
        // arg call fills three places in one pass, so a percent sign in a key is not taken for a
        // place.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, %1) VALUES (UUID(), %2, %3, "
                                           "%4, %5)")
                                .arg(column, conn->QuotedString(path), conn->QuotedString(key))
                                .arg(year)
                                .arg(literal));
    }

    // Messages the store shows are recorded in Calls instead of waiting for a user.
    FakeScreen &screen() { return *services.Screen; }
};

}   // namespace

TEST_F(RegKeltStore, AMissingKeyIsCreatedWithTheDefaultForEveryColumn)
{
    const TDateTime day = EncodeDate(2024, 3, 15);
    const TDateTime time = EncodeTime(10, 20, 30, 0);
    const struct {
        const char *name;
        const QString &column;
        Variant def;
        const char *stored;   // the server's text of the column (bytes: checked in hexadecimal)
        // The number expected in IdVal, which tells which value column the row was made for.
        int kind;
    } cases[] = {
        {"text", RegValueA, Variant("Łódź"), "Łódź", 1},
        {"empty text", RegValueA, Variant(""), "", 1},
        {"integer", RegValueI, Variant(42), "42", 3},
        {"Boolean", RegValueB, Variant(1), "1", 5},
        {"float", RegValueN, Variant(2.5), "2.5", 6},
        {"date", RegValueD, Variant::FromDateTime(day), "2024-03-15", 9},
        {"time", RegValueT, Variant::FromDateTime(time), "10:20:30", 10},
        {"memo", RegValueX, Variant("wiersz 1\r\nwiersz 2"), "wiersz 1\r\nwiersz 2", 16},
        {"bytes", RegValueBlob, Variant(QString::fromLatin1("\x01\xff")), "\x01\xff", 17},
    };
    // Year 0 needs one row. For 2024 the same read makes two, the year's own and the year zero one
    // it falls back to.
    for (int year : {0, 2024})
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, year %2").arg(QString::fromLatin1(c.name)).arg(year).toStdString());
            conn->ExecuteDirect(QStringLiteral("DELETE FROM IReg"));
            // A new store for each case, because the DELETE above would not reach the cache of an
            // old one.
            TDRegKelt store;
            store.SetYear(year);
            const Variant got = store.ReadValue(QStringLiteral("k"), c.column, c.def, Sub, 3);
            EXPECT_EQ(VarToStr(got), VarToStr(c.def));
            // Bytes are compared in hexadecimal, 01 and FF as "01FF", since they need not form
            // valid text.
            if (c.column == RegValueBlob) {
                auto r = conn->ExecuteQuery(QStringLiteral("SELECT HEX(ValueBlob) FROM IReg LIMIT 1"));
                EXPECT_EQ(VarToStr(r->Value(0, 0)), QStringLiteral("01FF"));
                continue;
            }
            const QString stored = QString::fromUtf8(c.stored);
            // The integer case gives "0|3|3|42": year 0, kind 3, secure level 3 from the call,
            // value 42. For 2024 the row "2024|3|3|42" follows.
            QStringList expected{QStringLiteral("0|%1|3|%2").arg(c.kind).arg(stored)};
            if (year)
                expected << QStringLiteral("%1|%2|3|%3").arg(year).arg(c.kind).arg(stored);
            EXPECT_EQ(rows(QStringLiteral("k"), c.column), expected);
            // The second read finds the row and adds nothing.
            EXPECT_EQ(VarToStr(store.ReadValue(QStringLiteral("k"), c.column, Variant("inna"), Sub, 0)),
                      VarToStr(c.def));
            EXPECT_EQ(rows(QStringLiteral("k"), c.column).size(), expected.size());
        }
}

TEST_F(RegKeltStore, ANewRowHoldsItsPathAndTheOtherColumnsStartValues)
{
    TDRegKelt store;
    store.ReadInteger(QStringLiteral("k"), 7, Sub, 0);
    // With an empty sub path the row goes to the root path, with no backslash at its end.
    store.ReadInteger(QStringLiteral("root"), 7, QString(), 0);
    auto r = conn->ExecuteQuery(
        QStringLiteral("SELECT IdPath, ValueA, ValueN, ValueB, ValueD = CURDATE(), ValueT IS NOT NULL, ValueX IS NULL, "
                       "LENGTH(GUID) FROM IReg ORDER BY IdKey"));
    ASSERT_EQ(r->RowCount(), 2);
    EXPECT_EQ(VarToStr(r->Value(0, 0)), SubPath);
    EXPECT_EQ(VarToStr(r->Value(1, 0)), QStringLiteral("Kelt\\SYSTEM\\SORVAN"));
    // ValueA is empty, ValueN and ValueB are 0, and columns 4 to 6 are conditions that must hold.
    // ValueI is left out because the read stored its 7 there. The last column, the GUID's length,
    // is checked on its own.
    for (int c = 1; c < r->ColumnCount() - 1; ++c)
        EXPECT_EQ(VarToStr(r->Value(0, c)),
                  c == 1       ? QString()
                      : c <= 3 ? QStringLiteral("0")
                               : QStringLiteral("1"))
            << c;
    EXPECT_EQ(r->Value(0, 7).ToInt(), 38);
}

TEST_F(RegKeltStore, YearsFallBackToTheYearZeroValue)
{
    TDRegKelt store;
    // No year has been set, so the store works in year 0 and makes a single row.
    EXPECT_EQ(store.ReadString(QStringLiteral("k"), QStringLiteral("X"), Sub, 0), QStringLiteral("X"));
    store.SetYear(2023);
    // The year zero value wins over the default "inna". The new row for 2023 copies the value but
    // takes the secure level of this call, 2, while the older row keeps 0.
    EXPECT_EQ(store.ReadString(QStringLiteral("k"), QStringLiteral("inna"), Sub, 2), QStringLiteral("X"));
    EXPECT_EQ(rows(QStringLiteral("k"), RegValueA), (QStringList{"0|1|0|X", "2023|1|2|X"}));

    // Writes never touch another year's row.
    EXPECT_EQ(store.WriteIntegerForYear(0, QStringLiteral("n"), 10, Sub, 0), int(rwAdded));
    EXPECT_EQ(store.WriteIntegerForYear(2024, QStringLiteral("n"), 20, Sub, 0), int(rwAdded));
    EXPECT_EQ(store.WriteIntegerForYear(2024, QStringLiteral("n"), 21, Sub, 0), int(rwChanged));
    // Writing the value already held still answers rwChanged.
    EXPECT_EQ(store.WriteIntegerForYear(2024, QStringLiteral("n"), 21, Sub, 0), int(rwChanged));
    EXPECT_EQ(store.ReadIntegerForYear(2024, QStringLiteral("n"), 0, Sub, 0), 21);
    // 2025 has no row, so it takes 10 from year 0 and not 21 from the nearer 2024. The read also
    // leaves a row for 2025.
    EXPECT_EQ(store.ReadIntegerForYear(2025, QStringLiteral("n"), 0, Sub, 0), 10);
    EXPECT_EQ(rows(QStringLiteral("n"), RegValueI), (QStringList{"0|3|0|10", "2024|3|0|21", "2025|3|0|10"}));
    // The calls for a given year do not move the store's own year.
    EXPECT_EQ(store.GetYear(), 2023);
}

TEST_F(RegKeltStore, NullValuesAreFilledAndEmptyTextsKept)
{
    insert(SubPath, QStringLiteral("null"), 0, RegValueA, QStringLiteral("NULL"));
    insert(SubPath, QStringLiteral("empty"), 0, RegValueA, QStringLiteral("''"));
    insert(SubPath, QStringLiteral("yearnull"), 0, RegValueA, QStringLiteral("'z0'"));
    insert(SubPath, QStringLiteral("yearnull"), 2024, RegValueA, QStringLiteral("NULL"));
    TDRegKelt store;
    // A Null counts as no value: the default is answered and stored in the existing row.
    EXPECT_EQ(store.ReadString(QStringLiteral("null"), QStringLiteral("D"), Sub, 0), QStringLiteral("D"));
    // An empty text is a value of its own, so the default is ignored.
    EXPECT_EQ(store.ReadString(QStringLiteral("empty"), QStringLiteral("D"), Sub, 0), QString());
    store.SetYear(2024);
    // For a Null in the year's row the year zero value comes before the default.
    EXPECT_EQ(store.ReadString(QStringLiteral("yearnull"), QStringLiteral("D"), Sub, 0), QStringLiteral("z0"));
    EXPECT_EQ(rows(QStringLiteral("null"), RegValueA), QStringList{"0|0|0|D"});   // the row keeps its kind
    EXPECT_EQ(rows(QStringLiteral("empty"), RegValueA), QStringList{"0|0|0|"});
    EXPECT_EQ(rows(QStringLiteral("yearnull"), RegValueA), (QStringList{"0|0|0|z0", "2024|0|0|z0"}));
}

TEST_F(RegKeltStore, BooleansAreTrueForAnyNonZeroValue)
{
    insert(SubPath, QStringLiteral("one"), 0, RegValueB, QStringLiteral("1"));
    insert(SubPath, QStringLiteral("minus"), 0, RegValueB, QStringLiteral("-1"));
    insert(SubPath, QStringLiteral("zero"), 0, RegValueB, QStringLiteral("0"));
    // Switches stored with WriteInteger: the integer column is the switch.
    insert(SubPath, QStringLiteral("intOn"), 0, RegValueI, QStringLiteral("1"));
    insert(SubPath, QStringLiteral("intOff"), 0, RegValueI, QStringLiteral("0"));
    TDRegKelt store;
    // Each default is the opposite of the expected answer, so a default cannot pass for a value
    // that was read. "new" is the exception: it has no row and must answer its default.
    const struct {
        const char *key;
        bool def, expected;
    } cases[] = {{"one", false, true},  {"minus", false, true}, {"zero", true, false},
                 {"new", true, true},   {"intOn", false, true}, {"intOff", true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.ReadBool(QString::fromLatin1(c.key), c.def, Sub, 0), c.expected);
    }
    // A default stored by a read is 1, while WriteBool below stores true as -1. Both read as true.
    EXPECT_EQ(rows(QStringLiteral("new"), RegValueB), QStringList{"0|5|0|1"});
    EXPECT_EQ(store.WriteBool(QStringLiteral("zero"), true, Sub, 0), int(rwChanged));
    EXPECT_EQ(store.WriteBool(QStringLiteral("w"), true, Sub, 0), int(rwAdded));
    EXPECT_EQ(store.WriteBool(QStringLiteral("f"), false, Sub, 0), int(rwAdded));
    // A changed row keeps its IdVal of 0; the rows added below get 5.
    EXPECT_EQ(rows(QStringLiteral("zero"), RegValueB), QStringList{"0|0|0|-1"});
    EXPECT_EQ(rows(QStringLiteral("w"), RegValueB), QStringList{"0|5|0|-1"});
    EXPECT_EQ(rows(QStringLiteral("f"), RegValueB), QStringList{"0|5|0|0"});
    EXPECT_TRUE(store.ReadBool(QStringLiteral("zero"), false, Sub, 0));
}

TEST_F(RegKeltStore, PathsAndKeysIgnoreCase)
{
    insert(QStringLiteral("kelt\\system\\sorvan\\sorvan"), QStringLiteral("Klucz"), 0, RegValueA,
           QStringLiteral("'a'"));
    TDRegKelt store;
    // The row's path is all lower case and its key differs from the one asked for, yet they name
    // one setting.
    EXPECT_EQ(store.ReadString(QStringLiteral("KLUCZ"), QStringLiteral("d"), Sub, 0), QStringLiteral("a"));
    EXPECT_EQ(store.WriteString(QStringLiteral("klucz"), QStringLiteral("b"), QStringLiteral("SORVAN"), 0),
              int(rwChanged));
    // Still one row, with the new value: the write found it by the same rule.
    EXPECT_EQ(rows(QStringLiteral("klucz"), RegValueA), QStringList{"0|0|0|b"});
    // A row the cache has not seen is still the same setting on the server.
    insert(SubPath, QStringLiteral("Obcy"), 0, RegValueA, QStringLiteral("'z'"));
    // The cache was filled before the insert, so it is the server that knows the row, and the
    // answer must be rwChanged and not rwAdded.
    EXPECT_EQ(store.WriteString(QStringLiteral("OBCY"), QStringLiteral("y"), Sub, 0), int(rwChanged));
    EXPECT_EQ(rows(QStringLiteral("obcy"), RegValueA), QStringList{"0|0|0|y"});
}

TEST_F(RegKeltStore, KeyExistsInAnyPathAndYear)
{
    insert(QStringLiteral("Kelt\\SYSTEM\\SORVAN\\Inna"), QStringLiteral("tam"), 0, RegValueA, QStringLiteral("'a'"));
    insert(SubPath, QStringLiteral("rok"), 2020, RegValueA, QStringLiteral("'a'"));
    TDRegKelt store;
    // KeyExists takes neither path nor year, so a key under another path counts, in whatever case
    // it is asked for.
    EXPECT_TRUE(store.KeyExists(QStringLiteral("TAM")));
    EXPECT_TRUE(store.KeyExists(QStringLiteral("rok")));
    EXPECT_FALSE(store.KeyExists(QStringLiteral("brak")));
    EXPECT_TRUE(store.GetReservedText().isEmpty());
}

TEST_F(RegKeltStore, TheCacheSeesOtherStationsAfterReload)
{
    TDRegKelt store;
    // This first question fills the cache, with the table still empty.
    EXPECT_FALSE(store.KeyExists(QStringLiteral("obcy")));
    insert(SubPath, QStringLiteral("obcy"), 0, RegValueI, QStringLiteral("5"));
    // The answer comes from the cache, so the new row stays unseen until Reload.
    EXPECT_FALSE(store.KeyExists(QStringLiteral("obcy")));
    store.Reload();
    EXPECT_TRUE(store.KeyExists(QStringLiteral("obcy")));
    conn->ExecuteDirect(QStringLiteral("UPDATE IReg SET ValueI = 6"));
    // Closing also discards the cache: the next read opens it again and gets the 6.
    store.Close();
    EXPECT_EQ(store.ReadInteger(QStringLiteral("obcy"), 0, Sub, 0), 6);
}

TEST_F(RegKeltStore, TheYearIsRestoredAfterAFailure)
{
    TDRegKelt store;
    store.SetYear(2020);
    EXPECT_EQ(store.ReadIntegerForYear(2023, QStringLiteral("k"), 4, Sub, 0), 4);
    EXPECT_EQ(store.GetYear(), 2020);
    // The column is refused while the store is switched to 2023, so the year has to be put back on
    // the way out of the exception too.
    EXPECT_THROW(store.ReadValueForYear(2023, QStringLiteral("k"), QStringLiteral("Brak"), Variant(1), Sub, 0),
                 EDatabaseError);
    EXPECT_EQ(store.GetYear(), 2020);
    // With an open cache the read might not need the table at all. Closing forces it to go to the
    // server and fail there.
    store.Close();
    conn->ExecuteDirect(QStringLiteral("RENAME TABLE IReg TO IReg_away"));
    // Declared right after the rename, so the table is restored for the other tests whatever
    // happens below.
    const auto back = qScopeGuard([this] { conn->ExecuteDirect(QStringLiteral("RENAME TABLE IReg_away TO IReg")); });
    EXPECT_ANY_THROW(store.ReadIntegerForYear(2023, QStringLiteral("k"), 4, Sub, 0));
    EXPECT_EQ(store.GetYear(), 2020);
}

TEST_F(RegKeltStore, AFailedWriteIsReportedAndNotCached)
{
    TDRegKelt store;
    ASSERT_EQ(store.WriteString(QStringLiteral("k"), QStringLiteral("stare"), Sub, 0), int(rwAdded));
    // Cleared so that the counts below cover failed statements alone.
    screen().Calls.clear();
    // "ñ" has no place in Windows-1250: the connection refuses the statement.
    EXPECT_EQ(store.WriteString(QStringLiteral("k"), QStringLiteral("mañana"), Sub, 0), int(rwFailed));
    ASSERT_EQ(screen().Calls.size(), 1);
    // Only the fixed beginning is compared; the rest of the message is left open.
    EXPECT_TRUE(screen().Calls[0].startsWith(QStringLiteral("ShowError:Błąd w zapisie do bazy !|")))
        << screen().Calls[0].toStdString();
    // The default is empty, so "stare" can only be the value held before: the refused text never
    // entered the cache.
    EXPECT_EQ(store.ReadString(QStringLiteral("k"), QString(), Sub, 0), QStringLiteral("stare"));
    // A read that cannot store its default still answers it, and leaves no row.
    EXPECT_EQ(store.ReadString(QStringLiteral("nowy"), QStringLiteral("ñ"), Sub, 0), QStringLiteral("ñ"));
    // The read whose default could not be stored also showed a message, the second one.
    EXPECT_EQ(screen().Calls.size(), 2);
    EXPECT_TRUE(rows(QStringLiteral("nowy"), RegValueA).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("k"), RegValueA), QStringList{"0|1|0|stare"});
}

TEST_F(RegKeltStore, ColumnsThatHoldNoValueAreRefused)
{
    TDRegKelt store;
    // IdKey, Rok and GUID are real columns of the table, but they identify a row and hold no
    // setting.
    for (const char *column : {"Brak", "Opis", "IdKey", "Rok", "GUID"}) {
        SCOPED_TRACE(column);
        // A wrong column raises an exception, unlike a refused statement, which a write reports
        // with a message and rwFailed.
        EXPECT_THROW(store.ReadValue(QStringLiteral("k"), QString::fromLatin1(column), Variant(1), Sub, 0),
                     EDatabaseError);
        EXPECT_THROW(store.WriteValue(QStringLiteral("k"), QString::fromLatin1(column), Variant(1), Sub, 0),
                     EDatabaseError);
    }
    // The refusal comes before a row is made, so nothing is left behind.
    EXPECT_TRUE(rows(QStringLiteral("k"), RegValueA).isEmpty());
}

// Two stations whose caches were read before either made the setting.
TEST_F(RegKeltStore, TwoStationsCreatingOneSettingKeepOneRow)
{
    // The second station has its own connection to the same database, and "two" is pointed at it
    // below.
    TSQLConnection second;
    second.SetParams(conn->Params());
    second.Open();
    TDRegKelt one, two;
    two.SetConnection(&second);
    // Both caches are filled here while the table is empty, so neither store learns of the other's
    // rows by itself.
    EXPECT_FALSE(one.KeyExists(QStringLiteral("k")));
    EXPECT_FALSE(two.KeyExists(QStringLiteral("k")));
    one.SetYear(2024);
    two.SetYear(2024);

    EXPECT_EQ(one.ReadString(QStringLiteral("k"), QStringLiteral("pierwsza"), Sub, 0), QStringLiteral("pierwsza"));
    // By its cache "two" would create the setting with "druga". The rows of "one" are already on
    // the server, and their value is what it must answer.
    EXPECT_EQ(two.ReadString(QStringLiteral("k"), QStringLiteral("druga"), Sub, 0), QStringLiteral("pierwsza"));
    // Two rows, one for each year, and not four.
    EXPECT_EQ(rows(QStringLiteral("k"), RegValueA), (QStringList{"0|1|0|pierwsza", "2024|1|0|pierwsza"}));

    // A write by a station that has not seen the row changes the one row.
    EXPECT_EQ(two.WriteInteger(QStringLiteral("n"), 1, Sub, 0), int(rwAdded));
    EXPECT_EQ(one.WriteInteger(QStringLiteral("n"), 2, Sub, 0), int(rwChanged));
    // A write makes a row for its own year only; the year zero row is made by reads with a
    // default.
    EXPECT_EQ(rows(QStringLiteral("n"), RegValueI), QStringList{"2024|3|0|2"});
    EXPECT_EQ(two.ReadInteger(QStringLiteral("n"), 0, Sub, 0), 1);   // its cache until reloaded
    two.Reload();
    EXPECT_EQ(two.ReadInteger(QStringLiteral("n"), 0, Sub, 0), 2);
}

TEST_F(RegKeltStore, TheBooleanColumnReadsAndTakesWords)
{
    TDRegKelt store;
    store.WriteBool(QStringLiteral("k"), true, Sub, 0);
    TField *flag = store.cdsIReg->FieldByName(RegValueB);
    EXPECT_EQ(flag->DisplayText(), QStringLiteral("True"));   // -1
    // Of these texts only "False", "n" and "N" give 0. The others set the flag, including "F", "0"
    // and the empty text.
    const struct {
        const char *text;
        int expected;
    } cases[] = {{"False", 0}, {"True", 1}, {"n", 0}, {"t", 1}, {"N", 0}, {"T", 1},
                 {"true", 1},  {"x", 1},    {"F", 1}, {"", 1},  {"0", 1}};
    // The field takes a text only while the record is in edit mode.
    store.cdsIReg->Edit();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        flag->SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(flag->AsInteger(), c.expected);
        EXPECT_EQ(flag->DisplayText(), c.expected ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // Drops the trial values, so none of them stays in the cache.
    store.cdsIReg->Cancel();
}

// The cache's refresh reads only the rows changed since the last read; a row
// deleted from the table makes it read the whole table again.
TEST_F(RegKeltStore, ReloadMergesTheRowsChangedSinceTheLastRead)
{
    // The server stamps every change with its own time: the first read comes
    // after the second of the rows, the changes below after it.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, ValueI) "
                                       "SELECT CONCAT('{', seq, '}'), '%1', CONCAT('k', seq), seq FROM seq_1_to_30")
                            .arg(QString(SubPath).replace(u'\\', QLatin1String("\\\\"))));
    // Answers the first value of a query as text, or an empty text when there is no row.
    const auto serverValue = [this](const QString &sql) {
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
    };
    // The highest change time among the inserted rows, cut to whole seconds. The refresh is
    // expected to use the same text as its lower bound.
    const QString since =
        serverValue(QStringLiteral("SELECT DATE_FORMAT(MAX(alocaltime), '%Y-%m-%d %H:%i:%s') FROM IReg"));
    // The refresh condition is a strict "greater than", so a change made within the same second
    // would be missed. The loop waits for the server's clock to pass that second, at most 40 times
    // 50 ms, or about two seconds.
    for (int i = 0; i < 40 && serverValue(QStringLiteral("SELECT SYSDATE() > '%1'").arg(since)) != QStringLiteral("1"); ++i)
        QThread::msleep(50);
    TDRegKelt store;
    // The first read fills the cache with the 30 rows.
    EXPECT_EQ(store.ReadInteger(QStringLiteral("k1"), 0, Sub, 0), 1);
    conn->ExecuteDirect(QStringLiteral("UPDATE IReg SET ValueI = 100 WHERE IdKey = 'k2'"));
    insert(SubPath, QStringLiteral("obcy"), 0, RegValueI, QStringLiteral("5"));
    // From here Trace holds only the statements of Reload.
    Trace.clear();
    store.Reload();
    // The rows are read again only under the change-time condition.
    int rowReads = 0;
    for (const QString &sql : Trace)
        if (sql.startsWith(QLatin1String("SELECT I.*"))) {
            ++rowReads;
            EXPECT_TRUE(sql.contains(QStringLiteral("WHERE I.alocaltime>'%1'").arg(since))) << sql.toStdString();
        }
    // A single read of rows, so no full read follows the partial one.
    EXPECT_EQ(rowReads, 1) << Trace.join(u'\n').toStdString();
    // 30 rows and the new "obcy". The changed "k2" replaces its old row instead of being added
    // beside it.
    EXPECT_EQ(store.cdsIReg->RecordCount(), 31);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("k2"), 0, Sub, 0), 100);
    EXPECT_EQ(store.ReadInteger(QStringLiteral("obcy"), 0, Sub, 0), 5);

    conn->ExecuteDirect(QStringLiteral("DELETE FROM IReg WHERE IdKey = 'k3'"));
    // A deleted row has no change time left to be found by, so the condition used above could not
    // reveal it.
    store.Refresh();
    // 31 rows less "k3".
    EXPECT_EQ(store.cdsIReg->RecordCount(), 30);
    EXPECT_FALSE(store.KeyExists(QStringLiteral("k3")));
}

// Every row that a statement of the store changed on the server is logged
// as an applied change of place 301; a read or write that changes nothing
// logs nothing.
TEST_F(RegKeltStore, ChangesSentToTheServerGoToTheActivityLog)
{
    auto log = std::make_shared<FakeActivityLog>();
    Services::Install<IActivityLog>(log);
    // The log is taken out again at the end, so the tests that follow do not write to it.
    const auto unset = qScopeGuard([] { Services::Install<IActivityLog>(nullptr); });
    TDRegKelt store;
    store.SetYear(2024);
    // The GUID is made by the store, so the expected entry gets it from the server.
    auto guidOf = [&](const QString &key, int year) {
        return probe(QStringLiteral("SELECT GUID FROM IReg WHERE IdKey = '%1' AND Rok = %2").arg(key).arg(year));
    };
    auto entry = [](const QString &guid) {
        return LoggedAction{TShlRegKelt::RegKeltPlace, alaChanges, guid, QStringLiteral("delta"),
                            QStringLiteral("IReg")};
    };

    store.ReadString(QStringLiteral("k"), QStringLiteral("a"), Sub, 0);   // two rows made
    // One entry for each row, in the order they were made: year 0 first, then 2024.
    EXPECT_EQ(log->Entries, (std::vector<LoggedAction>{entry(guidOf("k", 0)), entry(guidOf("k", 2024))}));
    log->Entries.clear();
    store.ReadString(QStringLiteral("k"), QStringLiteral("b"), Sub, 0);    // found
    // The return value does not show that nothing changed, since writing an equal value answers
    // rwChanged. The log has to go by what happened on the server.
    store.WriteString(QStringLiteral("k"), QStringLiteral("a"), Sub, 0);   // the value it holds
    EXPECT_TRUE(log->Entries.empty());
    store.WriteString(QStringLiteral("k"), QStringLiteral("c"), Sub, 0);
    // A write touches the row of the current year alone, so there is no entry for year 0.
    EXPECT_EQ(log->Entries, std::vector<LoggedAction>{entry(guidOf("k", 2024))});
    log->Entries.clear();
    EXPECT_EQ(store.WriteString(QStringLiteral("k"), QStringLiteral("mañana"), Sub, 0), int(rwFailed));
    // The server refused the statement, so there is no applied change to log.
    EXPECT_TRUE(log->Entries.empty());
    // The log's delta is the cache's alone: nothing stays pending.
    EXPECT_EQ(store.cdsIReg->ChangeCount(), 0);
    // If change logging stayed on, later edits of the cache would gather as pending changes.
    EXPECT_FALSE(store.cdsIReg->LogChanges());
}

TEST_F(RegKeltStore, TheShellAppliesNothingWithoutPendingChanges)
{
    TDRegKelt store;
    // Nothing has been read yet. A closed dataset must give 0 errors instead of an exception.
    EXPECT_EQ(store.ShlRegKelt->ApplyRecord(-1), 0);   // closed
    // Opens the cache, so the second call is tested on an open dataset.
    store.KeyExists(QStringLiteral("k"));
    Trace.clear();
    EXPECT_EQ(store.ShlRegKelt->ApplyRecord(-1), 0);
    // Without pending changes not a single statement may go to the server.
    EXPECT_TRUE(Trace.isEmpty()) << Trace.join(u'\n').toStdString();
    // The same place number that the log entries carry.
    EXPECT_EQ(store.ShlRegKelt->PlaceNumber, 301);
    EXPECT_EQ(store.ShlRegKelt->KeyFieldName, QStringLiteral("GUID"));
}
