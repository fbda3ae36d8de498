#include "trade/places/windows/TradeServicePlaces.h"

#include "trade/places/windows/DBPlacesKasaBank.h"
#include "trade/places/windows/DBPlacesProdukcja.h"
#include "trade/places/windows/DBPlacesRozrachunki.h"
#include "trade/places/windows/DBPlacesZapisyKsiegowe.h"

#include "mainwin/PlaceDispatcher.h"
#include "services/ServiceRegistry.h"

#include <memory>

namespace {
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
    static TServicePlaces places;
    return places;
}

constexpr int ServiceNodes[] = {TDBPlacesRozrachunki::PlaceSysId, TDBPlacesKasa::CashSysId,
                                TDBPlacesKasa::BankSysId,         TDBPlacesZapisyKsiegowe::PlaceSysId,
                                TDBPlacesProdRobociznaMedia::PlaceSysId, TDBPlacesPlanProd::PlaceSysId};
}   // namespace

void InstallTradeServicePlaces()
{
    TServicePlaces &p = servicePlaces();
    p.Settlements = CreatePlace<TDBPlacesRozrachunki>();
    p.Settlements->SetSysId(TDBPlacesRozrachunki::PlaceSysId);
    p.Cash = CreatePlace<TDBPlacesKasa>();
    p.Cash->SetSysId(TDBPlacesKasa::CashSysId);
    p.Bank = CreatePlace<TDBPlacesBank>();
    p.Bank->SetSysId(TDBPlacesKasa::BankSysId);
    p.Entries = CreatePlace<TDBPlacesZapisyKsiegowe>();
    p.Entries->SetSysId(TDBPlacesZapisyKsiegowe::PlaceSysId);
    p.ImportBases = CreatePlace<TDBPlacesBazyImportuFK>();
    p.Rates = CreatePlace<TDBPlacesProdRobociznaMedia>();
    p.Rates->SetSysId(TDBPlacesProdRobociznaMedia::PlaceSysId);
    p.Plans = CreatePlace<TDBPlacesPlanProd>();
    p.Plans->SetSysId(TDBPlacesPlanProd::PlaceSysId);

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
    Services::Install<IDocumentPosting>(nullptr);
    servicePlaces() = TServicePlaces();
}

TDBPlacesRozrachunki *DBPlacesRozrachunki() { return servicePlaces().Settlements.get(); }
TDBPlacesKasa *DBPlacesKasa() { return servicePlaces().Cash.get(); }
TDBPlacesBank *DBPlacesBank() { return servicePlaces().Bank.get(); }
TDBPlacesZapisyKsiegowe *DBPlacesZapisyKsiegowe() { return servicePlaces().Entries.get(); }
TDBPlacesBazyImportuFK *DBPlacesBazyImportuFK() { return servicePlaces().ImportBases.get(); }
TDBPlacesProdRobociznaMedia *DBPlacesProdRobociznaMedia() { return servicePlaces().Rates.get(); }
TDBPlacesPlanProd *DBPlacesPlanProd() { return servicePlaces().Plans.get(); }
