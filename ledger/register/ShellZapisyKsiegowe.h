#pragma once
// TShellZapisyKsiegowe: the browse shell of the entries register: every
// ledger line of the active fiscal year with its account, its document and
// the document's currency value, each line once. A person who is not an
// administrator sees only the lines of accounts in one of his groups (an
// account without a group is group "ALL"), as the lines' guard judges
// them. Without a fiscal year the register is empty, never unfiltered.

#include "shells/ClientDataSetBrowseShell.h"

#include <QDate>
#include <memory>

class TJSQLClientDataSet;
class TSQLConnection;

class TShellZapisyKsiegowe : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    // Not owned.
    explicit TShellZapisyKsiegowe(TSQLConnection *Connection, TComponent *Owner = nullptr);
    ~TShellZapisyKsiegowe() override;

    // The year the register lists (0: none, an empty register).
    int Year = 0;
    // The person whose groups limit the lines; empty for an administrator.
    QString VisibilityPerson;
    // The lines behind one row of a balances statement: the account (its
    // stored symbol; the accounts below it too, part by part) and the
    // evidence dates; none when empty.
    QString AccountFilter;
    QDate From, To;

    // The register's statement for a year and a person (none: every line
    // of the year), each text quoted by Quote.
    static QString Statement(int Year, const QString &QuotedPerson, const QString &QuotedAccount = QString(),
                             const QDate &From = QDate(), const QDate &To = QDate());
    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;

private:
    TSQLConnection *m_conn;
    std::unique_ptr<TJSQLClientDataSet> m_cds;
};
