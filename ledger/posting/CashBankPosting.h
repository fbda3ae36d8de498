#pragma once
// TCashBankPosting: posts cash reports (kind 6: receipts 20 and payments
// 21 of a cash desk) and bank statements (kind 9: lines 36 and 37 of a
// bank account) without posting templates. Each document becomes two
// lines, the desk's or account's ledger account against the document's
// own account (kontofk), WN for a receipt and MA for a payment; a document
// with a cost account (kontofk2) gets a second pair, the clearing account
// ("490" by default) against it. Both pairs are saved in one call of the
// server's posting save (fk_dekret_zapisz), which judges the lines and
// marks the document posted, under a lock of the document's row; a
// document another station holds in its editor is skipped. A document that
// carries its own template goes to the automatic posting instead when the
// settings ask for it.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TSQLConnection;

// A cash desk or a bank account of the kind.
struct TCashBankRegister {
    int Idn = 0;
    QString Name;
};

// A cash report or bank statement with documents waiting for posting.
struct TCashBankSet {
    QString Number;   // nrraportu
    int Register = 0; // nrkasy
    QDate Date;       // its latest document's date
    int Count = 0;    // documents
    QString Source;   // the desk's or bank's name
};

class TCashBankPosting {
public:
    enum { CashReports = 6, BankStatements = 9 };
    // The result of one document (0 posted, -1 the template posting failed).
    enum { Posted = 0, TemplateFailed = -1, Locked = 1, NoRegister = 2, NoRegisterAccount = 3, NoAccount = 4,
           Faulty = 5, Repeated = 7, Closed = 9, ZeroAmount = 11, OutsideYear = 14 };
    static inline const QString TemplateSetting = QStringLiteral("AutomatDekrBankowZeWzorca");
    static inline const QString ClearingAccountSetting = QStringLiteral("automat_4z5_dekr_konto490X");

    // "-> Błąd - " + Text + the code's suffix; Text alone for code 0.
    static QString ErrorLine(const QString &Text, int Code);

    // Not owned. Kind is CashReports or BankStatements.
    TCashBankPosting(TSQLConnection *Connection, int Year, int Kind);

    // Posts a document with its template through the automatic posting
    // ("AutomatDekrBankowZeWzorca"); off by default.
    bool TemplatePosting = false;
    // The synthetic part of the clearing account of the cost pair, typed
    // with "-" ("automat_4z5_dekr_konto490X").
    QString ClearingAccount = QStringLiteral("490");
    // Told each document's line before it is posted.
    std::function<void(const QString &)> OnDocument;

    int Kind() const { return m_kind; }
    // The desks or bank accounts of the kind, by name.
    QList<TCashBankRegister> Registers() const;
    // The reports or statements of the register that wait for posting in
    // the fiscal year, by date.
    QList<TCashBankSet> PendingSets(int Register) const;
    // Posts every waiting document of the set; the code of the last one.
    // Failures are added to Errors() and never stop the set.
    int PostSet(const QString &Number, int Register);

    const QStringList &Errors() const { return m_errors; }
    void ClearErrors() { m_errors.clear(); }

private:
    struct Document;
    void report(const QString &Text, int Code) { m_errors << ErrorLine(Text, Code); }
    int postDocument(const Document &D, const QString &RegisterAccount);
    QString stored(const QString &Account) const;
    bool analytic(const QString &Stored) const;
    TSQLConnection *m_conn;
    int m_year;
    int m_kind;
    QStringList m_errors;
    QString m_lastFailure;
};
