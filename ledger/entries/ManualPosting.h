#pragma once
// The manual posting of a document: what the posting editor starts with
// when a user posts a trade, cash or bank document by hand. The document's
// header row (its columns by name, as the header statement reads them)
// gives the evidence and operation dates the kind chooses, the number,
// the description by the pattern's macros and the amounts offered to the
// WN and MA columns by the kind's group. Pure functions; the posting edit
// shell reads the row (HeaderSQL) and applies them.

#include <QMap>
#include <QString>
#include <QStringList>

class TManualPosting {
public:
    using THeader = QMap<QString, QString>;   // column (lower case) -> value text ("." decimals)

    static inline const QString DraftText = QStringLiteral("Dokument tymczasowy. Nie można dekretowac tej operacji.");
    static inline const QString DefaultPattern = QStringLiteral("%o %d");

    // The header statement of the document bound as the one parameter.
    static QString HeaderSQL();
    // Groups of kinds a user may post by hand: 0 to 6, 9 and 11.
    static bool Postable(int Group);
    // "Operacja %s - "%s"\r nie jest operacją, którą można dekretować ręcznie!"
    static QString NotPostableText(const QString &Symbol, const QString &Name);

    // The amounts offered for the group, in the table's order, the zero
    // ones left out: Values the plain "0.00" texts, Captions
    // "<caption> - <amount>" with two blanks after.
    static void OfferedAmounts(int Group, const THeader &Header, QStringList &Values, QStringList &Captions);
    // Adds one amount (rounded to four decimals; nothing when 0).
    static void AddPostingAmount(const QString &Caption, double Amount, QStringList &Values, QStringList &Captions);

    // The pattern with %o, %n, %w, %k, %d, %r replaced in this order, each
    // at its first occurrence, by the header's opis, nrdokfin, nrwewn,
    // symbol, dotyczy and rodzajStr; empty for an empty pattern.
    static QString Description(const QString &Pattern, const THeader &Header);

    struct TNumberSettings {
        bool CashBankNumbers = false;   // "Dekr_reczna_Ustaw_NrDowodu_dla_KS_KB"
        bool KindSymbol = false;        // "Dekretacja_Dodaj_rodzaj_operacji_do_numeru_dowodu"
        bool CashReportNumber = false;  // "DekretacjaKasyNrRaportuDoNrDowodu"
    };
    // The evidence number: nrwewn, else nrdokfin; the cash or bank number
    // for groups 6 and 9, the kind's symbol before it, or the cash report's
    // number for group 6, as the settings ask.
    static QString DocumentNumber(int Group, const QString &KindSymbol, const THeader &Header, const TNumberSettings &Settings);
    // The value of the column the kind names (pole_daty_dowodu or
    // pole_daty_oper) when the header has such a column, else empty.
    static QString NamedColumn(const THeader &Header, const QString &ChooserColumn);
};
