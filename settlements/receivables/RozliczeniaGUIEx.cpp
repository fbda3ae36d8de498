/*
 * Turns requests to settle or pay a document into calls on the cash and bank controller, and
 * passes record locks on to the connection. The payment methods share one path: cashController
 * finds the controller and sets its mode, a register is chosen, TKasaBankPayments makes the
 * payment, and outcome turns the result into 1 or 0. The dialog, the import and the controller
 * override are static hooks that may be empty, so they are tested before use. The installed
 * instance at the end must leave the shared interface before it is destroyed.
 */
#include "settlements/receivables/RozliczeniaGUIEx.h"

#include "settlements/cash/D_KasaBank.h"
#include "settlements/cash/KasaBankPayments.h"

#include "trade/documents/OperKinds.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The controller in the register mode asked for; nullptr without the cash module.
TINgPoCOMKasaBank *cashController(bool Cash)
{
    // A controller placed in the static field wins over the module's. The mode is set again on
    // every request, so a cash payment made after a bank payment does not start in bank mode.
    if (TRozliczeniaGUIEx::CashController) {
        TRozliczeniaGUIEx::CashController->SetCashMode(Cash);
        return TRozliczeniaGUIEx::CashController;
    }
    TDKasaBank *module = DKasaBank();
    if (!module || !module->Controller())
        return nullptr;
    module->SetRegisterMode(Cash);
    return module->Controller();
}

int firstRegister(TINgPoCOMKasaBank *Controller)
{
    const std::vector<TRegisterItem> registers = Controller->Registers();
    // 0 stands for an empty register list.
    return registers.empty() ? 0 : registers.front().Idn;
}

int outcome(const TPaymentOutcome &o)
{
    // The refusal text and the result are independent: the text is shown when there is one, while
    // the answer rests on Done alone. A payment not done and without a text gives 0 with no
    // message from here.
    if (!o.Refusal.isEmpty())
        ScreenError(o.Refusal);
    return o.Done ? 1 : 0;
}

std::unique_ptr<TRozliczeniaGUIEx> &installed()
{
    // Returned by reference, so that installing can fill the pointer and removing can reset it.
    static std::unique_ptr<TRozliczeniaGUIEx> instance;
    return instance;
}

}   // namespace

bool TRozliczeniaGUIEx::ShowSettlement(TDataSet *Header, TPersistentDataSetShell *Controller)
{
    if (!Header || !SettlementDialog)
        return false;
    // A header without the field or with an empty key opens no dialog. The controller serves just
    // for the caption, so a null one still lets the dialog open, with an empty caption.
    TField *guid = Header->FindField(u"GUID"_s);
    if (!guid || guid->AsString().isEmpty())
        return false;
    return SettlementDialog(guid->AsString(), Controller ? FormatSettlementCaption(Controller) : QString());
}

TPersistentDataSetShell *TRozliczeniaGUIEx::GetDocumentController(int Grupa)
{
    switch (Grupa) {
    case kgST: case kgZT: case kgSI: case kgZP:
        if (TDSprzedaz *sales = DSprzedaz())
            return sales->Controller();
        return nullptr;
    default:
        return nullptr;
    }
}

int TRozliczeniaGUIEx::SettleDocument(int Grupa, const QString &Guid, TPersistentDataSetShell *Controller)
{
    Q_UNUSED(Controller)
    if ((Grupa != kgKS && Grupa != kgBN) || Guid.isEmpty())
        return 0;
    // The check above lets through kgKS and kgBN alone, so "not cash" means bank here.
    TINgPoCOMKasaBank *cash = cashController(Grupa == kgKS);
    if (!cash) {
        ScreenError(NoCashModuleText);
        return 0;
    }
    TKasaBankPayments payments(cash);
    Currency remaining;
    bool debit = false;
    QString payer;
    if (!payments.Remaining(Guid, remaining, debit, payer))
        return 0;
    // Tested before a register is looked for, so a settled document is reported as settled even
    // where the register list is empty.
    if (remaining == Currency()) {
        ScreenMessage(SettledText);
        return 0;
    }
    const int desk = firstRegister(cash);
    if (desk == 0) {
        ScreenError(Grupa == kgKS ? NoDeskText : NoBankText);
        return 0;
    }
    // The payment opens in its editor, the remainder as the amount: cash
    // from the first desk, a bank line on the first account.
    if (Grupa == kgBN)
        return outcome(payments.CreateBankPaymentFor(Guid, desk, true));
    return outcome(payments.CreateCashPaymentFor(Guid, desk, true, true, remaining));
}

bool TRozliczeniaGUIEx::LockRecord(const QString &Table, const QString &KeyField, const QString &LockField,
                                   const QString &Key)
{
    IConnectSupport *work = ConnectSupport();
    return work && work->TryLockRow(Table, KeyField, LockField, Variant(Key));
}

int TRozliczeniaGUIEx::UnlockRecord(const QString &Table, const QString &KeyField, const QString &LockField,
                                    const QString &Key)
{
    IConnectSupport *work = ConnectSupport();
    return work ? work->UnlockRow(Table, KeyField, LockField, Variant(Key)) : 0;
}

bool TRozliczeniaGUIEx::IsRecordLocked(const QString &Table, const QString &KeyField, const QString &LockField,
                                       const QString &Key)
{
    IConnectSupport *work = ConnectSupport();
    return work && work->IsRowLocked(Table, KeyField, LockField, Variant(Key));
}

int TRozliczeniaGUIEx::CreateCashPayment(const TPaymentRequest &Request)
{
    TINgPoCOMKasaBank *cash = cashController(true);
    if (!cash) {
        ScreenError(NoCashModuleText);
        return 0;
    }
    // An account of 0 or below falls back to the first register; a positive one is used as given,
    // without a look at the register list.
    const int desk = Request.Account > 0 ? Request.Account : firstRegister(cash);
    if (desk == 0) {
        ScreenError(NoDeskText);
        return 0;
    }
    // A zero amount asks for the whole remainder, and the flag says so: 0 gives whole = true, 40
    // gives false and pays 40.
    const bool whole = Request.Amount == Currency();
    return outcome(TKasaBankPayments(cash).CreateCashPaymentFor(Request.DocumentGuid, desk, whole, false,
                                                                 Request.Amount));
}

int TRozliczeniaGUIEx::CreateBankPayment(const TPaymentRequest &Request)
{
    TINgPoCOMKasaBank *bank = cashController(false);
    if (!bank) {
        ScreenError(NoCashModuleText);
        return 0;
    }
    TBankPaymentRequest r;
    // The sign is moved into the kind and the amount goes on without it: -30 becomes BNMA with 30,
    // 120 becomes BNWN with 120. Zero counts as money in.
    const bool out = Request.Amount < Currency();
    r.Rodzaj = out ? KasaBankKinds::BNMA : KasaBankKinds::BNWN;
    r.Amount = out ? -Request.Amount : Request.Amount;
    r.PayerGUID = Request.PlatnikGuid.isEmpty() ? Request.KontrahGuid : Request.PlatnikGuid;
    r.Opis = Request.Title;
    r.NrKasy = Request.Account > 0 ? Request.Account : firstRegister(bank);
    // A date of 0 means none was given, and the request then keeps its default date.
    if (Request.Date != 0)
        r.Date = DateTimeToQDate(Request.Date);
    return outcome(TKasaBankPayments(bank).CreateBankPayment(r));
}

int TRozliczeniaGUIEx::ImportBankPayments() { return BankPaymentsImport ? BankPaymentsImport() : 0; }

void InstallRozliczeniaGUIEx()
{
    // A repeated call keeps the existing instance and sets it as the interface again.
    if (!installed())
        installed() = std::make_unique<TRozliczeniaGUIEx>();
    SetRozliczeniaGUI(installed().get());
}

void RemoveRozliczeniaGUIEx()
{
    // The shared pointer is cleared before the instance is destroyed, otherwise callers would be
    // left with a dangling one. The comparison leaves a different implementation in place if one
    // has been set since.
    if (RozliczeniaGUI() == installed().get())
        SetRozliczeniaGUI(nullptr);
    installed().reset();
}
