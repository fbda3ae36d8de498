#pragma once
// The counterparties' module class (TDKontrahent), registered by name for
// the application's start-up (ModuleClasses).

void RegisterPartiesKontrahModules();
