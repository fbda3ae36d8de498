#pragma once
// TINgPoCOMKasaBank: the cash and bank document controller. It reads one
// cash document or bank statement line, or a set (every KP/KW of one cash
// report of a desk, every line of one bank statement), completes and
// checks the lines, and saves them in one transaction: each line written
// with bound values, a new KP or KW numbered by the server
// (kasabank_numeruj), the chosen partners of a line paired on the server
// (ROZLICZ.APPLY, its recomputation and dates). The server completes and
// judges every line again (signs, dates, the report a cash document joins,
// closed reports, rights, the audit of money-relevant changes).
//
// The class functions of report balances and the report's life (current
// number, closing, drafts) are here too: every value they send is bound.

#include "settlements/cash/KasaBankRules.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class TSQLConnection;

// A fiscal year's dates: the row of lata_obrachunkowe that holds a date,
// or the calendar year when no fiscal year does.
struct TFiscalRange {
    QDate From, To;
};

struct TCloseReportOutcome {
    QString Closed, Next, OpeningGUID;
    Currency Balance;
};

struct TRegisterItem {
    int Idn = 0;
    QString Name, Symbol;
    int Waluta = 0;
};

// A category column of the documents (record type 0): its name and its
// values (key, text) for a fiscal year.
struct TCategoryColumn {
    QString Name;
    std::vector<std::pair<int, QString>> Values;
};

struct TPartyItem {
    QString GUID, Symbol, Name, KontoFK;
};

class TINgPoCOMKasaBank {
public:
    // The connection is not owned. Cash: the cash kinds (20-22) and
    // desks; bank: the statement lines (36-38, 63) and bank accounts.
    TINgPoCOMKasaBank(TSQLConnection *Connection, bool Cash);

    void SetCashMode(bool Cash) { m_cash = Cash; }
    // Not owned.
    [[nodiscard]] TSQLConnection *Connection() const { return m_connection; }
    [[nodiscard]] bool CashMode() const { return m_cash; }
    // "opng|rodzaj|KS" or "opng|rodzaj|BN"; the place 2500 or 2510.
    [[nodiscard]] QString RightsKey() const;
    [[nodiscard]] int PlaceId() const { return m_cash ? 2500 : 2510; }

    // One saved line by its key; false when it is not there (or deleted).
    bool Load(const QString &GUID, TKasaBankLine &Line) const;
    // The set: the lines of the register's report (cash: KP and KW; bank:
    // WN and MA lines of the statement on that date), by position.
    std::vector<TKasaBankLine> LoadSet(int NrKasy, const QString &NrRaportu, const QDate &Date = QDate()) const;
    // A new line of a set: the set's register, number and date, the next
    // position after the set's highest (1 in an empty set), sub-position 1,
    // the previous line's rate.
    static TKasaBankLine NewSetLine(const std::vector<TKasaBankLine> &Set, int Rodzaj, int NrKasy,
                                    const QString &NrRaportu, TDateTime Date);

    // Saves the lines (new, changed and deleted) in one transaction;
    // Partners, by the line's index, the documents it settles in order.
    // An empty answer means saved: each line then holds its key, number,
    // report and stored amount as the server wrote them. Otherwise the
    // answer is the refusal (the checks' or the server's text) and
    // nothing is saved.
    QString Save(std::vector<TKasaBankLine> &Lines, const std::map<size_t, QStringList> &Partners = {});
    // The payer of the saved line LineGUID is being changed: the warning
    // when the line settles documents (empty otherwise). Saving a line
    // whose payer changed clears its pairs, unless new ones are given.
    QString PlatnikChanged(const QString &LineGUID) const;
    static inline const QString PayerChangeText =
        QStringLiteral("Zmiana płatnika spowoduje, że \rrozliczenie tego dokumentu zostanie usunięte!");

    // The report balances, on the register's own amounts, receipts positive
    // (CKwotaWal with the sign - on the credit side), counting only lines
    // neither deleted nor drafts of the register.
    [[nodiscard]] TFiscalRange FiscalRange(const QDate &Date) const;
    // The date of the report's opening balance: the earliest opening-balance
    // document of the year up to the report's first date (today without a
    // number); invalid when there is none.
    [[nodiscard]] QDate GetOpeningBalanceDate(const QString &NrRaportu, int NrKasy, const QDate &InYear) const;
    // The report's own opening balances when it has any, else the signed
    // sum of the year's lines before it (earlier dates, or the report's
    // first date with a report number lower as text). WorkingDate stands
    // for the date of a report without lines.
    [[nodiscard]] Currency GetOpeningBalance(const QString &NrRaportu, int NrKasy, const QDate &InYear,
                                             const QDate &WorkingDate = QDate::currentDate()) const;
    // Cash only (0 for bank): the opening balance plus the report's KP and
    // KW without the document LeaveOutIdn, rounded to four decimals.
    [[nodiscard]] Currency GetReportBalance(const QString &NrRaportu, int NrKasy, const QDate &InYear,
                                            int LeaveOutIdn) const;
    // The register's balance from its last opening-balance document up to
    // the day before Date.
    [[nodiscard]] Currency BalanceBefore(int NrKasy, const QDate &Date) const;
    // The Wn and Ma sums of the register's report (lines neither deleted
    // nor drafts, of its own desk and kinds).
    void ReportSums(const QString &NrRaportu, int NrKasy, Currency &Wn, Currency &Ma) const;

    // The desk's current report number ('' before its first document).
    [[nodiscard]] QString CurrentReport(int NrKasy) const;
    // The report holds documents awaiting approval.
    [[nodiscard]] bool HasTemporaryInReport(const QString &NrRaportu, int NrKasy) const;
    // Marks the document a draft awaiting approval (true) or approves it.
    void SetTemporary(const QString &GUID, bool Flag) const;
    // Closes the desk's current report on the server; raises its refusal.
    TCloseReportOutcome CloseCashReport(int NrKasy, bool CloseDocuments, bool GenerateOpening,
                                        bool OpeningNextDay) const;

    // The cash desks or bank accounts, active ones, by idn.
    [[nodiscard]] std::vector<TRegisterItem> Registers() const;
    // The five category columns of the documents, their values valid in
    // the fiscal year that holds InYear.
    [[nodiscard]] std::vector<TCategoryColumn> CategoryColumns(const QDate &InYear) const;
    // The last FK account a saved line carried, the last rate chosen (the
    // collective editor's "Przepisz ost. edyt. konto" and new lines).
    QString LastKontoFK;
    Currency LastKurs;
    // The counterparties a document may name, by symbol.
    [[nodiscard]] std::vector<TPartyItem> Counterparties() const;

    // A new document key "{...}".
    static QString NewKey();

private:
    [[nodiscard]] QString kinds() const;
    [[nodiscard]] QString openingKinds() const;
    TSQLConnection *m_connection;
    bool m_cash;
};
