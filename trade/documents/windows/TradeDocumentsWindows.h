#pragma once
// The document core's window side: installs what the engine asks of the
// window layer (the places' bus, IPlacesBus; the kind choice,
// IKindChoiceWindow). The program calls it at
// start-up, after the document core's modules.

void RegisterTradeDocumentsWindows();
