#pragma once
// The module classes of counterparties and persons, registered by name for the application's
// start-up (ModuleClasses), and the map services of addresses read from "Geowww.Ini". The
// program calls it before its body runs.

void RegisterPartiesModules();
