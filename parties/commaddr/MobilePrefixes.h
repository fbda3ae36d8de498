#pragma once
// The two-digit prefixes of Polish mobile numbers in the national numbering
// plan, in one table: a nine-digit national number that opens with one of
// them is a mobile number (a three-digit network prefix), not a two-digit
// area code followed by a subscriber number.

#include <QStringView>
#include <array>

// Sorted, so that readers can search it and a change shows in one place.
inline constexpr std::array<const char16_t *, 13> MobilePrefixes{
    u"45", u"50", u"51", u"53", u"57", u"60", u"66", u"69", u"72", u"73", u"78", u"79", u"88",
};

// True when the first two characters of the text are a mobile prefix.
bool IsMobilePrefix(QStringView Digits);
