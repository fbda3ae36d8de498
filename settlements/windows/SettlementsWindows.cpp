/*
 * Connects the settlements list and the fiscal registers to the place dispatcher and gives the
 * settlements place its hooks for settling and editing a document. Registering only stores
 * functions, so no module or window is made until one of them is called. Both factories open their
 * shell first, then build a browsing window and give it the node's id and title. The receivables
 * module is borrowed from DRozrachunki(), while the fiscal one is owned here.
 */
#include "settlements/windows/SettlementsWindows.h"

#include "settlements/D_Rozrachunki.h"
#include "settlements/state/ShellRozrachunki.h"
#include "settlements/windows/E_Rozliczenie.h"
#include "settlements/windows/F_DBCRozrachunki.h"
#include "settlements/windows/counterparty/FRKontrah_Stan_Rozrach.h"
#include "settlements/windows/fiscal/F_DBCKasyFis.h"
#include "settlements/windows/rodocument/E_Rozrachunki.h"
#include "settlements/fiscal/D_KasaFis.h"
#include "settlements/fiscal/ShellKasyFis.h"

#include "trade/places/windows/DBPlacesRozrachunki.h"

#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"

#include <QApplication>

namespace {

constexpr int SettlementsPlaceRow = 180;

// Returns null when there is no receivables module, so the caller has to check the result.
TFormMerge *makeSettlementsWindow(QWidget *owner)
{
    TDRozrachunki *module = DRozrachunki();
    if (!module)
        return nullptr;
    module->ShellRozrachunki->OpenIfClosed(false);
    TFDBCRozrachunki *window = TFDBCRozrachunki::CreateBrowsing(module, owner);
    window->SetSysId(TFDBCRozrachunki::PlaceId);
    window->SetTitle(TFDBCRozrachunki::Title);
    return window;
}

// The fiscal registers' module, made when the node is first asked for and
// kept until the place is released.
std::unique_ptr<TDKasaFis> &fiscalRegisters()
{
    // Handed out by reference, so the factory can fill this same pointer and releasePlace can
    // empty it.
    static std::unique_ptr<TDKasaFis> module;
    return module;
}

TFormMerge *makeFiscalRegistersWindow(QWidget *owner)
{
    if (!fiscalRegisters())
        fiscalRegisters() = std::make_unique<TDKasaFis>();
    fiscalRegisters()->ShellKasyFis->OpenIfClosed(false);
    // The window gets a plain pointer; ownership stays with fiscalRegisters().
    TFDBCKasyFis *window = TFDBCKasyFis::CreateBrowsing(fiscalRegisters().get(), owner);
    window->SetSysId(TKasyFis::PlaceId);
    window->SetTitle(TFDBCKasyFis::Title);
    return window;
}

void registerPlace()
{
    TPlaceDispatcher::PlaceWindows()[TFDBCRozrachunki::PlaceId] = makeSettlementsWindow;
    TPlaceDispatcher::PlaceWindows()[TKasyFis::PlaceId] = makeFiscalRegistersWindow;
    TDBPlacesRozrachunki::SettlementsWindowRegistered = true;
    // The parent is looked up when the hook runs, so the dialog belongs to the window active at
    // that moment.
    TDBPlacesRozrachunki::SettleDocumentWindow = [](const QString &Key) {
        return ShowSettlementDialog(Key, QApplication::activeWindow());
    };
    TDBPlacesRozrachunki::EditSettlementDocument = [](const QString &Key, int Rodzaj) {
        // A local copy goes to the editor, so the caller's Key stays unchanged.
        QString key = Key;
        return ExecuteRozrachunkiEditor(key, Rodzaj, QApplication::activeWindow());
    };
}

// Undoes each entry made by registerPlace; a hook or node added there needs its counterpart here.
void releasePlace()
{
    TPlaceDispatcher::PlaceWindows().erase(TFDBCRozrachunki::PlaceId);
    TPlaceDispatcher::PlaceWindows().erase(TKasyFis::PlaceId);
    fiscalRegisters().reset();
    TDBPlacesRozrachunki::SettlementsWindowRegistered = false;
    TDBPlacesRozrachunki::SettleDocumentWindow = nullptr;
    TDBPlacesRozrachunki::EditSettlementDocument = nullptr;
}

}   // namespace

void RegisterSettlementsWindows()
{
    AddPlaceRegistration(SettlementsPlaceRow, registerPlace, releasePlace);
    // The counterparty information shows the settlement state the server keeps.
    Services::Install<IKontrahInfoFrames>(
        std::make_shared<TSettlementKontrahInfoFrames>(Services::Shared<IKontrahInfoFrames>()));
}
