/*
 * Steers one document request from the check before it to the check after it, with the controller
 * as shared state. The insert hooks pass their findings on through its NewParams, RequestMode and
 * RequestSource, while the edit hook and the final check can switch on SkipApply, which turns off
 * later steps. A step stops the request by calling Refuse or returning false, and AfterAction
 * turns a recorded refusal into its result.
 */
#include "trade/sales/SprzedRequestOBJ.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/OperKinds.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/documents/ShellVatTable.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/BusyWindow.h"
#include "services/screen/ScreenMessages.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Gives null for no controller or one of another class. BeforeAction and AfterAction test for
// that; the insert and edit hooks need a TINgPoCOMSprzed.
TINgPoCOMSprzed *sprzedOf(TINgPoCOM *c) { return qobject_cast<TINgPoCOMSprzed *>(c); }

// No dataset, no such field and NULL all read as 0, so a header with a NULL rodzaj counts as kind
// 0.
int requestHeaderInt(TDataSet *h, const QString &name)
{
    TField *f = h ? h->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The receipt kinds whose documents may be temporary.
bool isTemporaryReceiptKind(int k) { return k == 5 || k == 6 || k == 12 || k == 62 || k == 81; }

constexpr int StockTakingKind = 39;
constexpr int StockTakingRequestMode = 4096;

}   // namespace

TSprzedRequestOBJ::TSprzedRequestOBJ(QObject *parent) : TRequestOBJ_(parent) {}

bool TSprzedRequestOBJ::BeforeAction()
{
    TINgPoCOMSprzed *c = sprzedOf(Controller);
    if (!c)
        return false;
    if (c->VatTable())
        c->VatTable()->ClearComputed();
    if (c->RequestMode != TINgPoCOMSprzed::rmRealizacja)
        c->AutoCreation = 2;
    return TRequestOBJ_::BeforeAction();
}

void TSprzedRequestOBJ::InsertRequested()
{
    TINgPoCOMSprzed *c = sprzedOf(Controller);
    // Set before the base step so that the source is in place when that runs. A plain correction
    // needs a nonzero RokKorekty; a numbered one does not.
    if ((c->RequestMode == TINgPoCOMSprzed::rmKorekta && c->RokKorekty != 0) ||
        c->RequestMode == TINgPoCOMSprzed::rmKorektaZNumerem)
        c->NewParams.SourceHeader = SourceDataSet;
    TRequestOBJ_::InsertRequested();
    if (IsRefused())
        return;
    // A reference, so the Tymczasowa set below lands in the controller's own parameters.
    TNgTransact &p = c->NewParams;
    if (p.Rodzaj == 9 && p.ZMagazynu == p.DoMagazynu) {
        ScreenMessage(MMSameWarehouseText);
        Refuse();
        return;
    }
    // The question stands last, so it appears only when the kind, the flag and the setting all
    // leave the choice open. Answering No keeps 0.
    if (isTemporaryReceiptKind(p.Rodzaj) && p.Tymczasowa == 0 &&
        !DocSettingBool(u"Nie_pytaj_o_tymczasowosc"_s, false) && ScreenQuestion(TemporaryQuestion, true))
        p.Tymczasowa = 1;
}

void TSprzedRequestOBJ::PrepareInsert() { sprzedOf(Controller)->PrepareNewDocument(); }

void TSprzedRequestOBJ::InsertStarted()
{
    TINgPoCOMSprzed *c = sprzedOf(Controller);
    if (c->NewParams.Rodzaj == StockTakingKind && StockShell) {
        Screen().Busy().ShowBusyTitle(StockTakingCaption);
        Screen().Busy().SetBusyText(StockTakingText);
        // Closes the busy window on the refusal return too, and before the base step below.
        auto close = qScopeGuard([] { Screen().Busy().CloseBusy(); });
        StockShell->Close();
        if (SetStockWarehouse)
            SetStockWarehouse(StockShell, c->NewParams.ZMagazynu);
        StockShell->Refresh(false);
        // Tested before the mode and source are set, so a refused refresh leaves both as they
        // were.
        if (StockShell->Aborted || !StockShell->GetDataSet() || !StockShell->GetDataSet()->Active()) {
            Refuse();
            return;
        }
        c->RequestMode = StockTakingRequestMode;
        c->RequestSource = StockShell.data();
    }
    TRequestOBJ_::InsertStarted();
}

void TSprzedRequestOBJ::PrepareInserted() { sprzedOf(Controller)->PrepareEditDocument(); }

void TSprzedRequestOBJ::EditStarted()
{
    TINgPoCOMSprzed *c = sprzedOf(Controller);
    TDataSet *h = c->GetDataSet();
    if (!h || !h->Active() || h->IsEmpty())
        return;
    const int kind = requestHeaderInt(h, u"rodzaj"_s);
    // SkipApply set here also skips the ZWROT filling below and, in AfterAction, the posted
    // question and the warehouse check.
    if (requestHeaderInt(h, u"paragon_printed"_s) != 0 && (kind == 0 || kind == 2)) {
        c->SetSkipApply(true);
        ScreenMessage(FiscalisedText);
    }
    if (kind == 70 && !c->SkipApply()) {
        bool changed = false;
        for (const QString &name : {u"nrdokfin"_s, u"nrdokmag"_s}) {
            TField *f = h->FindField(name);
            if (f && f->AsString().trimmed().isEmpty()) {
                // Edit is called once at most, and a header already being edited is written as it
                // stands. With nrdokfin blank and nrdokmag "12", only nrdokfin changes, followed
                // by one Post.
                if (!changed && h->State() == dsBrowse)
                    h->Edit();
                f->SetAsString(u"ZWROT"_s);
                changed = true;
            }
        }
        if (changed)
            h->Post();
    }
}

bool TSprzedRequestOBJ::AfterAction()
{
    TINgPoCOMSprzed *c = sprzedOf(Controller);
    if (!c)
        return false;
    if (TDataSet *h = c->GetDataSet())
        h->SetReadOnly(false);
    if (!TRequestOBJ_::AfterAction())
        return false;
    c->ReadHeaderState();
    TDataSet *h = c->GetDataSet();
    if (PendingAction() == 18 && requestHeaderInt(h, u"zaksiegowana"_s) != 0 && !c->Quiet && !c->SkipApply()) {
        if (ScreenMessageBox(PostedText, PostedQuestion, mbkQuestion) != idYes) {
            Refuse();
            return false;
        }
        const IUser *user = CurrentUser();
        // No current user counts as no right to edit.
        const bool mayEdit = DocSettingBool(u"MozliwoscEdycjiDokZadekretowanego"_s, false) && user &&
            user->GetLevel(u"Mozliwosc_edycji_po_zadekr"_s) > 0;
        if (!mayEdit)
            c->SetSkipApply(true);
    }
    // An edited document prices its new positions by its counterparty's
    // discount class as it stands now.
    if (PendingAction() == 18)
        c->RefreshKlasaRabatowa();
    // A new document gets its warehouses in the editor; the save checks them.
    if (PendingAction() == 18 && !c->SkipApply() && !c->CheckMagazynyAsk(true))
        Refuse();
    // The warehouse check above only records its refusal, so the result is read here.
    return !IsRefused();
}
