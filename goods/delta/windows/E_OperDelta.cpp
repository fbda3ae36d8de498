/*
 * Shows a stock checker's notebook in a choice dialog and returns the user's answer.
 * ShowStockNotebook gets the data set from the checker, gives it to a browse shell and runs the
 * dialog on that shell. While the grid paints, two hooks ask IsShortRow about the data set's
 * current row, so background and text colour follow the same test.
 */
#include "goods/delta/windows/E_OperDelta.h"

#include "goods/delta/OperDelta_p.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QApplication>
#include <QScreen>

TEOperDelta::TEOperDelta(QWidget *owner) : TEDBChoice(owner)
{
    setObjectName(QStringLiteral("EOperDelta"));
    // After the grid's own colours: the rows in deficit stand out.
    GL->OnGetCellParams = [](TGridList *grid, TField *, QColor &background, QFont &) {
        if (IsShortRow(grid->DataSet()))
            background = QColor(Qt::red);
    };
    GL->OnGetCellTextColor = [](TGridList *grid, TField *, QColor &text) {
        if (IsShortRow(grid->DataSet()))
            text = QColor(Qt::white);
    };
}

TEOperDelta::~TEOperDelta() = default;

bool TEOperDelta::IsShortRow(const TDataSet *Notebook)
{
    if (!Notebook)
        return false;
    TField *service = Notebook->FindField(QStringLiteral("IsUsluga"));
    TField *left = Notebook->FindField(QStringLiteral("DostepneWypadkowa"));
    // If either field is absent the row counts as not short and keeps the grid's own colours. For
    // goods, -0.5 is short and 0 is not.
    return service && left && !service->AsBoolean() && left->AsFloat() < 0;
}

bool ShowStockNotebook(TDOperDelta &delta)
{
    // Declared before the shell, which gets only a raw pointer: locals are destroyed in reverse
    // order, so the rows outlive the shell and the dialog.
    std::unique_ptr<TClientDataSet> notebook = delta.NotebookDataSet();
    TPersistentDataSetBrowseShell shell;
    shell.SetName(QStringLiteral("OperDeltaNotebookShell"));
    shell.AllowRecordActions = false;
    shell.SetDataSet(notebook.get());
    TEOperDelta dialog(QApplication::activeWindow());
    dialog.SetDeleteAllowed(false, true);
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                       : QRect(0, 0, 1024, 768);
    return dialog.Execute(QStringLiteral("Braki lub niezgodności ilościowe towarów"), &shell, screen.width() - 20,
                          screen.height() - 20, QIcon());
}
