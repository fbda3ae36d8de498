/*
 * Adds the turnover place's registrations and installs the service through which other modules can
 * ask for a counterparty's turnover view.
 */
#include "goods/zestawienia/windows/GoodsZestawieniaWindows.h"

#include "goods/zestawienia/windows/DBPlacesZObrotyTowaru.h"
#include "goods/zestawienia/windows/KontrahTurnoverView.h"

#include "parties/kontrah/KontrahServices.h"
#include "services/ServiceRegistry.h"

namespace {
class TKontrahGoodsTurnoverViews final : public IKontrahTurnoverViews {
public:
    QWidget *MakeTurnoverView(QWidget *Parent, const QString &KontrGUID, bool Statements) override
    {
        return MakeKontrahGoodsTurnoverView(Parent, KontrGUID, Statements);
    }
};
}   // namespace

void RegisterGoodsZestawieniaWindows()
{
    AddTurnoverPlaceRegistrations();
    // The view maker holds no data, so this one shared instance can serve any number of requests.
    Services::Install<IKontrahTurnoverViews>(std::make_shared<TKontrahGoodsTurnoverViews>());
}
