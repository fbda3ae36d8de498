#include "settlements/windows/SettlementsWindows.h"

#include "settlements/D_Rozrachunki.h"
#include "settlements/state/ShellRozrachunki.h"
#include "settlements/windows/E_Rozliczenie.h"
#include "settlements/windows/F_DBCRozrachunki.h"
#include "settlements/windows/counterparty/FRKontrah_Stan_Rozrach.h"

#include "trade/places/windows/DBPlacesRozrachunki.h"

#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"

#include <QApplication>

namespace {

constexpr int SettlementsPlaceRow = 180;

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

void registerPlace()
{
    TPlaceDispatcher::PlaceWindows()[TFDBCRozrachunki::PlaceId] = makeSettlementsWindow;
    TDBPlacesRozrachunki::SettlementsWindowRegistered = true;
    TDBPlacesRozrachunki::SettleDocumentWindow = [](const QString &Key) {
        return ShowSettlementDialog(Key, QApplication::activeWindow());
    };
}

void releasePlace()
{
    TPlaceDispatcher::PlaceWindows().erase(TFDBCRozrachunki::PlaceId);
    TDBPlacesRozrachunki::SettlementsWindowRegistered = false;
    TDBPlacesRozrachunki::SettleDocumentWindow = nullptr;
}

}   // namespace

void RegisterSettlementsWindows()
{
    AddPlaceRegistration(SettlementsPlaceRow, registerPlace, releasePlace);
    // The counterparty information shows the settlement state the server keeps.
    Services::Install<IKontrahInfoFrames>(
        std::make_shared<TSettlementKontrahInfoFrames>(Services::Shared<IKontrahInfoFrames>()));
}
