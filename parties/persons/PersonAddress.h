#pragma once
// The postal addresses of a person for printouts and envelopes: the three
// address groups of osoby ("AMEL_" registered, "AZAM_" residence, "AKOR_"
// correspondence) formatted in the long or short form, the choice of the
// group by an address kind with its fallbacks, and the free formatting of
// an address from its parts.

#include <QString>

#include <functional>

class TDataSet;
class Variant;

// The parts of one address group.
struct TPostalParts {
    QString Miejscowosc, Ulica, NrDomu, NrMieszkania, KodPocztowy, Poczta;
};

// The format kind that writes the lines of an envelope (separated by "\r").
inline const QString EnvelopeFormat = QStringLiteral("koperta");

// A post code of five characters written "NN-NNN"; any other as it is.
QString FormatPostCode(const QString &Code);
// One address group formatted: the long form (town first) when the post
// office differs from the town or there is no street, else the short form
// for an empty format kind or "koperta"; another format kind with a street
// gives an empty text. Lines are joined by ", " or, for "koperta", by "\r".
QString FormatPostalParts(const TPostalParts &Parts, const QString &Format);

// The prefix of an address kind ("0"/"AMEL", "1"/"AZAM", "2"/"AKOR" in any
// letter case) and whether the fallback to the other groups applies ("-1"
// and an empty kind: "AMEL_" with it; anything else "AMEL_" without it).
void PostalPrefixOfKind(const QString &Kind, QString &Prefix, bool &Fallback);

// The address of the person in the current row of Row (fields
// <prefix>Miejscowosc, <prefix>Ulica, ...): the group of the kind; with
// SearchWhenShort (the setting "Szukaj_adresu_gdy_brak_AMEL") a registered
// address shorter than 11 characters gives way to the residence and then to
// the correspondence one; with the fallback an empty text to the
// correspondence and then the residence one. Without KeepPolishLetters the
// Polish letters become plain ones.
QString PostalAddressOfRow(TDataSet *Row, const QString &Kind, bool KeepPolishLetters, const QString &Format,
                           bool SearchWhenShort);

// The free formatting of an address (FormatAddress of the person place).
// With Split, Street is a ";"-list: six parts or more replace street, house,
// flat, post code, town and post office; four or five parts replace the
// street, house, flat and post code (and the town); fewer than four leave
// the separate arguments. FlatAfterSlash writes "/" instead of "m.".
QString FormatFreeAddress(QString Street, QString House, QString Flat, QString PostCode, QString Town,
                          QString PostOffice, bool LineBreak, bool Split, bool FlatAfterSlash);

// The text with the Polish letters replaced by plain ones (ą→a, Ł→L ...).
QString StripPolishDiacritics(const QString &Text);
