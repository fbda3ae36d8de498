#pragma once
// Transfer forms for the forms-printing program. PrintTransferForms: one
// form per transfer (the settlements window's and the bank statements
// window's), the recipient's account in p4, the own account in p8;
// PrintDocumentTransferForms: one per trade document (kind -2 rows are no
// documents), the payer and the recipient by the document's direction: a
// purchase pays the counterparty, so its account, not the own one, is p4.
// A recipient's account that is no valid NRB or IBAN makes no form: the
// row is named in Errors. TransferRowOfDocument reads a bank document's
// form data by its key (bound).

#include "settlements/statements/FormsFile.h"

#include <QStringList>

class TSQLConnection;

struct TTransferFormRow {
    int Rodzaj = 0, Idn = 0;
    QString KontrahentKonto, NaszeKonto, Kontrahent, Adres, Opis, NrDokFin;
    Currency Brutto;
    QDate DataPlatnosci;
    bool Checked = true;
};

struct TOwnCompany {
    QString Name, Nip, City, Street;
};

class TTransferForms {
public:
    // Forms of the transfers from OwnAccount (the row's own account when it
    // has one longer than 10 characters).
    static TFormsFile PrintTransferForms(const std::vector<TTransferFormRow> &Rows, const TOwnCompany &Own,
                                         const QString &OwnAccount, bool OnlyChecked, bool NipInName,
                                         QStringList &Errors, const QString &Symbol = DefaultSymbol);
    static TFormsFile PrintDocumentTransferForms(const std::vector<TTransferFormRow> &Rows, const TOwnCompany &Own,
                                                 const QString &OwnAccount, QStringList &Errors,
                                                 const QString &Symbol = DefaultSymbol);
    // Forms of payments to the own company, one per row, each into the
    // row's individual account (KontrahentKonto, made from the firm's base
    // account and the payer's number), titled by NrDokFin; a row whose
    // account is no valid NRB makes no form and is named in Errors.
    static TFormsFile PrintTransferFormsIndividualAccount(const std::vector<TTransferFormRow> &Rows,
                                                          const TOwnCompany &Own, QStringList &Errors,
                                                          const QString &Symbol = IndividualSymbol);
    // The form row of a document paid by transfer: a bank document's
    // amount and own account (false with NoBankText without one), any
    // other document's remaining amount; the recipient's account is the
    // payer's (false with NoRecipientAccountText without one).
    static bool TransferRowOfDocument(TSQLConnection *Connection, const QString &GUID, TTransferFormRow &Row,
                                      QString &Error);
    // The trade documents' form rows by their keys (those not there are
    // left out), each with its counterparty's account.
    static std::vector<TTransferFormRow> DocumentRows(TSQLConnection *Connection, const QStringList &GUIDs);
    // The own bank account's number, empty when there is none.
    static QString BankAccount(TSQLConnection *Connection, int NrKasy);
    static bool IsPurchase(int Rodzaj) { return (Rodzaj >= 5 && Rodzaj <= 8) || Rodzaj == 23 || Rodzaj == 24; }

    static inline const QString DefaultSymbol = QStringLiteral("bpw2_1");
    static inline const QString IndividualSymbol = QStringLiteral("bpw4_1");
    static inline const QString NoBankText = QStringLiteral("Zapis nie posiada przypisanego rachunku bankowego.");
    static inline const QString NoRecipientAccountText =
        QStringLiteral("Brak nadanego numeru rachunku odbiorcy.\rOperacja została anulowana.");
    static inline const QString BadAccountText = QStringLiteral("Błędny numer rachunku %1 - %2: formularza nie utworzono.");
};
