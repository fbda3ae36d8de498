#pragma once
// The person record's shared pieces: the logged person's values the shells
// of many areas read, the pseudo-person tokens of stored person lists, the
// group rows of a saved person, the one-line address and the birth date a
// PESEL carries.

#include <QDate>
#include <QString>
#include <QStringList>

// The logged person; "Domyslny" until the person place fills it.
QString &LoggedOsobaGUID();
// The rights group of the logged person; "ALL" until filled.
QString &LoggedUgrpGUID();
// Department name and "surname given names" of the logged person; empty until filled.
QString &LoggedOsobaDzial();
QString &LoggedOsobaName();

// Tokens 1..3 that stand for a person in stored person lists, and their
// captions in choice lists (index 0 is token 1).
const QStringList &PseudoOsobaTokens();
const QStringList &PseudoOsobaCaptions();

// Kinds of rows of osoby (rodzaj).
enum TOsobaRodzaj : int { orGroup = 0, orPerson = 1 };

// The group "ALL" every person belongs to.
inline const QString AllGroupGUID = QStringLiteral("ALL");

// The group rows of a saved row: the row in its own group, a person also in
// "ALL" (the server reads the kind from the saved row; Rodzaj is the
// caller's view of it). Inserting a row that exists changes nothing. False
// when the call failed (logged).
bool AddPersonToOwnGroups(const QString &Guid, int Rodzaj);
// The same on the given connection, inside its transaction when it is in
// one (the save of the row); raises EDatabaseError with the server's reason
// when the rows cannot be written.
void WritePersonOwnGroups(class TSQLConnection &Conn, const QString &Guid);
extern const QString OwnGroupsFailedMessage;

// Street, " " house, "/" flat, ", " postal code, " " locality and " (note)";
// a part and its separator only when the part is not empty, a part without
// its separator while the text is still empty.
QString BuildAddressLine(const QString &Street, const QString &House, const QString &Flat, const QString &PostalCode,
                         const QString &Locality, const QString &Note = QString());

// The birth date of the first six PESEL digits: months 01-12 of 1900-1999,
// 21-32 of 2000-2099 (month minus 20). Months 81-92 (1800-1899), 41-52
// (2100-2199) and 61-72 (2200-2299) give their centuries as the number's
// rules define them. An invalid date (a text shorter than six characters, a
// non-digit, a month or day outside them) gives a null QDate.
QDate PeselBirthDate(const QString &Pesel);
// The first six PESEL digits of a birth date, its century coded in the month
// as PeselBirthDate reads it (plus 80 for 1800-1899, 20 for 2000-2099, 40
// and 60 for the next two centuries); empty for a null date or one outside
// 1800-2299, which the number cannot hold.
QString PeselBirthPrefix(const QDate &BirthDate);
