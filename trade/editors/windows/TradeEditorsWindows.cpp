#include "trade/editors/windows/TradeEditorsWindows.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/NgEWizard.h"
#include "trade/editors/windows/ENgEDocument.h"
#include "trade/editors/windows/ENgE_Wizard.h"
#include "trade/editors/windows/ENiedoboryDlg.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "dialogs/EDBChoice.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"

using namespace Qt::StringLiterals;

namespace {
// The row of the place registrations of the edit copy's windows; the
// documents node (1200 "Dokumenty") starts a new document through the
// wizard until the operations register takes the node.
constexpr int EditCopyPlacesRow = 152;
constexpr int DocumentsNode = 1200;
}   // namespace

void RegisterTradeEditorsWindows()
{
    TShellOpngE::ShortagesDialog() = [](TDataSet *rows, bool listOnly) {
        return TENiedoboryDlg::ShowRows(rows, listOnly);
    };
    TShellOpngE::ChooseWarehouse() = [](const QString &caption, int &magazyn) {
        IConnectSupport *work = ConnectSupport();
        if (!work)
            throw Exception(u"Brak połączenia z bazą danych."_s);
        std::unique_ptr<TClientDataSet> list =
            work->OpenQueryOwned(u"SELECT IdnMagazynu, Opis FROM Magazyny ORDER BY IdnMagazynu"_s);
        list->Locate(u"IdnMagazynu"_s, Variant(magazyn));
        if (!ExecuteDBChoice(caption, list.get(), 420, 360))
            return false;
        magazyn = list->FieldByName(u"IdnMagazynu"_s)->AsInteger();
        return true;
    };
    TShellOpngE::ChooseChecked() = [](const QString &caption, TPersistentDataSetShell *shell) {
        return ExecuteDBChoiceChecked(caption, shell, 900, 500);
    };
    NgEWizardDialog() = [](TNgEWizard &wizard) { return TENgE_Wizard::Show(wizard); };
    AddPlaceRegistration(
        EditCopyPlacesRow,
        [] { TPlaceDispatcher::PlaceActions()[DocumentsNode] = [] { TENgEDocument::NewDocument(); }; },
        [] { TPlaceDispatcher::PlaceActions().erase(DocumentsNode); });
}
