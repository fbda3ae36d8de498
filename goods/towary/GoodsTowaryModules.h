#pragma once
// The goods items' module class (TDTowary), registered by name for the
// application's start-up (ModuleClasses). The program calls it before its
// body runs.

void RegisterGoodsTowaryModules();
