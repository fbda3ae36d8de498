#pragma once
// TEntryOperations: the operations on many ledger lines, each one call of
// the server, which checks the right, works in one unit and numbers what
// it numbers itself: closing a period of the active fiscal year (the
// checks, the journal's numbers, the new closing date: fk_zamknij_okres),
// cloning a posting, also as storno, into an open month
// (fk_klonuj_dekret), and the date a clone starts from.

#include <QDate>
#include <QString>

class TSQLConnection;

struct TClosingResult {
    bool Done = false;      // closed (or, for a check, would be closed)
    QString Info;           // why it stopped, or a note ("Brak zapisów w podanym okresie!")
    int Entries = 0, Lines = 0;
    int LastEntry = 0, LastLine = 0;
    QDate ClosingDate;
};

struct TCloneResult {
    QString Posting;   // the new posting's key
    QString Line;      // the key of one of its lines
};

class TEntryOperations {
public:
    static inline const QString OlderDateWarning = QStringLiteral("Uwaga data jest starsza niż bazowa.");
    // Not owned.
    explicit TEntryOperations(TSQLConnection *Connection) : m_conn(Connection) {}

    // Closes (or with CheckOnly only checks) the period of Year up to Date.
    TClosingResult ClosePeriod(int Year, const QDate &Date, bool CheckOnly) const;
    // Copies the posting Source into NewPosting (a new one when empty) dated Date.
    TCloneResult ClonePosting(const QString &Source, const QString &NewPosting, bool Storno, const QDate &Date) const;
    // The latest evidence date of the posting (the clone's starting date).
    QDate CloneStartDate(const QString &Posting) const;
    // "Czy jesteś pewien, że klonowany zapis ma być umieszczony pod datą %s".
    static QString LaterYearQuestion(const QDate &Date);

private:
    TSQLConnection *m_conn;
};
