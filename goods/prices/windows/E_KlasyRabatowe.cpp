/*
 * Lists the discount classes with their kind and sort order and lets the user add, rename and
 * delete them or go on to the matrix. The grid is a copy of the module's class dataset: a change
 * goes through the module or a direct UPDATE, and Reload then builds the rows anew from the
 * dataset. The class number is kept as user data in the first column, and CurrentClass and select
 * use it to tie a grid row to a class.
 */
#include "goods/prices/windows/E_KlasyRabatowe.h"

#include "goods/prices/D_CenyRabaty.h"
#include "goods/prices/windows/DiscountPlaces.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "ui/Button.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

void showClassError(const std::exception &e) { ScreenError(QString::fromUtf8(e.what()), QString()); }

}   // namespace

TEKlasyRabatowe::TEKlasyRabatowe(TDCenyRabaty *Module, QWidget *owner) : TDialogForm(owner), m_module(Module)
{
    setObjectName(QStringLiteral("EKlasyRabatowe"));
    SetCaption(QStringLiteral("Klasy rabatowe"));
    auto *row = new QHBoxLayout(this);
    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumnCount(3);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Rodzaj"), QStringLiteral("Sortowanie")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->setVisible(false);
    Grid->horizontalHeader()->setStretchLastSection(true);
    row->addWidget(Grid, 1);
    auto *buttons = new QVBoxLayout;
    BtnNewT = new TButton(QStringLiteral("Nowa klasa towarów..."), 0, this);
    BtnNewK = new TButton(QStringLiteral("Nowa klasa kontrahentów..."), 0, this);
    BtnRename = new TButton(QStringLiteral("Zmień nazwę..."), 0, this);
    BtnDelete = new TButton(QStringLiteral("Usuń"), 0, this);
    BtnTable = new TButton(QStringLiteral("Tabela rabatów..."), 0, this);
    auto *close = new TButton(QStringLiteral("Zamknij"), mrCancel, this);
    close->SetCancel(true);
    for (TButton *b : {BtnNewT, BtnNewK, BtnRename, BtnDelete, BtnTable})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    row->addLayout(buttons);
    connect(BtnNewT, &QPushButton::clicked, this, [this] { AddClass(QStringLiteral("T")); });
    connect(BtnNewK, &QPushButton::clicked, this, [this] { AddClass(QStringLiteral("K")); });
    connect(BtnRename, &QPushButton::clicked, this, [this] { RenameClass(); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { DeleteClass(); });
    connect(BtnTable, &QPushButton::clicked, this, [this] { ShowTable(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { RenameClass(); });
    resize(560, 360);
    Reload();
}

void TEKlasyRabatowe::Reload()
{
    // Taken before the rows are removed, because select needs it at the end to return to the same
    // class.
    const int current = CurrentClass();
    Grid->setRowCount(0);
    if (!m_module || !m_module->cdsklasyrabatowe || !m_module->cdsklasyrabatowe->Active())
        return;
    TDataSet *ds = m_module->cdsklasyrabatowe;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        auto *name = new QTableWidgetItem(ds->FieldByName(QStringLiteral("nazwa"))->AsString());
        name->setData(Qt::UserRole, ds->FieldByName(QStringLiteral("idn"))->AsInteger());
        Grid->setItem(r, 0, name);
        // The kind is compared trimmed and in upper case, so "t " counts as goods. Anything other
        // than T, a blank included, is shown as "Kontrahenci".
        const bool goods = ds->FieldByName(QStringLiteral("typ"))->AsString().trimmed().toUpper() == u"T";
        Grid->setItem(r, 1, new QTableWidgetItem(goods ? QStringLiteral("Towary") : QStringLiteral("Kontrahenci")));
        Grid->setItem(r, 2, new QTableWidgetItem(ds->FieldByName(QStringLiteral("SortOrder"))->AsString()));
    }
    fitGrid();
    select(current);
}

void TEKlasyRabatowe::fitGrid()
{
    // The whole names and kinds in sight, at any font.
    Grid->resizeColumnsToContents();
    // Columns of 200, 90 and 80 pixels with a scroll bar of 16 and a frame of 1 on each side need
    // 388, which becomes the minimum width. The limit of 640 keeps long names from forcing the
    // window wider.
    int width = Grid->frameWidth() * 2 + Grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < Grid->columnCount(); ++c)
        width += Grid->columnWidth(c);
    Grid->setMinimumWidth(std::min(width, 640));
}

void TEKlasyRabatowe::changeEvent(QEvent *event)
{
    TDialogForm::changeEvent(event);
    // The columns were measured in the former font and have to be fitted again.
    if (event->type() == QEvent::FontChange)
        fitGrid();
}

// Gives 0 when no row is current; RenameClass and DeleteClass stop on it.
int TEKlasyRabatowe::CurrentClass() const
{
    const int r = Grid->currentRow();
    return r >= 0 && Grid->item(r, 0) ? Grid->item(r, 0)->data(Qt::UserRole).toInt() : 0;
}

// Falls back to the first row when the class is not in the grid, for instance after its deletion,
// so a filled grid is left with a current row.
void TEKlasyRabatowe::select(int Idn)
{
    for (int r = 0; r < Grid->rowCount(); ++r)
        if (Grid->item(r, 0)->data(Qt::UserRole).toInt() == Idn) {
            Grid->setCurrentCell(r, 0);
            return;
        }
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, 0);
}

void TEKlasyRabatowe::AddClass(const QString &Kind)
{
    QString name;
    // The conditions are tested in order: without a module the question is not asked, and the name
    // is looked at only after the dialog has filled it. A name of blanks counts as a cancel.
    if (!m_module ||
        !Screen().ValueDialogs().InputQuery(Kind == u"K" ? QStringLiteral("Dodanie nowej klasy rabatowej kontrahenta")
                                                         : QStringLiteral("Dodanie nowej klasy rabatowej towaru"),
                                            QStringLiteral("Podaj nazwę klasy:"), name) ||
        name.trimmed().isEmpty())
        return;
    try {
        const int idn = m_module->AddDiscountClass(Kind, name.trimmed());
        // Reload reads the dataset as AddDiscountClass left it and returns to the class selected
        // before, so the new class has to be selected after it.
        Reload();
        select(idn);
    } catch (const std::exception &e) {
        showClassError(e);
    }
}

void TEKlasyRabatowe::RenameClass()
{
    const int idn = CurrentClass();
    IConnectSupport *cs = ConnectSupport();
    if (!idn || !cs)
        return;
    // The dialog opens with the present name, ready to be changed.
    QString name = Grid->item(Grid->currentRow(), 0)->text();
    if (!Screen().ValueDialogs().InputQuery(QStringLiteral("Zmiana nazwy klasy rabatowej"),
                                            QStringLiteral("Podaj nazwę klasy:"), name) ||
        name.trimmed().isEmpty())
        return;
    try {
        TParams params;
        // Trimmed before the cut, so leading blanks do not use up the 50 characters. The
        // parameters are created in the order of the question marks, the name first and then the
        // class number.
        params.CreateParam(ftString, QStringLiteral("nazwa")).SetValue(name.trimmed().left(50));
        params.CreateParam(ftInteger, QStringLiteral("idn")).SetValue(idn);
        cs->ExecuteWithParams(QStringLiteral("UPDATE klasyrabatowe SET nazwa = ? WHERE idn = ?"), &params);
        // The UPDATE goes past the module, so its dataset must be read again before Reload copies
        // from it; otherwise the grid would show the old name.
        m_module->RefreshDiscountData();
        Reload();
    } catch (const std::exception &e) {
        showClassError(e);
    }
}

void TEKlasyRabatowe::DeleteClass()
{
    const int idn = CurrentClass();
    if (!idn || !m_module)
        return;
    try {
        // The grid is rebuilt only when the module reports a deletion. The deleted class is then
        // no longer found, and the first row becomes current.
        if (m_module->DeleteDiscountClass(idn))
            Reload();
    } catch (const std::exception &e) {
        showClassError(e);
    }
}

void TEKlasyRabatowe::ShowTable()
{
    if (!m_module)
        return;
    try {
        // The right is checked inside this call, which comes back after the modal matrix is
        // closed. The data is read again whatever happened there, because copying a column or a
        // row can have added classes.
        OpenDiscountTable();
        m_module->RefreshDiscountData();
        Reload();
    } catch (const std::exception &e) {
        showClassError(e);
    }
}

void ShowDiscountClasses(TDCenyRabaty *Module)
{
    if (!Module)
        return;
    // The constructor has already filled the grid, so the module's class dataset should be open by
    // now; with a closed one the list stays empty. The window is destroyed when ShowModal has
    // returned.
    TEKlasyRabatowe window(Module);
    window.ShowModal();
}
