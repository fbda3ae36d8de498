#include "parties/numbers/NumberChecks.h"

#include "core/Conversions.h"

#include <QDate>

#include <algorithm>
#include <array>

namespace {
constexpr std::array<int, 9> NipWeights{6, 5, 7, 2, 3, 4, 5, 6, 7};
constexpr std::array<int, 10> PeselWeights{1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
constexpr std::array<int, 8> RegonShortWeights{8, 9, 2, 3, 4, 5, 6, 7};
constexpr std::array<int, 13> RegonLongWeights{2, 4, 8, 5, 0, 9, 7, 3, 6, 1, 2, 4, 8};
constexpr qsizetype RegonShortDigits = 9;
constexpr qsizetype RegonLongDigits = 14;
const QString IbanMarker = QStringLiteral("IBAN");
const QString PolandCode = QStringLiteral("PL");

// The digit at the position, read as a one-character integer text: a
// missing or non-digit character raises EConvertError.
int digitAt(const QString &text, int position) { return StrToInt(text.mid(position, 1)); }

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiUpper(QChar c) { return c >= u'A' && c <= u'Z'; }
}   // namespace

bool IsValidNip(const QString &Nip)
{
    int sum = 0;
    for (int i = 0; i < int(NipWeights.size()); ++i)
        sum += digitAt(Nip, i) * NipWeights[i];
    return digitAt(Nip, 9) == sum % 11;
}

bool IsValidPesel(const QString &Pesel)
{
    int sum = 0;
    for (int i = 0; i < int(PeselWeights.size()); ++i)
        sum += digitAt(Pesel, i) * PeselWeights[i];
    const int control = (10 - sum % 10) % 10;
    if (control != digitAt(Pesel, 10))
        return false;
    // The birth date: the month carries the century (1800s +80, 2000s +20,
    // 2100s +40, 2200s +60); a date no calendar has is no PESEL.
    const int year = digitAt(Pesel, 0) * 10 + digitAt(Pesel, 1);
    const int month = digitAt(Pesel, 2) * 10 + digitAt(Pesel, 3);
    const int day = digitAt(Pesel, 4) * 10 + digitAt(Pesel, 5);
    const int monthOffset = month / 20 * 20;
    const int century = monthOffset == 80 ? 1800 : 1900 + monthOffset * 5;
    return QDate::isValid(century + year, month - monthOffset, day);
}

bool IsValidRegon(const QString &Regon)
{
    const auto checkDigit = [&Regon](const auto &weights) {
        int sum = 0;
        for (int i = 0; i < int(weights.size()); ++i)
            sum += (Regon[i].unicode() - u'0') * weights[i];
        return sum % 11 % 10;   // a remainder of 10 gives 0
    };
    if ((Regon.size() != RegonShortDigits && Regon.size() != RegonLongDigits) ||
        !std::all_of(Regon.begin(), Regon.end(), isAsciiDigit))
        return false;
    // A local unit's number opens with its firm's number, itself checked.
    if (checkDigit(RegonShortWeights) != Regon[RegonShortDigits - 1].unicode() - u'0')
        return false;
    return Regon.size() == RegonShortDigits ||
        checkDigit(RegonLongWeights) == Regon[RegonLongDigits - 1].unicode() - u'0';
}

QString IbanLettersToDigits(const QString &Text)
{
    QString out;
    out.reserve(Text.size() * 2);
    for (const QChar c : Text) {
        if (isAsciiUpper(c))
            out += QString::number(c.unicode() - u'A' + 10);
        else
            out += c;
    }
    return out;
}

int IbanRemainder(const QString &Number, TIbanMode Mode)
{
    const int invalid = Mode == ibanCheckDigits ? IbanInvalidInput : 0;
    QString work = PolandCode + (Mode == ibanCheckDigits ? QStringLiteral("00") : QString()) + Number.toUpper();
    const qsizetype marker = work.indexOf(IbanMarker);
    if (marker >= 0)
        work.remove(marker, IbanMarker.size());
    if (work.size() <= PolandCode.size() + (Mode == ibanCheckDigits ? 2 : 0))
        return invalid;   // nothing but the country code: no account number was given
    // The country code and check digits go behind the account number.
    work = work.mid(4) + work.left(4);
    const QString digits = IbanLettersToDigits(work);
    // The remainder digit by digit equals the remainder of the whole number;
    // a character that is not a digit by now was neither a digit nor a letter.
    int remainder = 0;
    for (const QChar c : digits) {
        if (!isAsciiDigit(c))
            return invalid;
        remainder = (remainder * 10 + (c.unicode() - u'0')) % 97;
    }
    return remainder;
}

QString IbanCheckDigits(const QString &Account)
{
    const int remainder = IbanRemainder(Account, ibanCheckDigits);
    if (remainder == IbanInvalidInput)
        return {};
    return QString::number(98 - remainder).rightJustified(2, u'0');
}
