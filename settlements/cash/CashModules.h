#pragma once
// The cash and bank module class (TDKasaBank), registered by name for the
// application's start-up (ModuleClasses). The program calls it before its
// body runs.

void RegisterSettlementsCashModules();
