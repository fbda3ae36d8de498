#pragma once
// The card of one person exchanged as a vCard 2.1 text: the card, its lines
// and files, and the person row it is filled from and written back to.
// Every value is written on one line: a line break inside it travels as
// "\n", a backslash as "\\", and a ";" inside a component of N, ORG or ADR
// as "\;"; reading undoes exactly that, so no text of a value can become a
// line of its own. X-WAB-GENDER is written for a known sex only, and a card
// without "1" or "2" there leaves the person's sex as it is.
// Files are written in Windows-1250 with CRLF line ends; a file starting
// with a UTF-8 byte-order mark is read as UTF-8, any other as Windows-1250.
// Each card starts empty: reading a card or filling one from a person
// clears what an earlier card of the same record held, so no telephone,
// e-mail, revision or birth date of one card passes into the next.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TDataSet;

// An address of the card.
struct TVCardAddress {
    QString POBox, AddressLine, PostalCode, Locality, PostOffice;
    int CountryId = 0;
    QString CountryName;
    int VoivodeshipId = 0;
    QString VoivodeshipName;
    int CountyId = 0;
    QString CountyName;
    int CommuneId = 0;
    QString CommuneName;
    QString Street, HouseNumber, FlatNumber;
};

// The sexes of a card, as the person's "plec" keeps them.
enum : int { VCardSexUnknown = -1, VCardWoman = 0, VCardMan = 1 };

// The person part of the card.
struct TVCardPerson {
    QString Surname, FirstName, SecondName, Nickname, Title, Company, Department, Position;
    int Sex = VCardSexUnknown;   // as plec: VCardWoman, VCardMan, or not known
    QDate BirthDate;
};

struct TVCardRec {
    QString FormattedName, Nickname, Organisation, Title, Note, Role;
    QString WorkVoice, HomeVoice, Cell, Pager, WorkFax, HomeFax;
    QString WorkAddressLine, HomeAddressLine;
    QString HomeURL, WorkURL;
    QString Birthday;
    QString PreferredEmail;
    QString OtherEmails;   // one address per line (CR between)
    QString GenderCode;
    QString Revision;
    TVCardPerson Person;
    TVCardAddress HomeAddress, WorkAddress;
    bool Valid = false;
};

// Names of the dictionary entries of an address, asked by the person and
// card conversions; each may be left unset (the name stays empty, the id
// is kept).
struct TVCardLookups {
    std::function<QString(int)> CountryName, VoivodeshipName, CountyName, CommuneName;
    // The ids of names; 0 (the id kept) when not found.
    std::function<int(const QString &)> CountryId, VoivodeshipId, CountyId, CommuneId;
    // The work address of the person's counterparty (street, postal code,
    // locality, country name).
    std::function<void(const QString &KontrGUID, TVCardAddress &)> CounterpartyAddress;
};

// The message of a file that is not a card, and the question before a card
// is written into the person.
inline const QString NotVCardMessage = QStringLiteral("Nie jest to plik formatu VCF");
inline const QString ImportVCardQuestion = QStringLiteral("Czy importować dane VCF?\r   ");
// The largest card file and the longest line read; larger ones are no card.
inline constexpr qint64 MaxVCardFileSize = 1024 * 1024;
inline constexpr int MaxVCardLineLength = 16 * 1024;

// The card (emptied first) from the current row of a person dataset (a
// full osoby row).
void PersonToVCard(TDataSet *DataSet, TVCardRec &Card, const TVCardLookups &Lookups = {});
// The card into the current row, which is put in edit state and posted.
void VCardToPerson(const TVCardRec &Card, TDataSet *DataSet, const TVCardLookups &Lookups = {});

void VCardToLines(const TVCardRec &Card, QStringList &Lines);
// The card (emptied first) from its lines. A card that does not begin with
// "BEGIN:VCARD" is invalid and nothing else is read; the lines after the
// first "END:VCARD" belong to another card and are not read.
void LinesToVCard(const QStringList &Lines, TVCardRec &Card);
// False when the file cannot be written.
bool SaveVCardFile(const TVCardRec &Card, const QString &FileName);
// The card of a file. False, with the card emptied and invalid and the
// reason in Polish in Reason, when the file cannot be read or is no card:
// larger than MaxVCardFileSize, holding a control character other than a
// tab or a line end (a binary file), a line longer than MaxVCardLineLength,
// no "BEGIN:VCARD" on its first line, or no "END:VCARD" (a cut file).
bool LoadVCardFile(TVCardRec &Card, const QString &FileName, QString *Reason = nullptr);

// "street house/flat": the house and flat only when the house is given.
QString VCardStreetLine(const TVCardAddress &Address);
