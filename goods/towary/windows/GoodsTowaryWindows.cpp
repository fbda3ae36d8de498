/*
 * Connects the goods engine's window interfaces with the places and dialogs that carry them out.
 * RegisterGoodsTowaryWindows installs one object for each interface in the service registry, and
 * the engine's calls then pass through these thin adapters to a place, a dataset or a dialog. The
 * adapters hold no state: the places are looked up at each call, so a place that is absent gives
 * nullptr instead of rows. The same function also queues the registration and the release of the
 * companion places.
 */
#include "goods/towary/windows/GoodsTowaryWindows.h"

#include "goods/towary/GoodsSearchWindows.h"
#include "goods/towary/GoodsWindows.h"
#include "goods/towary/windows/DBPlacesPrzeliczniki.h"
#include "goods/towary/windows/DBPlacesZamienniki.h"
#include "goods/towary/windows/FDBCWyborKonkretnejInstancji.h"
#include "goods/towary/windows/FSimilarSegmentTowr.h"

#include "bases/DBPlaces.h"
#include "bases/Places.h"
#include "dialogs/EDBChoice.h"
#include "dictionaries/slowniki/windows/DBPlacesMagazyny.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "places/D_GUI_Sorvan.h"
#include "shells/PersistentDataSetShell.h"

namespace {

// The substitutes' and the converters' places: after the goods register
// (90), the turnover statement (91) and the goods groups (92).
constexpr int GoodsCompanionPlacesRow = 93;

class TGoodsPlaceWindows : public IGoodsWindows {
public:
    bool NotifyGoodsNodes(QObject *Sender, const QString &GoodsGUID) override
    {
        // Passed to NotifyNodes and returned afterwards; it stays false unless the notification
        // sets it.
        bool handled = false;
        Places().NotifyNodes(Sender, Variant(int(pncTowarGuid)), Variant(GoodsGUID), Variant(), handled, 0, true);
        return handled;
    }
    TDataSet *WarehouseRows() override
    {
        // The cast gives nullptr for a missing place as well as for one of another type, and each
        // later step passes that on.
        auto *place = dynamic_cast<TDBPlacesPersistant *>(PlaceMagazyny());
        TPersistentDataSetShell *shell = place ? place->GetShell() : nullptr;
        return shell ? shell->GetDataSet() : nullptr;
    }
    TDataSet *CounterpartyRows(TCounterpartyList List) override
    {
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
        // Reached only for a value outside the listed ones.
        return nullptr;
    }
    bool ChooseCheckedRows(const QString &Caption, TPersistentDataSetShell *Shell) override
    {
        return ExecuteDBChoiceChecked(Caption, Shell, 700, 450);
    }
};

class TGoodsSearchDialogs : public IGoodsSearchWindows {
public:
    bool AskSegmentPattern(QString &pattern) override { return TFSimilarSegmentTowr::ShowSegmentPatternDialog(pattern); }
    bool ChooseInstance(TDataSet *rows, int width, int height) override
    {
        return TFDBCWyborKonkretnejInstancji::ShowInstanceChoice(rows, width, height);
    }
};

}   // namespace

void RegisterGoodsTowaryWindows()
{
    Services::Install<IGoodsWindows>(std::make_shared<TGoodsPlaceWindows>());
    Services::Install<IGoodsSearchWindows>(std::make_shared<TGoodsSearchDialogs>());
    // The second function releases in the reverse order of the first.
    AddPlaceRegistration(
        GoodsCompanionPlacesRow,
        [] {
            RegisterPlaceZamienniki();
            RegisterPlacePrzeliczniki();
        },
        [] {
            ReleasePlacePrzeliczniki();
            ReleasePlaceZamienniki();
        });
}
