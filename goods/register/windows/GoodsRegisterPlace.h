#pragma once
// The goods register node (1100, "Kartoteka towarów i usług") of the main
// window: the goods register window (TFDBCGoodsRegister) over the register's
// shell of TDTowary, in the view of the active cards, made once inside the
// main window (the place's window maker); the goods choice of other windows
// shows it modally. New and Edit open the goods card (TETowary) over the
// module's edit shell. Without the goods data module the place is not made
// and the node says it is not available.

#include "goods/towary/windows/GoodsRegisterAccess.h"

// Makes the place and installs it for GoodsRegisterPlace().
void RegisterGoodsRegisterPlace();
void ReleaseGoodsRegisterPlace();
// Adds the registration above to the places' data module (its row 90).
void AddGoodsPlaceRegistrations();
