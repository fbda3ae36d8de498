// The chart of accounts of the next year made from a year of 10 000
// accounts by the server's one-unit procedure (fk_plan_kont_next_year),
// against the same copy made through a helper table in the database (made,
// filled, copied and dropped by plain statements). Each run's new year is
// removed again outside the measured time.
#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "db/SqlConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr int Accounts = 10000;

TSQLConnection *conn() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { conn()->ExecuteDirect(sql); }
QString auth() { return u'`' + TBenchDatabase::Name() + QStringLiteral("_auth`"); }
double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

// Both contenders end with this, after their clock is read, so that each run starts with 2025
// alone. The year is fixed: it has to stay one above the seeded 2025.
void removeNextYear()
{
    exec(QStringLiteral("DELETE FROM plankont WHERE Rok = 2026"));
    exec(QStringLiteral("DELETE FROM lata_obrachunkowe WHERE idn = 2026"));
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    TBenchDatabase::CreateWithLoader("bench_next_year_chart", {QStringLiteral("--fresh")});
    exec(QStringLiteral("INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES "
                        "('{A-1}', '{P-1}', 'bench', 1)")
             .arg(auth()));
    // Marks this very connection as a logged session of '{P-1}', the administrator's account added
    // above. The row is tied to CONNECTION_ID(), so it would not fit a new connection.
    exec(QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, login, "
                        "last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '{P-1}', "
                        "'bench', _sys_now())")
             .arg(auth()));
    // LPAD also cuts: five digits hold up to 99 999 accounts, while seq 100000 would become
    // '10000' and repeat the symbol of account 10000.
    exec(QStringLiteral("INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, dl_potomka) "
                        "SELECT MD5(CONCAT(2025, seq)), 2025, CONCAT('*|', LPAD(seq, 5, '0')), LPAD(seq, 5, '0'), "
                        "CONCAT('Konto ', seq), 0 FROM seq_1_to_%1")
             .arg(Accounts));
    // The year is left open, with no datazamkniecia; the helper copy keeps that, as ADDDATE of
    // NULL is NULL.
    exec(QStringLiteral("INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES (2025, '2025', '2025-01-01', NULL, '2025-12-31')"));
    std::printf("baseline: the same year copied through a helper table made, filled, copied and dropped by plain "
                "statements\n");
    PrintLoad();
    const auto procedure = [] {
        QElapsedTimer t;
        t.start();
        exec(QStringLiteral("CALL fk_plan_kont_next_year()"));
        const double s = seconds(t);
        removeNextYear();
        return s;
    };
    const auto helperTable = [] {
        QElapsedTimer t;
        t.start();
        exec(QStringLiteral("DROP TABLE IF EXISTS temp_plankont"));
        exec(QStringLiteral("CREATE TABLE temp_plankont SELECT * FROM plankont WHERE Rok = 2025"));
        // The order of assignments matters, as the server works them out from left to right:
        // guid_poprzedni_rok takes the old guid before it is replaced, and the new guid is made
        // from the raised Rok. Account 00001 gets MD5('202600001'). Zero clears the idn that the
        // 2025 row still holds.
        exec(QStringLiteral("UPDATE temp_plankont SET idn = 0, Rok = Rok + 1, guid_poprzedni_rok = guid, "
                            "guid = MD5(CONCAT(Rok, symbol_fmt))"));
        // Without a column list the values go in by position, which fits because the helper table
        // was made by SELECT * from plankont.
        exec(QStringLiteral("INSERT INTO plankont SELECT * FROM temp_plankont"));
        exec(QStringLiteral("DROP TABLE IF EXISTS temp_plankont"));
        exec(QStringLiteral("DELETE FROM lata_obrachunkowe WHERE idn = 2026"));
        // The year 2025 becomes idn 2026, nazwa 2026, from 2026-01-01 to 2026-12-31. The DELETE
        // before it clears any row already holding that idn.
        exec(QStringLiteral("INSERT INTO lata_obrachunkowe SELECT idn + 1, nazwa + 1, ADDDATE(databo, INTERVAL 1 YEAR), "
                            "ADDDATE(datazamkniecia, INTERVAL 1 YEAR), ADDDATE(databz, INTERVAL 1 YEAR) "
                            "FROM lata_obrachunkowe WHERE idn = 2025"));
        const double s = seconds(t);
        removeNextYear();
        return s;
    };
    // Both lambdas return only their own measured seconds, so the cleanup stays out of the ratio.
    const TRatioRounds rounds = RatioRounds(5, procedure, helperTable);
    PrintRatioRounds("next year's chart, 10 000 accounts", rounds, 0);
    TBenchDatabase::DropWithLoader();
    return 0;
}
