// The calendar of working days: filling an empty calendar for the 51-year
// window (the module's fill against one raw INSERT of the same rows), and
// NextWorkingDay over 10 000 days (the stored calendar against a plain loop
// over a set of the same free days).

#include "dictionaries/calendar/C_Kalendarz.h"
#include "dictionaries/calendar/D_Kalendarz.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/SqlResult.h"

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>

namespace {
constexpr int Days = 10000;
constexpr int Year = 2026;

TSQLConnection *connection() { return TBenchDatabase::Connection(); }

// Nanoseconds to seconds: 1 500 000 000 gives 1.5.
double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }
}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchDatabase::Create("bench_calendar");
    TBenchDatabase::RunLoaderFile("db/schema/0110_calendar.sql");
    TBenchDatabase::RunLoaderFile("db/seed/0110_calendar.sql");
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(connection());
    // Installed before the calendar module is constructed, so that the module finds the connection
    // service in place.
    Services::Install<IConnectSupport>(work);

    // The rows a fill writes, kept for the raw baseline.
    TDKalendarz module;
    // Read before the rounds start deleting. The same result serves again further down, where the
    // set of free days is made from it.
    auto rows = connection()->ExecuteQuery(QStringLiteral("SELECT data, swieto, roboczy, opis, RodzSwieta FROM kalendarz"));
    QStringList values;
    // One parenthesised tuple for each row. Joined by commas they make a single INSERT, so the
    // baseline costs one trip to the server.
    for (int r = 0; r < rows->RowCount(); ++r)
        values << QStringLiteral("('%1', %2, %3, '%4', %5)")
                      .arg(DateTimeToQDate(rows->Value(r, 0).ToDouble()).toString(Qt::ISODate))
                      .arg(rows->Value(r, 1).ToInt())
                      .arg(rows->Value(r, 2).ToInt())
                      .arg(VarToStr(rows->Value(r, 3)))
                      .arg(rows->Value(r, 4).ToInt());
    const QByteArray rawInsert =
        (QStringLiteral("INSERT INTO kalendarz (data, swieto, roboczy, opis, RodzSwieta) VALUES ") + values.join(u','))
            .toUtf8();
    QByteArray error;
    MYSQL *raw = TBenchDatabase::RawConnect(error);
    if (!raw)
        qFatal("%s", error.constData());
    // The text was encoded as UTF-8 above. The connection must say the same, or the server would
    // misread letters outside ASCII in opis.
    mysql_set_character_set(raw, "utf8mb4");
    // Each lambda returns the seconds it measured itself, so emptying the table before the clock
    // starts is not counted on either side.
    const TRatioRounds fill = RatioRounds(
        11,
        [&] {
            connection()->ExecuteDirect(QStringLiteral("DELETE FROM kalendarz"));
            // The DELETE went past the module's dataset, which could still hold the rows of the
            // round before. Closing and opening it again makes the fill start from the empty
            // table.
            module.cdsKalendarz()->Close();
            module.OpenData();
            QElapsedTimer t;
            t.start();
            const int added = module.FillCalendar(Year);
            const double s = seconds(t);
            // The ratio means something only if both sides write equally many rows, so a fill of
            // any other size ends the run.
            if (added != values.size())
                qFatal("filled %d of %lld days", added, qlonglong(values.size()));
            return s;
        },
        [&] {
            connection()->ExecuteDirect(QStringLiteral("DELETE FROM kalendarz"));
            QElapsedTimer t;
            t.start();
            if (mysql_real_query(raw, rawInsert.constData(), rawInsert.size()) != 0)
                qFatal("%s", mysql_error(raw));
            return seconds(t);
        });
    std::printf("%lld days of %d years\n", qlonglong(values.size()), TDKalendarz::YearsBack + TDKalendarz::YearsAhead + 1);
    PrintRatioRounds("fill of an empty calendar / raw INSERT", fill, 0);

    // NextWorkingDay over 10 000 days with Saturdays free.
    ISysKalendarz *cal = SysKalendarz();
    // Matches the baseline loop, which skips Saturdays by dayOfWeek() >= 6 (in Qt Monday is 1,
    // Saturday 6, Sunday 7).
    cal->SetSaturdayFree(true);
    QSet<qint64> free;
    for (int r = 0; r < rows->RowCount(); ++r)
        if (rows->Value(r, 1).ToInt() != 0 && rows->Value(r, 2).ToInt() == 0)
            free.insert(DateTimeToQDate(rows->Value(r, 0).ToDouble()).toJulianDay());
    // The starting days run from 2016-01-01 to 2043-05-18, that is 9999 days later.
    const QDate start(Year - 10, 1, 1);
    const TRatioRounds next = RatioRounds(
        11,
        [&] {
            QElapsedTimer t;
            t.start();
            double sum = 0;
            for (int i = 0; i < Days; ++i)
                sum += cal->NextWorkingDay(QDateToDateTime(start.addDays(i)));
            // The sum exists to keep the calls from being optimised away. The two sides add up
            // different day numbers, so their sums are not comparable.
            benchmark::DoNotOptimize(sum);
            return seconds(t);
        },
        [&] {
            QElapsedTimer t;
            t.start();
            qint64 sum = 0;
            for (int i = 0; i < Days; ++i) {
                // The search begins on the day after the start. From Friday 2026-01-02 it passes
                // Saturday the 3rd and Sunday the 4th and stops on Monday the 5th, unless that day
                // is in the set.
                QDate d = start.addDays(i + 1);
                while (d.dayOfWeek() >= 6 || free.contains(d.toJulianDay()))
                    d = d.addDays(1);
                sum += d.toJulianDay();
            }
            benchmark::DoNotOptimize(sum);
            return seconds(t);
        });
    PrintRatioRounds("NextWorkingDay x 10 000 / set loop", next, 0);
    mysql_close(raw);
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::Drop();
    return 0;
}
