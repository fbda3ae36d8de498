#pragma once
// The tax area's window registration: the module that makes the tax offices' and the declaration
// entities' places and binds their main-window nodes (TDGUI_Zelto_eDekl), registered by name for
// the application's start-up. The program calls it after RegisterTaxModules.

void RegisterTaxWindows();
