#pragma once
// The module classes of the orders register (the orders' turnover statement), registered by name
// for the application's start-up (ModuleClasses). The program calls it before its body runs.

void RegisterOrdersRegisterModules();
