#pragma once
// The dictionaries a person's address refers to by number: countries
// (kraje_numery.IDN, Kraje.NAZWA), voivodeships (wojewodztwa.idn, nazwa), districts
// (powiaty.idn, powiat) and communes (gminy.idn, Gmina): their entries for
// the address frames and the names and numbers the vCard exchange looks up
// (case-insensitively by name, as the database's collation compares). The
// work address of a vCard comes from the person's counterparty.

#include "parties/persons/VCard.h"

#include <QList>
#include <QPair>
#include <QString>

// Cities: the cities list (idn, NazwaMiasta); GusCommunes: the GUS
// communes (ID, the full name) of the localities' register.
enum class TPersonDictionary { Countries, Voivodeships, Districts, Communes, Cities, GusCommunes };

// Key and text of every entry, ordered by text; empty without a connection.
QList<QPair<QString, QString>> PersonDictionaryEntries(TPersonDictionary Dictionary);
// The name of a number; empty when unknown.
QString PersonDictionaryName(TPersonDictionary Dictionary, int Id);
// The number of a name; 0 when unknown.
int PersonDictionaryId(TPersonDictionary Dictionary, const QString &Name);
// The look-ups of the vCard exchange over the dictionaries and the
// counterparties (street, postal code, city and country of the person's
// counterparty; nothing when not found).
TVCardLookups PersonVCardLookups();
