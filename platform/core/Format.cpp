/*
 * Expands a format string of % specifiers against a list of Variants. The run loop copies plain
 * text and hands each specifier to a parser that reads index, alignment, width and precision, then
 * converts the argument and pads the result. A shared cursor walks the arguments, so the order in
 * which parts are read decides which argument each one gets. Malformed specifiers, missing
 * arguments and values of an unsuitable kind raise EConvertError naming the whole format.
 */
#include "core/Format.h"
#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"

#include <algorithm>
#include <limits>

namespace {
[[noreturn]] void invalid(const QString &format)
{
    throw EConvertError(QStringLiteral("Format '%1' jest niepoprawny lub niezgodny z argumentem").arg(format));
}

// Holds references to the format, arguments and settings, so it must not outlive them; the cursor
// makes an instance good for one run.
class Formatter {
public:
    Formatter(const QString &format, const std::vector<Variant> &args, const TFormatSettings &fs)
        : m_format(format),
          m_args(args),
          m_fs(fs)
    {}

    QString run()
    {
        QString out;
        const qsizetype n = m_format.size();
        qsizetype i = 0;
        while (i < n) {
            const qsizetype pct = m_format.indexOf(QLatin1Char('%'), i);
            if (pct < 0) {
                out += QStringView(m_format).mid(i);
                break;
            }
            out += QStringView(m_format).mid(i, pct - i);
            i = pct + 1;
            // A lone % at the end is an error, and "%%" counts as a literal only when the two
            // signs are adjacent.
            if (i >= n)
                invalid(m_format);
            if (m_format[i] == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            out += specifier(i);
        }
        return out;
    }

private:
    // Reads a number or "*" at i; -1 when there is neither.
    int readNumber(qsizetype &i)
    {
        const qsizetype n = m_format.size();
        if (i < n && m_format[i] == QLatin1Char('*')) {
            ++i;
            // A "*" consumes an argument before the value does: "%*.*f" takes width, precision and
            // value in that order. A negative argument becomes 0.
            return int(std::clamp<int64_t>(integerArg(nextArg()), 0, 1 << 20));
        }
        if (i >= n || !m_format[i].isDigit() || m_format[i].unicode() > '9')
            return -1;
        int64_t v = 0;
        while (i < n && m_format[i].unicode() >= '0' && m_format[i].unicode() <= '9') {
            // Capping at each step prevents overflow on long digit runs, while the loop still
            // consumes every digit.
            v = std::min<int64_t>(v * 10 + (m_format[i].unicode() - '0'), 1 << 20);
            ++i;
        }
        return int(v);
    }

    const Variant &nextArg()
    {
        // An index too large is noticed here, when an argument is taken, not when the index is
        // read.
        if (m_next < 0 || m_next >= int(m_args.size()))
            invalid(m_format);
        return m_args[size_t(m_next++)];
    }

    int64_t integerArg(const Variant &v)
    {
        // Only ordinals and texts that read as whole numbers pass; other values raise instead of
        // being rounded.
        if (v.IsOrdinal())
            return v.ToInt64();
        int64_t r;
        if (v.IsText() && TryStrToInt64(v.ToString(), r))
            return r;
        invalid(m_format);
    }

    TFloatDecimal decimalArg(const Variant &v)
    {
        // Currency is tested first so that its decimals are not passed through a double.
        if (v.Type() == varCurrency)
            return TFloatDecimal::FromCurrency(v.ToCurrency());
        if (v.IsNumeric())
            return TFloatDecimal::FromDouble(v.ToDouble());
        double d;
        if (v.IsText() && TryStrToFloat(v.ToString(), d, m_fs))
            return TFloatDecimal::FromDouble(d);
        invalid(m_format);
    }

    QString specifier(qsizetype &i)
    {
        const qsizetype n = m_format.size();
        // The leading number is ambiguous until the next character: in "%1:8d" the colon makes 1
        // an index, in "%8d" the 8 is already the width.
        int first = readNumber(i);
        if (i < n && m_format[i] == QLatin1Char(':')) {
            // The index moves the cursor for good: after "%0:s" a plain "%s" takes argument 1.
            m_next = std::max(first, 0);
            ++i;
            first = -1;
        }
        bool left = false;
        if (first < 0 && i < n && m_format[i] == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        const int width = first >= 0 ? first : readNumber(i);
        int prec = -1;
        if (i < n && m_format[i] == QLatin1Char('.')) {
            ++i;
            // A point without a number means precision 0, whereas no point leaves -1 and each type
            // picks its default.
            prec = std::max(readNumber(i), 0);
        }
        if (i >= n)
            invalid(m_format);
        const QChar type = m_format[i++].toLower();
        QString text = convert(type.unicode(), prec);
        // Width only pads; a longer text is never cut, and a missing width of -1 never pads.
        if (width > text.size())
            text = left ? text.leftJustified(width) : text.rightJustified(width);
        return text;
    }

    QString convert(char16_t type, int prec)
    {
        switch (type) {
        case u'd': {
            const int64_t v = integerArg(nextArg());
            // Negating as unsigned gives the right magnitude even for the lowest int64_t.
            // Precision pads the digits before the sign is added, so -5 at precision 3 is "-005".
            const uint64_t a = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
            QString digits = QString::number(a);
            if (prec > digits.size())
                digits = digits.rightJustified(prec, QLatin1Char('0'));
            return v < 0 ? QLatin1Char('-') + digits : digits;
        }
        case u'u':
        case u'x':
        case u'p': {
            const Variant &arg = nextArg();
            const int64_t v = integerArg(arg);
            // A negative value of a 32-bit kind is written as its 32-bit pattern
            // (%u of -1 is 4294967295, %x is FFFFFFFF).
            const bool narrow =
                arg.Type() != varInt64 && arg.Type() != varUInt64 && v >= std::numeric_limits<int32_t>::min();
            const uint64_t u = narrow && v < 0 ? uint64_t(uint32_t(int32_t(v))) : uint64_t(v);
            QString digits = type == u'u' ? QString::number(u) : QString::number(u, 16).toUpper();
            // Any precision given is replaced by the full pointer width, 16 digits where pointers
            // have 8 bytes.
            if (type == u'p')
                prec = int(sizeof(void *) * 2);
            if (prec > digits.size())
                digits = digits.rightJustified(prec, QLatin1Char('0'));
            return digits;
        }
        case u'e':
            // A missing precision becomes 15 and a given one is held within 1 to 15, so "%.0e" is
            // formatted with 1.
            return FormatDecimal(decimalArg(nextArg()), ffExponent, prec < 0 ? 15 : std::clamp(prec, 1, 15), 3, m_fs);
        case u'g':
            return FormatDecimal(decimalArg(nextArg()), ffGeneral, prec < 0 ? 15 : std::clamp(prec, 1, 15), 3, m_fs);
        case u'f': return FormatDecimal(decimalArg(nextArg()), ffFixed, 18, prec < 0 ? 2 : prec, m_fs);
        case u'n': return FormatDecimal(decimalArg(nextArg()), ffNumber, 18, prec < 0 ? 2 : prec, m_fs);
        case u'm':
            return FormatDecimal(decimalArg(nextArg()), ffCurrency, 18, prec < 0 ? m_fs.CurrencyDecimals : prec, m_fs);
        case u's': {
            const QString s = VarToStr(nextArg());
            // For text the precision is a maximum length: "%.3s" of "abcdef" gives "abc".
            return prec >= 0 && prec < s.size() ? s.left(prec) : s;
        }
        default: invalid(m_format);
        }
    }

    const QString &m_format;
    const std::vector<Variant> &m_args;
    const TFormatSettings &m_fs;
    int m_next = 0;
};
}   // namespace

QString Format(const QString &format, const std::vector<Variant> &args, const TFormatSettings &fs)
{
    return Formatter(format, args, fs).run();
}
