/*
 * Builds pieces of a filter expression by plain text replacement; each function returns a new
 * string and leaves its argument unchanged.
 */
#include "filters/FilterLiterals.h"

QString QuoteFilterLiteral(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("'"), QLatin1String("''"));
    // O'Neil becomes 'O''Neil', and an empty text becomes ''.
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString EscapeLikeLiteral(const QString &text)
{
    QString t;
    t.reserve(text.size() + 4);
    for (QChar c : text) {
        // 5%_ becomes 5\%\_.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            t += QLatin1Char('\\');
        t += c;
    }
    return t;
}

QString FilterEqualsCondition(const QString &field, const QString &value)
{
    return field + QStringLiteral(" = ") + QuoteFilterLiteral(value);
}
