/*
 * Opens the turnover statement in a modal window and, for a delivery choice, hands the chosen row
 * back to the caller. The public operations differ in the show operation they run on the shell,
 * the title, the filter profile and the window mode. runModal does the rest in a fixed order:
 * module, profile, show operation, window, then the optional step that reads the result while the
 * module still exists.
 */
#include "goods/zestawienia/DBPlacesZObrotyTowaru.h"

#include "goods/D_Zestawienia.h"
#include "goods/zestawienia/C_ZObrotyTowaru.h"
#include "goods/zestawienia/F_DBCZObrotyTowaru.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"

#include <functional>
#include <memory>

namespace {

// A module of its own for the statement, the show operation run on its
// shell, then the window modally; the module goes when the window has.
int runModal(const std::function<void(TDZestawienia &)> &show, const QString &title, int mode, bool forGoods, int profile,
             const std::function<void(TDZestawienia &, int)> &after = {})
{
    auto module = std::make_unique<TDZestawienia>();
    module->OpenedForGoods = forGoods;
    // Each kind of statement keeps its own filters.
    if (profile >= 0)
        module->UseFilterProfile(profile);
    show(*module);
    TShellZObrotyTowaru *shell = module->ShellZObroty;
    // An aborted show operation or a statement that did not open ends here with 0: no window
    // appears and the after step does not run, so ChooseDelivery returns false with its reference
    // arguments unchanged.
    if (shell->Aborted || !module->cdsZObrotyTowaru->Active())
        return 0;
    const int result = ShowBrowseWindowModal(
        TFDBCZObrotyTowaru::PlaceId, module->cdsZObrotyTowaru,
        [&module, mode] {
            auto *window = new TFDBCZObrotyTowaru(module.get());
            window->ChoosingDelivery = mode == TFDBChild::bmChoice;
            return window;
        },
        mode, false, shell, title);
    if (after)
        after(*module, result);
    return result;
}

}   // namespace

void TDBPlacesZObrotyTowaru::ShowForGoodsAndCounterparty(const QString &goodsGUID, const QString &counterpartyGUID,
                                                         int warehouse)
{
    runModal([&](TDZestawienia &m) { m.ShellZObroty->ShowForGoodsAndCounterparty(goodsGUID, counterpartyGUID, warehouse); },
             Title, TFDBChild::bmClose, false, 2);
}

void TDBPlacesZObrotyTowaru::ShowForGoods(const QString &goodsGUID)
{
    runModal(
        [&](TDZestawienia &m) {
            m.ShellZObroty->ShowForGoods(goodsGUID);
            // The shell's ShowForGoods sets the mode and keys without a refresh, unlike the other
            // show operations, so the data has to be fetched here before runModal tests whether
            // the statement is open.
            m.ShellZObroty->Refresh(false);
        },
        Title, TFDBChild::bmClose, true, 1);
}

void TDBPlacesZObrotyTowaru::ShowForCounterparty(const QString &counterpartyGUID)
{
    runModal([&](TDZestawienia &m) { m.ShellZObroty->ShowForCounterparty(counterpartyGUID); }, Title,
             TFDBChild::bmClose, false, 0);
}

void TDBPlacesZObrotyTowaru::ShowForProductionOrder(const QString &orderGUID)
{
    runModal([&](TDZestawienia &m) { m.ShellZObroty->ShowForProductionOrder(orderGUID); }, ProductionOrderTitle,
             TFDBChild::bmClose, false, 3);
}

bool TDBPlacesZObrotyTowaru::ChooseDelivery(int warehouse, QString &positionGUID, Currency &quantity,
                                            int operationKind, QString &goodsGUID)
{
    bool chosen = false;
    runModal(
        [&](TDZestawienia &m) {
            // The goods argument stays empty: goodsGUID only decides whether the list is
            // positioned, it does not narrow it. Profile -1 below keeps the filter id set by the
            // module's constructor.
            m.ShellZObroty->ShowDeliveries(warehouse, positionGUID, QString(), operationKind);
            if (!goodsGUID.isEmpty() && m.cdsZObrotyTowaru->Active())
                m.cdsZObrotyTowaru->Locate(QStringLiteral("GUID"), positionGUID);
        },
        DeliveryTitle, TFDBChild::bmChoice, false, -1,
        [&](TDZestawienia &m, int result) {
            TDataSet *ds = m.cdsZObrotyTowaru;
            // Leaving without OK, or OK on an empty list, changes none of the caller's values.
            if (result != mrOk || !ds->Active() || ds->IsEmpty())
                return;
            positionGUID = ds->FieldByName(QStringLiteral("GUID"))->AsString();
            goodsGUID = ds->FieldByName(QStringLiteral("idntowr"))->AsString();
            // Each column becomes Currency before the addition, so the sum is fixed-point: 2.5 and
            // 0.5 give 3.
            quantity = Currency::FromDouble(ds->FieldByName(QStringLiteral("ilosc_r"))->AsFloat()) +
                       Currency::FromDouble(ds->FieldByName(QStringLiteral("ilosc_p"))->AsFloat());
            chosen = true;
        });
    return chosen;
}

TDBPlacesZObrotyTowaru *PlaceZObrotyTowaru()
{
    static TDBPlacesZObrotyTowaru place;
    return &place;
}
