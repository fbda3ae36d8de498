#pragma once
// The module classes of orders and planning, registered by name for the application's
// start-up (ModuleClasses). The program calls it before its body runs.

void RegisterOrdersModules();
