/*
 * Copies a dataset of stock shortages into a read-only table and puts a two-button question about
 * them. The constructor words both buttons by a document setting, SetRows replaces the table's
 * contents, and SetListOnly turns the question into a plain list. ShowRows runs these steps in
 * that order and returns how the dialog was closed.
 */
#include "trade/editors/windows/ENiedoboryDlg.h"

#include "goods/delta/D_OperDelta.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TENiedoboryDlg::TENiedoboryDlg(QWidget *owner) : TEOkCancelDlg(owner)
{
    setWindowTitle(u"Niedobory"_s);
    auto *layout = new QVBoxLayout(ContentArea());
    layout->setContentsMargins(6, 6, 6, 6);
    Grid = new QTableWidget(0, 5, ContentArea());
    Grid->setObjectName(u"Grid"_s);
    Grid->setHorizontalHeaderLabels({u"Towar"_s, u"Magazyn"_s, u"Ilość przed"_s, u"Ilość po"_s, u"Różnica"_s});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->hide();
    // The figures' columns fit their texts at any font; the goods take the rest.
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Set after the call for all sections, which would otherwise overwrite the stretch of column
    // 0.
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid->setWordWrap(true);
    layout->addWidget(Grid);
    const bool accept = TDOperDelta::AcceptShortageSetting();
    ButtonOK->setText(accept ? u"Akceptuj"_s : u"Popraw au&tomatycznie"_s);
    ButtonCancel->setText(accept ? u"Nie akceptuję niedoboru"_s : u"Sam(a) poprawię błędne pozycje"_s);
    SetDialogWidth(640);
    SetContentHeight(260);
}

void TENiedoboryDlg::SetRows(TDataSet *Rows)
{
    // Cleared before the null check, so a null dataset leaves an empty table and a second call
    // does not mix old rows with new.
    Grid->setRowCount(0);
    if (!Rows)
        return;
    // A column absent from the rows gives an empty cell instead of an error.
    const auto value = [Rows](const char *name) {
        TField *f = Rows->FindField(QString::fromLatin1(name));
        return f ? f->AsString() : QString();
    };
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
        const int row = Grid->rowCount();
        Grid->insertRow(row);
        // Symbol and name on two lines, as one column.
        Grid->setItem(row, 0, new QTableWidgetItem(value("Symbol") + u'\n' + value("Nazwa")));
        Grid->setItem(row, 1, new QTableWidgetItem(value("MagazynStr")));
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(value(c == 0 ? "iloscPre" : c == 1 ? "Ilosc" : "ilosc_delta"));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 2)
                item->setForeground(Qt::red);
            Grid->setItem(row, 2 + c, item);
        }
    }
}

void TENiedoboryDlg::SetListOnly(bool ListOnly)
{
    ButtonOK->setVisible(!ListOnly);
    // Has to follow the constructor, whose caption for Cancel it overwrites; passing false does
    // not bring that caption back.
    if (ListOnly)
        ButtonCancel->setText(u"Zamknij"_s);
}

bool TENiedoboryDlg::ShowRows(TDataSet *Rows, bool ListOnly)
{
    TENiedoboryDlg dialog;
    dialog.SetRows(Rows);
    dialog.SetListOnly(ListOnly);
    return dialog.Execute();
}
