#include "db/NameIndex.h"

#include <QChar>

size_t TNameIndex::FoldedHash(QStringView name)
{
    // Each UTF-16 unit as the case-insensitive comparison compares it: the
    // unit's case folding, a low surrogate after a high one as the folding
    // of the code point they make (the high one stays as it is, as no
    // folding changes the plane of a code point). Names that comparison
    // finds equal have the same length and the same folded units.
    uint64_t h = 1469598103934665603ull ^ uint64_t(name.size());
    char16_t last = 0;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        char32_t unit = u;
        if (QChar::isLowSurrogate(u) && QChar::isHighSurrogate(last))
            unit = QChar::surrogateToUcs4(last, u);
        last = u;
        unit = unit < 0x80 ? (unit >= 'A' && unit <= 'Z' ? unit + 32 : unit) : QChar::toCaseFolded(unit);
        h = (h ^ unit) * 1099511628211ull;
    }
    return size_t(h ^ (h >> 29));
}
