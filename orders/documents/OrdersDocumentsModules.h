#pragma once
// The module classes of order documents, their edit copy, the orders' notebook and the dispatcher,
// registered by name for the application's start-up (ModuleClasses). The program calls it before
// its body runs.

void RegisterOrdersDocumentsModules();
