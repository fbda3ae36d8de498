#pragma once
// The counterparty card's rules that need no window: the deleted-NIP lookup
// and restore, the contacts check, the copy of a card for "Zachowaj i
// stwórz nowy" with its discount matrix written after the save, the
// counterparty's password kept as a salted digest, the activity tax-rate
// input and the counterparty's folder. Every value reaches the server
// bound.

#include <QString>
#include <QStringList>

class TDataSet;

// The right that deletes (and so restores) counterparties, and its level.
inline const QString KontrahRightsKey = QStringLiteral("kontrah|poziom");
constexpr int KontrahDeleteLevel = 5;

// Fields "Zachowaj i stwórz nowy" does not copy into the new row.
inline const QString KontrahCopyExcluded = QStringLiteral("GUID;idn;nip;regon;kontofk;kontofk2");

// The key of a deleted counterparty (other than OwnGUID) with the NIP;
// empty when there is none, for an empty NIP or when the statement fails.
QString FindDeletedKontrahByNip(const QString &Nip, const QString &OwnGUID);
// Whether the logged user may restore a deleted counterparty: the level
// that deletes counterparties.
bool CanRestoreDeletedKontrah();
// Takes the counterparty out of the bin on the server (which checks the
// same right); raises the server's text on a refusal. Whether a row was
// restored.
bool RestoreDeletedKontrah(const QString &GUID);

// The question before a counterparty goes to the bin: it names the
// counterparty ("SYMBOL – Nazwa") and, when documents not deleted name it
// as their counterparty or payer, says how many (%1 the name, %2 the count).
inline const QString KontrahDeleteQuestion = QStringLiteral("Czy usunąć kontrahenta „%1”?");
inline const QString KontrahDeleteWithDocumentsQuestion =
    QStringLiteral("Kontrahent „%1” występuje w dokumentach (%2). Dokumenty zostaną, ale kontrahent zniknie z "
                   "kartoteki i z wyboru w nowych dokumentach.\n\nCzy mimo to usunąć kontrahenta?");
// The count of documents not deleted whose counterparty or payer is GUID
// (0 when the statement fails or there is no key).
int KontrahDocumentCount(const QString &GUID);
// The question KontrahDeleteQuestion or KontrahDeleteWithDocumentsQuestion
// for the counterparty of that key, symbol and name.
QString KontrahDeleteQuestionText(const QString &GUID, const QString &Symbol, const QString &Name);

// The outcome of the contacts check (sprawdzaj_kontakty_kontrah).
struct TContactsCheck {
    bool ShowError = false;   // "Brak uzupełnionych kontaktów"
    bool Passed = true;       // the save (or the detail editor) may go on
};
inline const QString ContactsMissingMessage = QStringLiteral("Brak uzupełnionych kontaktów");
// Setting 0: passes. Otherwise the contacts are filtered by Filter
// ("rodzaj = 0" by default); an open list with no such row shows the error,
// which stops only at setting 1. The list's own filter is put back.
TContactsCheck CheckContactsFilled(TDataSet *Contacts, int Setting, const QString &Filter);

// The current row posted, then a new row appended that copies every field
// but KontrahCopyExcluded (and the read-only ones); the new row is its own
// payer. Answers the new row's GUID; the rows are not applied.
QString AppendKontrahCopy(TDataSet *DataSet);

// Copies the discount matrix of From to To on the server (To must be saved);
// the number of rows copied. Raises the server's text.
int CopyDiscountMatrix(const QString &From, const QString &To);

// The counterparty's password as stored: "pbkdf2-sha256$rounds$salt$digest"
// with a fresh random salt; empty for an empty password.
QString KontrahPasswordDigest(const QString &Plain);
// Whether Plain is the password of the stored digest.
bool KontrahPasswordMatches(const QString &Stored, const QString &Plain);
// Whether the stored value is a digest made by KontrahPasswordDigest.
bool IsKontrahPasswordDigest(const QString &Stored);

// The typed tax rate of the business activity: a number from 0 to 100
// (comma or dot), answered with a dot; false for anything else.
bool ParseActivityTaxRate(const QString &Typed, QString &Value);
// Adds the rate to the dictionary StawkaPodatkuDzialGosp (a known one stays).
void InsertActivityTaxRate(const QString &Value);

// The counterparty's folder: Base followed by the idn padded with zeros to
// 8 characters (a longer idn keeps its last 8).
QString KontrahFolderPath(const QString &Base, int Idn);
