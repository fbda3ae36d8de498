// Currencies and rates against the server: the rate of a day, the missing
#include "CurrencyDay.h"
// rate that the caller must see as missing, the latest rate day the server
// keeps, and the local currency list stored into an empty server list.

#include "dictionaries/currencies/D_Waluty.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/WorkFixture.h"

#include <QDate>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// Checks currency rates at two levels: through a TDWaluty module, and by plain SQL that shows
// which rules the tables keep without it. The set-up leaves three known rates, and a test that
// needs the module fixes its clock, calls AssignDBWaluty and then asks for rates. Questions to the
// user go to a recorded screen, so a test can count them, read their text and queue the answer.
// Expected values depend on the seeded rows, so a change to those rows changes the tests too.
class Currencies : public WorkFixture {
protected:
    void SetUp() override
    {
        // The connection comes from WorkFixture, so its set-up has to run before the first
        // statement here.
        WorkFixture::SetUp();
        // Rates already in the table would upset the checks on counts, ranges and latest days.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM kursy"));
        // Currency 978 has two days in a row in table 0, while 840 has one day in table 1 only.
        // That makes both a missing day and a wrong table testable.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO kursy (idnwaluty, data, kurs, idn_tab_kurs, numer_tab_kurs) VALUES "
                                           "(978, '2026-12-11', 4.2311, 0, '240/A/NBP/2026'), "
                                           "(978, '2026-12-10', 4.2250, 0, '239/A/NBP/2026'), "
                                           "(840, '2026-12-10', 3.6420, 1, '239/A/NBP/2026')"));
    }
    // Answers the first column of the first row as text. The marker for no rows keeps a query that
    // found nothing apart from one that found an empty text.
    QString value(const QString &sql)
    {
        auto rows = conn->ExecuteQuery(sql);
        return rows->RowCount() ? VarToStr(rows->Value(0, 0)) : QStringLiteral("<brak>");
    }
    // Lives as long as the fixture object, so recorded calls and queued buttons start afresh in
    // each test.
    FakeServicesScope services;
};
}   // namespace

// Follows one module through the possible answers: base currency, stored rate, wrong table,
// missing day, unknown currency, and a missing rate that the user fills in.
TEST_F(Currencies, TheRateOfTheDayOrNoRateButNeverASilentOne)
{
    TDWaluty module;
    // With 12 December as today, yesterday is 11 December, the newest seeded day.
    module.Today = [] { return CurrencyDay(2026, 12, 12); };
    module.AssignDBWaluty();
    EXPECT_EQ(BaseCurrencySymbol(), QStringLiteral("PLN"));
    // No row is seeded for currency 0, so this 1.0 does not come from the rates table.
    EXPECT_EQ(module.GetKurs(0, 0, CurrencyDay(2026, 12, 11)), 1.0);
    // value(0) gives an empty string when nothing was recorded, so a missing message fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(services.Screen->Calls.value(0), QStringLiteral("MessageBox0:Dla waluty PLN kurs zawsze jest równy 1,0000|"
                                                              "gdyż jest to waluta podstawowa tego systemu."));
    EXPECT_EQ(module.GetKursYesterday(978, 0), 4.2311);
    EXPECT_EQ(module.GetKurs(840, 1, CurrencyDay(2026, 12, 10)), 3.6420);
    // Currency 840 does have a rate on this day, but in table 1. A rate from another table must
    // not be used in its place.
    EXPECT_EQ(module.GetKurs(840, 0, CurrencyDay(2026, 12, 10)), std::nullopt) << "another table";

    // A rate only on the day before: the user is asked; No leaves no rate.
    services.Screen->Calls.clear();
    EXPECT_EQ(module.GetKurs(978, 0, CurrencyDay(2026, 12, 12)), std::nullopt);
    // Stops the test here when no question was asked, because the next checks read Calls[0].
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    // The start and the end of the question are checked separately, which leaves the wording of
    // the day between them open.
    EXPECT_TRUE(services.Screen->Calls[0].startsWith(QStringLiteral(
        "MessageBox1:Błąd w słowniku walut!|Brak zdefiniowanego kursu\rna dzień ")));
    EXPECT_TRUE(services.Screen->Calls[0].endsWith(QStringLiteral("dla waluty \"euro\"\r\rCzy chcesz teraz uzupełnić dane ?")));
    EXPECT_EQ(module.GetKurs(999, 0, CurrencyDay(2026, 12, 11)), std::nullopt) << "unknown currency";

    // Yes: the editor adds the rate of the asked day and the rate is read again.
    services.Screen->Buttons = {idYes};
    // Queues a single answer, used by the next question about a missing rate.
    TDateTime editedDay = 0;
    // Plays the part of the rate editor and runs inside GetKurs below. It fills in only the rate:
    // the day and the currency must already be in the appended row. It answers true only when
    // ApplyUpdates reports no errors, since GetKurs then looks for the rate again.
    module.EditNewRate = [&] {
        TJSQLClientDataSet *k = module.cdsKurs();
        k->Append();
        editedDay = k->FieldByName(QStringLiteral("data"))->AsDateTime();
        EXPECT_EQ(k->FieldByName(QStringLiteral("idnwaluty"))->AsInteger(), 978);
        k->FieldByName(QStringLiteral("kurs"))->SetAsFloat(4.2400);
        k->Post();
        return k->ApplyUpdates(0) == 0;
    };
    EXPECT_EQ(module.GetKurs(978, 0, CurrencyDay(2026, 12, 12)), 4.24);
    EXPECT_EQ(editedDay, CurrencyDay(2026, 12, 12)) << "the new rate is for the asked day";
    EXPECT_EQ(module.NewRateDay, CurrencyDay(2026, 12, 12)) << "today again (the clock says 12 December)";
    QString symbol;
    module.GetSymbol(840, symbol);
    EXPECT_EQ(symbol, QStringLiteral("USD"));
    // The variable still holds USD from the call before, so an unknown currency has to clear it
    // and not just leave it alone.
    module.GetSymbol(999, symbol);
    EXPECT_EQ(symbol, QString());
}

TEST_F(Currencies, ARateOfZeroOrBelowIsRefusedByTheServerAndNeverTakenAsARate)
{
    // Statements that pass the editor: every write of such a rate is refused.
    for (const char *sql : {"INSERT INTO kursy (idnwaluty, data, kurs) VALUES (978, '2026-12-13', 0)",
                            "INSERT INTO kursy (idnwaluty, data, kurs) VALUES (978, '2026-12-13', -4.2)",
                            "INSERT INTO kursy (idnwaluty, data, kurs) VALUES (978, '2026-12-13', -0.0000001)",
                            "INSERT INTO kursy (idnwaluty, data) VALUES (978, '2026-12-13')",
                            "UPDATE kursy SET kurs = 0 WHERE idnwaluty = 978",
                            "UPDATE kursy SET kurs = -kurs WHERE idnwaluty = 840",
                            "INSERT INTO kursy (idnwaluty, data, kurs) VALUES (978, '2026-12-11', 4.3) "
                            "ON DUPLICATE KEY UPDATE kurs = 0"}) {
        // Names the failing statement, as the check in the loop is the same for all of them. The
        // inserts for 13 December use a free day, so a duplicate key cannot be what refuses them.
        // The last statement uses the taken 11 December on purpose: its 4.3 is valid, and only the
        // update to 0 can be refused.
        SCOPED_TRACE(sql);
        EXPECT_THROW(conn->ExecuteDirect(QString::fromLatin1(sql)), Exception);
    }
    // Not even outside strict mode, where a bad value is otherwise only warned of.
    conn->ExecuteDirect(QStringLiteral("SET SESSION sql_mode = ''"));
    EXPECT_THROW(conn->ExecuteDirect(QStringLiteral("UPDATE kursy SET kurs = 0 WHERE idnwaluty = 978")), Exception);
    // The refused statements must leave no trace: no rate of 0 or below, and still exactly the
    // three seeded rows.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM kursy WHERE kurs <= 0")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM kursy")), QStringLiteral("3"));

    // A new row cannot carry the mark of an older database's rate to pass.
    EXPECT_THROW(conn->ExecuteDirect(QStringLiteral("INSERT INTO kursy (idnwaluty, data, kurs, kurs_niewazny) "
                                                    "VALUES (978, '2026-12-13', 0, 1)")),
                 Exception);
    // Setting the mark in the same statement must not open a way round the check for an existing
    // row either.
    EXPECT_THROW(conn->ExecuteDirect(QStringLiteral("UPDATE kursy SET kurs = 0, kurs_niewazny = 1 WHERE idnwaluty = 978")),
                 Exception);
    // This statement is accepted, but the mark is put back to 0 because the rates are valid, hence
    // the sum of 0 below.
    conn->ExecuteDirect(QStringLiteral("UPDATE kursy SET kurs_niewazny = 1 WHERE idnwaluty = 978"));
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(kurs_niewazny) FROM kursy")), QStringLiteral("0"))
        << "a valid rate never takes the mark";
}

// An older database holds rates of 0 or below stored before the server
// refused them: the upgrade marks them (the user still sees them), and they
// are no rate to the program nor to the latest rate day.
TEST_F(Currencies, AnUpgradeMarksAnOlderDatabasesRatesOfZeroOrBelowAndKeepsThem)
{
    // The rows go in with the check off, then the table loses what the older
    // database lacked (the latest rate day then counts them, as it did there).
    conn->ExecuteDirect(QStringLiteral("SET SESSION check_constraint_checks = 0"));
    // Two bad rates lie before the valid days and one after them. The one on 20 December matters
    // most, as it would become the latest rate day.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kursy (idnwaluty, data, kurs) VALUES (978, '2026-12-05', 0), "
                                       "(978, '2026-12-06', -4.1), (978, '2026-12-20', 0)"));
    // The check is needed again for the refusals tested after the upgrade.
    conn->ExecuteDirect(QStringLiteral("SET SESSION check_constraint_checks = 1"));
    conn->ExecuteDirect(QStringLiteral("DROP TRIGGER kursy_bi"));
    conn->ExecuteDirect(QStringLiteral("DROP TRIGGER kursy_bu"));
    conn->ExecuteDirect(QStringLiteral("ALTER TABLE kursy DROP CONSTRAINT kurs_dodatni_lub_niewazny, DROP COLUMN kurs_niewazny"));
    // Confirms the starting point: the rate of 0 on 20 December counts as the latest. Without
    // this, the 11 December expected later would not prove that the upgrade corrected it.
    ASSERT_EQ(value(QStringLiteral("SELECT ostdata FROM kursybiez WHERE idnwaluty = 978 AND idn_tab_kurs = 0")),
              QStringLiteral("2026-12-20"));
    // Brings the table up to date again: kurs_niewazny, dropped above, can be read from here on.
    Db().Reload();
    // Each entry reads day=rate/mark. The three bad rates keep their values and get mark 1, and
    // the two valid ones get 0.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(data, '=', kurs, '/', kurs_niewazny) ORDER BY data) "
                                   "FROM kursy WHERE idnwaluty = 978")),
              QStringLiteral("2026-12-05=0/1,2026-12-06=-4.1/1,2026-12-10=4.225/0,2026-12-11=4.2311/0,2026-12-20=0/1"));
    EXPECT_EQ(value(QStringLiteral("SELECT ostdata FROM kursybiez WHERE idnwaluty = 978 AND idn_tab_kurs = 0")),
              QStringLiteral("2026-12-11"))
        << "a marked rate is no latest rate";

    TDWaluty module;
    module.Today = [] { return CurrencyDay(2026, 12, 12); };
    module.AssignDBWaluty();
    for (int d : {5, 6, 20}) {
        // Cleared for each day, so that the count below means one question for this day alone.
        services.Screen->Calls.clear();
        EXPECT_EQ(module.GetKurs(978, 0, CurrencyDay(2026, 12, d)), std::nullopt) << d;
        EXPECT_EQ(services.Screen->Calls.size(), 1) << "asked to fill in the missing rate";
    }
    EXPECT_EQ(module.GetKurs(978, 0, CurrencyDay(2026, 12, 11)), 4.2311);

    // A marked row keeps its mark through other changes, cannot lose it while
    // its rate is 0 or below, and is a rate again once given a rate above 0.
    conn->ExecuteDirect(QStringLiteral("UPDATE kursy SET numer_tab_kurs = 'x' WHERE data = '2026-12-05'"));
    // The rate is still -4.1, so taking the mark away would leave an unmarked rate below 0.
    EXPECT_THROW(conn->ExecuteDirect(QStringLiteral("UPDATE kursy SET kurs_niewazny = 0 WHERE data = '2026-12-06'")),
                 Exception);
    // Only the rate is written here; the server clears the mark by itself.
    conn->ExecuteDirect(QStringLiteral("UPDATE kursy SET kurs = 4.3 WHERE data = '2026-12-20'"));
    // Day 5 kept its mark through the change of number, day 6 through the refused update, and day
    // 20 lost it with its new rate.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(DAY(data), '/', kurs_niewazny) ORDER BY data) FROM kursy "
                                   "WHERE idnwaluty = 978 AND data IN ('2026-12-05', '2026-12-06', '2026-12-20')")),
              QStringLiteral("5/1,6/1,20/0"));
    // The latest day moves on from 11 to 20 December, since that row counts as a rate again.
    EXPECT_EQ(value(QStringLiteral("SELECT ostdata FROM kursybiez WHERE idnwaluty = 978 AND idn_tab_kurs = 0")),
              QStringLiteral("2026-12-20"));
    // The same module answered nothing for this day before, so it must not hold on to the earlier
    // miss.
    EXPECT_EQ(module.GetKurs(978, 0, CurrencyDay(2026, 12, 20)), 4.3);
    conn->ExecuteDirect(QStringLiteral("DELETE FROM kursy WHERE kurs_niewazny = 1"));
}

// The latest day in kursybiez has to follow inserts, moves between tables and deletes in kursy,
// without help from the program.
TEST_F(Currencies, TheServerKeepsTheLatestRateDayOfEachCurrencyAndTable)
{
    EXPECT_EQ(value(QStringLiteral("SELECT ostdata FROM kursybiez WHERE idnwaluty = 978 AND idn_tab_kurs = 0")),
              QStringLiteral("2026-12-11"));
    // No table is named, so the rate goes to table 0, where 14 December overtakes 11 December.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kursy (idnwaluty, data, kurs) VALUES (978, '2026-12-14', 4.25)"));
    EXPECT_EQ(value(QStringLiteral("SELECT ostdata FROM kursybiez WHERE idnwaluty = 978 AND idn_tab_kurs = 0")),
              QStringLiteral("2026-12-14"));
    // A move touches two latest days: table 0 must fall back to 11 December, and table 1 must gain
    // 14 December.
    conn->ExecuteDirect(QStringLiteral("UPDATE kursy SET idn_tab_kurs = 1 WHERE idnwaluty = 978 AND data = '2026-12-14'"));
    EXPECT_EQ(value(QStringLiteral("SELECT ostdata FROM kursybiez WHERE idnwaluty = 978 AND idn_tab_kurs = 0")),
              QStringLiteral("2026-12-11")) << "moved to another table";
    EXPECT_EQ(value(QStringLiteral("SELECT ostdata FROM kursybiez WHERE idnwaluty = 978 AND idn_tab_kurs = 1")),
              QStringLiteral("2026-12-14"));
    // This was the only rate of 840. Its entry must disappear, not stay behind with a day that has
    // no rate.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM kursy WHERE idnwaluty = 840"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM kursybiez WHERE idnwaluty = 840")), QStringLiteral("0"));
    EXPECT_THROW(conn->ExecuteDirect(QStringLiteral("INSERT INTO kursy (idnwaluty, data, kurs) VALUES (978, '2026-12-11', 9)")),
                 Exception)
        << "one rate a day in a table";
}

TEST_F(Currencies, LatestRateAndTheRangeOfTheRates)
{
    TDWaluty module;
    module.Today = [] { return CurrencyDay(2026, 12, 12); };
    module.AssignDBWaluty();
    // OpenRates works on the current row of the currency list, so the row is chosen first.
    ASSERT_TRUE(module.cdsWaluty()->Locate(QStringLiteral("IDN"), Variant(978)));
    module.OpenRates();
    EXPECT_DOUBLE_EQ(module.LowestRate, 4.2250);
    EXPECT_DOUBLE_EQ(module.HighestRate, 4.2311);
    EXPECT_TRUE(module.LocateYesterdayRate());
    // Currency 756 has no seeded rates, so the range must return to its starting value and not
    // keep 4.2311 from before.
    ASSERT_TRUE(module.cdsWaluty()->Locate(QStringLiteral("IDN"), Variant(756)));
    module.OpenRates();
    EXPECT_DOUBLE_EQ(module.HighestRate, 1.0) << "no rates";
    // The false answer has a side effect, checked next: the rates dataset is left inserting a new
    // row.
    EXPECT_FALSE(module.LocateYesterdayRate());
    EXPECT_EQ(module.cdsKurs()->State(), dsInsert) << "a row for yesterday waits for its rate";
    EXPECT_EQ(module.cdsKurs()->FieldByName(QStringLiteral("data"))->AsDateTime(), CurrencyDay(2026, 12, 11));
    EXPECT_EQ(module.cdsKurs()->FieldByName(QStringLiteral("idnwaluty"))->AsInteger(), 756);
    // Drops the waiting row, which has no rate yet and must not be stored.
    module.cdsKurs()->Cancel();
}

TEST_F(Currencies, ALocalListGoesToAnEmptyServerListOnlyOnce)
{
    QTemporaryDir dir;
    // The test empties the currency list, so the rows are copied first.
    conn->ExecuteDirect(QStringLiteral("CREATE TABLE waluty_kopia AS SELECT * FROM waluty"));
    // Puts the list back even when an ASSERT ends the test early. The delete comes first because
    // StoreLocalList may have filled the table by then, and the copied rows would clash with
    // those.
    auto restore = qScopeGuard([this] {
        conn->ExecuteDirect(QStringLiteral("DELETE FROM waluty"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO waluty SELECT * FROM waluty_kopia"));
        conn->ExecuteDirect(QStringLiteral("DROP TABLE waluty_kopia"));
    });
    {
        // Writes the list file while the server still has its currencies. The block ends this
        // module before the list is emptied.
        TDWaluty server;
        server.AssignDBWaluty();
        server.cdsWaluty()->SaveToFile(dir.filePath(QStringLiteral("WALUTY.CDS")));
    }
    conn->ExecuteDirect(QStringLiteral("DELETE FROM waluty"));
    TDWaluty module;
    // Has to be set before AssignDBWaluty, which looks for the file in this folder.
    module.LocalListFolder = dir.path();
    module.AssignDBWaluty();
    ASSERT_NE(module.LocalList(), nullptr);
    EXPECT_EQ(module.LocalList()->RecordCount(), 6);
    EXPECT_EQ(module.StoreLocalList(), 6);
    // Ordered by IDN, from PLN with 0 to EUR with 978, so the symbols must have kept their keys'
    // order on the way through the file.
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(Symbol ORDER BY IDN) FROM waluty")),
              QStringLiteral("PLN,CZK,CHF,GBP,USD,EUR"));
    EXPECT_EQ(module.StoreLocalList(), 0) << "the server list has rows now";
}
