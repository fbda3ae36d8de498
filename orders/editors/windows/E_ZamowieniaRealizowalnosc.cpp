/*
 * Shows the realisability of an order's positions in a modal grid. ShowOrderRealizowalnosc gets
 * the rows from the data module, wraps them in a local TDataSource and hands that to
 * ShowRealizowalnoscDialog, which builds the window and turns its result into a bool. The rows and
 * the source must both outlive the dialog.
 */
#include "orders/editors/windows/E_ZamowieniaRealizowalnosc.h"

#include "orders/documents/D_Zamowienia.h"
#include "orders/documents/OrderState.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "grids/JDBGrid.h"
#include "services/ScreenApplication.h"
#include "ui/Button.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEZamowieniaRealizowalnosc::TEZamowieniaRealizowalnosc(TDataSource *Source, QWidget *owner)
    : TDialogForm(owner), Grid(new TGridList)
{
    setObjectName(u"EZamowieniaRealizowalnosc"_s);
    SetCaption(u"Zamówienia - pozycje "_s);
    auto *layout = new QVBoxLayout(this);
    Grid->setObjectName(u"GridList"_s);
    Grid->SetOption(dgRowSelect, true);
    Grid->SetEmptyText(u"<Brak danych>"_s);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->SetDataSource(Source);
    Grid->OnGetCellParams = [this](TGridList *, TField *, QColor &, QFont &font) {
        if (GetPozycjaRealState(Grid->DataSet()) == orsRealised)
            font.setStrikeOut(true);
    };
    layout->addWidget(Grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new TButton(u"OK"_s, mrOk, this);
    ok->setObjectName(u"BtnOK"_s);
    ok->setDefault(true);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    resize(960, 420);
}

// The grid is a child widget and is deleted only later, by QWidget's destructor, so it lets go of
// the caller's source here first.
TEZamowieniaRealizowalnosc::~TEZamowieniaRealizowalnosc() { Grid->SetDataSource(nullptr); }

bool ShowRealizowalnoscDialog(TDataSource *Source, QWidget *owner)
{
    TEZamowieniaRealizowalnosc dialog(Source, owner);
    const int result = dialog.ShowModal();
    return result == mrOk || result == mrYes;
}

bool ShowOrderRealizowalnosc(const QString &OrderGUID, QWidget *owner)
{
    QString refusal;
    std::unique_ptr<TClientDataSet> rows = TDZamowienia::ShowRealizowalnosc(OrderGUID, refusal);
    if (!rows) {
        ScreenError(refusal);
        return false;
    }
    TDataSource source;
    source.SetDataSet(rows.get());
    const bool ok = ShowRealizowalnoscDialog(&source, owner);
    // The dialog is already gone here, so no grid reads the rows any more when the source drops
    // them and they are freed on return.
    source.SetDataSet(nullptr);
    return ok;
}
