#pragma once
// The document core's window side: installs what the engine asks of the
// window layer (DocumentWindowHooks). The program calls it at start-up,
// after the document core's modules.

void RegisterTradeDocumentsWindows();
