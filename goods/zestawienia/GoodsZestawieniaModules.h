#pragma once
// The statements module class (TDZestawienia), registered by name for the
// application's start-up (ModuleClasses).

void RegisterGoodsZestawieniaModules();
