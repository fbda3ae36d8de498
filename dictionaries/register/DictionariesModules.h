#pragma once
// The module classes of dictionaries, registered by name for the application's
// start-up (ModuleClasses). The program calls it before its body runs.

void RegisterDictionariesModules();
