/*
 * Registers the goods places and the service through which a counterparty's offers are shown.
 */
#include "goods/register/windows/GoodsRegisterWindows.h"

#include "goods/register/windows/EOfertyDlg.h"
#include "goods/register/windows/GoodsGroups.h"
#include "goods/register/windows/GoodsRegisterPlace.h"

#include "parties/kontrah/KontrahServices.h"
#include "services/ServiceRegistry.h"

namespace {
class TKontrahOffersWindow final : public IKontrahOffersWindow {
public:
    bool ShowOffers(const QString &KontrGUID, const QString &TowarGUID) override
    {
        // The two GUIDs change places here, since the dialog takes the goods first and the
        // counterparty second.
        return ShowOfertyDlg(TowarGUID, KontrGUID);
    }
};
}   // namespace

void RegisterGoodsRegisterWindows()
{
    // Places are only queued here; their register functions run later, by row.
    AddGoodsPlaceRegistrations();
    AddGoodsGroupsRegistration();
    // The counterparty register opens a counterparty's offers here.
    Services::Install<IKontrahOffersWindow>(std::make_shared<TKontrahOffersWindow>());
}
