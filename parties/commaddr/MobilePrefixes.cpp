/*
 * Compares the first two characters with each table entry: "601234567" matches by "60", a lone "6"
 * never does.
 */
#include "parties/commaddr/MobilePrefixes.h"

#include <algorithm>

bool IsMobilePrefix(QStringView Digits)
{
    if (Digits.size() < 2)
        return false;
    const QStringView two = Digits.left(2);
    return std::any_of(MobilePrefixes.begin(), MobilePrefixes.end(),
                       [two](const char16_t *p) { return two == QStringView(p); });
}
