#pragma once
// The module classes of settlements, cash and bank, registered by name for the application's
// start-up (ModuleClasses). The program calls it before its body runs.

void RegisterSettlementsModules();
