/*
 * Connects the settlement services to the windows for as long as the places are registered.
 * Registration hands over a pair of functions: one installs the services and sets the hooks, the
 * other takes them down in reverse order. The settlements window reaches EditSettlementDocument
 * through its hook, which looks up the document's route and opens the matching editor.
 */
#include "settlements/receivables/windows/ReceivablesWindows.h"

#include "settlements/receivables/RozliczeniaGUIEx.h"
#include "settlements/receivables/SettlementEditRoute.h"
#include "settlements/windows/E_Rozliczenie.h"
#include "settlements/windows/F_DBCRozrachunki.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/windows/E_OpngE.h"
#include "trade/places/windows/DBPlacesRozrachunki.h"
#include "trade/places/windows/TradeServicePlaces.h"

#include "bases/DBPlaces.h"
#include "connection/ConnectSupport.h"
#include "places/D_GUI_Sorvan.h"
#include "services/ScreenApplication.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// After the settlements window's row (180) and the cash windows (181).
constexpr int ReceivablesPlaceRow = 182;

void registerPlace()
{
    InstallRozliczeniaGUIEx();
    // The caption is not passed on to the dialog. The parent is whichever window is active when
    // the dialog is asked for, not when the hook is set.
    TRozliczeniaGUIEx::SettlementDialog = [](const QString &GUID, const QString &) {
        return ShowSettlementDialog(GUID, QApplication::activeWindow());
    };
    TFDBCRozrachunki::EditDocument = EditSettlementDocument;
}

void releasePlace()
{
    // The hooks go first, so the windows have no way in while the instance is being removed.
    TFDBCRozrachunki::EditDocument = nullptr;
    TRozliczeniaGUIEx::SettlementDialog = nullptr;
    RemoveRozliczeniaGUIEx();
}

}   // namespace

bool EditSettlementDocument(const QString &GUID)
{
    IConnectSupport *work = ConnectSupport();
    // Without a connection the lookup gets nullptr and answers "not found", so the user sees the
    // same warning as for a deleted document.
    const TSettlementEditTarget target =
        SettlementEditRoute::ForDocument(work ? work->GetConnection() : nullptr, GUID);
    if (!target.Found) {
        ScreenWarning(u"Dokumentu nie ma już w bazie."_s);
        return false;
    }
    switch (target.Route) {
    case TSettlementEditRoute::ServerCopy:
    // Both copy routes run the same steps; a non-zero answer from InitEdit ends the edit before a
    // window opens.
    case TSettlementEditRoute::ServerCopyChecked:
        // The copy's shell refuses what may not be edited (and says why);
        // the window drops the copy however it is left.
        if (TShellOpngE::InitEdit(GUID, u"EDIT"_s) != 0)
            return false;
        return ExecuteEditCopyWindow(GUID);
    case TSettlementEditRoute::Place:
        if (TDBPlacesRozrachunki *place = DBPlacesRozrachunki())
            return place->GUI_Edit(Variant(GUID), pemEdit, Variant(), 0);
        return false;
    case TSettlementEditRoute::None:
        break;
    }
    return false;
}

void RegisterSettlementsReceivablesWindows()
{
    AddPlaceRegistration(ReceivablesPlaceRow, registerPlace, releasePlace);
}
