#pragma once
// TShellDekrety: the postings detail list ("Dekrety") under a register: the
// ledger lines of the posting the register stands on, at most 100 of them
// (the count of all is kept, so the list can say it shows fewer), each
// with its account's displayed symbol, WN and MA. A person who is not an
// administrator sees only the lines of his groups' accounts.

#include "core/Currency.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <memory>

class TJSQLClientDataSet;
class TSQLConnection;

class TShellDekrety : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    // Not owned.
    explicit TShellDekrety(TSQLConnection *Connection, TComponent *Owner = nullptr);
    ~TShellDekrety() override;

    QString VisibilityPerson;
    // Reads the lines of the posting (none when empty); the count of all
    // its lines in LineCount.
    void ShowPosting(const QString &Posting);
    // Reads the lines of every posting one of Lines belongs to (the
    // collective PK), posting by posting, through the session's
    // t_fk_zbiorczo.
    void ShowCollective(const QStringList &Lines);
    const QString &Posting() const { return m_posting; }
    int LineCount() const { return m_count; }
    // "Dekrety" or "Dekrety (pokazano 100 z 150)".
    QString Caption() const;

    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;

private:
    TSQLConnection *m_conn;
    std::unique_ptr<TJSQLClientDataSet> m_cds;
    QString m_posting;
    bool m_collective = false;
    int m_count = 0;
};

// The sums of a register's lines as its sums panel shows them.
struct TRegisterSums {
    Currency SumWN, SumMA, SaldoWN, SaldoMA;
    int Lines = 0;
};
// Over every row of the dataset (its WN and MA fields); the current row stays.
TRegisterSums SumRegisterLines(TDataSet *DataSet);
