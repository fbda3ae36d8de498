/*
 * Plugs the cash and bank windows into the rest of the application: registerPlace fills the window
 * makers, the editor service, the receipt callback and the document hooks, and releasePlace takes
 * them out again. The hooks ask DKasaBank() for the module when they run instead of keeping a
 * pointer from registration; without a module they return null or false or do nothing, except the
 * cash state wizard, which opens with a null controller. The module works in one mode at a time,
 * cash or bank, so the mode is set before an existing document is edited or a payment is made.
 */
#include "settlements/cash/windows/CashWindows.h"

#include "settlements/cash/D_KasaBank.h"
#include "settlements/cash/KasaBankController.h"
#include "settlements/cash/KasaBankPayments.h"
#include "settlements/cash/ShellKasaBank.h"
#include "settlements/cash/windows/E_KasaBank.h"
#include "settlements/cash/windows/E_WizardStanKasy.h"
#include "settlements/cash/windows/F_DBCKasa.h"

#include "trade/places/windows/DBPlacesKasaBank.h"

#include "settlements/D_Rozrachunki.h"
#include "settlements/cashreceipt/KPForSale.h"
#include "settlements/state/ShellRozrachunki.h"
#include "settlements/windows/F_DBCRozrachunki.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

constexpr int CashPlaceRow = 181;

// One maker serves both places: the flag picks the register kind, the place id and the title
// together, so the three cannot disagree. It gives null when there is no module, and whoever calls
// the maker has to expect that.
TFormMerge *makeWindow(QWidget *owner, bool cash)
{
    TDKasaBank *module = DKasaBank();
    if (!module)
        return nullptr;
    TFDBCKasa *window = TFDBCKasa::CreateBrowsing(module, cash, owner);
    window->SetSysId(cash ? TFDBCKasa::CashPlaceId : TFDBCKasa::BankPlaceId);
    window->SetTitle(cash ? TFDBCKasa::CashTitle : TFDBCKasa::BankTitle);
    window->ApplyFilter();
    return window;
}

// The line is loaded first because its own kind, not the caller, tells whether it is a cash or a
// bank document. True means the editor was closed through its save button.
bool editDocument(const Variant &Key)
{
    TDKasaBank *module = DKasaBank();
    if (!module || !module->Controller())
        return false;
    TKasaBankLine line;
    const QString key = VarToStr(Key);
    TINgPoCOMKasaBank *controller = module->Controller();
    if (!controller->Load(key, line))
        return false;
    // Switches only on a difference: a bank line opened while the controller is in cash mode gives
    // false against true, so SetRegisterMode(false) runs; a cash line would leave the mode alone.
    const bool cash = KasaBankKinds::IsCash(line.Rodzaj);
    if (cash != controller->CashMode())
        module->SetRegisterMode(cash);
    return EditKasaBankLine(controller, line, QApplication::activeWindow());
}

// Lets code that knows only the IKasaBankEditors interface open the editor. The caller's Line is
// overwritten only after the dialog is accepted, so a cancelled edit leaves it as it was.
class TKasaBankEditors : public IKasaBankEditors {
public:
    bool EditNewLine(TINgPoCOMKasaBank *Controller, TKasaBankLine &Line, const QStringList &Partners) override
    {
        TEKasaBank editor(Controller, Line, QApplication::activeWindow());
        editor.Partners = Partners;
        if (editor.exec() != QDialog::Accepted)
            return false;
        Line = editor.Line();
        return true;
    }
};

// The settlements window's current document paid in cash: the amount
// asked (its remaining amount offered), the KP or KW made for it; a
// partial payment opens the editor, the whole remainder is saved at once.
void payInCash(TFDBCRozrachunki *window)
{
    TDKasaBank *module = DKasaBank();
    TDataSet *ds = window->Module ? window->Module->cdsRozrachunki : nullptr;
    if (!module || !module->Controller() || !ds || !ds->Active() || ds->IsEmpty())
        return;
    // Copied before any dialog opens, so the later steps keep to this document even if the
    // dataset's current row moves.
    const QString guid = ds->FieldByName(u"GUID"_s)->AsString();
    module->SetRegisterMode(true);
    TKasaBankPayments payments(module->Controller());
    Currency remaining;
    bool debit = false;
    QString payer;
    if (!payments.Remaining(guid, remaining, debit, payer))
        return;
    double amount = remaining.ToDouble();
    if (!Screen().ValueDialogs().ExecuteEditFloat(amount, u"Kwota wpłaty / wypłaty gotówką"_s))
        return;
    const std::vector<TRegisterItem> desks = module->Controller()->Registers();
    // The payment goes to the first register of the list, and front() on an empty vector is
    // undefined, so this test has to come before it.
    if (desks.empty()) {
        ScreenError(u"Brak pozycji w słowniku Kas"_s);
        return;
    }
    // The dialog works on a double, so the answer is turned back into Currency before it is
    // compared. With 100.00 remaining, 100.00 passes true as the third argument and 40.00 passes
    // false.
    const Currency typed = Currency::FromDouble(amount);
    const TPaymentOutcome o =
        payments.CreateCashPaymentFor(guid, desks.front().Idn, typed == remaining, false, typed);
    // A refusal is shown as it came. A document made without the editor is announced with its
    // number and report, while one that went through the editor needs no further message.
    if (!o.Refusal.isEmpty())
        ScreenError(o.Refusal);
    else if (o.Done && !o.Edited)
        ScreenMessage(u"Zapisano dokument %1 w raporcie %2."_s.arg(o.Line.NrDokKas, o.Line.NrRaportu));
    if (o.Done)
        window->Module->ShellRozrachunki->Refresh(false);
}

// The settlements window (node 4000) offers the cash payment of its
// current document: its maker, wrapped once, adds the command.
TPlaceDispatcher::TWindowMaker s_settlementsMaker;

// The settlements place must already have its maker when this runs. If the entry is missing or
// empty, the payment command is left out and everything else is still installed.
void registerPlace()
{
    if (auto it = TPlaceDispatcher::PlaceWindows().find(TFDBCRozrachunki::PlaceId);
        it != TPlaceDispatcher::PlaceWindows().end() && it->second) {
        // Taken before the entry is replaced: copied afterwards, it would hold the wrapper itself,
        // which would then call itself without end.
        s_settlementsMaker = it->second;
        it->second = [](QWidget *owner) -> TFormMerge * {
            TFormMerge *form = s_settlementsMaker(owner);
            // The cast gives null for a null form or another window type, and the form is then
            // passed on unchanged. The action is owned by the window, which is also the
            // connection's context, so the captured pointer is not used after the window is gone.
            if (auto *window = qobject_cast<TFDBCRozrachunki *>(form)) {
                auto *pay = new QAction(u"Zapłać gotówką (KP/KW)..."_s, window);
                pay->setObjectName(u"ActionZaplacGotowka"_s);
                QObject::connect(pay, &QAction::triggered, window, [window] { payInCash(window); });
                window->MenuDane->addAction(pay);
                window->PopupMenuGrid->addAction(pay);
            }
            return form;
        };
    }
    Services::Install<IKasaBankEditors>(std::make_shared<TKasaBankEditors>());
    // The receipt for a sale by its number: a KP of the first desk, the
    // editor for a partial payment.
    TKPForSale::CreateReceipt() = [](const QString &DocGUID, Currency Amount, bool SaveAtOnce) {
        TDKasaBank *module = DKasaBank();
        if (!module || !module->Controller())
            return false;
        module->SetRegisterMode(true);
        const std::vector<TRegisterItem> desks = module->Controller()->Registers();
        if (desks.empty()) {
            ScreenError(u"Brak pozycji w słowniku Kas"_s);
            return false;
        }
        Currency remaining;
        bool debit = false;
        QString payer;
        TKasaBankPayments payments(module->Controller());
        if (!payments.Remaining(DocGUID, remaining, debit, payer))
            return false;
        // SaveAtOnce goes in inverted as the fourth argument, where payInCash passes a plain
        // false. An Amount of 50.00 against 80.00 remaining gives false for the third argument and
        // 50.00 as the sum.
        const TPaymentOutcome o =
            payments.CreateCashPaymentFor(DocGUID, desks.front().Idn, Amount == remaining, !SaveAtOnce, Amount);
        if (!o.Refusal.isEmpty())
            ScreenError(o.Refusal);
        return o.Done;
    };
    TPlaceDispatcher::PlaceWindows()[TFDBCKasa::CashPlaceId] = [](QWidget *owner) { return makeWindow(owner, true); };
    TPlaceDispatcher::PlaceWindows()[TFDBCKasa::BankPlaceId] = [](QWidget *owner) { return makeWindow(owner, false); };
    TDBPlacesKasa::RegisterWindowsRegistered = true;
    TDBPlacesKasa::EditDocumentWindow = editDocument;
    TDBPlacesKasa::CashStateWindow = [](bool Print) {
        TDKasaBank *module = DKasaBank();
        TEWizardStanKasy wizard(module ? module->Controller() : nullptr, Print, QApplication::activeWindow());
        wizard.exec();
        return true;
    };
}

// Undoes registerPlace. The settlements maker is put back only if it was wrapped, and the saved
// copy is cleared after that, so a second call leaves the entry alone and a new registration can
// wrap it again.
void releasePlace()
{
    Services::Install<IKasaBankEditors>(nullptr);
    TKPForSale::CreateReceipt() = nullptr;
    if (s_settlementsMaker) {
        TPlaceDispatcher::PlaceWindows()[TFDBCRozrachunki::PlaceId] = s_settlementsMaker;
        s_settlementsMaker = nullptr;
    }
    TPlaceDispatcher::PlaceWindows().erase(TFDBCKasa::CashPlaceId);
    TPlaceDispatcher::PlaceWindows().erase(TFDBCKasa::BankPlaceId);
    TDBPlacesKasa::RegisterWindowsRegistered = false;
    TDBPlacesKasa::EditDocumentWindow = nullptr;
    TDBPlacesKasa::CashStateWindow = nullptr;
}

}   // namespace

void RegisterSettlementsCashWindows() { AddPlaceRegistration(CashPlaceRow, registerPlace, releasePlace); }
