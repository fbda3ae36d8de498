/*
 * Picks the index label from the first character alone, through one switch where letters of the
 * same group fall through to a shared return.
 */
#include "parties/commaddr/NameIndexGroup.h"

QString NameIndexGroup(const QString &Text)
{
    // Must come before the switch, which reads Text[0]. The blank label also keeps empty names
    // apart from the ungrouped ones, which get "".
    if (Text.isEmpty())
        return QStringLiteral(" ");
    switch (Text[0].unicode()) {
    case u'A': case u'Ą': return QStringLiteral("A");
    case u'B': return QStringLiteral("B");
    case u'C': case u'Ć': return QStringLiteral("C");
    case u'D': return QStringLiteral("D");
    case u'E': case u'F': case u'Ę': return QStringLiteral("E-F");
    case u'G': return QStringLiteral("G");
    case u'H': case u'I': return QStringLiteral("H-I");
    case u'J': return QStringLiteral("J");
    case u'K': return QStringLiteral("K");
    case u'L': case u'Ł': return QStringLiteral("L");
    case u'M': return QStringLiteral("M");
    case u'N': case u'Ń': return QStringLiteral("N");
    case u'O': return QStringLiteral("O");
    case u'P': case u'Q': return QStringLiteral("P-Q");
    case u'R': return QStringLiteral("R");
    case u'S': case u'Ś': return QStringLiteral("S");
    case u'T': case u'U': return QStringLiteral("T-U");
    case u'W': case u'X': case u'Y': return QStringLiteral("W-X-Y");
    case u'Z': case u'Ź': case u'Ż': return QStringLiteral("Z");
    // Lower-case letters end here as well: "Adam" gives "A", "adam" gives "".
    default: return {};
    }
}
