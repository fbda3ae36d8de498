// The duplicate search of the new-person wizard over 200 000 persons of a
// database the loader makes, per keystroke: a surname typed letter by
// letter ("Kowalski1234"), then a PESEL typed digit by digit with the
// surname given, each prefix searched as the wizard does
// (OpenPersonDuplicates: the whole rows with the counterparty and the
// information texts, read into the client dataset), against the same
// statement with its values written in, sent raw through the client library.

#include "PartiesBench.h"

#include "parties/persons/PersonDuplicates.h"

#include "db/ClientDataSet.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr int Persons = 200000;

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

void generate()
{
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{K', seq, '}'), CONCAT('K', seq), "
                        "CONCAT('Firma ', seq) FROM seq_1_to_20000"));
    exec(QStringLiteral("INSERT INTO osoby (GUID, idnuser, rodzaj, Nazwisko, imiona, kontrGUID, NrPesel) "
                        "SELECT CONCAT('{OS-', seq, '}'), CONCAT('u', seq), 1, "
                        "CONCAT(ELT(1 + seq % 8, 'Kowalski', 'Nowak', 'Wiśniewski', 'Wójcik', 'Kowalczyk', 'Kamiński', "
                        "'Lewandowski', "
                        "'Zieliński'), seq DIV 8), ELT(1 + seq % 5, 'Jan', 'Anna', 'Piotr', 'Maria', 'Tomasz'), "
                        "CONCAT('{K', seq % 20000 + 1, '}'), LPAD(seq * 7919 % 100000000000, 11, '0') FROM seq_1_to_%1")
             .arg(Persons));
    exec(QStringLiteral("INSERT INTO osoby_info (guid, info, kontrah_info) SELECT CONCAT('{OS-', seq, '}'), "
                        "CONCAT('info ', seq), '' FROM seq_1_to_%1 WHERE seq % 10 = 0")
             .arg(Persons));
    exec(QStringLiteral("ANALYZE TABLE osoby, kontrah, osoby_info"));
}

void searchPerKeystroke()
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    mysql_query(m, "SET NAMES cp1250");
    const QString surname = QStringLiteral("Kowalski1234");
    const QString pesel = QStringLiteral("09772343214");
    QList<QPair<QString, QString>> typed;
    for (int i = 2; i <= surname.size(); ++i)
        typed.append({surname.left(i), QString()});
    for (int i = 1; i <= pesel.size(); ++i)
        typed.append({surname, pesel.left(i)});
    qint64 rows = 0, rawRows = 0;
    const TRatioRounds r = RatioRounds(
        5,
        [&] {
            rows = 0;
            QElapsedTimer t;
            t.start();
            for (const auto &[s, p] : typed)
                rows += OpenPersonDuplicates(s, p)->RecordCount();
            return seconds(t);
        },
        [&] {
            rawRows = 0;
            QElapsedTimer t;
            t.start();
            for (const auto &[s, p] : typed) {
                // The search's own statement with its values written in
                // (plain letters and digits here), sent raw.
                QString sql = PersonDuplicatesSQL(!p.isEmpty());
                sql.replace(QStringLiteral(":surname"), QLatin1Char('\'') + s + QLatin1Char('\''))
                    .replace(QStringLiteral(":peselPrefix"), QLatin1Char('\'') + p + QLatin1Char('\''))
                    .replace(QStringLiteral(":pesel"), QLatin1Char('\'') + p + QLatin1Char('\''));
                rawRows += qint64(RawRowCount(m, sql));
            }
            return seconds(t);
        });
    if (rows != rawRows)
        qFatal("rows: %lld, raw: %lld", (long long)rows, (long long)rawRows);
    PrintRatioRounds("duplicate search per keystroke / raw indexed SELECT", r, 0);
    std::printf("duplicate search over %d persons: %.2f ms per keystroke (%lld keystrokes, %lld rows in all)\n",
                Persons, Median(r.Contender) * 1e3 / double(typed.size()), (long long)typed.size(), (long long)rows);
    PrintPlan("the duplicate search",
              PersonDuplicatesSQL(true)
                  .replace(QStringLiteral(":surname"), QStringLiteral("'Kowalski1'"))
                  .replace(QStringLiteral(":peselPrefix"), QStringLiteral("'0977'"))
                  .replace(QStringLiteral(":pesel"), QStringLiteral("'0977'")));
    mysql_close(m);
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunOnLoadedDatabase(argc, argv, "bench_person_duplicates", generate, [] { searchPerKeystroke(); });
}
