/*
 * Converts numbers to text and back, and builds display masks and document numbers. StrToFloatAny
 * and StrToFloatDefLocale first turn commas and dots into the separator held in FormatSettings(),
 * so their reading follows the settings in force at the call. The mask builders only return format
 * text. ExpandNumberPattern substitutes one token at a time until none is left.
 */
#include "text/NumberText.h"
#include "text/TextRoutines.h"

#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"

QString FloatToStrDot(double x)
{
    QString s = FloatToStr(x);
    return s.replace(FormatSettings().DecimalSeparator, QLatin1Char('.'));
}

double StrToFloatAny(const QString &s)
{
    if (s.isEmpty())
        return 0;
    const QChar sep = FormatSettings().DecimalSeparator;
    QString t = s;
    t.replace(QLatin1Char(','), sep).replace(QLatin1Char('.'), sep);
    return StrToFloatDef(t, 0);
}

double DigitsToFloat(const QString &s)
{
    // The minus sign is filtered out with the rest, so "-12,5 zł" is read from "12,5".
    QString kept;
    for (const QChar c : s)
        if ((c.unicode() >= '0' && c.unicode() <= '9') || c == QLatin1Char(',') || c == QLatin1Char('.'))
            kept += c;
    return StrToFloat(kept);
}

double StrToFloatDefLocale(const QString &s, double def)
{
    // An empty text gives 0 and not def; def is kept for text that cannot be read.
    if (s.isEmpty())
        return 0;
    const TFormatSettings &fs = FormatSettings();
    QString t = s;
    t.replace(QLatin1Char(','), fs.DecimalSeparator).replace(QLatin1Char('.'), fs.DecimalSeparator);
    // If both separators were the same character, this removal would also delete the decimal point
    // and turn "1,5" into "15".
    if (fs.ThousandSeparator != fs.DecimalSeparator)
        t.remove(fs.ThousandSeparator);
    t.remove(QLatin1Char(' '));
    return StrToFloatDef(t, def);
}

double FloatSign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

QString DecimalFormatMask(int decimals, bool thousands)
{
    // With no decimals the second part is empty, so JoinNonEmpty leaves out the "." too: 0
    // decimals with thousands give "#,##0".
    return JoinNonEmpty(thousands ? QStringLiteral("#,##0") : QStringLiteral("0"),
                        RepeatChar(QLatin1Char('0'), decimals), QStringLiteral("."));
}

QString GroupedNumberMask(int digits, int decimals)
{
    if (digits <= 0)
        return QString();
    QString mask;
    for (int i = 1; i <= digits; ++i) {
        if (i % 3 == 0)
            mask.prepend(QLatin1Char(','));
        mask.prepend(QLatin1Char('#'));
    }
    if (decimals > 0)
        mask += QLatin1Char('.') + RepeatChar(QLatin1Char('0'), decimals);
    return mask;
}

QString CurrencyDisplayMask(bool withSymbol)
{
    const TFormatSettings &fs = FormatSettings();
    QString mask = GroupedNumberMask(12, fs.CurrencyDecimals);
    if (withSymbol)
        mask += QLatin1Char(' ') + fs.CurrencyString;
    return mask;
}

QString ExpandNumberPattern(const QString &pattern, const QString &letters, const std::vector<Variant> &values)
{
    // A pattern of a few tokens needs a handful of steps; this many only
    // happen when a value keeps naming its own letter.
    constexpr int MaxExpansions = 10000;
    QString text = pattern;
    // Each step replaces one token. For letters "AB", values 7 and 12 and the pattern "%AA/%B",
    // the text becomes "07/%B" and then "07/12".
    for (int step = 0;; ++step) {
        qsizetype pct = text.indexOf(QLatin1Char('%'));
        qsizetype index = -1;
        // A "%" that no known letter follows is passed over and stays in the result.
        while (pct >= 0) {
            if (pct + 1 < text.size() && (index = letters.indexOf(text[pct + 1])) >= 0)
                break;
            pct = text.indexOf(QLatin1Char('%'), pct + 1);
        }
        if (pct < 0)
            return text;
        // Checked after the search, so a text that needs exactly MaxExpansions steps is still
        // returned.
        if (step >= MaxExpansions)
            throw EConvertError(QStringLiteral("Wzorzec numeru \"%1\" nie daje się rozwinąć").arg(pattern));
        if (index >= qsizetype(values.size()))
            throw EConvertError(
                QStringLiteral("Brak wartości dla znacznika %%1 we wzorcu numeru \"%2\"").arg(letters[index], pattern));
        const QChar letter = letters[index];
        qsizetype end = pct + 1;
        while (end < text.size() && text[end] == letter)
            ++end;
        const int width = int(end - pct - 1);
        const Variant &value = values[size_t(index)];
        QString piece;
        // The treatment depends on the letter's place in letters, not on the letter itself, so
        // reordering letters changes how values are written.
        switch (index) {
        case 3: piece = VarToStr(value).right(width); break;
        case 4:
        case 6:
        case 7:
        case 9:
        case 10: piece = VarToStr(value); break;
        default: piece = FormatFloat(RepeatChar(QLatin1Char('0'), width), value.ToDouble()); break;
        }
        text.replace(pct, end - pct, piece);   // the next search starts again from the front
    }
}
