#pragma once
// TEntriesRegister: the entries register's calls of the server: whether
// the logged person may open a posting for editing (every account of it
// visible to him: fk_dekretacja), the deletion of a whole posting
// (fk_usuwanie: checked, then deleted in one unit), the postings of the
// year that do not balance, the lines of one posting (the register's
// postings dock and the PK print) and the working table of the collective
// PK (t_fk_zbiorczo, the session's own temporary table).

#include "core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TSQLConnection;

struct TUnbalancedPosting {
    QString Number;        // the evidence number (one row a number of a posting)
    QDate Date;            // its earliest evidence date
    QString Description;   // a description of its lines (50 characters)
    QString Posting;       // the posting's idnoper
    Currency Difference;   // MA − WN
};

class TEntriesRegister {
public:
    static inline const QString EditRefusal =
        QStringLiteral("Brak możliwości edycji.\r\nZapisy zawierają konta do których nie masz uprawnień.");
    static inline const QString AdministratorOnly = QStringLiteral("Funkcja dostępna tylko z uprawnieniami administratora");
    static inline const QString AllBalanced = QStringLiteral("Wszystkie zapisy są zgodne");
    static inline const QString UnbalancedCaption =
        QStringLiteral("Niebilansujące się zapisy księgowe. OK - przejdź do zapisu");
    // The largest difference a posting may keep and still balance.
    static constexpr double Tolerance = 0.001;
    // How many lines of one posting the detail list shows at most.
    static constexpr int DetailLimit = 100;
    static inline const QString CollectiveTable = QStringLiteral("t_fk_zbiorczo");

    // Not owned.
    explicit TEntriesRegister(TSQLConnection *Connection) : m_conn(Connection) {}

    // The person the server holds logged on this connection ('' for none).
    QString SessionPerson() const;
    // Whether the logged person may edit the posting; a failed call says no.
    bool MayEdit(const QString &Posting) const;
    // The server's answer to the deletion's check ('' when it may go).
    QString CheckDelete(const QString &Posting) const;
    // Deletes the posting (checked again by the server); its answer.
    QString Delete(const QString &Posting) const;
    // The postings of the year whose normal, balance-sheet lines differ by
    // more than the tolerance, one row a posting and evidence number.
    QList<TUnbalancedPosting> UnbalancedPostings(int Year) const;
    static QString UnbalancedStatement();
    // The statement of one posting's lines (its key quoted), at most
    // DetailLimit of them, for a person's groups when QuotedPerson is given;
    // a line whose account is not in its year's chart is not listed.
    static QString PostingLinesStatement(const QString &QuotedPosting, const QString &QuotedPerson);
    // How many lines the posting has in all (the detail list says when it
    // shows fewer).
    int PostingLineCount(const QString &Posting) const;
    // Fills the session's t_fk_zbiorczo with the checked lines' keys (made
    // anew, empty first); the lines' postings are what the collective PK
    // prints.
    void FillCollective(const QStringList &Lines) const;
    // The lines of every posting named in t_fk_zbiorczo, posting by
    // posting, for the collective PK.
    static QString CollectiveStatement();

private:
    QString call(const QString &Routine, const QString &Action, const QString &Posting) const;
    TSQLConnection *m_conn;
};
