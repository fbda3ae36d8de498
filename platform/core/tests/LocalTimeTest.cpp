// The clock's local time: Now and LocalDateTimeAt read the C library's zone
// as loaded, and must give what Qt's own conversion of the same instant to
// local time gives, across the changes of summer time, before 1970 and in
// zones of other offsets.

#include "core/DateTime.h"

#include <QDateTime>
#include <QTimeZone>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// The process's zone set for a test and put back after it.
class TZoneScope {
public:
    explicit TZoneScope(const char *zone)
    {
        const char *old = std::getenv("TZ");
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        qputenv("TZ", zone);
        tzset();
    }
    ~TZoneScope()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    QByteArray m_old;
};

TEST(LocalTime, AnInstantReadsAsQtReadsItInLocalTime)
{
    const auto utc = [](int y, int mo, int d, int h, int mi, int s, int ms) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc()).toMSecsSinceEpoch();
    };
    const int64_t instants[] = {
        utc(2026, 3, 29, 0, 59, 59, 999),  utc(2026, 3, 29, 1, 0, 0, 0),     // Warsaw: 02:00 becomes 03:00
        utc(2026, 10, 25, 0, 59, 59, 999), utc(2026, 10, 25, 1, 0, 0, 0),    // and 03:00 becomes 02:00 again
        utc(2028, 2, 29, 23, 30, 0, 5),    utc(2026, 12, 31, 23, 59, 59, 999),   // the next day, the next year
        utc(1969, 12, 31, 23, 59, 59, 999), -1, 0,                             // about 1970
        utc(1960, 6, 15, 12, 0, 0, 250),   utc(1899, 12, 29, 22, 0, 0, 0),    // before 1970, before day 0
        utc(2100, 7, 1, 10, 20, 30, 40),
    };
    for (const char *zone : {"Europe/Warsaw", "UTC", "Asia/Kolkata", "Australia/Adelaide", "America/St_Johns"}) {
        TZoneScope scope(zone);
        for (const int64_t ms : instants) {
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
            EXPECT_EQ(LocalDateTimeAt(ms), QDateTimeToDateTime(local))
                << zone << " " << ms << " (" << local.toString(Qt::ISODateWithMs).toStdString() << ")";
        }
    }
}

TEST(LocalTime, NowLiesBetweenTheClockReadBeforeAndAfter)
{
    for (const char *zone : {"Europe/Warsaw", "Asia/Kolkata"}) {
        TZoneScope scope(zone);
        const TDateTime before = QDateTimeToDateTime(QDateTime::currentDateTime());
        const TDateTime now = Now();
        const TDateTime after = QDateTimeToDateTime(QDateTime::currentDateTime());
        EXPECT_LE(before, now) << zone;
        EXPECT_LE(now, after) << zone;
    }
}

}   // namespace
