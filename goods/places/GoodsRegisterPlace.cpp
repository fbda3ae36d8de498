/*
 * Ties the goods register window to the goods data module and makes it reachable through the place
 * dispatcher. The shared pointer in goodsPlace() owns the single place object; the register
 * function fills it and adds the browse action, and the release function undoes both. The
 * overrides ask DTowary() for the module at each call instead of keeping a pointer, so a missing
 * module ends in a null shell or false.
 */
#include "goods/places/GoodsRegisterPlace.h"

#include "goods/D_Towary.h"
#include "goods/towary/ShellTowary.h"
#include "goods/windows/FDBCGoodsRegister.h"
#include "goods/card/E_Towary.h"
#include "goods/towary/ShellETowary.h"

#include "bases/F_DBChild.h"

#include "dictionaries/DBPlacesSlowniki.h"

#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"

#include <memory>

namespace {

constexpr int GoodsPlaceRow = 90;

// The place of the goods register: its window carries the goods data
// module's commands; New and Edit open the goods card over the module's
// edit shell, Delete goes through the window (the stock guard, the bin).
class TGoodsRegisterPlace : public TDBPlacesSlowniki {
public:
    using TDBPlacesSlowniki::TDBPlacesSlowniki;
    TPersistentDataSetShell *GetEditShell() override
    {
        TDTowary *module = DTowary();
        return module ? module->ShellETowary : nullptr;
    }
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &, int) override
    {
        TDTowary *module = DTowary();
        if (!module || Mode == pemDelete)
            return false;
        return OpenOwnEditShell(module->ShellETowary, Key, Mode);
    }
    bool GUI_ExecuteEditor() override
    {
        TDTowary *module = DTowary();
        if (!module)
            return false;
        ExecuteTowaryEditor(module->ShellETowary->GetKeyValue());
        return true;
    }
    int GUI_ShowDictionary(int Mode, const QString &Caption) override
    {
        TPersistentDataSetBrowseShell *shell = BrowseShell();
        // An empty Caption falls back to the place's own; this-> is needed because the parameter
        // hides the method of that name.
        return ShowBrowseWindowModal(
            GetSysId(), shell->GetDataSet(), [this] { return new TFDBCGoodsRegister(this); }, Mode, true, shell,
            Caption.isEmpty() ? this->Caption() : Caption);
    }
};

std::shared_ptr<TDBPlacesSlowniki> &goodsPlace()
{
    // Built on the first call, so no start-up order between source files matters.
    static std::shared_ptr<TDBPlacesSlowniki> place;
    return place;
}

}   // namespace

TDBPlacesSlowniki *GoodsRegisterPlace() { return goodsPlace().get(); }

void RegisterGoodsRegisterPlace()
{
    TDTowary *module = DTowary();
    // Without the module or its browse shell nothing is registered, and GoodsRegisterPlace() stays
    // null.
    if (!module || !module->ShellTowary)
        return;
    goodsPlace() = CreatePlace<TGoodsRegisterPlace>(GoodsRegisterSysId, module->ShellTowary,
                                                  QStringLiteral("Kartoteka towarów i usług"), true);
    // The action looks the place up when it runs and captures no pointer, so after a release it
    // finds null and does nothing.
    TPlaceDispatcher::PlaceActions()[GoodsRegisterSysId] = [] {
        if (TDBPlacesSlowniki *place = GoodsRegisterPlace())
            place->GUI_Browse();
    };
}

void ReleaseGoodsRegisterPlace()
{
    // The action goes before the object it opens.
    TPlaceDispatcher::PlaceActions().erase(GoodsRegisterSysId);
    goodsPlace().reset();
}

void AddGoodsPlaceRegistrations()
{
    AddPlaceRegistration(GoodsPlaceRow, RegisterGoodsRegisterPlace, ReleaseGoodsRegisterPlace);
}
