/*
 * Serves the customer-returns entries of a register menu: lists a counterparty's returned goods,
 * builds return documents from them, or corrects the latest invoice by them. Each run that asks
 * for a counterparty starts from the current row and stops at the first choice that is cancelled
 * or empty. The correction goes in a fixed order: find the invoice, fill the positions, price them
 * from the invoice, edit, save, and only then lower the notebook in a write of its own. Runs that
 * created or saved something end by reading the register again.
 */
#include "trade/registers/windows/OperacjeReturnsActions.h"

#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "trade/corrections/ShellZwroty.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/SprzedRequestOBJ.h"
#include "trade/documents/PositionCalculator.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/editors/EditCopyWindows.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/Variant.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/SqlConnection.h"
#include "mainwin/PlaceDispatcher.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A missing shell, a closed or empty dataset and an unknown field all give an empty string, so
// callers need only one test.
QString returnsRowText(TFDBCSprzedaz *Window, const QString &Field)
{
    TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QString();
    TField *f = ds->FindField(Field);
    return f ? f->AsString() : QString();
}

TDSprzedaz *returnsModule()
{
    TDSprzedaz *module = DSprzedaz();
    if (!module)
        ScreenError(u"Moduł danych sprzedaży nie jest dostępny."_s);
    return module;
}

void returnsReread(TFDBCSprzedaz *Window)
{
    if (!Window->Shell())
        return;
    // The key is taken before Close, because returnsRowText gives an empty string for a closed
    // dataset and the user's row could not be found again.
    const QString current = returnsRowText(Window, u"GUID"_s);
    Window->Shell()->Close();
    Window->Shell()->Refresh(false);
    if (!current.isEmpty())
        Window->LocateDocument(current);
    Window->UpdateFooter();
}

// False means cancelled or no window service. Callers start Warehouse at 0 and also refuse a
// result of 0 or less.
bool returnsWarehouse(const QString &Caption, int &Warehouse)
{
    IEditCopyWindows *windows = EditCopyWindows();
    return windows && windows->ChooseWarehouse(Caption, Warehouse);
}

// The counterparty chosen from the current row's; true with one whose
// notebook holds returns, else said.
bool returnsCounterpartyWithReturns(TFDBCSprzedaz *Window, const char *Caption, QString &Key)
{
    // Key goes in as the current row's counterparty and comes out as the chosen one; an accepted
    // choice that leaves it empty still counts as none.
    Key = returnsRowText(Window, u"kontrGUID"_s);
    if (!OperacjeReturnsCounterpartyChoice()(QString::fromUtf8(Caption), Key) || Key.isEmpty())
        return false;
    // The listing action passes the same warehouse value 0 to ShowReturns, so this check and the
    // list cover the same returns.
    if (!TShellZwroty::HasReturns(Key, 0)) {
        ScreenInfo(QString::fromUtf8(OperacjeReturnsTexts::NoReturns));
        return false;
    }
    return true;
}

bool returnsChooseAcquirer(QString &Key)
{
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!place) {
        ScreenInfo(TPlaceDispatcher::NotBuiltMessage(u"Teczka kontrahentów"_s));
        return false;
    }
    // Works on a local variant, so a cancelled choice leaves the caller's Key as it was.
    Variant key;
    if (!place->GUI_ChoiceAcquirer(key, u"Wybierz akwizytora..."_s))
        return false;
    Key = VarToStr(key);
    return !Key.isEmpty();
}

// The counterparty's latest sales invoice (kind 1) from the warehouse among
// the documents the person sees; empty when none.
QString latestInvoice(const QString &KontrGUID, int Warehouse)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return QString();
    TParams p;
    p.CreateParam(ftInteger, u"m"_s).SetValue(Warehouse);
    p.CreateParam(ftString, u"k"_s).SetValue(KontrGUID);
    QString guid;
    // Invoices of the same day are ordered by idn: of two issued on one date with idn 10 and 12,
    // the one with 12 is taken.
    work->GetString(u"SELECT GUID FROM v_opng_rejestr WHERE rodzaj = 1 AND zmagazynu = :m AND kontrGUID = :k "
                    "ORDER BY datawystaw DESC, idn DESC LIMIT 1"_s,
                    u"GUID"_s, guid, &p);
    return guid;
}

// Does not ask beforehand whether the notebook holds anything; EditReturnCorrection decides that
// while it fills the positions.
void correctionFromReturns(TFDBCSprzedaz *Window)
{
    using namespace OperacjeReturnsTexts;
    QString kontr = returnsRowText(Window, u"kontrGUID"_s);
    if (!OperacjeReturnsCounterpartyChoice()(QString::fromUtf8(CorrectionCaption), kontr) || kontr.isEmpty())
        return;
    int warehouse = 0;
    if (!returnsWarehouse(QString::fromUtf8(AcquirerWarehouse), warehouse) || warehouse <= 0)
        return;
    QString invoice;
    // A failed query is told apart from "no invoice" and must not leave this function, since it
    // runs inside a Qt slot.
    try {
        invoice = latestInvoice(kontr, warehouse);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return;
    }
    if (invoice.isEmpty()) {
        ScreenInfo(QString::fromUtf8(NoInvoice));
        return;
    }
    if (EditReturnCorrection(invoice, warehouse, kontr))
        returnsReread(Window);
}

}   // namespace

namespace {

// The noted goods' positions of a return correction take the invoice's
// positions of those goods: each names the position it corrects and takes
// its price, discount, rate and VAT, and no more than what the invoice
// still holds of it after the corrections saved before; goods the invoice
// does not hold are left out. False, said, when nothing is left.
bool priceFromInvoice(TDataSet *Positions, const QString &Invoice)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Invoice);
    // Corrections carry negative quantities, so adding their sum gives the rest: a position of 10
    // corrected by -3 and -2 has 5 left. IFNULL keeps a position without corrections at its full
    // quantity, and deleted corrections do not count.
    const std::unique_ptr<TClientDataSet> held = work->OpenQueryOwned(
        u"SELECT P.GUID, P.IdnTowr, P.cenanet, P.rabat, P.idnvat, P.kurs, P.ilosc + IFNULL((SELECT SUM(K.ilosc) "
        "FROM oppo K JOIN opng KN ON KN.GUID = K.GUIDNg WHERE K.GUIDKorPO = P.GUID AND K.deleted = 0 "
        "AND KN.deleted = 0), 0) AS zostalo FROM oppo P WHERE P.GUIDNg = :g AND P.deleted = 0 ORDER BY P.lp, P.idn"_s,
        &p);
    if (!held)
        return false;
    // Keyed by position and not by goods, because one invoice may hold the same goods on several
    // positions at different prices.
    QHash<QString, double> left;
    for (held->First(); !held->Eof(); held->Next())
        left[held->FieldByName(u"GUID"_s)->AsString()] = held->FieldByName(u"zostalo"_s)->AsFloat();
    Positions->First();
    while (!Positions->Eof()) {
        const QString goods = Positions->FieldByName(u"idntowr"_s)->AsString();
        // Return positions hold negative quantities; the sign is turned here to compare with what
        // is left, and turned back when the result is written.
        const double noted = -Positions->FieldByName(u"Ilosc"_s)->AsFloat();
        bool taken = false;
        for (held->First(); !held->Eof() && !taken; held->Next()) {
            const QString line = held->FieldByName(u"GUID"_s)->AsString();
            // 0.00005 is half of the fourth decimal place, so a smaller rest would round to a
            // quantity of 0 and the line counts as used up.
            if (held->FieldByName(u"IdnTowr"_s)->AsString() != goods || left.value(line) <= 0.00005)
                continue;
            // With 8 noted and 5 left, the position becomes -5 and the line's rest drops to 0, so
            // a later position of the same goods moves on to the next invoice line.
            const double q = std::round(std::min(noted, left.value(line)) * 10000.0) / 10000.0;
            left[line] -= q;
            Positions->Edit();
            if (TField *f = Positions->FindField(u"GUIDKorPO"_s))
                f->SetAsString(line);
            Positions->FieldByName(u"cenanet"_s)->SetAsFloat(held->FieldByName(u"cenanet"_s)->AsFloat());
            Positions->FieldByName(u"kurs"_s)->SetAsFloat(held->FieldByName(u"kurs"_s)->AsFloat());
            Positions->FieldByName(u"rabat"_s)->SetAsFloat(held->FieldByName(u"rabat"_s)->AsFloat());
            Positions->FieldByName(u"idnvat"_s)->SetAsInteger(held->FieldByName(u"idnvat"_s)->AsInteger());
            Positions->FieldByName(u"Ilosc"_s)->SetAsFloat(-q);
            Positions->Post();
            taken = true;
        }
        // Delete already makes the following row current, so a Next after it would skip a
        // position.
        if (taken)
            Positions->Next();
        else
            Positions->Delete();
    }
    // Returning false here makes the correction callback give up before the editor opens.
    if (Positions->IsEmpty()) {
        ScreenMessage(QString::fromUtf8(OperacjeReturnsTexts::NotOnInvoice));
        return false;
    }
    return true;
}

}   // namespace

// Returns a reference to one shared function, so assigning to it replaces the choice for every
// action here.
std::function<bool(const QString &, QString &)> &OperacjeReturnsCounterpartyChoice()
{
    static std::function<bool(const QString &, QString &)> choice = [](const QString &Caption, QString &Key) {
        TDBPlacesKontrahent *place = PlaceKontrahent();
        if (!place) {
            ScreenInfo(TPlaceDispatcher::NotBuiltMessage(u"Teczka kontrahentów"_s));
            return false;
        }
        Variant key(Key);
        if (!place->GUI_Choice(key, Caption))
            return false;
        Key = VarToStr(key);
        return true;
    };
    return choice;
}

// True means the correction was saved, even when the notebook could not be lowered afterwards.
bool EditReturnCorrection(const QString &Invoice, int Warehouse, const QString &KontrGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return false;
    TSQLConnection *connection = work->GetConnection();
    QString correction;
    const bool saved = RunNewCorrectionOf(Invoice, TINgPoCOMSprzed::rmZwrot,
                                          [&](TDSprzedaz &module, TINgPoCOMSprzed *ctrl, TSQLConnection *) {
        // The positions must be filled before they are priced, as priceFromInvoice only rewrites
        // or deletes existing rows.
        TDataSet *po = ctrl->GetPoDataSet();
        if (!module.FillReturnCorrection(po, Warehouse, KontrGUID) || !priceFromInvoice(po, Invoice))
            return false;
        // Kept outside the callback, because the saved positions are read by this key after ctrl
        // is out of reach.
        correction = ctrl->GetNgGUID();
        {
            TESprzedaz editor(ctrl);
            // The positions' values at their prices, and the totals, before the
            // window shows them.
            TField *currency = ctrl->GetDataSet()->FindField(u"Waluta"_s);
            for (po->First(); !po->Eof(); po->Next()) {
                po->Edit();
                // A document without the "Waluta" field is calculated like one whose field is 0.
                CalcPositionFields(TCalcPosFields::Of(po), true, currency && currency->AsInteger() != 0,
                                   editor.CalcSettings);
                po->Post();
            }
            po->First();
            ctrl->RecalcVatTable();
            editor.UpdateSumy();
            editor.ExecuteWithoutAppend(Variant(), TEData::ModeEdit, ctrl);
        }
        // Closing the editor is not enough: only a successful apply counts as saved and lets the
        // notebook be lowered.
        return ctrl->ApplySucceeded;
    });
    if (!saved)
        return false;
    // The notebook gives up what the saved correction took back, at most
    // what it held.
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(correction);
    // Quantities are read back from the saved document, since the user may have changed them in
    // the editor. Positions of -3 and -2 of one goods give 5; goods whose sum is not negative are
    // left out.
    const std::unique_ptr<TClientDataSet> taken = work->OpenQueryOwned(
        u"SELECT IdnTowr, -SUM(ilosc) AS Ilosc FROM oppo WHERE GUIDNg = :g GROUP BY IdnTowr HAVING SUM(ilosc) < 0"_s,
        &p);
    if (!taken)
        return true;
    TShellZwroty notebook;
    TJSQLClientDataSet notebookRows;
    notebookRows.SetSQLConnection(connection);
    notebook.SetDataSet(&notebookRows);
    notebook.KontrGUID = KontrGUID;
    notebook.Magazyn = 0;
    QString notebookSql;
    notebook.GetDefaultSQL(notebookSql);
    notebookRows.SetCommandText(notebookSql);
    notebookRows.Open();
    QHash<QString, double> held;
    // Several notebook rows of the same goods are added up: 4 and 2 count as 6 held.
    for (notebookRows.First(); !notebookRows.Eof(); notebookRows.Next())
        held[notebookRows.FieldByName(u"idnTowr"_s)->AsString()] += notebookRows.FieldByName(u"Ilosc"_s)->AsFloat();
    bool changed = false;
    for (taken->First(); !taken->Eof(); taken->Next()) {
        const QString goods = taken->FieldByName(u"IdnTowr"_s)->AsString();
        // If the correction took 5 and the notebook holds 3, only 3 is taken off; goods missing
        // from the notebook give 0 and are skipped.
        const double q = std::round(std::min(taken->FieldByName(u"Ilosc"_s)->AsFloat(), held.value(goods)) * 10000.0) /
            10000.0;
        if (q > 0) {
            notebook.AddReturn(goods, -q);
            changed = true;
        }
    }
    // With 0 errors allowed, a nonzero result means rows were refused. The user is told, but the
    // correction stays saved.
    if (changed && notebookRows.ApplyUpdates(0) != 0)
        ScreenError(QString::fromUtf8(OperacjeReturnsTexts::NotebookNotLowered));
    return true;
}

TOperacjeReturnsActions AddOperacjeReturnsActions(TFDBCSprzedaz *Window, QMenu *Menu)
{
    using namespace OperacjeReturnsTexts;
    TOperacjeReturnsActions a;
    // The window is both parent and connection context, so actions and handlers end with it.
    auto add = [Window, Menu](const QString &name, const QString &text, auto run) {
        auto *action = new QAction(text, Window);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, Window, run);
        Menu->addAction(action);
        return action;
    };
    Menu->addSeparator();
    a.ZwrotyDlaKontrahenta = add(u"ActionZwrotyDlaKontrahenta"_s, u"Zwroty dla wybranego kontrahenta"_s, [Window] {
        QString kontr;
        if (returnsCounterpartyWithReturns(Window, CheckCaption, kontr))
            TShellZwroty::ShowReturns(kontr, 0);
    });
    a.DoZwrotToPZ = add(u"ActionDoZwrotToPZ"_s, u"Buduj dokument zwrotu na podstawie zwrotów kontrahenta"_s, [Window] {
        QString kontr;
        int warehouse = 0;
        if (!returnsCounterpartyWithReturns(Window, ReturnCaption, kontr)
            || !returnsWarehouse(QString::fromUtf8(ReturnWarehouse), warehouse) || warehouse <= 0)
            return;
        TDSprzedaz *module = returnsModule();
        if (!module)
            return;
        // Zero gets the explanation that nothing could be returned; only a positive result causes
        // a reread.
        const int made = module->CreateReturnDocument(kontr, warehouse);
        if (made == 0)
            ScreenInfo(QString::fromUtf8(NothingReturned));
        if (made > 0)
            returnsReread(Window);
    });
    a.MakeZwrotyAsZW = add(u"ActionMakeZwrotyAsZWForAllKontrahByAkwizytorAndData"_s,
                           u"Buduj automatycznie dokumenty zwrotu na podstawie zwrotów kontrahenta (Akwizytor/Data)"_s,
                           [Window] {
                               TDSprzedaz *module = returnsModule();
                               // The chooser is handed over as a callback, so RegisterReturns
                               // itself asks for the representative.
                               if (module && module->RegisterReturns(returnsChooseAcquirer))
                                   returnsReread(Window);
                           });
    a.DoZwrotToKorekta = add(u"ActionDoZwrotToKorekta"_s, u"Buduj korektę z dok. zwrotu <Zwroty do końca 2011roku>"_s,
                             [Window] { correctionFromReturns(Window); });
    // The returns of the notebook are offered while the firm uses them.
    auto show = [a] {
        // Read at each opening of a menu, so a changed setting works without reopening the window;
        // with no settings store the actions stay visible. The correction action is not switched.
        IRegKelt *store = RegKelt();
        const bool on = !store || store->ReadBool(QString::fromUtf8(Setting), true);
        for (QAction *x : {a.ZwrotyDlaKontrahenta, a.DoZwrotToPZ, a.MakeZwrotyAsZW})
            x->setVisible(on);
    };
    show();
    QObject::connect(Menu, &QMenu::aboutToShow, Window, show);
    QObject::connect(Window->PopupMenuGrid, &QMenu::aboutToShow, Window, show);
    QObject::connect(Window->MenuDane, &QMenu::aboutToShow, Window, show);
    return a;
}
