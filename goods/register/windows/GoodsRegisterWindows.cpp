#include "goods/register/windows/GoodsRegisterWindows.h"

#include "goods/register/windows/EOfertyDlg.h"
#include "goods/register/windows/GoodsGroups.h"
#include "goods/register/windows/GoodsRegisterPlace.h"

#include "parties/kontrah/KontrahServices.h"

void RegisterGoodsRegisterWindows()
{
    AddGoodsPlaceRegistrations();
    AddGoodsGroupsRegistration();
    // The counterparty register opens a counterparty's offers here.
    SetKontrahOffersPresenter([](const QString &KontrGUID) { return ShowOfertyDlg(QString(), KontrGUID); });
}
