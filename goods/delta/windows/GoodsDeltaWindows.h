#pragma once
// The stock delta's two dialogs, the shortage report and the reservation
// notebook, as every new checker's (StockDeltaWindows()).

void RegisterGoodsDeltaWindows();
