#pragma once
// The contacts' and addresses' module classes (TDKontakty, TDPimAdr),
// registered by name for the application's start-up (ModuleClasses).

void RegisterPartiesCommaddrModules();
