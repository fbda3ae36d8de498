#pragma once
// The prices module class (TDCenyRabaty), registered by name for the
// application's start-up (ModuleClasses).

void RegisterGoodsPricesModules();
