#pragma once
// The monthly VAT-7 declaration (form "vat7_7") as a forms file, from the
// VAT sums the server keeps on the documents of the month (by data_vat):
// sales kinds are the kinds of groups 0 and 3, purchase kinds of groups 1
// and 4. Every amount is rounded to whole złoty (below 50 groszy down, 50
// and above up), and the totals p34 and p35 add the rounded amounts, so
// the form's sums equal the sums of its lines.

#include "settlements/statements/FormsFile.h"

class TSQLConnection;

struct TVat7Settings {
    QString Nip, NipPattern;        // "NIP", "PodzialNIP" (DaneFirmy)
    QString TaxOffice;              // "Urzad_skarbowy": the US row's GUID
    int PayerKind = 0;              // "Rodzaj_platnika": 1 a natural person
    int Powiat = 0, Gmina = 0;      // "Powiat", "Gmina" (owner)
    QString Street, HouseNo = QStringLiteral("0"), FlatNo = QStringLiteral("0");
    QString Name, City, PostCode;   // the own company
};

class TVat7Form {
public:
    // The form of the month of Date.
    static TFormsFile Build(TSQLConnection *Connection, const QDate &Date, const TVat7Settings &Settings);
    // The NIP cut into four groups by a pattern of four digits ("3322"), unchanged by any other pattern.
    static QString FormatNipByPattern(const QString &Nip, const QString &Pattern);
    // The amount rounded to whole złoty, as its text.
    static QString WholeZloty(Currency Amount);
    static Currency RoundedZloty(Currency Amount);
};
