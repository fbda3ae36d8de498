#pragma once
// TBankStatementImport: a bank statement turned into bank documents.
//  - ImportFile: the file read by the reader of the account's name
//    (TStatementReaders), its lines put into the connection's own working
//    table temp_bank (a temporary table: another station's import never
//    sees or overwrites them), each line's counterparty found by its
//    account, compared exactly in the normalised form, or made the payroll
//    counterparty "PLACE" for a payroll title of an employee's account;
//    then one bank line per statement line (36 money in, 37 money out),
//    keyed by the statement line so that a line comes in once (the second
//    station importing the same file at the same time meets the server's
//    unique key and counts the line as repeated), and each new document
//    with a payer is settled by the server with the payer's open
//    documents, those due first first.
//  - ImportText: the "01,"/"02," text records into temp_bank (the text
//    layout); ImportBankPayments: those rows as payments of the payers,
//    each paired with the payer's document of the month the title names
//    (the one whose remainder equals the amount first, else the one due
//    first).
// Every value of the file is bound; none is built into a statement.

#include "settlements/cash/KasaBankController.h"
#include "settlements/statements/StatementReaders.h"

#include <QString>
#include <QStringList>

struct TStatementImportOptions {
    // "Przelew identyfikuj pracownika po tytule przelewu": a payroll title
    // of an account an employee holds goes to "PLACE" even when a
    // counterparty holds the account too.
    bool PayrollByTitle = false;
    // "Pomin sekcje placowa przy imporcie przelewow".
    bool SkipPayroll = false;
    // "Import bankowy rozrach 0 dla plac": payroll documents not subject to settlement.
    bool PayrollNotSettled = false;
    QString PayrollPrefixes = QStringLiteral("wynagr.;wynagrodz.;");
    QString TitlePrefix = QStringLiteral("wynagr.");
};

struct TBankImportOutcome {
    int Lines = 0, Created = 0, Repeated = 0, Paired = 0;
    QStringList Warnings;   // lines without a counterparty, refusals, reader errors
    [[nodiscard]] QString Summary() const;
};

class TBankStatementImport {
public:
    // The controller is not owned; it is switched to bank mode.
    explicit TBankStatementImport(TINgPoCOMKasaBank *Controller);

    // The statement file of the bank account NrKasy read and imported; the
    // account's reader name (banki.EPrzelew_ImportDLL) unless Reader is
    // given; lines of a statement of another own account are left out and
    // named. Raises with NoReader / NoFile texts.
    TBankImportOutcome ImportFile(const QString &FileName, int NrKasy, const QString &Reader = QString());
    // The lines of a statement already read (tests, other readers).
    TBankImportOutcome ImportLines(std::vector<TStatementLine> Lines, int NrKasy);

    // The text records into temp_bank; false for a file of fewer than two
    // lines. Messages: accounts of headers that are no bank of ours.
    bool ImportText(const QString &FileName, QStringList *Messages = nullptr);
    // ImportText, then one bank document per row not imported before.
    TBankImportOutcome ImportBankPayments(const QString &FileName);

    // The documents settled with their payers' open documents (the earliest
    // due first) through the server's pairing, each in its own unit; a
    // document already settled, deleted or not subject to settlement is
    // passed over. Paired counts the documents settled; Lines those asked.
    TBankImportOutcome SettleDocuments(const QStringList &Guids);

    // The counterparties of the lines (KontrIdn, KontrGUID, the title of a
    // payroll line), by the exact normalised account.
    void Identify(std::vector<TStatementLine> &Lines) const;
    // The line's key: the bank account, the value date, the reference, the
    // amount and the line's number in the file.
    static QString LineKey(const TStatementLine &Line, int NrKasy, int Number);

    TStatementImportOptions Options;
    static inline const QString NoFileText = QStringLiteral("Nie ma takiego pliku: %1");
    static inline const QString NoAccountReaderText =
        QStringLiteral("Rachunek bankowy nie ma wskazanego formatu importu wyciągów (MT940, MT942 albo TXT).");
    static inline const QString PayrollGuid = QStringLiteral("PLACE");
    static inline const QString OtherAccountText =
        QStringLiteral("Pominięto pozycje wyciągu rachunku %1: nie jest to wybrany rachunek %2.");

private:
    void prepareWorkingRows(bool TextLayout);
    void storeWorkingRows(const std::vector<TStatementLine> &Lines, int NrKasy, bool TextLayout);
    int pair(const QString &Document, const QString &Payer, const QString &Order, int Limit, QStringList &Warnings);
    TINgPoCOMKasaBank *m_controller;
};
