/*
 * Connects the window classes of the trade editors to the interfaces through which other code asks
 * for them. The adapters in the unnamed namespace forward each request to a dialog, wizard or
 * frame, and RegisterTradeEditorsWindows installs them as services and registers the documents
 * node action.
 */
#include "trade/editors/windows/TradeEditorsWindows.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyWindows.h"
#include "trade/editors/NgEWizard.h"
#include "trade/editors/windows/E_OpngE.h"
#include "trade/editors/windows/ENgE_Wizard.h"
#include "trade/editors/windows/ENiedoboryDlg.h"
#include "trade/editors/windows/F_EditNgKontrah.h"
#include "trade/sales/windows/ClassicKontrahFrame.h"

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

class TEditCopyDialogs : public IEditCopyWindows {
public:
    bool Shortages(TDataSet *Rows, bool ListOnly) override { return TENiedoboryDlg::ShowRows(Rows, ListOnly); }
    bool ChooseWarehouse(const QString &Caption, int &Warehouse) override
    {
        IConnectSupport *work = ConnectSupport();
        // Thrown and not returned as false, because false here means that the user cancelled.
        if (!work)
            throw Exception(u"Brak połączenia z bazą danych."_s);
        std::unique_ptr<TClientDataSet> list =
            work->OpenQueryOwned(u"SELECT IdnMagazynu, Opis FROM Magazyny ORDER BY IdnMagazynu"_s);
        // Moves the list to the caller's current warehouse before the dialog opens on it.
        // Warehouse is written only after a confirmed choice, so a cancel keeps the caller's
        // value.
        list->Locate(u"IdnMagazynu"_s, Variant(Warehouse));
        if (!ExecuteDBChoice(Caption, list.get(), 420, 360))
            return false;
        Warehouse = list->FieldByName(u"IdnMagazynu"_s)->AsInteger();
        return true;
    }
    bool ChooseChecked(const QString &Caption, TPersistentDataSetShell *Shell) override
    {
        return ExecuteDBChoiceChecked(Caption, Shell, 900, 500);
    }
    bool NewDocumentWizard(TNgEWizard &Wizard) override { return TENgE_Wizard::Show(Wizard); }
};

class TClassicKontrahFrames : public IClassicKontrahFrame {
public:
    // The frame is bound through SetHeader's default key field, kontrGUID, and its addresses are
    // loaded for a document, which the table name "opng" tells apart from an order. Parent owns
    // the frame by the usual Qt rule; with a null Parent the caller has to delete it.
    QWidget *NewFrame(TDataSet *Header, const QString &DocumentGUID, QWidget *Parent) override
    {
        auto *frame = new TFEditNgKontrah(Parent);
        frame->SetHeader(Header);
        frame->LoadAdresy(DocumentGUID, u"opng"_s);
        return frame;
    }
};

}   // namespace

// Callable alone: it installs just the frame factory and needs none of the other registrations.
void InstallClassicKontrahFrame() { Services::Install<IClassicKontrahFrame>(std::make_shared<TClassicKontrahFrames>()); }

void RegisterTradeEditorsWindows()
{
    Services::Install<IEditCopyWindows>(std::make_shared<TEditCopyDialogs>());
    InstallClassicPositionDialogs();
    InstallClassicKontrahFrame();
    // The first function puts the new-document action on the node and the second takes it away
    // again, so both have to use the same node number.
    AddPlaceRegistration(
        EditCopyPlacesRow,
        [] { TPlaceDispatcher::PlaceActions()[DocumentsNode] = [] { TEOpngE::NewDocument(); }; },
        [] { TPlaceDispatcher::PlaceActions().erase(DocumentsNode); });
}
