/*
 * Opens the per-warehouse stock statement of one goods item, using the shell of the goods module,
 * and lets one such window be open at a time.
 */
#include "goods/stan/windows/F_DBCZestStan_mag_towaru.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/ShlZestStan_mag_towaru.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "services/FiltersEditor.h"

#include <QPointer>

namespace {

// The window while it is shown (one at a time).
QPointer<TFDBCZestStan_mag_towaru> shownWindow;

}   // namespace

TFDBCZestStan_mag_towaru::TFDBCZestStan_mag_towaru(QWidget *owner) : TFDBCStan(false, owner)
{
    setObjectName(QStringLiteral("FDBCZestStan_mag_towaru"));
    SetCaption(Caption);
}

bool ShowDailyStockChanges(const QString &goodsGUID, bool askFilters)
{
    TDTowary *module = DTowary();
    // The shell is shared, so a second call during the modal show must stop here, before it
    // changes the key and closes the rows on display.
    if (!module || goodsGUID.isEmpty() || shownWindow)
        return false;
    TShlZestStan_mag_towaru *shell = module->ShlZestStan_mag_towaru;
    shell->TowarGUID = goodsGUID;
    shell->Close();
    shell->RefreshCycle(askFilters && GlobalFiltersEditor());
    if (shell->Aborted || !shell->GetDataSet() || !shell->GetDataSet()->Active())
        return false;
    std::unique_ptr<TFDBChild> window(CreateBrowseWindow(
        TFDBCZestStan_mag_towaru::PlaceId, shell->GetDataSet(), [] { return new TFDBCZestStan_mag_towaru; },
        TFDBChild::bmClose, false, shell));
    // The cast relies on the factory above making exactly this class. The pointer clears itself
    // when the unique_ptr destroys the window on return.
    shownWindow = static_cast<TFDBCZestStan_mag_towaru *>(window.get());
    window->SetSysId(TFDBCZestStan_mag_towaru::PlaceId);
    window->SetTitle(TFDBCZestStan_mag_towaru::Caption);
    window->PrepareModalShow();
    return window->ShowModal() == mrOk;
}
