/*
 * Reads exchange rates from the kursy table and scales fixed-point amounts by them. The three
 * lookups share one query helper and differ in what they do without a row: the rate raises
 * ERateMissing, the table number comes back empty and the date falls back to now. The two
 * conversions go through the rate lookup, so they raise as well.
 */
#include "goods/prices/ExchangeRates.h"

#include "goods/prices/PricesSupport_p.h"

#include "calc/FixedPointMoney.h"
#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "sql/SQLText.h"

namespace {

bool lastRateValue(const QString &column, int currency, int rateTable, TDateTime date, Variant &value)
{
    TParams params;
    params.CreateParam(ftInteger, QStringLiteral("w")).SetValue(currency);
    params.CreateParam(ftInteger, QStringLiteral("t")).SetValue(rateTable);
    params.CreateParam(ftString, QStringLiteral("d")).SetValue(DateToSQL(date));
    // The column name is put into the text because a parameter can only stand for a value; no row
    // and a NULL value both give false.
    return PriceRoads::Work().GetValue(QStringLiteral("select %1 from kursy where idnwaluty = :w and idn_tab_kurs = :t and "
                                          "data < :d order by data desc limit 1")
                               .arg(column),
                           column, value, &params) &&
           !VarIsNull(value);
}

}   // namespace

void RaiseRateMissing(int currency, TDateTime day)
{
    QString symbol;
    TParams params;
    params.CreateParam(ftInteger, QStringLiteral("w")).SetValue(currency);
    // A failed or empty symbol read still ends in ERateMissing, with a text such as "nr 7" for id
    // 7.
    if (!PriceRoads::Work().GetString(QStringLiteral("SELECT Symbol FROM waluty WHERE IDN = :w"), QStringLiteral("Symbol"), symbol,
                          &params) ||
        symbol.isEmpty())
        symbol = QStringLiteral("nr %1").arg(currency);
    throw ERateMissing(QStringLiteral("Brak kursu waluty %1 na dzień %2: cena nie zostanie ustalona.")
                           .arg(symbol, DateToSQL(day)));
}

Currency GetLastKursBefore(int currency, int rateTable, TDateTime date)
{
    if (currency < 1)
        return Currency::FromInt(1);
    Variant v;
    if (!lastRateValue(QStringLiteral("kurs"), currency, rateTable, date, v))
        RaiseRateMissing(currency, date);
    const Currency rate = Currency::FromDouble(v.ToDouble());
    // A rate under 0,00005 has already become 0 here and is refused like a missing one.
    if (rate <= Currency())
        RaiseRateMissing(currency, date);
    return rate;
}

QString GetLastRateTableNumberBefore(int currency, int rateTable, TDateTime date)
{
    Variant v;
    if (currency < 1 || !lastRateValue(QStringLiteral("numer_tab_kurs"), currency, rateTable, date, v))
        return QString();
    return VarToStr(v);
}

TDateTime GetLastRateDateBefore(int currency, int rateTable, TDateTime date)
{
    Variant v;
    if (currency < 1 || !lastRateValue(QStringLiteral("data"), currency, rateTable, date, v))
        return Now();
    return v.ToDateTime();
}

Currency ConvertToBaseCurrency(int currency, int rateTable, Currency amount)
{
    const Currency rate = GetLastKursBefore(currency, rateTable, Now());
    return Money::DivFix(Money::Ratio(amount) * Money::Ratio(rate));
}

Currency ConvertFromBaseCurrency(int currency, int rateTable, Currency amount)
{
    // GetLastKursBefore never answers 0: a missing or zero rate is refused.
    const Currency rate = GetLastKursBefore(currency, rateTable, Now());
    // 100 at rate 4,25 gives 23,5294.
    return Money::DivFix(Money::Ratio(amount) / Money::Ratio(rate));
}

Currency ScaleAmount(Currency a, Currency b, Currency c)
{
    if (b == Currency())
        return a;
    // 10 x 2 / 3 gives 6,6667; rounding comes once, after the division.
    return Money::DivFix(Money::Ratio(a) * Money::Ratio(c) / Money::Ratio(b));
}

QString PriceQuestionNumber(Currency value)
{
    QString text = Money::ToFixed4(value);
    // The point stops the loop, so 100.0000 ends as 100 and not as 1.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text.replace(u'.', u',');
}
