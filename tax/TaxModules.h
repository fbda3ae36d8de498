#pragma once
// The module classes of tax registers and e-declarations, registered by name for the application's
// start-up (ModuleClasses). The program calls it before its body runs; the places' module is the
// windows library's (tax/windows/TaxWindows.h).

void RegisterTaxModules();
