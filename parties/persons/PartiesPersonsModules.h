#pragma once
// The persons' module classes (TDSlownikiHR, TDHR, TDGrupyHR, TDGUI_HR),
// registered by name for the application's start-up (ModuleClasses).

void RegisterPartiesPersonsModules();
