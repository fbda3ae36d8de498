// The chart of accounts of the next year against the server: the last
// year's accounts are copied with their previous year's keys, the fiscal
// year's row is replaced, a second run makes the year after, and neither a
// session without the right, nor one without a logon, nor the session's
// temporary tables, nor a failure half-way leave a part of a chart.

#include "trade/places/TradePlaceServices.h"
#include "trade/places/windows/DBPlacesZapisyKsiegowe.h"
#include "trade/places/windows/TradeServicePlaces.h"

#include "core/Exceptions.h"
#include "support/Printers.h"
#include "support/WorkFixture.h"

using namespace Qt::StringLiterals;

namespace {
class NextYearChart : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *sql :
             {"DELETE FROM plankont", "DELETE FROM lata_obrachunkowe",
              "INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, dl_potomka, obcyGUID) VALUES "
              "('{A-201}', 2025, '*|201', '201', 'Rozrachunki z odbiorcami', 2, ''), "
              "('{A-201-01}', 2025, '*|201|01', '201-01', 'Odbiorca „Łąka”', 0, '{K-1}'), "
              "('{A-100}', 2025, '*|100', '100', 'Kasa', 0, ''), "
              "('{B-100}', 2024, '*|100', '100', 'Kasa', 0, '')",
              "INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES (2025, '2025', '2025-01-01', NULL, '2025-12-31'), "
              "(2026, 'zły', '1999-01-01', NULL, NULL)"})
            conn->ExecuteDirect(QString::fromUtf8(sql));
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        conn->ExecuteDirect(u"DELETE FROM %1._user_accounts WHERE GUID IN ('AE', 'AN')"_s.arg(auth));
        conn->ExecuteDirect(u"INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES "
                            "('AE', 'E', 'ewa', 1), ('AN', 'N', 'nowak', 0)"_s.arg(auth));
        Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
        InstallTradeServicePlaces();
    }
    void TearDown() override
    {
        RemoveTradeServicePlaces();
        WorkFixture::TearDown();
    }
    QString chart(int year)
    {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(symbol_fmt, '=', guid = MD5(CONCAT(Rok, symbol_fmt)), '<', "
                     "guid_poprzedni_rok, '/', obcyGUID) ORDER BY symbol_fmt SEPARATOR ' ') FROM plankont "
                     "WHERE Rok = %1"_s.arg(year));
    }
    QString years()
    {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(idn, ':', nazwa, ':', IFNULL(databo, '-'), ':', IFNULL(databz, '-')) "
                     "ORDER BY idn SEPARATOR ' ') FROM lata_obrachunkowe"_s);
    }
};
}   // namespace

TEST_F(NextYearChart, CopiesTheLastYearAndReplacesTheYearsRow)
{
    LogProgramSession();
    DBPlacesZapisyKsiegowe()->GUI_CreateNextYearChart();
    EXPECT_EQ(chart(2026), u"100=1<{A-100}/ 201=1<{A-201}/ 201-01=1<{A-201-01}/{K-1}"_s);
    EXPECT_EQ(probe(u"SELECT nazwa FROM plankont WHERE Rok = 2026 AND symbol_fmt = '201-01'"_s),
              u"Odbiorca „Łąka”"_s);
    EXPECT_EQ(years(), u"2025:2025:2025-01-01:2025-12-31 2026:2026:2026-01-01:2026-12-31"_s);
    ASSERT_GE(services.Screen->Calls.size(), 2);
    EXPECT_EQ(services.Screen->Calls.at(services.Screen->Calls.size() - 2),
              u"Info:Utworzono plan kont na rok 2026 (kont: 3)."_s);
    EXPECT_EQ(services.Screen->Calls.last(), u"Warning:"_s + TDBPlacesZapisyKsiegowe::NextYearRestart);

    // The next run starts from the last year in the chart.
    DBPlacesZapisyKsiegowe()->GUI_CreateNextYearChart();
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM plankont WHERE Rok = 2027"_s), u"3"_s);
    EXPECT_EQ(probe(u"SELECT guid_poprzedni_rok FROM plankont WHERE Rok = 2027 AND symbol_fmt = '100'"_s),
              probe(u"SELECT guid FROM plankont WHERE Rok = 2026 AND symbol_fmt = '100'"_s));
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM lata_obrachunkowe WHERE idn = 2027"_s), u"1"_s);
}

TEST_F(NextYearChart, NothingIsMadeWithoutTheRightALogonOrAChart)
{
    // No logged session.
    DBPlacesZapisyKsiegowe()->GUI_CreateNextYearChart();
    EXPECT_TRUE(services.Screen->Calls.last().startsWith(u"Error:Błąd podczas tworzenia planu kont."_s))
        << services.Screen->Calls.last().toStdString();
    // A person without the right, whatever the station says.
    LogProgramSession(u"N"_s, u"nowak"_s);
    int year = 0, accounts = 0;
    EXPECT_THROW(TradePlaceServices::CreateNextYearChart(year, accounts), Exception);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM plankont WHERE Rok > 2025"_s), u"0"_s);
    EXPECT_EQ(years(), u"2025:2025:2025-01-01:2025-12-31 2026:zły:1999-01-01:-"_s);
    // An empty chart.
    LogProgramSession();
    conn->ExecuteDirect(u"DELETE FROM plankont"_s);
    EXPECT_THROW(TradePlaceServices::CreateNextYearChart(year, accounts), Exception);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM plankont"_s), u"0"_s);
}

TEST_F(NextYearChart, TemporaryTablesAndAFailureLeaveNoPartOfAChart)
{
    LogProgramSession();
    // The session's own tables of the same names stand in for nothing.
    conn->ExecuteDirect(u"CREATE TEMPORARY TABLE plankont (guid VARCHAR(38), Rok INT, symbol VARCHAR(50), "
                        "symbol_fmt VARCHAR(50))"_s);
    conn->ExecuteDirect(u"INSERT INTO plankont VALUES ('{T}', 3000, '*|1', '1')"_s);
    conn->ExecuteDirect(u"CREATE TEMPORARY TABLE lata_obrachunkowe (idn INT, nazwa VARCHAR(50), databo DATE, "
                        "datazamkniecia DATE, databz DATE)"_s);
    conn->ExecuteDirect(u"CREATE TEMPORARY TABLE temp_plankont (x INT)"_s);
    int year = 0, accounts = 0;
    TradePlaceServices::CreateNextYearChart(year, accounts);
    EXPECT_EQ(year, 2026);
    EXPECT_EQ(accounts, 3);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM plankont WHERE Rok = 2026"_s), u"3"_s);
    EXPECT_EQ(probe(u"SELECT nazwa FROM lata_obrachunkowe WHERE idn = 2026"_s), u"2026"_s);
    conn->ExecuteDirect(u"DROP TEMPORARY TABLE plankont"_s);
    conn->ExecuteDirect(u"DROP TEMPORARY TABLE lata_obrachunkowe"_s);

    // Two accounts whose new keys would be equal: the whole run is undone,
    // also inside the caller's open transaction (up to where it began).
    conn->ExecuteDirect(u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa) VALUES "
                        "('{X-1}', 2026, '*|999', '100', 'Druga kasa')"_s);
    conn->ExecuteDirect(u"START TRANSACTION"_s);
    conn->ExecuteDirect(u"INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES (2030, '2030', NULL, NULL, NULL)"_s);
    EXPECT_THROW(TradePlaceServices::CreateNextYearChart(year, accounts), Exception);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM plankont WHERE Rok = 2027"_s), u"0"_s);
    conn->ExecuteDirect(u"COMMIT"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM plankont WHERE Rok = 2027"_s), u"0"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM lata_obrachunkowe WHERE idn = 2030"_s), u"1"_s)
        << "the caller's own work stays";
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM lata_obrachunkowe WHERE idn = 2027"_s), u"0"_s);
}
