#include "goods/zestawienia/windows/GoodsZestawieniaWindows.h"

#include "goods/zestawienia/windows/DBPlacesZObrotyTowaru.h"
#include "goods/zestawienia/windows/KontrahTurnoverView.h"

#include "parties/kontrah/KontrahServices.h"

void RegisterGoodsZestawieniaWindows()
{
    AddTurnoverPlaceRegistrations();
    SetKontrahTurnoverViewFactory(MakeKontrahGoodsTurnoverView);
}
