#pragma once
// TTransferExport: the rows of one export of transfers to a bank. Records
// are added one per document; with aggregation, documents of one
// counterparty paid to one account become one row with the amounts summed
// and the document numbers listed. Each recipient account is checked: a
// Polish account must be 26 digits (a "PL" before them kept) with correct
// check digits. The exported documents' keys are kept in the order added,
// with the row that carries each, for the marking after the file is written.

#include "settlements/transfers/TransferRecord.h"

#include <QStringList>
#include <vector>

struct TTransferRow {
    TTransferRecord First;      // the row's first document (its data, its date)
    Currency Amount;            // to transfer, editable in the review
    Currency DefaultAmount;     // as first proposed
    QString Account;            // cleaned: no blanks or dashes
    QString Title;              // prefix + numbers of the documents, ", " between
    QString nrdokfin;
    QStringList Documents;      // every document of the row, first one first
    std::vector<Currency> DocumentAmounts;   // each document's own amount
};

class TTransferExport {
public:
    // The title's prefix (setting "Prefiks_opisu_przelewu_w_zelto").
    QString TitlePrefix;

    // Adds the record (merges it into a row of the same account and
    // counterparty when Aggregate); answers the refusal, empty when added.
    // A split-payment record is never merged: its title names one invoice.
    QString AddRecord(const TTransferRecord &Record, bool Aggregate);

    [[nodiscard]] const std::vector<TTransferRow> &Rows() const { return m_rows; }
    std::vector<TTransferRow> &Rows() { return m_rows; }
    [[nodiscard]] Currency Total() const;
    // Every exported document with the amount the marking sends for it: a
    // row's changed amount is taken from its documents in order.
    [[nodiscard]] std::vector<std::pair<QString, Currency>> DocumentAmounts() const;

    // The account without blanks and dashes.
    static QString CleanAccount(const QString &Account);
    // A Polish account (after CleanAccount, "PL" taken off): 26 digits with
    // check digits that hold (mod 97).
    static bool IsValidPolishAccount(const QString &Account);
    static inline const QString NoAccountText = QStringLiteral(" nie posiada rachunku bankowego !!");
    static inline const QString BadLengthText = QStringLiteral(" posiada rachunek bankowy o długości różnej od 26 !");
    static inline const QString BadCheckText = QStringLiteral(" posiada rachunek bankowy z błędną sumą kontrolną !");

    // The payment date of a document: forced → today; by sending date → the
    // document's date when it is today or earlier, today when later;
    // otherwise a date in the past becomes today (a bank refuses an order
    // dated before the day it is sent).
    enum TDateRule { drDocument, drToday, drBySendingDate };
    static QDate PaymentDate(const QDate &Document, const QDate &Today, TDateRule Rule);

private:
    std::vector<TTransferRow> m_rows;
};
