/*
 * Installs the IStockDeltaWindows service as one shared object that forwards each call to the
 * function running the matching dialog and returns its answer unchanged.
 */
#include "goods/delta/windows/GoodsDeltaWindows.h"

#include "goods/delta/OperDelta_p.h"
#include "goods/delta/StockDeltaWindows.h"

#include <memory>

namespace {

class TStockDeltaDialogs : public IStockDeltaWindows {
public:
    bool ShortageReport(TDOperDelta &Delta) override { return ShowStockShortageReport(Delta); }
    bool Notebook(TDOperDelta &Delta) override { return ShowStockNotebook(Delta); }
};

}   // namespace

void RegisterGoodsDeltaWindows()
{
    Services::Install<IStockDeltaWindows>(std::make_shared<TStockDeltaDialogs>());
}
