#pragma once
// The stock delta's two dialogs, the shortage report and the reservation
// notebook, as every new checker's (TDOperDelta::DefaultReportDialog and
// DefaultNotebookDialog).

void RegisterGoodsDeltaWindows();
