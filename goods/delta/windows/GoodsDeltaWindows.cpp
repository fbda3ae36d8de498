#include "goods/delta/windows/GoodsDeltaWindows.h"

#include "goods/delta/OperDelta_p.h"

void RegisterGoodsDeltaWindows()
{
    TDOperDelta::DefaultReportDialog() = [](TDOperDelta &delta) { return ShowStockShortageReport(delta); };
    TDOperDelta::DefaultNotebookDialog() = [](TDOperDelta &delta) { return ShowStockNotebook(delta); };
}
