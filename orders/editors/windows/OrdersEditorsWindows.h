#pragma once
// The order editors' windows: installs the order editor window
// (IOrderEditorWindow) the orders register and the other orders windows
// open orders through. The program calls it at start-up.

void RegisterOrdersEditorsWindows();
