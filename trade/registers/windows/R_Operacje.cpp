/*
 * Reads a document's positions with a proposed package count, lets the user correct them in a
 * grid, then makes a label for each ticked row. One data set runs through all three steps: the
 * grid writes the corrections into it and PrintLabels reads them back, so edits must be posted
 * before printing begins.
 */
#include "trade/registers/windows/R_Operacje.h"

#include "trade/registers/windows/OperacjeFixedPrint.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"
#include "db/DataSource.h"
#include "dialogs/E_OkCancelDlg.h"
#include "ui/DataSetTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The order matters: PrintLabels collects the values by walking this same list, so names and
// values match by position.
const QStringList labelColumns = {u"towrnazwa"_s, u"kontrsymbol"_s,   u"idn"_s,           u"waga"_s,
                                  u"IleOpakowan"_s, u"datawplywu"_s, u"termin_waznosci"_s};

// The positions with their package counts and ticks to correct: a grid
// whose cells take typed values; true on OK (the last change posted).
bool labelsAskCounts(TDataSet *Rows)
{
    // Declared before the dialog so that it is destroyed after it: the model inside the dialog
    // keeps a pointer to this source.
    TDataSource source;
    source.SetDataSet(Rows);
    TEOkCancelDlg dlg(QApplication::activeWindow());
    dlg.setObjectName(u"ENadanieIdentyfikatorow"_s);
    dlg.setWindowTitle(TROperacje::Caption);
    auto *column = new QVBoxLayout(dlg.ContentArea());
    column->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QTableView(dlg.ContentArea());
    grid->setObjectName(u"Grid"_s);
    auto *model = new TDataSetTableModel(grid);
    model->SetRowHeaderChanges(false);
    model->SetEditable(true);
    model->SetDataSource(&source);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(grid);
    grid->resizeColumnsToContents();
    // The record follows the grid's current row; a row left is posted.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, grid,
                     [Rows, model](const QModelIndex &current) {
                         // The post has to come before the move, while the data set still stands
                         // on the row that was edited.
                         if (Rows->State() != dsBrowse)
                             Rows->Post();
                         // The index is invalid when the grid loses its current row; there is then
                         // no record to move to.
                         if (current.isValid())
                             model->MoveToRow(current.row());
                     });
    dlg.SetDialogWidth(800);
    dlg.SetContentHeight(520);
    const bool accepted = dlg.Execute();
    // The row edited last was never left, so its change is still open here: OK posts it, refusal
    // drops it.
    if (Rows->State() != dsBrowse) {
        if (accepted)
            Rows->Post();
        else
            Rows->Cancel();
    }
    return accepted;
}

}   // namespace

namespace TROperacje {

std::unique_ptr<TClientDataSet> OpenLabelPositions(const QString &GUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(GUID));
    // A quantity of 25 at 10 per package proposes CEIL(2.5) = 3 packages. A quantity per package
    // of 0 counts as 1, which avoids dividing by zero and proposes 25. The same quantity per
    // package is also returned as "waga".
    std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
        u"SELECT '1' AS checked, "
        "CAST(CEIL(O.ilosc / IF(O.ilewopakowaniu = 0, 1, O.ilewopakowaniu)) AS SIGNED) AS IleOpakowan, "
        "O.towrnazwa, O.ilewopakowaniu AS waga, O.datawplywu, O.termin_waznosci, N.kontrsymbol, O.idn "
        "FROM oppo O JOIN opng N ON N.GUID = O.GUIDNg AND N.deleted = 0 "
        "WHERE O.GUIDNg = :g AND O.deleted = 0 ORDER BY O.lp, O.idn"_s,
        &p);
    if (!rows)
        return nullptr;
    // Sets a column's heading and visibility, passing over a column the result lacks. A hidden
    // column stays in the data set, so "kontrsymbol" still reaches the label.
    const auto label = [&rows](const char *Name, const char *Label, bool Visible = true) {
        if (TField *f = rows->FindField(QString::fromLatin1(Name))) {
            f->SetDisplayLabel(QString::fromUtf8(Label));
            f->SetVisible(Visible);
        }
    };
    label("checked", "Wybór");
    label("IleOpakowan", "Ile opakowań");
    label("towrnazwa", "Nazwa towaru");
    label("waga", "Waga");
    label("datawplywu", "Data wpływu");
    label("termin_waznosci", "Termin ważności");
    label("kontrsymbol", "Kontrah.", false);
    label("idn", "Idn");
    return rows;
}

// Counts rows, not copies: a row printed in 3 copies adds 1. The first template or output failure
// ends the run and returns the count so far, leaving later rows unprinted.
int PrintLabels(TDataSet *Rows, bool Print)
{
    if (!Rows || !Rows->Active())
        return 0;
    int made = 0;
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
        if (Rows->FieldByName(u"checked"_s)->AsString() != u"1"_s)
            continue;
        const int copies = int(std::lround(Rows->FieldByName(u"IleOpakowan"_s)->AsFloat()));
        // Applies to printing only; a preview still shows the label of a row with 0 packages.
        if (Print && copies <= 0)
            continue;
        // Each label gets a report and a one-row data set of its own, so nothing carries over from
        // the previous row.
        TMemoryReportData row(labelColumns);
        std::vector<Variant> values;
        for (const QString &c : labelColumns)
            values.push_back(Rows->FieldByName(c)->AsVariant());
        row.AddRow(values);
        TReport report;
        if (!OperacjeFixedPrint::LoadTemplate(report, Template))
            return made;
        report.AddDataSet(u"Nalepka"_s, &row);
        if (!OperacjeFixedPrint::Output(report, Print ? 1 : 2, Print ? copies : 1, QApplication::activeWindow()))
            return made;
        ++made;
    }
    return made;
}

bool PrintPhysicalWarehouseLabels(const QString &GUID)
{
    std::unique_ptr<TClientDataSet> rows = OpenLabelPositions(GUID);
    if (!rows)
        return false;
    // The grid is shown even for a document without positions; the emptiness check only decides
    // about printing.
    if (labelsAskCounts(rows.get()) && !rows->IsEmpty())
        PrintLabels(rows.get(), true);
    return false;
}

}   // namespace TROperacje
