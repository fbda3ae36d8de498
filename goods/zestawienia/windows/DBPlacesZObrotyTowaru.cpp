#include "goods/zestawienia/windows/DBPlacesZObrotyTowaru.h"

#include "goods/zestawienia/D_Zestawienia.h"
#include "goods/zestawienia/C_ZObrotyTowaru.h"
#include "goods/zestawienia/windows/F_DBCZObrotyTowaru.h"
#include "goods/towary/GoodsWindows.h"

#include "bases/AppCenter.h"
#include "bases/JGuiApp.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"

#include <QApplication>
#include <QPointer>

#include <functional>
#include <memory>

namespace {

constexpr int TurnoverPlaceRow = 91;
constexpr int TurnoverSysId = TFDBCZObrotyTowaru::PlaceId;

// Node 2070's window, kept to be freed before the module it works on.
QPointer<TFDBChild> &mergedTurnover()
{
    static QPointer<TFDBChild> window;
    return window;
}

// The turnover window over the application's module, browsing.
TFormMerge *makeTurnoverWindow(QWidget *owner)
{
    TDZestawienia *module = DZestawienia();
    if (!module)
        return nullptr;
    TFDBChild *window = TFDBCZObrotyTowaru::CreateBrowsing(module, owner);
    window->SetSysId(TurnoverSysId);
    window->SetTitle(TDBPlacesZObrotyTowaru::Title);
    mergedTurnover() = window;
    return window;
}

// The statement of the show operation in the application's window, opened
// through node 2070 like any register in the main window (rights, history,
// activation). False when it cannot go there: no application module, no
// main window with the node and its window, or a modal window open (the
// merged window would wait behind it); the caller then shows it modally.
bool runInMainWindow(const std::function<void(TDZestawienia &)> &show)
{
    TDZestawienia *module = DZestawienia();
    const TAppItems *items = CurrentAppItems();
    if (!module || !items || !MainAppForm() || !items->FindBySysId(TurnoverSysId) ||
        TPlaceDispatcher::PlaceWindows().count(TurnoverSysId) == 0 || QApplication::activeModalWidget())
        return false;
    show(*module);
    items->ExecuteBySysId(TurnoverSysId);
    return true;
}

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
                                                         int warehouse, bool modal)
{
    // The application's window shows the goods item alone.
    if (!modal && runInMainWindow([&](TDZestawienia &m) {
            m.ShellZObroty->ShowForGoods(goodsGUID);
            m.ShellZObroty->Refresh(false);
        }))
        return;
    runModal([&](TDZestawienia &m) { m.ShellZObroty->ShowForGoodsAndCounterparty(goodsGUID, counterpartyGUID, warehouse); },
             Title, TFDBChild::bmClose, false, 2);
}

void TDBPlacesZObrotyTowaru::ShowForGoods(const QString &goodsGUID, bool modal)
{
    const auto show = [&](TDZestawienia &m) {
        m.ShellZObroty->ShowForGoods(goodsGUID);
        m.ShellZObroty->Refresh(false);
    };
    if (!modal && runInMainWindow(show))
        return;
    runModal(show, Title, TFDBChild::bmClose, true, 1);
}

void TDBPlacesZObrotyTowaru::ShowForCounterparty(const QString &counterpartyGUID, bool modal)
{
    const auto show = [&](TDZestawienia &m) { m.ShellZObroty->ShowForCounterparty(counterpartyGUID); };
    if (!modal && runInMainWindow(show))
        return;
    runModal(show, Title, TFDBChild::bmClose, false, 0);
}

void TDBPlacesZObrotyTowaru::ShowForProductionOrder(const QString &orderGUID, bool modal)
{
    const auto show = [&](TDZestawienia &m) { m.ShellZObroty->ShowForProductionOrder(orderGUID); };
    if (!modal && runInMainWindow(show))
        return;
    runModal(show, ProductionOrderTitle, TFDBChild::bmClose, false, 3);
}

bool TDBPlacesZObrotyTowaru::ChooseDelivery(int warehouse, QString &positionGUID, Currency &quantity,
                                            int operationKind, QString &goodsGUID)
{
    bool chosen = false;
    runModal(
        [&](TDZestawienia &m) {
            m.ShellZObroty->ShowDeliveries(warehouse, positionGUID, QString(), operationKind);
            if (!goodsGUID.isEmpty() && m.cdsZObrotyTowaru->Active())
                m.cdsZObrotyTowaru->Locate(QStringLiteral("GUID"), positionGUID);
        },
        DeliveryTitle, TFDBChild::bmChoice, false, -1,
        [&](TDZestawienia &m, int result) {
            TDataSet *ds = m.cdsZObrotyTowaru;
            if (result != mrOk || !ds->Active() || ds->IsEmpty())
                return;
            positionGUID = ds->FieldByName(QStringLiteral("GUID"))->AsString();
            goodsGUID = ds->FieldByName(QStringLiteral("idntowr"))->AsString();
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

namespace {

// The goods module's turnover action opens the statement here.
class TTurnoverPlaceWindow : public IGoodsTurnoverWindow {
public:
    void ShowTurnover(const QString &GoodsGUID, bool Modal) override
    {
        PlaceZObrotyTowaru()->ShowForGoods(GoodsGUID, Modal);
    }
};

}   // namespace

void RegisterTurnoverPlace()
{
    Services::Install<IGoodsTurnoverWindow>(std::make_shared<TTurnoverPlaceWindow>());
    if (DZestawienia())
        TPlaceDispatcher::PlaceWindows()[TurnoverSysId] = makeTurnoverWindow;
}

void ReleaseTurnoverPlace()
{
    TPlaceDispatcher::PlaceWindows().erase(TurnoverSysId);
    delete mergedTurnover().data();
    Services::Install<IGoodsTurnoverWindow>(nullptr);
}

void AddTurnoverPlaceRegistrations()
{
    AddPlaceRegistration(TurnoverPlaceRow, RegisterTurnoverPlace, ReleaseTurnoverPlace);
}
