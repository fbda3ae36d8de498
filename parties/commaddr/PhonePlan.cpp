#include "parties/commaddr/PhonePlan_p.h"

#include <phonenumbers/phonenumberutil.h>

#include <algorithm>

namespace {
using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

constexpr int PolandCallingCode = 48;
// The region libphonenumber answers for a calling code no country holds.
const std::string UnknownRegion = "ZZ";
// Longer digit strings are no telephone numbers (E.164 allows 15 digits).
constexpr qsizetype LongestNationalNumber = 15;
// Seven digits that make any fixed-line area code a complete number.
const QString SubscriberProbe = QStringLiteral("0000000");

bool planDigitsOnly(const QString &s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The Polish number, or false when the text is no national number at all.
bool planPolishNumber(const QString &National, PhoneNumber &Number)
{
    if (!planDigitsOnly(National) || National.size() > LongestNationalNumber || National.startsWith(u'0'))
        return false;
    Number.set_country_code(PolandCallingCode);
    Number.set_national_number(National.toULongLong());
    return true;
}
}   // namespace

namespace PhonePlan {

int CountryCodeLength(const QString &Digits)
{
    const PhoneNumberUtil *util = PhoneNumberUtil::GetInstance();
    for (int length = 1; length <= 3 && length <= Digits.size(); ++length) {
        const QString head = Digits.left(length);
        if (!planDigitsOnly(head) || head.startsWith(u'0'))
            return 0;
        std::string region;
        util->GetRegionCodeForCountryCode(head.toInt(), &region);
        if (region != UnknownRegion)
            return length;   // calling codes are prefix-free: the first match is the code
    }
    return 0;
}

int PolishAreaLength(const QString &National)
{
    const PhoneNumberUtil *util = PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    if (planPolishNumber(National, number) && util->IsValidNumber(number))
        return util->GetLengthOfNationalDestinationCode(number);
    PhoneNumber probe;
    if (National.size() >= 2 && planPolishNumber(National.left(2) + SubscriberProbe, probe) &&
        util->GetNumberType(probe) == PhoneNumberUtil::FIXED_LINE)
        return 2;
    return 3;
}

QString PolishDisplay(const QString &National)
{
    const PhoneNumberUtil *util = PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    if (!planPolishNumber(National, number) || !util->IsValidNumber(number))
        return {};
    std::string formatted;
    util->Format(number, PhoneNumberUtil::INTERNATIONAL, &formatted);
    return QString::fromStdString(formatted);
}

bool IsValidNumber(const QString &Country, const QString &National)
{
    if (!planDigitsOnly(Country) || !planDigitsOnly(National) || National.size() > LongestNationalNumber)
        return false;
    PhoneNumber number;
    number.set_country_code(Country.toInt());
    // A leading zero of the national number (Italy's fixed lines) is a digit of it.
    qsizetype zeros = 0;
    while (zeros < National.size() - 1 && National[zeros] == u'0')
        ++zeros;
    if (zeros > 0) {
        number.set_italian_leading_zero(true);
        number.set_number_of_leading_zeros(int(zeros));
    }
    number.set_national_number(National.toULongLong());
    return PhoneNumberUtil::GetInstance()->IsValidNumber(number);
}

QString LetterNumber(const QString &Text, const QString &DefaultCountry)
{
    const PhoneNumberUtil *util = PhoneNumberUtil::GetInstance();
    std::string region;
    util->GetRegionCodeForCountryCode(DefaultCountry.toInt(), &region);
    PhoneNumber number;
    if (util->Parse(Text.toStdString(), region, &number) != PhoneNumberUtil::NO_PARSING_ERROR ||
        !util->IsValidNumber(number))
        return {};
    std::string e164;
    util->Format(number, PhoneNumberUtil::E164, &e164);
    return QString::fromStdString(e164);
}

}   // namespace PhonePlan
