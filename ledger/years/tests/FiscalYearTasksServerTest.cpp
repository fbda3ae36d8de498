// The period wizard's year tasks on the real server, as a station of the
// program's own account: the new year after the last one, the chart copied
// into a year that has none (refused with the "UWAGA!!!" text and nothing
// written when it has accounts), the templates copied kind by kind into a
// year that lacks them while the source keeps its rows and keys, the right
// judged, and two stations at once.

#include "ledger/entries/tests/LedgerServerFixture.h"

#include "ledger/years/FiscalYearTasks.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Test fixture that starts each test with 2026 as the last year, two posting templates, three
// lines and one allocation template in it. Station N holds the year-closing right and levels for
// both kinds of templates. The tests write through the tasks under test and check the tables
// through probe().
class FiscalYearTasksServer : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        // Years above 2026 are removed because a new year follows the highest idn; after this the
        // first one created is always 2027. Accounts of those years go as well, so the target of a
        // chart copy starts empty.
        for (const QString &sql :
             {QStringLiteral("DELETE FROM lata_obrachunkowe WHERE idn > 2026"), QStringLiteral("DELETE FROM plankont WHERE Rok > 2026"),
              QStringLiteral("DELETE FROM wzordekrpo"), QStringLiteral("DELETE FROM wzordekr"), QStringLiteral("DELETE FROM wzordekr_alokacje"),
              QStringLiteral("INSERT INTO wzordekr (GUID, symbol, nazwa, rok) VALUES ('{W1}', 'SPR', 'Sprzedaż', 2026), "
                             "('{W2}', 'ZAK', 'Zakup', 2026)"),
              QStringLiteral("INSERT INTO wzordekrpo (GUID, wzordekrGUID, symbol, LP, konto, Wzorzec_Konta, rok) VALUES "
                             "('{L1}', '{W1}', 'SPR', 1, '', '201-%k:5', 2026), ('{L2}', '{W1}', 'SPR', 2, '*|700', '', 2026), "
                             "('{L3}', '{W2}', 'ZAK', 1, '*|300', '', 2026)"),
              QStringLiteral("INSERT INTO wzordekr_alokacje (GUID, Symbol, Opis, A_konto, rok) VALUES ('{A1}', 'KOSZTY', 'Koszty', "
                             "'4-%a', 2026)"),
              QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('N', 'ZapisyFK|zamkniecieroku', 1), "
                             "('N', 'FK_WZORCE_DEKRETACJI', 2), ('N', 'ZapisyFK|WzorcePrzeksiegowan|NDE', 3)").arg(auth)})
            conn->ExecuteDirect(sql);
    }
    // Gives a year's templates and lines as one text; for 2026 it is
    // "SPR:1201-%k:52026,2*|7002026,ZAK:1*|3002026". IFNULL keeps a template without lines in the
    // text: CONCAT with NULL is NULL, and GROUP_CONCAT would leave that template out unnoticed.
    QString templates(int Year)
    {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(W.symbol, ':', IFNULL((SELECT GROUP_CONCAT(CONCAT(P.LP, P.konto, P.Wzorzec_Konta, "
                                    "P.rok) ORDER BY P.LP) FROM wzordekrpo P WHERE P.wzordekrGUID = W.GUID), '')) ORDER BY W.symbol) "
                                    "FROM wzordekr W WHERE W.rok = %1").arg(Year));
    }
};

}   // namespace

// Refusal, creation, two creations at once and an empty table follow each other here, and each
// step counts on the years left by the one before.
TEST_F(FiscalYearTasksServer, ANewYearFollowsTheLastOneAndTheRightIsJudged)
{
    auto wrona = station(QStringLiteral("W"));
    // Wynik 2 is the error code, which is how a missing right arrives. The proposal below still
    // says 2027, so the refused call left no year behind.
    EXPECT_EQ(TFiscalYearTasks(wrona.get()).CreateYear(QStringLiteral("Rok 2027")).Wynik, 2);
    auto nowak = station(QStringLiteral("N"));
    TFiscalYearTasks tasks(nowak.get());
    const TFiscalYear proposal = tasks.Proposal();
    EXPECT_EQ(proposal.Idn, 2027);
    EXPECT_EQ(proposal.Nazwa, QStringLiteral("Rok 2027"));
    TFiscalYear made;
    // The name holds both kinds of quotes and an SQL statement. It must be stored letter for
    // letter, which the query below confirms together with the dates.
    const TYearTaskResult r = tasks.CreateYear(QStringLiteral("Rok '27\"; DROP TABLE plankont; --"), &made);
    EXPECT_EQ(r.Wynik, 0) << r.Info.toStdString();
    EXPECT_EQ(made.Idn, proposal.Idn);
    EXPECT_EQ(made.DataBO, proposal.DataBO);
    // The new year opens on 2027-01-01 with a closing date of 2026-12-31, one day before its first
    // day, so none of its days is closed yet.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT_WS('|', nazwa, databo, datazamkniecia, databz, miesiace_otwarte) FROM "
                                   "lata_obrachunkowe WHERE idn = 2027")),
              QStringLiteral("Rok '27\"; DROP TABLE plankont; --|2027-01-01|2026-12-31|2027-12-31|2"));
    // Two stations at once make two years, one after the other.
    auto other = station(QStringLiteral("N"));
    TYearTaskResult ra, rb;
    // An empty name is sent on purpose: the server then names the year itself, as "Rok 2028" below
    // shows.
    std::thread ta([&] { ra = TFiscalYearTasks(nowak.get()).CreateYear(QString()); });
    std::thread tb([&] { rb = TFiscalYearTasks(other.get()).CreateYear(QString()); });
    ta.join();
    tb.join();
    // Wynik is 0, 1 or 2, so a sum of 0 means that both calls succeeded.
    EXPECT_EQ(ra.Wynik + rb.Wynik, 0) << ra.Info.toStdString() << rb.Info.toStdString();
    // Different numbers without a gap, each opening date fitting its own year: the second station
    // continued from the year made by the first, not from the same last year.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(idn, ' ', nazwa, ' ', databo) ORDER BY idn) FROM lata_obrachunkowe "
                                   "WHERE idn > 2027")),
              QStringLiteral("2028 Rok 2028 2028-01-01,2029 Rok 2029 2029-01-01"));
    // With no year at all there is nothing to follow.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM lata_obrachunkowe"));
    // Idn 0 marks that there is nothing to propose, since the query found no row.
    EXPECT_EQ(tasks.Proposal().Idn, 0);
    // The same case reaches CreateYear as a text from the server, which Info passes on unchanged.
    EXPECT_EQ(tasks.CreateYear(QStringLiteral("Rok 1")).Info, QStringLiteral("Brak okresu obrachunkowego, po którym można założyć następny."));
}

TEST_F(FiscalYearTasksServer, AChartIsCopiedOnlyIntoAYearWithoutOne)
{
    auto nowak = station(QStringLiteral("N"));
    TFiscalYearTasks tasks(nowak.get());
    // ASSERT and not EXPECT, because everything below needs the year 2027.
    ASSERT_EQ(tasks.CreateYear(QStringLiteral("Rok 2027")).Wynik, 0);
    // value(0) on an empty list gives a default entry instead of failing hard, so an empty answer
    // shows up as a wrong number here.
    EXPECT_EQ(tasks.YearsWithoutChart().value(0).Year.Idn, 2027);
    EXPECT_EQ(tasks.YearsWithChart().value(0).Ile, 6);
    const TYearTaskResult r = tasks.CopyChart(2026, 2027);
    EXPECT_EQ(r.Wynik, 0) << r.Info.toStdString();
    // Ties each new account to its source through guid_poprzedni_rok and lets through only pairs
    // of equal symbol. The last part, N.guid <> O.guid, is 1 when the copy has a key of its own.
    const QString copied = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(N.symbol, N.nazwa, N.dl_potomka, N.ugrpGUID, N.guid <> O.guid) "
                                          "ORDER BY N.symbol) FROM plankont N JOIN plankont O ON O.guid = N.guid_poprzedni_rok "
                                          "WHERE N.Rok = 2027 AND O.Rok = 2026 AND O.symbol = N.symbol");
    const QString before = probe(copied);
    // Five commas separate six entries, one for each of the six accounts of 2026.
    EXPECT_EQ(before.count(u','), 5) << before.toStdString();
    const TYearTaskResult again = tasks.CopyChart(2026, 2027);
    // 1 is a refusal because the target is not empty, distinct from 2 for an error; the caller
    // picks its message by this difference.
    EXPECT_EQ(again.Wynik, 1);
    EXPECT_EQ(again.Info, QStringLiteral("UWAGA!!! Plan kont okresu \"Rok 2027\" zawiera już konta (kont: 6)!\rNie jest możliwe "
                                         "tworzenie tego planu kont."));
    // The accounts of the first copy must be exactly as before, so a refused second copy neither
    // adds nor rewrites anything.
    EXPECT_EQ(probe(copied), before);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM plankont WHERE Rok = 2027")), QStringLiteral("6"));
    // Without the right nothing is copied.
    ASSERT_EQ(tasks.CreateYear(QStringLiteral("Rok 2028")).Wynik, 0);
    auto wrona = station(QStringLiteral("W"));
    // The year 2028 exists and has no accounts, so nothing but the missing right can stop this
    // copy.
    EXPECT_EQ(TFiscalYearTasks(wrona.get()).CopyChart(2026, 2028).Wynik, 2);
    // Nor by calling the copy's inner step, which lifts the chart's check.
    EXPECT_ANY_THROW(wrona->ExecuteDirect(QStringLiteral("CALL _fk_plan_kont_copy(2026, 2028, 0, @n)")));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM plankont WHERE Rok = 2028")), QStringLiteral("0"));
    // Two stations copying into one year: one copy.
    auto other = station(QStringLiteral("N"));
    TYearTaskResult ra, rb;
    std::thread ta([&] { ra = TFiscalYearTasks(nowak.get()).CopyChart(2026, 2028); });
    std::thread tb([&] { rb = TFiscalYearTasks(other.get()).CopyChart(2026, 2028); });
    ta.join();
    tb.join();
    // A sum of 1 can only be one 0 and one 1: one station copied, and the other found the year
    // filled and was refused without an error.
    EXPECT_EQ(ra.Wynik + rb.Wynik, 1) << ra.Info.toStdString() << rb.Info.toStdString();
    // 12 accounts would mean that both stations had found the year empty.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM plankont WHERE Rok = 2028")), QStringLiteral("6"));
}

// Column categories copied into a new year: only into a year with none,
// every row of the source year under the target year (the source's rows
// and the rows of year 0 untouched), under the year-closing right, once
// for two stations, whole or not at all inside a caller's transaction.
TEST_F(FiscalYearTasksServer, ColumnCategoriesAreCopiedOnlyIntoAYearWithNone)
{
    // Keys from 9000 up belong to this test, so it can clear and recognise its rows. Three rows
    // are in 2026, and one is in year 0, which must neither be counted nor copied.
    for (const char *sql : {"DELETE FROM katcols WHERE rok IN (2026, 2027, 2028) OR klucz >= 9000",
                            "INSERT INTO katcols (typ, colnr, klucz, valuex, descr, rok, kontofk) VALUES "
                            "(4, 1, 9001, 'Hala A', 'O''Brien', 2026, '*|4|01'), (4, 1, 9002, 'Hala B', '', 2026, ''), "
                            "(6, 2, 9003, 'Projekt', '', 2026, ''), (4, 1, 9004, 'Wspólna', '', 0, '')"})
        conn->ExecuteDirect(QString::fromUtf8(sql));
    // The year is left out of the text, so the rows of two years can be compared directly.
    const QString rows = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', typ, colnr, klucz, valuex, descr, kontofk) ORDER BY klucz) "
                                        "FROM katcols WHERE rok = %1");
    // Taken before any copy, as the measure for both the target and the untouched source.
    const QString source = probe(rows.arg(2026));
    auto nowak = station(QStringLiteral("N"));
    TFiscalYearTasks tasks(nowak.get());
    ASSERT_EQ(tasks.CreateYear(QStringLiteral("Rok 2027")).Wynik, 0);
    // Three rows of 2026; the one of year 0 is not among them.
    EXPECT_EQ(tasks.YearsWithCategories().value(0).Ile, 3);
    // A session's temporary table of the name hides nothing.
    nowak->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE katcols LIKE lata_obrachunkowe"));
    // Runs while the session's own katcols has the columns of another table, so a copy that used
    // it could not give the right rows.
    const TYearTaskResult r = tasks.CopyCategories(2026, 2027);
    EXPECT_EQ(r.Wynik, 0) << r.Info.toStdString();
    nowak->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE katcols"));
    EXPECT_EQ(probe(rows.arg(2027)), source);
    EXPECT_EQ(probe(rows.arg(2026)), source);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM katcols WHERE rok = 0 AND klucz = 9004")), QStringLiteral("1"));
    const TYearTaskResult again = tasks.CopyCategories(2026, 2027);
    EXPECT_EQ(again.Wynik, 1);
    // The server's text ends with the same sentence the client shows for code 1, so the two must
    // be changed together.
    EXPECT_TRUE(again.Info.endsWith(TFiscalYearTasks::CategoriesResultText(1))) << again.Info.toStdString();
    // Hostile and missing years, the right, a caller's transaction rolled back.
    ASSERT_EQ(tasks.CreateYear(QStringLiteral("Rok 2028")).Wynik, 0);
    // Source and target may not be the same year; this is an error, 2, and not the refusal for a
    // filled target.
    EXPECT_EQ(tasks.CopyCategories(2028, 2028).Wynik, 2);
    // There is no year 1999, and a missing source must be reported instead of ending as a copy of
    // no rows.
    EXPECT_EQ(tasks.CopyCategories(1999, 2028).Wynik, 2);
    auto wrona = station(QStringLiteral("W"));
    EXPECT_EQ(TFiscalYearTasks(wrona.get()).CopyCategories(2026, 2028).Wynik, 2);
    nowak->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    // The copy reports success inside the open transaction, yet the rollback below must take it
    // away. Rows left in 2028 would mean that the procedure had committed on its own.
    EXPECT_EQ(tasks.CopyCategories(2026, 2028).Wynik, 0);
    nowak->ExecuteDirect(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM katcols WHERE rok = 2028")), QStringLiteral("0"));
    // Two stations copying into one year: one copy.
    auto other = station(QStringLiteral("N"));
    TYearTaskResult ra, rb;
    std::thread ta([&] { ra = TFiscalYearTasks(nowak.get()).CopyCategories(2026, 2028); });
    std::thread tb([&] { rb = TFiscalYearTasks(other.get()).CopyCategories(2026, 2028); });
    ta.join();
    tb.join();
    // One copy and one refusal, as with the chart: 0 and 1. An error on either side would make the
    // sum at least 2.
    EXPECT_EQ(ra.Wynik + rb.Wynik, 1) << ra.Info.toStdString() << rb.Info.toStdString();
    // Equal to the source, so the rows are there once and whole; a double copy would list each key
    // twice.
    EXPECT_EQ(probe(rows.arg(2028)), source);
    // SetUp of this fixture does not clear katcols, so the test removes its own rows.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM katcols WHERE klucz >= 9000"));
}

// Posting and allocation templates are judged separately: a kind already present in the target is
// skipped while the other is still copied.
TEST_F(FiscalYearTasksServer, TemplatesAreCopiedKindByKindAndTheSourceKeepsItsRows)
{
    auto nowak = station(QStringLiteral("N"));
    TFiscalYearTasks tasks(nowak.get());
    ASSERT_EQ(tasks.CreateYear(QStringLiteral("Rok 2027")).Wynik, 0);
    ASSERT_EQ(tasks.CreateYear(QStringLiteral("Rok 2028")).Wynik, 0);
    const QString source = templates(2026);
    // templates() shows no GUIDs, so the source's keys are remembered on their own to notice a
    // copy that moved or renumbered them.
    const QString sourceKeys = probe(QStringLiteral("SELECT GROUP_CONCAT(GUID ORDER BY GUID) FROM wzordekr WHERE rok = 2026"));
    // 2027 and 2028 are both new and empty, while 2026 has both kinds and is not listed.
    EXPECT_EQ(tasks.YearsLackingTemplates().size(), 2);
    TYearTaskResult r = tasks.CopyTemplates(2026, 2027);
    EXPECT_EQ(r.Wynik, 0) << r.Info.toStdString();
    // The two numbers are SPR and ZAK, then KOSZTY; a carriage return parts the two sentences.
    EXPECT_EQ(r.Info, QStringLiteral("Skopiowano wzorce dekretacji: 2.\rSkopiowano wzorce alokacji: 1."));
    // In this text 2026 occurs only as the year of a line, so replacing it gives exactly what the
    // copy must hold, each line moved to the new year with its template.
    EXPECT_EQ(templates(2027), QString(source).replace(QStringLiteral("2026"), QStringLiteral("2027")));
    EXPECT_EQ(templates(2026), source);
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(GUID ORDER BY GUID) FROM wzordekr WHERE rok = 2026")), sourceKeys);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(Symbol, A_konto) FROM wzordekr_alokacje WHERE rok = 2027")), QStringLiteral("KOSZTY4-%a"));
    // A year with posting templates but no allocation ones gets only those.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO wzordekr (GUID, symbol, rok) VALUES ('{W8}', 'WLASNY', 2028)"));
    r = tasks.CopyTemplates(2026, 2028);
    EXPECT_EQ(r.Info, QStringLiteral("Wzorce dekretacji zostały już utworzone - pomijam.\rSkopiowano wzorce alokacji: 1."));
    // The year's own template is still alone and without lines, so nothing was mixed into it.
    EXPECT_EQ(templates(2028), QStringLiteral("WLASNY:"));
    // Now both kinds are present in 2027 and both are skipped.
    r = tasks.CopyTemplates(2026, 2027);
    EXPECT_EQ(r.Info, QStringLiteral("Wzorce dekretacji zostały już utworzone - pomijam.\rWzorce alokacji zostały już utworzone - pomijam."));
    // Each year has at least one template of either kind by now, the single WLASNY being enough
    // for 2028.
    EXPECT_TRUE(tasks.YearsLackingTemplates().isEmpty());
    EXPECT_EQ(tasks.CopyTemplates(2026, 2026).Wynik, 2);
    auto wrona = station(QStringLiteral("W"));
    // 2027 is already full, and still the answer is an error and not the skipping text, so the
    // right is judged even when there is nothing to copy.
    EXPECT_EQ(TFiscalYearTasks(wrona.get()).CopyTemplates(2026, 2027).Wynik, 2);
}

// Two lines, on 2026-02-10 and 2026-04-10, mark the limits within which the year's dates may move.
// Each case sends a complete year and is accepted or refused with a certain text.
TEST_F(FiscalYearTasksServer, AYearsDatesChangeOnlyWhereNoLineIsLeftOutOrReopened)
{
    ownerLine(QStringLiteral("{Z1}"), QStringLiteral("{D1}"), QStringLiteral("*|100"), 1, QStringLiteral("5"), QStringLiteral("2026-02-10"), 2);
    ownerLine(QStringLiteral("{Z2}"), QStringLiteral("{D2}"), QStringLiteral("*|100"), 1, QStringLiteral("5"), QStringLiteral("2026-04-10"), 0);
    auto nowak = station(QStringLiteral("N"));   // not an administrator
    auto ewa = station(QStringLiteral("E"));     // an administrator
    // Builds a year with the fixed Idn 2026, so the cases below differ only in the values that
    // matter.
    const auto year = [](const char *name, const char *bo, const char *dz, const char *bz, int months) {
        TFiscalYear y;
        y.Idn = 2026;
        y.Nazwa = QString::fromUtf8(name);
        y.DataBO = QDate::fromString(QString::fromLatin1(bo), Qt::ISODate);
        y.DataZamkniecia = QDate::fromString(QString::fromLatin1(dz), Qt::ISODate);
        y.DataBZ = QDate::fromString(QString::fromLatin1(bz), Qt::ISODate);
        y.MiesiaceOtwarte = months;
        return y;
    };
    // A start of 2026-03-01 would leave the February line outside the year, and an end of
    // 2026-03-31 the April one. Closing on 2026-01-31 would put the February line, already closed,
    // after the closing date. Going from 2 to 3 open months passes only for the administrator, and
    // 13 for nobody.
    const struct {
        // Borrowed from the stations above, which live until the end of the test.
        TSQLConnection *station;
        TFiscalYear year;
        const char *refusal;   // empty: changed
    } cases[] = {
        {nowak.get(), year("Rok 2026 'A'", "2026-01-01", "2026-03-31", "2026-12-31", 2), ""},
        {nowak.get(), year("Rok 2026", "2026-03-01", "2026-03-31", "2026-12-31", 2), "poza podanym zakresem"},
        {nowak.get(), year("Rok 2026", "2026-01-01", "2026-01-31", "2026-12-31", 2), "zapisy zamknięte"},
        {nowak.get(), year("Rok 2026", "2026-01-01", "2026-03-31", "2026-03-31", 2), "poza podanym zakresem"},
        {nowak.get(), year("Rok 2026", "2026-12-31", "2026-12-31", "2026-01-01", 2), "Data BO musi"},
        {nowak.get(), year("Rok 2026", "2026-01-01", "2025-06-30", "2026-12-31", 2), "Data zamknięcia musi"},
        {nowak.get(), year("Rok 2026", "2026-01-01", "2026-03-31", "2026-12-31", 3), "tylko administrator"},
        {ewa.get(), year("Rok 2026", "2026-01-01", "2026-03-31", "2026-12-31", 3), ""},
        {ewa.get(), year("Rok 2026", "2026-01-01", "2026-03-31", "2026-12-31", 13), "od 1 do 12"},
    };
    // The order counts: the first case sets the closing date and 2 open months, and the
    // administrator's accepted case sets the final name and 3 months.
    for (const auto &c : cases) {
        const TYearTaskResult r = TFiscalYearTasks(c.station).ModifyYear(c.year);
        const QString refusal = QString::fromUtf8(c.refusal);
        // Compares two conditions at once, so an unexpected success fails just like an unexpected
        // refusal.
        EXPECT_EQ(r.Wynik == 0, refusal.isEmpty()) << c.year.Nazwa.toStdString() << " " << r.Info.toStdString();
        if (!refusal.isEmpty()) {
            EXPECT_TRUE(r.Info.contains(refusal)) << r.Info.toStdString();
        }
    }
    // Name and months come from the last accepted case. The refused 13 months and the refused
    // dates have left no trace.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT_WS('|', nazwa, databo, datazamkniecia, databz, miesiace_otwarte) FROM "
                                   "lata_obrachunkowe WHERE idn = 2026")),
              QStringLiteral("Rok 2026|2026-01-01|2026-03-31|2026-12-31|3"));
    // Plain SQL of a station still cannot move the dates.
    EXPECT_NE(refusal(*nowak, QStringLiteral("UPDATE lata_obrachunkowe SET datazamkniecia = '2025-12-31' WHERE idn = 2026")), QString());
}

// Cuts the connection in the middle of a large copy. Whether the kill comes in time is left open;
// either outcome is accepted, but no state in between.
TEST_F(FiscalYearTasksServer, AKilledTemplateCopyLeavesTheTargetWholeOrEmpty)
{
    // seq_1_to_20000 is a table of numbers from MariaDB's Sequence engine. The volume makes the
    // copy long enough for the kill to have a chance of hitting it.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO wzordekr (GUID, symbol, nazwa, rok) SELECT CONCAT('{M', seq, '}'), CONCAT('M', seq), "
                                       "'Masowy', 2026 FROM seq_1_to_20000"));
    // Three lines for each of the 20000 templates, 60000 in all, tied to them by the same key text
    // {M1}, {M2} and so on.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO wzordekrpo (GUID, wzordekrGUID, symbol, LP, rok) SELECT CONCAT('{ML', s.seq, '-', "
                                       "l.seq, '}'), CONCAT('{M', s.seq, '}'), CONCAT('M', s.seq), l.seq, 2026 FROM seq_1_to_20000 s "
                                       "JOIN seq_1_to_3 l"));
    // The target year is written directly, since only the copy is under test here.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES "
                                       "(2027, 'Rok 2027', '2027-01-01', '2026-12-31', '2027-12-31')"));
    auto nowak = station(QStringLiteral("N"));
    // Asked before the thread starts, because afterwards this connection is busy with the copy.
    const uint64_t id = nowak->ConnectionId();
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        try {
            // Sent over conn, since the connection to be killed is occupied. The catch matters: if
            // the copy has already ended or the server refuses, an exception leaving the thread's
            // function would end the whole program.
            conn->ExecuteDirect(QStringLiteral("KILL %1").arg(id));
        } catch (const Exception &) {
        }
    });
    // Wynik is not checked, because both success and a broken connection are valid ends. Info is
    // only printed when the counts are wrong.
    const TYearTaskResult r = TFiscalYearTasks(nowak.get()).CopyTemplates(2026, 2027);
    // Joined before the tables are read, so that conn is no longer used by two threads.
    killer.join();
    const QString copied = probe(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM wzordekr WHERE rok = 2027), ' ', "
                                                "(SELECT COUNT(*) FROM wzordekrpo WHERE rok = 2027))"));
    // 20002 is the 20000 templates plus the two of SetUp, and 60003 the 60000 lines plus its
    // three. Something like "20002 0" would be templates that lost their lines and fails.
    EXPECT_TRUE(copied == QStringLiteral("0 0") || copied == QStringLiteral("20002 60003")) << copied.toStdString() << " "
                                                                                           << r.Info.toStdString();
    // The source must be complete in both outcomes, so a copy may not work by moving rows.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM wzordekr WHERE rok = 2026")), QStringLiteral("20002"));
}
