#pragma once
// The places of the parties area (counterparties, branches, persons and
// their dictionaries, contacts, phone calls), joined to the dictionary
// places' registration. The program calls it before its body runs.

void RegisterPartiesRegistersWindows();
