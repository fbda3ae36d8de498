/*
 * Looks the goods register's place up in the service registry at each call.
 */
#include "goods/towary/windows/GoodsRegisterAccess.h"

#include "services/ServiceRegistry.h"

TDBPlacesSlowniki *GoodsRegisterPlace() { return Services::Get<TGoodsRegisterPlaceBase>(); }
