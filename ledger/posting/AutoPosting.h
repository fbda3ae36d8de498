#pragma once
// TAutoPosting: posts documents (opng) by their posting templates. A
// document is refused when it is a draft, already has ledger lines or is
// dated on or before the books' closing date or outside the year; its
// template is its own or its kind's default of the year. Each template
// line gives an amount (from the header or per position group), an account
// resolved against the year's chart and, merged with equal lines where the
// line sums, a posting line; the posting is saved through fk_dekret_zapisz
// only when WN equals MA, under a lock of the document so that two stations
// never post it twice.

#include "core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TSQLConnection;

struct TPostingLine {
    int Lp = 0;
    bool StronaWN = true;
    QString Konto;
    Currency Kwota;
    int RodzajFk = 3;
    QString Opis;
    int Katcol[10] = {};
};

class TAutoPosting {
public:
    // The error codes of a posting attempt.
    enum { ErrDetail = -1, ErrAccount = 4, ErrRepeated = 7, ErrUnbalanced = 8, ErrClosed = 9, ErrNoTemplate = 12,
           ErrEmptyTemplate = 13, ErrOutsideYear = 14, ErrDraft = 15 };
    static QString ErrorLine(int Code, const QString &Detail);

    // Not owned.
    TAutoPosting(TSQLConnection *Connection, int Year) : m_conn(Connection), m_year(Year) {}

    // Posts one document; true when its posting was saved. The refusals
    // and failures are added to Errors().
    bool PostOneDocument(const QString &Guid);
    // The document of a number (financial, internal or warehouse), not
    // deleted, a not yet posted one first; '' when none.
    QString FindDocument(const QString &Number) const;
    // The document's number (internal, financial or warehouse); '' when none.
    QString DocumentNumber(const QString &Guid) const;
    // The sales, purchase, warehouse and settlement documents not yet
    // posted (saved, not deleted), dated From..To, in date and number
    // order, with their numbers.
    QList<QPair<QString, QString>> PendingDocuments(const QDate &From, const QDate &To) const;
    // Posts the documents one by one; Progress gets the number done and the
    // document's number and answers false to stop. Returns how many were
    // posted; a failed one adds "nie dekretowana:" with its number.
    int PostDocuments(const QList<QPair<QString, QString>> &Documents,
                      const std::function<bool(int, const QString &)> &Progress = {});

    const QStringList &Errors() const { return m_errors; }
    void ClearErrors() { m_errors.clear(); }
    // The lines the last attempt built (also when they were not saved).
    const QList<TPostingLine> &Lines() const { return m_lines; }

private:
    void error(int Code, const QString &Detail) { m_errors << ErrorLine(Code, Detail); }
    bool postOne(const QString &Guid);
    bool save(const QString &Guid, const QDate &Date, const QString &Number, const QString &Description,
              const QString &Template);
    TSQLConnection *m_conn;
    int m_year;
    QStringList m_errors;
    QList<TPostingLine> m_lines;
};
