/*
 * Ties the class name to its module type once it is called.
 */
#include "goods/zestawienia/GoodsZestawieniaModules.h"

#include "goods/zestawienia/D_Zestawienia.h"

#include "appmodules/ModuleClasses.h"

void RegisterGoodsZestawieniaModules() { RegisterModuleClass<TDZestawienia>(QStringLiteral("TDZestawienia")); }
