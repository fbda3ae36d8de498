#include "goods/places/GoodsRegisterPlace.h"

#include "goods/D_Towary.h"
#include "goods/towary/ShellTowary.h"
#include "goods/windows/FDBCGoodsRegister.h"

#include "bases/F_DBChild.h"

#include "dictionaries/DBPlacesSlowniki.h"

#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"

#include <memory>

namespace {

constexpr int GoodsPlaceRow = 90;

// The dictionary place whose window carries the goods data module's commands.
class TGoodsRegisterPlace : public TDBPlacesSlowniki {
public:
    using TDBPlacesSlowniki::TDBPlacesSlowniki;
    int GUI_ShowDictionary(int Mode, const QString &Caption) override
    {
        TPersistentDataSetBrowseShell *shell = BrowseShell();
        return ShowBrowseWindowModal(
            GetSysId(), shell->GetDataSet(), [this] { return new TFDBCGoodsRegister(this); }, Mode, true, shell,
            Caption.isEmpty() ? this->Caption() : Caption);
    }
};

std::shared_ptr<TDBPlacesSlowniki> &goodsPlace()
{
    static std::shared_ptr<TDBPlacesSlowniki> place;
    return place;
}

}   // namespace

TDBPlacesSlowniki *GoodsRegisterPlace() { return goodsPlace().get(); }

void RegisterGoodsRegisterPlace()
{
    TDTowary *module = DTowary();
    if (!module || !module->ShellTowary)
        return;
    goodsPlace() = CreatePlace<TGoodsRegisterPlace>(GoodsRegisterSysId, module->ShellTowary,
                                                  QStringLiteral("Kartoteka towarów i usług"), false);
    goodsPlace()->ReadOnly = true;
    TPlaceDispatcher::PlaceActions()[GoodsRegisterSysId] = [] {
        if (TDBPlacesSlowniki *place = GoodsRegisterPlace())
            place->GUI_Browse();
    };
}

void ReleaseGoodsRegisterPlace()
{
    TPlaceDispatcher::PlaceActions().erase(GoodsRegisterSysId);
    goodsPlace().reset();
}

void AddGoodsPlaceRegistrations()
{
    AddPlaceRegistration(GoodsPlaceRow, RegisterGoodsRegisterPlace, ReleaseGoodsRegisterPlace);
}
