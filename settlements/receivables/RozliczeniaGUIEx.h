#pragma once
// TRozliczeniaGUIEx: the settlement services of this area behind the one
// interface the trade, cash and bank controllers call (TRozliczeniaGUI).
// Settling a document with a cash payment makes a KP (a receivable) or KW
// (a payable) of its whole remainder, paired with it on the server by the
// cash module's save; a document with nothing left says so and nothing is
// made. Record locks go to the connection's row locks (the server notes
// the lock's session, a station clears only its own). The settling
// dialog is the windows' (SettlementDialog, set while they are
// registered).
//
// GetDocumentController hands out the sales documents' controller for the
// trade groups (0, 1, 3, 4); the cash and bank controller is no data-set
// shell and settlement documents have no controller of their own, so the
// other groups answer none and their payments are made here by group.

#include "trade/documents/RozliczeniaGUI.h"

#include <QString>
#include <functional>

class TINgPoCOMKasaBank;

class TRozliczeniaGUIEx : public TRozliczeniaGUI {
public:
    static inline const QString SettledText = QStringLiteral("Operacja już jest rozliczona");
    static inline const QString NoDeskText = QStringLiteral("Brak pozycji w słowniku Kas");
    static inline const QString NoBankText = QStringLiteral("Brak pozycji w słowniku rachunków bankowych");
    static inline const QString NoCashModuleText = QStringLiteral("Brak modułu kasy i banku: dokumentu zapłaty nie utworzono.");

    // The settling dialog of a document by its key and caption; true when
    // the settlement was saved. Empty: ShowSettlement answers false.
    static inline std::function<bool(const QString &GUID, const QString &Caption)> SettlementDialog;

    bool ShowSettlement(TDataSet *Header, TPersistentDataSetShell *Controller) override;
    TPersistentDataSetShell *GetDocumentController(int Grupa) override;
    // Group 6: a cash payment of the document's remainder from the first
    // desk, in the cash editor when the editors are installed; 1 when it
    // was saved. Other groups: 0.
    int SettleDocument(int Grupa, const QString &Guid, TPersistentDataSetShell *Controller) override;
    bool LockRecord(const QString &Table, const QString &KeyField, const QString &LockField,
                    const QString &Key) override;
    int UnlockRecord(const QString &Table, const QString &KeyField, const QString &LockField,
                     const QString &Key) override;
    bool IsRecordLocked(const QString &Table, const QString &KeyField, const QString &LockField,
                        const QString &Key) override;
    // A KP or KW paying DocumentGuid from the desk Account (0: the first
    // desk): the remainder when Amount is 0, else Amount; paired on save.
    int CreateCashPayment(const TPaymentRequest &Request) override;
    // A bank line of the account: money in (WN) for a positive amount,
    // out (MA) for a negative one; the payer's, or unnamed.
    int CreateBankPayment(const TPaymentRequest &Request) override;
    // The text statement read as the payers' payments, through the
    // statements' import the windows install (BankPaymentsImport); 0
    // without it or when nothing was read.
    int ImportBankPayments() override;
    static inline std::function<int()> BankPaymentsImport;

    // The cash and bank controller the payments are made with (the
    // application's module's unless one is given, as in tests).
    static inline TINgPoCOMKasaBank *CashController = nullptr;
};

// The installed instance of the run, made and installed by the windows'
// registration (InstallRozliczeniaGUIEx) and removed at its release.
void InstallRozliczeniaGUIEx();
void RemoveRozliczeniaGUIEx();
