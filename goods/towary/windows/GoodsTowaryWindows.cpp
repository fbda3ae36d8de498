#include "goods/towary/windows/GoodsTowaryWindows.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/GoodsWindowHooks.h"

#include "bases/DBPlaces.h"
#include "bases/Places.h"
#include "dialogs/EDBChoice.h"
#include "dictionaries/slowniki/windows/DBPlacesMagazyny.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "shells/PersistentDataSetShell.h"

void RegisterGoodsTowaryWindows()
{
    TGoodsWindowHooks &hooks = GoodsWindowHooks();
    hooks.NotifyGoodsNodes = [](QObject *Sender, const QString &GoodsGUID) {
        bool handled = false;
        Places().NotifyNodes(Sender, Variant(int(pncTowarGuid)), Variant(GoodsGUID), Variant(), handled, 0, true);
        return handled;
    };
    hooks.WarehouseRows = []() -> TDataSet * {
        auto *place = dynamic_cast<TDBPlacesPersistant *>(PlaceMagazyny());
        TPersistentDataSetShell *shell = place ? place->GetShell() : nullptr;
        return shell ? shell->GetDataSet() : nullptr;
    };
    hooks.CounterpartyRows = [](TCounterpartyList List) -> TDataSet * {
        TDBPlacesKontrahent *place = PlaceKontrahent();
        if (!place)
            return nullptr;
        switch (List) {
        case TCounterpartyList::Suppliers:
            return place->GetSuppliersDataSet();
        case TCounterpartyList::Agents:
            return place->GetAcquirersDataSet();
        case TCounterpartyList::Counterparties:
            return place->GetFilterDataSet();
        }
        return nullptr;
    };
    TDTowary::ChooseCheckedRows() = [](const QString &Caption, TPersistentDataSetShell *Shell) {
        return ExecuteDBChoiceChecked(Caption, Shell, 700, 450);
    };
}
