/*
 * Shows the turnover positions in a browse window, either as a place of the program or modally for
 * one goods item. The windows only point to their data: the place shares one data object, kept
 * until the place is released, while the modal call builds its own. The view combo and the order
 * action both work through that data's shell.
 */
#include "orders/turnover/windows/F_DBCZObrotyZamowien.h"

#include "orders/documents/OrderEditorWindow.h"
#include "orders/turnover/C_ZObrotyZamowien.h"

#include "goods/towary/GoodsWindows.h"

#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "ui/Panel.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

#include <memory>

using namespace Qt::StringLiterals;

// The cast holds because the factory passed in makes this very class.
TFDBCZObrotyZamowien *TFDBCZObrotyZamowien::CreateBrowsing(TZObrotyZamowienData *Data, QWidget *owner)
{
    return static_cast<TFDBCZObrotyZamowien *>(
        CreateBrowseWindow(PlaceId, Data->DataSet(), [Data, owner] { return new TFDBCZObrotyZamowien(Data, owner); },
                           TFDBChild::bmClose, false, Data->Shell()));
}

TFDBCZObrotyZamowien::TFDBCZObrotyZamowien(TZObrotyZamowienData *Statement, QWidget *owner)
    : TFDBChild(owner), Data(Statement)
{
    setObjectName(u"FDBCZObrotyZamowien"_s);
    SetCaption(u"Pozycje zamówień"_s);
    auto *bar = new TPanel(PanelTop);
    bar->setObjectName(u"PanelView"_s);
    bar->SetAlign(alTop);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    auto *label = new QLabel(u"&Widok:"_s, bar);
    CBView = new QComboBox(bar);
    CBView->setObjectName(u"CBView"_s);
    CBView->addItems(TShellZObrotyZamowien::ViewNames());
    label->setBuddy(CBView);
    row->addWidget(label);
    row->addWidget(CBView);
    row->addStretch();
    // activated comes from the user's choice only, not from setCurrentIndex, and its index serves
    // as the view number.
    connect(CBView, &QComboBox::activated, this, [this](int index) {
        if (Data)
            Data->Shell()->SetViewMode(index, true);
    });
    ActionGoToOrder = new QAction(u"Przejdź do zamówienia"_s, this);
    ActionGoToOrder->setObjectName(u"ActionGoToOrder"_s);
    ActionGoToOrder->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    connect(ActionGoToOrder, &QAction::triggered, this, &TFDBCZObrotyZamowien::GoToOrder);
    MenuDane->addAction(ActionGoToOrder);
    PopupMenuGrid->addAction(ActionGoToOrder);
}

void TFDBCZObrotyZamowien::GoToOrder()
{
    TDataSet *ds = Data ? Data->DataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // idnNg holds the order's GUID, as the statement joins it to NG.GUID. Both values are copied
    // before the editor runs, so they do not depend on the current row afterwards.
    const QString order = ds->FieldByName(u"idnNg"_s)->AsString();
    const int kind = ds->FieldByName(u"rodzaj"_s)->AsInteger();
    if (EditOrderInEditor(order, kind, false))
        Data->Shell()->Refresh(false);
}

// The data lives on this stack frame and the lambda holds it by reference, which relies on the
// call being modal: the window must be gone before the function returns. Mode, keys and view are
// set before the opening, so the first read is already limited to them.
void ShowOrderTurnoverForTowar(const QString &Towar, const QString &Kontr, bool Open)
{
    TZObrotyZamowienData data;
    TShellZObrotyZamowien *shell = data.Shell();
    shell->Mode = TShellZObrotyZamowien::zmTowar;
    shell->TowarGUID = Towar;
    shell->KontrGUID = Kontr;
    shell->SetViewMode(Open ? 1 : 0, false);
    shell->OpenIfClosed(false);
    ShowBrowseWindowModal(
        TFDBCZObrotyZamowien::PlaceId, data.DataSet(), [&data] { return new TFDBCZObrotyZamowien(&data); },
        TFDBChild::bmClose, false, shell, TFDBCZObrotyZamowien::Title);
}

namespace {

constexpr int OrdersTurnoverPlaceRow = 1107;

std::unique_ptr<TZObrotyZamowienData> &programData()
{
    static std::unique_ptr<TZObrotyZamowienData> data;
    return data;
}

TFormMerge *makeWindow(QWidget *owner)
{
    // Built at the first opening and reused by later ones. The data's constructor takes the
    // connection, so the work object has to be there by then.
    auto &data = programData();
    if (!data)
        data = std::make_unique<TZObrotyZamowienData>();
    data->Shell()->OpenIfClosed(false);
    TFDBCZObrotyZamowien *window = TFDBCZObrotyZamowien::CreateBrowsing(data.get(), owner);
    window->SetSysId(TFDBCZObrotyZamowien::PlaceId);
    window->SetTitle(TFDBCZObrotyZamowien::Title);
    return window;
}

// The goods register's "Obroty zamówień": every position of the goods item.
class TGoodsOrderTurnoverWindow final : public IGoodsOrderTurnoverWindow {
public:
    void ShowOrderTurnover(const QString &GoodsGUID) override { ShowOrderTurnoverForTowar(GoodsGUID, QString(), false); }
};

void registerPlace()
{
    TPlaceDispatcher::PlaceWindows()[TFDBCZObrotyZamowien::PlaceId] = makeWindow;
    Services::Install<IGoodsOrderTurnoverWindow>(std::make_shared<TGoodsOrderTurnoverWindow>());
}

// The service and the place go first, so neither can lead to a new window over data about to be
// freed. Windows already showing it do not own it and must be closed by then.
void releasePlace()
{
    Services::Install<IGoodsOrderTurnoverWindow>(nullptr);
    TPlaceDispatcher::PlaceWindows().erase(TFDBCZObrotyZamowien::PlaceId);
    programData().reset();
}

}   // namespace

void RegisterOrdersTurnoverWindows() { AddPlaceRegistration(OrdersTurnoverPlaceRow, registerPlace, releasePlace); }
