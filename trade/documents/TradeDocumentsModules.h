#pragma once
// The module classes and services of the document core, registered by name for the application's
// start-up (ModuleClasses). The program calls it before its body runs.

void RegisterTradeDocumentsModules();
