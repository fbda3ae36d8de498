#pragma once
// Registers the transfers' commands of the settlements window: the export
// to the bank and the hand change of the transfer status.

void RegisterSettlementsTransfersWindows();
