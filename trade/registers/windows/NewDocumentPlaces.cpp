#include "trade/registers/windows/NewDocumentPlaces.h"

#include "trade/registers/windows/FDBCKancelaria.h"
#include "trade/registers/windows/FDBCWeighing.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"

#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/documents/windows/FRodzajOperacjiDlg.h"
#include "trade/documents/INgPoCOM.h"
#include "trade/documents/OperKinds.h"
#include "trade/sales/SprzedRequestOBJ.h"
#include "trade/warehouse/ShellStanInwentaryzacji.h"

#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/ScreenApplication.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// The row of the place registrations that the document nodes take.
constexpr int NewDocumentPlacesRow = 150;
// The groups the sales, purchase and warehouse documents offer (0 to 4).
// The stock-taking document.
constexpr int StockTakingKind = 39;
constexpr TGroupSet TradeGroups = (1u << kgST) | (1u << kgZT) | (1u << kgMG) | (1u << kgSI) | (1u << kgZP);

// The request guard of the sales, purchase and warehouse documents the
// nodes start; made while the places are registered.
std::unique_ptr<TSprzedRequestOBJ> &newDocumentPlaceGuard()
{
    static std::unique_ptr<TSprzedRequestOBJ> guard;
    return guard;
}

}   // namespace

const QList<TNewDocumentNode> &NewDocumentNodes()
{
    static const QList<TNewDocumentNode> nodes = {
        {2000, TradeGroups, 1},
        {2500, 1u << kgKS, 20},
        {2510, 1u << kgBN, 36},
    };
    return nodes;
}

int StartNewDocumentOfNode(int SysId)
{
    for (const TNewDocumentNode &node : NewDocumentNodes()) {
        if (node.SysId != SysId)
            continue;
        TNgTransact params;
        params.AskKind = true;
        params.Rodzaj = node.DefaultKind;
        params.Data = DocumentWorkingDate();
        const int kind = ExecuteRodzajOperacjiDlg(params, node.Groups, TKindSet());
        if (kind < 0)
            return kind;
        const int group = GrupaOfRodzaj(kind);
        if (group >= kgST && group <= kgZP) {
            // Sales, purchase and warehouse documents open in the classic editor.
            params.Rodzaj = kind;
            params.AskKind = false;
            TSprzedRequestOBJ *guard = newDocumentPlaceGuard().get();
            // A stock-taking document takes its positions from the stock of
            // its warehouse on the date the user gives.
            std::unique_ptr<TShellStanInwentaryzacji> stock;
            if (kind == StockTakingKind && guard) {
                stock = TShellStanInwentaryzacji::CreateWithDataSet();
                guard->StockShell = stock.get();
                guard->SetStockWarehouse = [](TPersistentDataSetBrowseShell *shell, int warehouse) {
                    if (auto *s = qobject_cast<TShellStanInwentaryzacji *>(shell))
                        s->Magazyn = warehouse;
                };
            }
            auto forget = qScopeGuard([guard] {
                if (guard)
                    guard->StockShell = nullptr;
            });
            EditNewSalesDocument(params, guard);
            return kind;
        }
        const TOperKind *k = OperKindOf(kind);
        ScreenMessage(u"Wybrano: %1, (%2).\r"_s.arg(k ? k->nazwa : QString(), k ? k->opis : QString()) +
                      TPlaceDispatcher::NotBuiltMessage(u"Edytor dokumentów"_s));
        return kind;
    }
    return -2;
}

void AddNewDocumentPlaceRegistrations()
{
    // The registry office's node lists the documents of the same register;
    // node 2000 opens the operations register, whose New starts a document.
    AddRegistryOfficeRegistrations();
    AddOperationsRegisterRegistrations();
    AddWeighingRegistrations();
    AddPlaceRegistration(
        NewDocumentPlacesRow,
        [] {
            newDocumentPlaceGuard() = std::make_unique<TSprzedRequestOBJ>();
            for (const TNewDocumentNode &node : NewDocumentNodes())
                if (node.SysId != TFDBCSprzedaz::SysId)
                    TPlaceDispatcher::PlaceActions()[node.SysId] = [id = node.SysId] { StartNewDocumentOfNode(id); };
        },
        [] {
            for (const TNewDocumentNode &node : NewDocumentNodes())
                TPlaceDispatcher::PlaceActions().erase(node.SysId);
            newDocumentPlaceGuard().reset();
        });
}
