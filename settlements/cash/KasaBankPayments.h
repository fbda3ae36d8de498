#pragma once
// Payment documents made by code: a KP or KW paying one document in cash,
// a bank line of an import or a transfer, a payment for a given document.
// Each builds one new line (kind, register, amount, counterparty and payer,
// the statement number), with the paid document as its partner where there
// is one, and either hands it to the editor (IKasaBankEditors, installed by
// the cash windows) or saves it at once through the controller, the pair
// stored with it on the server.

#include "settlements/cash/KasaBankController.h"

// The editor of a new line the windows install; while none is installed a
// line is saved at once.
class IKasaBankEditors {
public:
    virtual ~IKasaBankEditors() = default;
    // Opens the editor on the new line, its partners settled when it is
    // saved; true when it was saved (Line then as the server stored it).
    virtual bool EditNewLine(TINgPoCOMKasaBank *Controller, TKasaBankLine &Line, const QStringList &Partners) = 0;
};
IKasaBankEditors *KasaBankEditors();

struct TPaymentOutcome {
    bool Done = false;          // saved (by the editor or at once)
    bool Edited = false;        // the editor was opened
    QString Refusal;            // why nothing was saved; empty when saved or cancelled
    TKasaBankLine Line;
};

struct TBankPaymentRequest {
    int Rodzaj = KasaBankKinds::BNWN;
    QString PayerGUID, PayerName, Opis, Uwagi, NrRaportu;
    Currency Amount;
    int NrKasy = 1;
    QDate Date;
    bool ShowEditor = false;
};

class TKasaBankPayments {
public:
    // The controller is not owned.
    explicit TKasaBankPayments(TINgPoCOMKasaBank *Controller) : m_controller(Controller) {}

    // The line a bank payment makes: without a payer the name given, or
    // "NIEZIDENTYFIKOWANY PŁATNIK!"; without a statement number
    // "WB:<date>"; a description without its leading blank.
    static TKasaBankLine BankPaymentLine(const TBankPaymentRequest &Request);
    TPaymentOutcome CreateBankPayment(const TBankPaymentRequest &Request);

    // A KP (the paid document is a receivable) or KW paying the document
    // PaidGUID from the desk NrKasy: the whole remaining amount with
    // FullRemaining, else Amount; a partial payment, or ShowEditor, opens
    // the editor, the whole remaining amount is saved at once.
    TPaymentOutcome CreateCashPaymentFor(const QString &PaidGUID, int NrKasy, bool FullRemaining, bool ShowEditor,
                                         Currency Amount);
    // A bank line (WN for a receivable, MA for a payable) of the whole
    // remaining amount of the document PaidGUID on the account NrKasy,
    // dated today with its day's statement number ("WB:<date>"), paired
    // with the document when it is saved; ShowEditor opens the editor.
    TPaymentOutcome CreateBankPaymentFor(const QString &PaidGUID, int NrKasy, bool ShowEditor);
    // The remaining amount of a document (its amount less what is settled),
    // and whether it lies on the debit side; false when it is not there.
    bool Remaining(const QString &GUID, Currency &Amount, bool &Debit, QString &Payer) const;

    static inline const QString UnknownPayer = QStringLiteral("NIEZIDENTYFIKOWANY PŁATNIK!");

private:
    TPaymentOutcome finish(TKasaBankLine Line, const QStringList &Partners, bool ShowEditor);
    TINgPoCOMKasaBank *m_controller;
};
