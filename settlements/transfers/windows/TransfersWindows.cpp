/*
 * Fills the settlements window's two static hooks when the place is registered and empties them on
 * release, so that the window can call the transfer dialogs without including their headers.
 */
#include "settlements/transfers/windows/TransfersWindows.h"

#include "settlements/transfers/windows/E_EksportPrzelewow.h"
#include "settlements/transfers/windows/E_StatusPrzelewu.h"
#include "settlements/windows/F_DBCRozrachunki.h"

#include "places/D_GUI_Sorvan.h"

namespace {

// After the receivables' row (182).
constexpr int TransfersPlaceRow = 183;

void registerPlace()
{
    TFDBCRozrachunki::ExportTransfers = [](TFDBCRozrachunki *Window) { TEEksportPrzelewow(Window).Execute(); };
    TFDBCRozrachunki::ChangeTransferStatus = [](TFDBCRozrachunki *Window, bool Checked) {
        ChangeTransferStatus(Window, Checked);
    };
}

void releasePlace()
{
    // With a null hook the window's commands show a message instead of calling into this code.
    TFDBCRozrachunki::ExportTransfers = nullptr;
    TFDBCRozrachunki::ChangeTransferStatus = nullptr;
}

}   // namespace

void RegisterSettlementsTransfersWindows() { AddPlaceRegistration(TransfersPlaceRow, registerPlace, releasePlace); }
