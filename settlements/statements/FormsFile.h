#pragma once
// The forms file the outside forms-printing program reads: "[Formularze]",
// "Count=<n>", an empty line, then per form "[Form_<n>]", "Symbol=",
// "name=", "edit=1", "calc=0|1" and its fields "p<number>=<value>", each
// form followed by an empty line unless the file says otherwise; lines end
// with CR LF and the file is written in Windows-1250. Every value is one
// line: its control characters (CR and LF among them) are removed, so no
// value can add a field of its own ("\r\np4=<another account>").

#include "core/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

struct TFilledFormField {
    int Number = 0;
    QString Value;
};

struct TFilledForm {
    QString Symbol, Name;
    bool Calc = false;
    std::vector<TFilledFormField> Fields;
    void Add(int Number, const QString &Value) { Fields.push_back({Number, Value}); }
};

class TFormsFile {
public:
    std::vector<TFilledForm> Forms;
    bool BlankLineAfterEachForm = true;

    [[nodiscard]] QString Text() const;
    [[nodiscard]] QByteArray Encoded() const;

    // An amount as the file writes it: its decimal text with a point.
    static QString Amount(Currency Value);
    static QString Date(const QDate &Value) { return Value.isValid() ? Value.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }
    // Blanks, "." and "-" removed.
    static QString StripAccountSeparators(const QString &Text);
    // The digits and one check digit: the sum of the first 15 digits
    // weighted 1, 3, 7, 9, 1, 3, ..., its last decimal digit appended.
    // Raises for a non-digit among them.
    static QString AccountCheckDigit1379(const QString &Digits);
    // The 26-digit account of a counterparty number under a 12-digit base:
    // the base's bank (8) and branch (4), the number padded to 12 (or,
    // WithCheckDigit, the branch and the number padded to 11 with its 1379
    // check digit), behind the ISO 13616 check digits of country PL.
    static QString IndividualAccountNumber(const QString &Base, int Number, bool WithCheckDigit);
};
