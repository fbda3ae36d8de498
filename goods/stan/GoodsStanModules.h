#pragma once
// The stock module class (TDStan), registered by name for the application's
// start-up (ModuleClasses).

void RegisterGoodsStanModules();
