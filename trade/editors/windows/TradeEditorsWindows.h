#pragma once
// The edit copy's window side: installs the shortage dialog and the two
// choices the edit copy's controller (TShellOpngE) asks through its slots.
// The program calls it at start-up.

void RegisterTradeEditorsWindows();

// The classic positions editor's dialogs (IClassicPositionDialogs); part of
// RegisterTradeEditorsWindows, callable alone by tests.
void InstallClassicPositionDialogs();

// The classic document window's counterparty frame (IClassicKontrahFrame,
// the header frame TFEditNgKontrah); part of RegisterTradeEditorsWindows,
// callable alone by tests.
void InstallClassicKontrahFrame();
