#pragma once
// The description pattern of a template line ("%n - %o") expanded by the
// document's texts: each macro is replaced once, at its first occurrence,
// in a fixed order, so a value holding a later macro has that one replaced
// in turn, and an earlier macro it holds stays as typed.

#include <QString>

struct TDescriptionValues {
    QString Towary;      // %t: the goods names of the position group
    QString Opis;        // %o
    QString NrDokFin;    // %n
    QString NrDokMag;    // %m
    QString NrWewn;      // %w
    QString KontrSymbol; // %k
    QString Dotyczy;     // %d: its first 250 characters
    QString Rodzaj;      // %r: the operation kind's symbol
    QString DataVat;     // %v, as the short date text
    QString DataWystaw;  // %a, as the short date text
};

QString ExpandDescription(const QString &Pattern, const TDescriptionValues &Values);
