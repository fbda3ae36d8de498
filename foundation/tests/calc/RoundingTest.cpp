// Rounding half away from zero and simple interest; the decimal rounding is
// checked against the server's ROUND of the same DECIMAL values.

#include "calc/Rounding.h"
#include "core/DateTime.h"
#include "core/Variant.h"
#include "db/SqlConnection.h"
#include "support/DatabaseSuite.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

TEST(Rounding, DecimalValuesRoundHalfAwayFromZero)
{
    struct Case {
        const char *name;
        int digits;
        double x, rounded;
    } cases[] = {
        {"binary value below the half", -2, 1.005, 1.01},
        {"negative half", -2, -2.345, -2.35},
        {"below the half", -2, 2.3449, 2.34},
        {"0.285", -2, 0.285, 0.29},
        {"units", 0, 2.5, 3},
        {"negative units", 0, -2.5, -3},
        {"carry into the units", -2, 0.999, 1},
        {"four decimals", -4, 1.00005, 1.0001},
        {"hundreds", 2, 1250, 1300},
        {"tens, negative", 1, -15, -20},
        {"tens below the half", 1, 14.99, 10},
        {"thousands", 3, 2499.5, 2000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(RoundToDigits(c.digits, c.x), c.rounded);
    }
    EXPECT_DOUBLE_EQ(RoundTo2(1.005), 1.01);
    EXPECT_DOUBLE_EQ(RoundToDecimals(1, 0.25), 0.3);
}

TEST(Rounding, PowerRoundingIsBinary)
{
    EXPECT_DOUBLE_EQ(RoundToPower(-2, 2.567), 2.57);
    EXPECT_DOUBLE_EQ(RoundToPower(-2, -2.567), -2.57);
    EXPECT_DOUBLE_EQ(RoundToPower(0, 2.5), 3);
    EXPECT_DOUBLE_EQ(RoundToPower(0, -2.5), -3);
    EXPECT_DOUBLE_EQ(RoundToPower(1, 1250), 1250);
    EXPECT_DOUBLE_EQ(RoundToPower(2, 1250), 1300);
}

TEST(Rounding, SimpleInterestOverRateChanges)
{
    EXPECT_DOUBLE_EQ(SimpleInterest(10, 1000, 365, 0), 100);

    const TDateTime jan1 = EncodeDate(2024, 1, 1), jul1 = EncodeDate(2024, 7, 1), dec31 = EncodeDate(2024, 12, 31);
    const std::vector<double> dates{EncodeDate(1900, 1, 1), jan1, jul1, EncodeDate(2100, 12, 31)};
    const std::vector<double> rates{0, 10, 12, 0};
    std::vector<double> pd, pr;

    // A change on DateFrom does not cut: the period takes its rate.
    InterestPeriods(dates, rates, pd, pr, dec31, jan1);
    EXPECT_EQ(pd, (std::vector<double>{jan1, jul1, dec31}));
    EXPECT_EQ(pr, (std::vector<double>{10, 12, 0}));
    EXPECT_DOUBLE_EQ(InterestTotal(pd, pr, 1000),
                     (jul1 - jan1) * 1000 * 0.10 / 365 + (dec31 - jul1) * 1000 * 0.12 / 365);

    // A span before the first change starts at rate 0.
    const std::vector<double> fromJuly{jul1};
    const std::vector<double> twelve{12};
    InterestPeriods(fromJuly, twelve, pd, pr, dec31, jan1);
    EXPECT_EQ(pd, (std::vector<double>{jan1, jul1, dec31}));
    EXPECT_EQ(pr, (std::vector<double>{0, 12, 0}));

    // Wholly after the last change (or before the first): one period at 0.
    InterestPeriods(fromJuly, twelve, pd, pr, EncodeDate(2026, 1, 1), EncodeDate(2025, 1, 1));
    EXPECT_EQ(pr, (std::vector<double>{0, 0}));
    EXPECT_DOUBLE_EQ(InterestTotal(pd, pr, 1000), 0);
    InterestPeriods(fromJuly, twelve, pd, pr, EncodeDate(2023, 1, 1), EncodeDate(2022, 1, 1));
    EXPECT_DOUBLE_EQ(InterestTotal(pd, pr, 1000), 0);
}

namespace {

class RoundingServer : public DatabaseSuite {
protected:
    void SetUp() override
    {
        conn.SetParams(ConnectionParams());
        conn.Open();
    }

    TSQLConnection conn;
};

// "-0.00" and "0.00" are one value.
QString withoutNegativeZero(QString s)
{
    if (s.startsWith(u'-') && s.count(u'0') == s.size() - 1 - s.count(u'.'))
        s.remove(0, 1);
    return s;
}

}   // namespace

// Values with up to six decimals, a third of them on a decimal half; the
// server rounds the exact DECIMAL, we round its double.
TEST_F(RoundingServer, AgreesWithTheServersRoundOfDecimals)
{
    conn.ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE r (v DECIMAL(20,6) NOT NULL)"));
    std::mt19937_64 random(20260101);
    QStringList values;
    for (int i = 0; i < 3000; ++i) {
        const int64_t whole = int64_t(random() % 2000000) - 1000000;
        int64_t fraction = i % 7 ? int64_t(random() % 1000000) : 0;
        if (i % 3 == 0) {   // a half at one of the six places: 5 there, zeros after
            int64_t place = 1;
            for (int p = int(random() % 6); p > 0; --p)
                place *= 10;
            fraction = fraction / (place * 10) * (place * 10) + 5 * place;
        }
        QString text = QString::number(whole < 0 ? -whole : whole) + u'.' +
            QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0'));
        if (whole < 0 || (whole == 0 && i % 2))
            text.prepend(u'-');
        values << text;
    }
    for (qsizetype i = 0; i < values.size(); i += 500)
        conn.ExecuteDirect(QStringLiteral("INSERT INTO r VALUES (") + values.mid(i, 500).join(QStringLiteral("),(")) +
                           u')');

    // Text of the value, then ROUND to 0..4 decimals and to tens..thousands.
    const int digits[] = {0, -1, -2, -3, -4, 1, 2, 3};
    QString select = QStringLiteral("SELECT CAST(v AS CHAR)");
    for (int d : digits)
        select += QStringLiteral(", CAST(ROUND(v, %1) AS CHAR)").arg(-d);
    const auto r = conn.ExecuteQuery(select + QStringLiteral(" FROM r"));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->RowCount(), 3000);
    for (int row = 0; row < r->RowCount(); ++row) {
        const QString v = VarToStr(r->Value(row, 0));
        const double x = v.toDouble();
        for (int k = 0; k < int(std::size(digits)); ++k) {
            const int d = digits[k];
            const QString ours = withoutNegativeZero(QString::number(RoundToDigits(d, x), 'f', d < 0 ? -d : 0));
            const QString server = withoutNegativeZero(VarToStr(r->Value(row, k + 1)));
            EXPECT_EQ(ours, server) << "ROUND(" << v.toStdString() << ", " << -d << ")";
        }
    }
}
