// An order realised into a trade document on the server: a customer's order
// of 200 lines taken into a new goods issue note's edit copy (its positions
// priced and counted, the order's lines read with the stock of their
// warehouse and of the dispatch one) and the note saved (the lines realised,
// the stock moved), against the same rows written raw (the header and the
// positions from the order's lines with both stock joins, one INSERT ...
// SELECT, into plain tables, in one transaction). And the collective transfer
// of a day over 3 000 orders of 5 lines (100 of them due that day from the
// dispatch warehouse) against the plain sum of their lines by goods. Rounds
// alternate the two sides; the ratios and whether each goal is met are printed.
//   ORDER_REALISATION_BENCH_ROUNDS (default 5)

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>

#include <cstdio>

namespace {

TSQLConnection *conn() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { conn()->ExecuteDirect(sql); }
QString guid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

const QString Order = QStringLiteral("{B0000000-0000-4000-8000-000000000200}");

void prepare()
{
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-1}', 'ODBIORCA', 'Odbiorca')"));
    exec(QStringLiteral("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis) VALUES (1, 'Główny'), (2, 'Wysyłka')"));
    exec(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) SELECT CONCAT('{G-', seq, '}'), CONCAT('T', "
                        "LPAD(seq, 4, '0')), CONCAT('Towar ', seq), 15 FROM seq_1_to_200"));
    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) SELECT CONCAT('{G-', seq, '}'), 1, 100000000 FROM "
                        "seq_1_to_200 UNION ALL SELECT CONCAT('{G-', seq, '}'), 2, 1000 FROM seq_1_to_200"));
    exec(QStringLiteral("INSERT INTO zmng (GUID, rodzaj, kontrGUID, nrzamw, idnmagazyn, magazynwys) VALUES ('%1', 27, "
                        "'{K-1}', 'ZM/200', 1, 2)")
             .arg(Order));
    exec(QStringLiteral("INSERT INTO zmpo (GUID, idnng, lp, idntowr, rodzaj, MagTyp, idnmagazyn, ilosc, cenanet, towrnazwa) "
                        "SELECT CONCAT('{L-', seq, '}'), '%1', seq, CONCAT('{G-', seq, '}'), 27, 2, 1, 1 + MOD(seq, 7), "
                        "2.5 + MOD(seq, 11), CONCAT('Towar ', seq) FROM seq_1_to_200")
             .arg(Order));
    // The day's orders among many: 3 000 orders of 5 lines over 200 goods,
    // 30 days, two dispatch warehouses.
    exec(QStringLiteral("INSERT INTO zmng (GUID, rodzaj, kontrGUID, nrzamw, idnmagazyn, magazynwys, terminrealizacji) "
                        "SELECT CONCAT('{D-', seq, '}'), 27, '{K-1}', CONCAT('ZD/', seq), 1, 2 + MOD(seq, 2), "
                        "'2026-05-01' + INTERVAL MOD(seq, 15) DAY FROM seq_1_to_3000"));
    exec(QStringLiteral("INSERT INTO zmpo (GUID, idnng, lp, idntowr, rodzaj, MagTyp, idnmagazyn, ilosc, ilosc_pierwotna) "
                        "SELECT CONCAT('{D-', o.seq, '-', l.seq, '}'), CONCAT('{D-', o.seq, '}'), l.seq, CONCAT('{G-', "
                        "1 + MOD(o.seq * 7 + l.seq * 13, 200), '}'), 27, 2, 1, l.seq, l.seq FROM seq_1_to_3000 o "
                        "JOIN seq_1_to_5 l"));
    exec(QStringLiteral("CREATE TABLE raw_opng LIKE opng"));
    exec(QStringLiteral("CREATE TABLE raw_oppo LIKE oppo"));
}

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

// The realisation's two steps, each run's seconds: the copy filled, the save.
std::vector<double> g_fill, g_apply;

// The order into a new goods issue note's copy, and the note saved.
double realise()
{
    const QString copy = guid();
    QElapsedTimer t;
    t.start();
    exec(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(copy));
    exec(QStringLiteral("CALL Opng_E_init_set_from_another_doc('Realizacja.ZM.Edit', '%1', '%2', '1', '', '')")
             .arg(copy, Order));
    const double filled = seconds(t);
    exec(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(copy));
    const double s = seconds(t);
    g_fill.push_back(filled);
    g_apply.push_back(s - filled);
    exec(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(copy));
    exec(QStringLiteral("UPDATE zmpo SET zrealizowano = 0 WHERE idnng = '%1'").arg(Order));
    exec(QStringLiteral("UPDATE zmng SET status = 0 WHERE GUID = '%1'").arg(Order));
    return s;
}

// The same rows written raw: the header and the positions from the lines
// with both stock joins.
double raw()
{
    const QString doc = guid();
    QElapsedTimer t;
    t.start();
    exec(QStringLiteral("START TRANSACTION"));
    exec(QStringLiteral("INSERT INTO raw_opng (GUID, rodzaj, kontrGUID, zmagazynu, datawystaw) VALUES ('%1', 10, '{K-1}', "
                        "1, CURDATE())")
             .arg(doc));
    exec(QStringLiteral("INSERT INTO raw_oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, cenanet, rabat, GUIDzm, zmagazynu) "
                        "SELECT CONCAT(LEFT('%1', 30), '-', LPAD(P.lp, 4, '0'), '}'), '%1', P.lp, P.idntowr, LEAST(P.ilosc - P.zrealizowano, T.ilosc - "
                        "T.zarezerwowano * (1 - P.reserve) + IFNULL(TWys.ilosc, 0) * 0), P.cenanet, P.rabat, P.GUID, "
                        "P.idnmagazyn FROM zmpo P LEFT JOIN TowrPo T ON T.idntowr = P.idntowr AND T.magazyn = "
                        "P.idnmagazyn LEFT JOIN TowrPo TWys ON TWys.idntowr = P.idntowr AND TWys.magazyn = P.magazynwys "
                        "WHERE P.idnng = '%2' AND P.idntowr <> ''")
             .arg(doc, Order));
    exec(QStringLiteral("COMMIT"));
    const double s = seconds(t);
    exec(QStringLiteral("DELETE FROM raw_oppo"));
    exec(QStringLiteral("DELETE FROM raw_opng"));
    return s;
}

// The day's collective transfer into a new copy.
double collective()
{
    const QString copy = guid();
    exec(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(copy));
    QElapsedTimer t;
    t.start();
    exec(QStringLiteral("CALL Opng_E_init_set_from_another_doc('Realizacja.ZM.MM.Zbiorcza', '%1', '2026-05-03', '9', '1', "
                        "'2')")
             .arg(copy));
    const double s = seconds(t);
    exec(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(copy));
    return s;
}

double daySums()
{
    QElapsedTimer t;
    t.start();
    auto r = conn()->ExecuteQuery(QStringLiteral(
        "SELECT O.IdnTowr, SUM(O.ilosc) AS Ilosc, SUM(ilosc_pierwotna) AS ilosc_pierwotna FROM zmpo O LEFT JOIN zmng N ON "
        "O.idnNG = N.GUID WHERE N.terminrealizacji = '2026-05-03' AND N.magazynwys = 2 AND O.rodzaj IN (27, 52) GROUP BY "
        "O.IdnTowr"));
    (void)r;
    return seconds(t);
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchDatabase::CreateWithLoader("bench_order_realisation", {QStringLiteral("--fresh")});
    TBenchDatabase::LogOnBenchAdministrator();
    prepare();
    const int rounds = qEnvironmentVariableIntValue("ORDER_REALISATION_BENCH_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("ORDER_REALISATION_BENCH_ROUNDS")
                           : 5;
    const TRatioRounds realisation = RatioRounds(rounds, realise, raw);
    const TRatioRounds day = RatioRounds(rounds, collective, daySums);
    PrintLoad();
    PrintBaseline("the same rows written raw (one INSERT ... SELECT with both stock joins) / the plain sums of the day");
    PrintRatioRounds("realisation of 200 lines", realisation, 10.0);
    PrintRatioRounds("collective transfer of a day", day, 5.0);
    std::printf("realisation's steps: the copy filled %.3f ms, the save %.3f ms (medians)\n", Median(g_fill) * 1e3,
                Median(g_apply) * 1e3);
    TBenchDatabase::DropWithLoader();
    return 0;
}
