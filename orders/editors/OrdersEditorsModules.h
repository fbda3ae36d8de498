#pragma once
// The order edit copy's registration: its data module's class.
void RegisterOrdersEditorsModules();
