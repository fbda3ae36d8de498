/*
 * Brings account numbers to one form for comparing and checks their check digits. Both checks
 * normalise first, so callers may pass the text as it was written; IsValidIban hands 26 bare
 * digits to IsValidNrb and takes the rest through mod97.
 */
#include "settlements/statements/AccountNumber.h"

#include "parties/numbers/NumberChecks.h"

using namespace Qt::StringLiterals;

namespace {

bool allDigits(const QString &s)
{
    // QChar::isDigit also accepts the digits of other scripts, hence the limit of 127.
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return !s.isEmpty();
}

// The remainder of a foreign IBAN's rearranged number (country and check
// digits moved to the end, letters as 10..35) by 97, digit by digit; a
// Polish number goes through IbanRemainder.
int mod97(const QString &iban)
{
    // A digit shifts the remainder by ten and a letter, worth two digits, by a hundred: A gives
    // 10, then B gives (10 * 100 + 11) % 97 = 41. Any other character gives -1, which cannot pass
    // the test for 1.
    const QString moved = iban.mid(4) + iban.left(4);
    int r = 0;
    for (QChar c : moved) {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9')
            r = (r * 10 + (u - '0')) % 97;
        else if (u >= 'A' && u <= 'Z')
            r = (r * 100 + (u - 'A' + 10)) % 97;
        else
            return -1;
    }
    return r;
}

}   // namespace

QString TAccountNumber::Normalised(const QString &Text)
{
    QString s;
    s.reserve(Text.size());
    for (QChar c : Text) {
        if (c.isSpace() || c == u'-' || c == u'"' || c == u'\'')
            continue;
        s.append(c.toUpper());
    }
    // The prefix goes only before exactly 26 digits, so other countries' numbers keep theirs.
    // Letters are already upper case here, so "pl" is dropped too.
    if (s.size() == 28 && s.startsWith(u"PL"_s) && allDigits(s.mid(2)))
        s.remove(0, 2);
    return s;
}

bool TAccountNumber::IsValidNrb(const QString &Text)
{
    const QString n = Normalised(Text);
    return n.size() == 26 && allDigits(n) && IbanRemainder(n, ibanValidate) == 1;
}

bool TAccountNumber::IsValidIban(const QString &Text)
{
    const QString n = Normalised(Text);
    if (n.size() == 26 && allDigits(n))
        return IsValidNrb(n);
    // The length is tested first, so the four at() calls stay within the text.
    if (n.size() < 15 || n.size() > 34 || !n.at(0).isLetter() || !n.at(1).isLetter() || !n.at(2).isDigit() ||
        !n.at(3).isDigit())
        return false;
    return mod97(n) == 1;
}

QString TAccountNumber::WithoutControls(const QString &Text)
{
    QString s;
    s.reserve(Text.size());
    // The line and paragraph separators are not in the control category, so they are named apart.
    // Characters are dropped without a blank in their place: "a", a tab and "b" become "ab".
    for (QChar c : Text)
        if (c.unicode() >= 32 && c.unicode() != 127 && c.category() != QChar::Other_Control &&
            c != QChar::LineSeparator && c != QChar::ParagraphSeparator)
            s.append(c);
    return s;
}
