#pragma once
// The module classes of the trade registers and module, registered by name for the application's
// start-up (ModuleClasses). The program calls it before its body runs.

void RegisterTradeRegistersModules();
