#pragma once
// Bank account numbers as statements and registers write them: the
// normalised form two numbers are compared in (digits and letters only,
// upper case, the country prefix "PL" of a Polish number dropped) and the
// checks of a Polish NRB (26 digits) and of an IBAN (ISO 13616 mod 97).

#include <QString>

class TAccountNumber {
public:
    // "PL 61 1090-1014 '0000..." -> "611090101400000712198128744"; blanks,
    // dashes and quotes go, "PL" in front of 26 digits goes.
    static QString Normalised(const QString &Text);
    // 26 digits (after normalising) whose check digits hold as PL's IBAN.
    static bool IsValidNrb(const QString &Text);
    // A Polish NRB, or an IBAN of another country: two letters, two check
    // digits, up to 30 letters and digits, mod 97 = 1.
    static bool IsValidIban(const QString &Text);
    // Control characters (below 32 and 127) removed: what goes into a
    // line-oriented file or a log stays one value.
    static QString WithoutControls(const QString &Text);
};
