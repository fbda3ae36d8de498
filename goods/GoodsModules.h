#pragma once
// The module classes of goods and stock, registered by name for the application's
// start-up (ModuleClasses), and the registration of the goods places. The program calls it
// before its body runs.

void RegisterGoodsModules();
