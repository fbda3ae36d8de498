#pragma once
// TRozliczeniaGUI: the services of the settlements, cash and bank area that
// the document controllers call, declared here so that the trade core needs
// nothing of that area. The base answers every call as "no settlements":
// nothing shown, no controller, nothing settled or created, every lock
// taken. The settlements area derives its own, creates one when its browse
// unit starts and installs it with SetRozliczeniaGUI (it stays the owner and
// installs nullptr before freeing it). Every caller tests RozliczeniaGUI()
// first and treats nullptr as a missing service.

#include "core/Currency.h"
#include "core/DateTime.h"

#include <QString>

class TDataSet;
class TPersistentDataSetShell;

// What a payment document is made from; the settlements area fills it in
// and reads it.
struct TPaymentRequest {
    QString KontrahGuid;    // the counterparty paid or paying
    QString PlatnikGuid;    // the payer, empty for the counterparty itself
    QString DocumentGuid;   // the document being paid
    QString Title;          // the payment's title
    int Account = 0;        // the cash desk or bank account
    int Waluta = 0;
    Currency Amount;        // in the base currency
    Currency AmountWal;     // in the document's currency
    TDateTime Date = 0;
};

class TRozliczeniaGUI {
public:
    virtual ~TRozliczeniaGUI() = default;

    // The settlement window of the document; true when the settlement was
    // changed and is to be saved.
    virtual bool ShowSettlement(TDataSet *Header, TPersistentDataSetShell *Controller);
    // The controller serving a kind group; nullptr when none.
    virtual TPersistentDataSetShell *GetDocumentController(int Grupa);
    // Settles the document with a payment document of the group.
    virtual int SettleDocument(int Grupa, const QString &Guid, TPersistentDataSetShell *Controller);
    virtual bool LockRecord(const QString &Table, const QString &KeyField, const QString &LockField,
                            const QString &Key);
    virtual int UnlockRecord(const QString &Table, const QString &KeyField, const QString &LockField,
                             const QString &Key);
    virtual bool IsRecordLocked(const QString &Table, const QString &KeyField, const QString &LockField,
                                const QString &Key);
    virtual int CreateCashPayment(const TPaymentRequest &Request);
    virtual int CreatePayerPayment(const TPaymentRequest &Request);
    virtual int ImportBankPayments();
    virtual int CreateBankPayment(const TPaymentRequest &Request);
    // The settlement summary of a document's header recomputed and its
    // settlements written, inside the document save's transaction (nothing
    // may be asked or shown). False when nothing was done: the base holds
    // no settlements, so the header keeps the summary it has.
    virtual bool UpdateSettlementSummary(TDataSet *Header);

    // "Rozliczenie dok.<symbol> Nr:'<number>' (<counterparty>)" of the
    // controller's current record.
    static QString FormatSettlementCaption(TPersistentDataSetShell *Controller);
};

// The installed instance (not owned); nullptr without the settlements area.
TRozliczeniaGUI *RozliczeniaGUI();
void SetRozliczeniaGUI(TRozliczeniaGUI *Instance);
