#pragma once
// TTransferSource: what the transfer export reads and writes on the
// server, every value bound. It reads the own bank accounts and, for the
// documents chosen in the settlements list, the transfer records as the
// server stores them (the payer, the account chosen on the document or the
// payer's transfer account, the amount left to pay); it marks the exported
// documents through the server's routine (przelewy_oznacz) and changes a
// document's transfer status by hand (przelewy_status_zmien); and it runs
// the server's own export (export_to_bank_2), writing its work table
// t_base_rec row by row with bound values.

#include "settlements/transfers/TransferExport.h"

#include <QStringList>
#include <vector>

class TSQLConnection;

// One chosen document as the export judges it.
struct TTransferCandidate {
    TTransferRecord Record;
    int AccountIdn = 0;             // the recipient's account row (rachbankowe.idn), 0 for none
    QString VerifiedStatus;         // the account's last check ("OK..." when it passed)
    QString Skipped;                // why no transfer row is made; empty when it is
    [[nodiscard]] bool Verified() const { return VerifiedStatus.startsWith(QStringLiteral("OK")); }
};

struct TTransferOptions {
    bool AllowSent = false;         // "Dopuszczaj_eksport_przelewow_rozliczonych"
    TTransferExport::TDateRule DateRule = TTransferExport::drDocument;
    QDate AskedDate;                // "Przelew z data edytowana": the date the user gave
    QDate Today;                    // the day of the export (the server's date when empty)
};

class TTransferSource {
public:
    // The connection is not owned.
    explicit TTransferSource(TSQLConnection *Connection) : m_conn(Connection) {}

    [[nodiscard]] TSQLConnection *Connection() const { return m_conn; }
    // The session person's level on a right key, as the server judges it.
    [[nodiscard]] int RightLevel(const QString &Key) const;
    // The active own bank accounts, by name.
    [[nodiscard]] std::vector<TOwnBankAccount> OwnBanks() const;
    // The records of the documents, in the order given. A document gives
    // a transfer row when it is left to pay: a payable (below 0), or a
    // receivable only of kind 37 (an outgoing bank line); one already sent
    // (status_przelewu 2) only when AllowSent; a payer of a usable name.
    [[nodiscard]] std::vector<TTransferCandidate> Candidates(const QStringList &GUIDs,
                                                             const TTransferOptions &Options) const;
    // The server's date.
    [[nodiscard]] QDate Today() const;

    // Marks the document as sent from the account for the amount; the
    // status the server set (2 sent, 1 partly). Raises the server's refusal.
    int MarkSent(const QString &GUID, int Bank, Currency Amount, bool MoveToBank) const;
    // The hand change: the status (the bank forgotten), or the bank it went
    // through when Bank > 0. Whether the document changed.
    bool ChangeStatus(const QString &GUID, int Status, int Bank = 0) const;

    // The server road: the records into t_base_rec, the server's rows
    // prepared; answers their count.
    int ServerPrepare(const std::vector<TTransferRecord> &Records, const QString &Key, const QString &Debug,
                      const QString &Group, int Bank, const TOwnTransferData &Own) const;
    // The prepared rows (t_export) in the order given: amount, VAT, number, account, recipient.
    struct TServerRow {
        QString GUID, Details, Account, Recipient;
        Currency Kwota, Vat;
        bool CzySP = false;
    };
    [[nodiscard]] std::vector<TServerRow> ServerRows() const;
    // A row's amount changed in the review (by its key); the VAT follows in proportion.
    void ServerSetAmount(const QString &Key, Currency Kwota) const;
    // The export: the file's text (the server marks the documents unless Debug).
    [[nodiscard]] QString ServerExport(const QString &Key, const QString &Debug, const QString &Group, int Bank) const;

private:
    TSQLConnection *m_conn;
};
