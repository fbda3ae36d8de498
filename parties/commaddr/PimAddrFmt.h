#pragma once
// TPimAddrFmt: a telephone number as typed by a user, split into country
// calling code, area code, subscriber number and extension, and built again
// in the stored form ("+48581234567w12") and in the display forms
// ("+48 58 123 45 67"). The object keeps the parts of the last number it
// parsed; a text equal to the last one parsed the same way is not parsed again.
//
// What it reads: a word before the number ("tel.", "kom."); the country as
// "+", "00", "(+48)" or eleven digits and more, as long as that country's
// code is; a trunk "0" after the Polish code or "(0)" after any; the
// extension after "#" or a word "w", "wew.", "wewn.", "ext." (its digits
// never join the number). Polish numbers split and show by the national
// numbering plan, foreign ones after their country code and three digits.
// A text without a digit is no number: every form gives it back as typed. So
// is a text of several numbers ("601 234 567, 602 345 678": split at a comma,
// semicolon, slash or "i"/"lub"/"albo"/"oraz"; a slash after an area code
// only parts it from the number), an extension without a number ("wew. 12"),
// a text with letters inside that the numbering plan does not read as a
// keypad-letter number ("+1 (800) FLOWERS" is +18003569377), a "+" or "00"
// without a country code after it ("+0 123", "00"), fewer than three digits
// after the country ("48", "0 0 0") and more than fifteen digits in all (two
// numbers parted by a blank only, "601234567 602345678"). Warning() says
// why, and also when a number read by ParseWithArea is outside its country's
// numbering plan (its forms are built all the same).

#include <QString>

// Kinds of communication addresses (the contact-media kinds).
enum TAddrKind : int {
    akTelephone = 0,
    akFax = 1,
    akMobile = 2,
    akEmail = 3,
    akWebPage = 4,
};

// Codes of FormatByCode.
enum TPimFormatCode : int {
    pfcStored = 0,    // "+" country area number, "w" extension
    pfcDisplay = 1,   // "+48 58 123 45 67", "+48 601 234 567"
    pfcDisplay2 = 2,  // the same as pfcDisplay
    pfcLocal = 51,    // area number
};

class TPimAddrFmt {
public:
    QString Area;             // two or three digits; empty after ParseWithoutArea
    QString Number;           // subscriber number, digits only
    QString Country;          // country calling code, one to three digits
    QString DefaultCountry;   // "48" when unset
    QString Extension;        // the extension's digits, or empty
    QString Source;           // the last normalised text (the parse cache key)
    bool TwoDigitArea = false;
    QString HomeCountry;      // the country of a number that carries none; DefaultCountry when unset
    QString HomeArea = QStringLiteral("58");   // the area of a short number typed without one

    // Splits the number with its area code. Nothing happens when the
    // normalised text equals Source and the last parse was this one.
    void ParseWithArea(const QString &Text);
    // Splits a telephone, fax or mobile number (Kind akTelephone..akMobile)
    // leaving the area empty; other kinds leave the object as it is.
    void ParseWithoutArea(const QString &Text, int Kind);
    // Empty for a blank text; otherwise ParseWithoutArea (unless cached) and FormatByName.
    void FormatText(const QString &FormatName, const QString &Text, int Kind, QString &Result);
    // Builds the result from the parsed parts: "FULL", "FMT1", "FMT2", "NUM",
    // "NUMLOCAL", "COUNTRY_NUMLOCAL"; any other name leaves Result as passed.
    void FormatByName(const QString &FormatName, QString &Result) const;
    // Empty for a blank text; otherwise ParseWithArea (unless cached) and the
    // form of the code (TPimFormatCode); any other code leaves Result as passed.
    void FormatByCode(int Code, const QString &Text, QString &Result);
    // Whether the last text parsed held a digit.
    bool HasDigits() const { return m_hasDigits; }
    // Whether the last text parsed was one number (with a digit at all).
    bool IsNumber() const { return m_hasDigits && m_isNumber; }
    // What the user should be told of the last text parsed, in Polish; empty
    // when it is one number that its country's plan holds.
    const QString &Warning() const { return m_warning; }

private:
    enum class TParsed { None, WithArea, WithoutArea };
    // The shared normalisation: false when the text is blank (only Source
    // changes then); otherwise Country, Extension and the remaining digits.
    bool Normalise(const QString &Text, QString &Digits, bool &CountryGiven);
    static QString NormalisedText(const QString &Text);
    QString CountryDigits() const;
    // Sets Warning when the parsed number is outside its country's plan.
    void CheckPlan();

    TParsed m_parsed = TParsed::None;
    int m_parsedKind = -1;     // the kind of the last ParseWithoutArea
    QString m_typed;           // the last text parsed, as typed (trimmed)
    bool m_hasDigits = false;  // whether it held a digit at all
    bool m_isNumber = false;   // false when the text is not one number (Warning says why)
    QString m_warning;
};
