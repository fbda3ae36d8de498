/*
 * Creates the trade module's places, keeps them in one shared holder and points main-window nodes
 * at them. The install step fills the holder first, then registers the services and the node
 * actions; the accessors at the end read the same holder. The node actions capture no place: they
 * ask an accessor on every run, so they follow what the holder has at that moment and do nothing
 * when it is empty. The removal step takes the node actions and the posting service away before it
 * empties the holder.
 */
#include "trade/places/windows/TradeServicePlaces.h"

#include "trade/places/windows/DBPlacesKasaBank.h"
#include "trade/places/windows/DBPlacesProdukcja.h"
#include "trade/places/windows/DBPlacesRozrachunki.h"
#include "trade/places/windows/DBPlacesZapisyKsiegowe.h"
#include "trade/places/windows/F_CDSViewer.h"

#include "mainwin/PlaceDispatcher.h"
#include "services/ServiceRegistry.h"

#include <memory>

namespace {
// Owning references to the places. The accessors hand out plain pointers from here, so replacing
// or resetting a member ends the life of pointers taken earlier, unless something else shares the
// place.
struct TServicePlaces {
    std::shared_ptr<TDBPlacesRozrachunki> Settlements;
    std::shared_ptr<TDBPlacesKasa> Cash;
    std::shared_ptr<TDBPlacesBank> Bank;
    std::shared_ptr<TDBPlacesZapisyKsiegowe> Entries;
    std::shared_ptr<TDBPlacesBazyImportuFK> ImportBases;
    std::shared_ptr<TDBPlacesProdRobociznaMedia> Rates;
    std::shared_ptr<TDBPlacesPlanProd> Plans;
};

TServicePlaces &servicePlaces()
{
    // Built at the first call, so the holder exists with null members even when an accessor runs
    // before the install.
    static TServicePlaces places;
    return places;
}

// The bookkeeping place's operations on the main window's nodes.
constexpr int AutomaticPostingNode = 2616;
constexpr int CashBankPostingNode = 2605;
constexpr int PostingNode = 2615;
constexpr int ClosePeriodNode = 2650;
constexpr int OpeningBalanceNode = 2652;
constexpr int YearClosingNode = 2651;
constexpr int NextYearChartNode = 5602;

// The nodes whose actions the removal erases: the seven places and the seven operations bound at
// install. A node bound there must be added here too, or its action stays in the dispatcher after
// the places are gone.
constexpr int ServiceNodes[] = {TDBPlacesRozrachunki::PlaceSysId,
                                TDBPlacesKasa::CashSysId,
                                TDBPlacesKasa::BankSysId,
                                TDBPlacesZapisyKsiegowe::PlaceSysId,
                                TDBPlacesProdRobociznaMedia::PlaceSysId,
                                TDBPlacesPlanProd::PlaceSysId,
                                TDBPlacesBazyImportuFK::PlaceSysId,
                                AutomaticPostingNode,
                                CashBankPostingNode,
                                PostingNode,
                                ClosePeriodNode,
                                OpeningBalanceNode,
                                YearClosingNode,
                                NextYearChartNode};

// A node running an operation of the bookkeeping place.
void bindEntriesNode(int SysId, void (*Operation)(TDBPlacesZapisyKsiegowe &))
{
    // Operation is a plain function pointer, so a lambda passed for it must have no captures. The
    // closure copies the pointer and looks the place up at each run. Assigning through the index
    // replaces an action the node already had.
    TPlaceDispatcher::PlaceActions()[SysId] = [Operation] {
        if (TDBPlacesZapisyKsiegowe *place = DBPlacesZapisyKsiegowe())
            Operation(*place);
    };
}
}   // namespace

void InstallTradeServicePlaces()
{
    TServicePlaces &p = servicePlaces();
    p.Settlements = CreatePlace<TDBPlacesRozrachunki>();
    p.Settlements->SetSysId(TDBPlacesRozrachunki::PlaceSysId);
    p.Cash = CreatePlace<TDBPlacesKasa>();
    p.Cash->SetSysId(TDBPlacesKasa::CashSysId);
    p.Bank = CreatePlace<TDBPlacesBank>();
    // The bank's id is declared in the cash class, next to the cash id.
    p.Bank->SetSysId(TDBPlacesKasa::BankSysId);
    // This place must exist before the posting service is made below, because that service is
    // given its plain pointer.
    p.Entries = CreatePlace<TDBPlacesZapisyKsiegowe>();
    p.Entries->SetSysId(TDBPlacesZapisyKsiegowe::PlaceSysId);
    p.ImportBases = CreatePlace<TDBPlacesBazyImportuFK>();
    p.Rates = CreatePlace<TDBPlacesProdRobociznaMedia>();
    p.Rates->SetSysId(TDBPlacesProdRobociznaMedia::PlaceSysId);
    p.Plans = CreatePlace<TDBPlacesPlanProd>();
    p.Plans->SetSysId(TDBPlacesPlanProd::PlaceSysId);

    // The outside warehouse system's data packets are listed in the viewer.
    Services::Install<IDataPacketViewer>(std::make_shared<TCDSViewerPackets>());
    // The operations register posts through the bookkeeping place.
    Services::Install<IDocumentPosting>(std::make_shared<TZapisyKsiegowePosting>(p.Entries.get()));

    auto &actions = TPlaceDispatcher::PlaceActions();
    actions[TDBPlacesRozrachunki::PlaceSysId] = [] {
        if (DBPlacesRozrachunki())
            DBPlacesRozrachunki()->GUI_Browse();
    };
    actions[TDBPlacesKasa::CashSysId] = [] {
        if (DBPlacesKasa())
            DBPlacesKasa()->GUI_Browse();
    };
    actions[TDBPlacesKasa::BankSysId] = [] {
        if (DBPlacesBank())
            DBPlacesBank()->GUI_Browse();
    };
    actions[TDBPlacesZapisyKsiegowe::PlaceSysId] = [] {
        if (DBPlacesZapisyKsiegowe())
            DBPlacesZapisyKsiegowe()->ShowRegister();
    };
    actions[TDBPlacesBazyImportuFK::PlaceSysId] = [] {
        if (DBPlacesBazyImportuFK())
            DBPlacesBazyImportuFK()->GUI_Browse();
    };
    bindEntriesNode(AutomaticPostingNode, [](TDBPlacesZapisyKsiegowe &place) { place.RunAutomaticPosting(); });
    bindEntriesNode(CashBankPostingNode, [](TDBPlacesZapisyKsiegowe &place) { place.GUI_PostCashBank(); });
    bindEntriesNode(PostingNode, [](TDBPlacesZapisyKsiegowe &place) { place.GUI_Post(false); });
    bindEntriesNode(ClosePeriodNode, [](TDBPlacesZapisyKsiegowe &place) { place.GUI_ClosePeriod(); });
    bindEntriesNode(OpeningBalanceNode, [](TDBPlacesZapisyKsiegowe &place) { place.GUI_CreateOpeningBalance(); });
    bindEntriesNode(YearClosingNode, [](TDBPlacesZapisyKsiegowe &place) { place.GUI_CloseYear(false); });
    bindEntriesNode(NextYearChartNode, [](TDBPlacesZapisyKsiegowe &place) { place.GUI_CreateNextYearChart(); });
    actions[TDBPlacesProdRobociznaMedia::PlaceSysId] = [] {
        if (DBPlacesProdRobociznaMedia())
            DBPlacesProdRobociznaMedia()->GUI_Browse();
    };
    actions[TDBPlacesPlanProd::PlaceSysId] = [] {
        if (DBPlacesPlanProd())
            DBPlacesPlanProd()->GUI_Browse();
    };
}

void RemoveTradeServicePlaces()
{
    for (int id : ServiceNodes)
        TPlaceDispatcher::PlaceActions().erase(id);
    // The posting service was given a plain pointer to the entries place, so it is withdrawn
    // before the next line releases that place.
    Services::Install<IDocumentPosting>(nullptr);
    // Assigning an empty holder drops all seven references together; the accessors return null
    // again from here on, and a later install can fill the holder anew.
    servicePlaces() = TServicePlaces();
}

TDBPlacesRozrachunki *DBPlacesRozrachunki() { return servicePlaces().Settlements.get(); }
TDBPlacesKasa *DBPlacesKasa() { return servicePlaces().Cash.get(); }
TDBPlacesBank *DBPlacesBank() { return servicePlaces().Bank.get(); }
TDBPlacesZapisyKsiegowe *DBPlacesZapisyKsiegowe() { return servicePlaces().Entries.get(); }
TDBPlacesBazyImportuFK *DBPlacesBazyImportuFK() { return servicePlaces().ImportBases.get(); }
TDBPlacesProdRobociznaMedia *DBPlacesProdRobociznaMedia() { return servicePlaces().Rates.get(); }
TDBPlacesPlanProd *DBPlacesPlanProd() { return servicePlaces().Plans.get(); }
