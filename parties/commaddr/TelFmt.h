#pragma once
// TTelFmt: a telephone number in the bracket notation, such as
// "(058) 123 45 67" or "(0-48 58) 1234567": the country and area in the
// brackets, the local number after them. It gives the number back plain,
// in the old national dialling form or in the international form that the
// dialler takes ("+48 (58)  123 45 67"), leaving out a country or area that
// equals the station's default (DefaultCountryCode, DefaultAreaCode).

#include <QString>

// Styles of TTelFmt::Format.
enum TTelStyle : int {
    tsPlain = 0,          // "(58) 123 45 67" when the area is shown
    tsNational = 1,       // "(0-58) 123 45 67", "(0-0-49 30) ..."
    tsInternational = 2,  // "+48 (58)  123 45 67": country and area always
};

class TTelFmt {
public:
    TTelFmt();

    QString Country;            // digits only
    QString Area;               // digits only
    QString Local;              // blanks removed
    bool OmitDefaults = false;  // set by the constructor
    bool ShowCountry = false;   // the country differs from DefaultCountryCode
    bool ShowArea = false;      // the area differs from DefaultAreaCode, or the country is shown

    // Takes the bracketed prefix (from the first "(" to the first ")") as
    // country and area and the rest, blanks removed, as the local number.
    void SetNumber(const QString &Text);
    // Empty when there is no local number; else the prefix of the style, a
    // blank when there is one, and the local number in groups.
    QString Format(int Style) const;

    // The prefix in or without brackets: a leading "0" (after one "0-" is
    // removed) is dropped; the head before the first blank is the country,
    // the rest the area (all of it when there is no blank).
    void SetPrefix(const QString &Prefix);
    void SetCountry(const QString &Value);
    void SetArea(const QString &Value);
    QString GetPrefix(int Style) const;
    // The local number with blanks between its groups, the groups chosen by
    // the position of its first character that is not a digit.
    QString GetGroupedLocal() const;
};

// The station's country calling code and area code for numbers that carry
// none; "48" and "58" until ReadTapiLocation reads the station's settings.
const QString &DefaultCountryCode();
const QString &DefaultAreaCode();
void SetDefaultPhoneCodes(const QString &country, const QString &area);

// Other default codes while it lives (tests, a station's trial settings); the
// codes before it come back at its end.
class TDefaultPhoneCodesScope {
public:
    TDefaultPhoneCodesScope(const QString &country, const QString &area);
    ~TDefaultPhoneCodesScope();
    TDefaultPhoneCodesScope(const TDefaultPhoneCodesScope &) = delete;
    TDefaultPhoneCodesScope &operator=(const TDefaultPhoneCodesScope &) = delete;

private:
    QString m_country;
    QString m_area;
};

// The program's one formatter of numbers for dialling (main thread only).
TTelFmt &TelFormatter();
// The number in the international form the dialler takes.
QString FormatNumberForDialling(const QString &Number);
