/*
 * Shows the caller's rows in a modal choice window through a temporary browse shell and paints
 * rows whose do_poprwaki is 0 red.
 */
#include "goods/towary/windows/FDBCWyborKonkretnejInstancji.h"

#include "db/Field.h"
#include "shells/PersistentDataSetBrowseShell.h"

TFDBCWyborKonkretnejInstancji::TFDBCWyborKonkretnejInstancji(QWidget *owner) : TEDBChoice(owner)
{
    setObjectName(QStringLiteral("FDBCWyborKonkretnejInstancji"));
    SetDeleteAllowed(false, true);
    GL->OnGetCellTextColor = [](TGridList *, TField *field, QColor &text) {
        // Without the do_poprwaki column the cells keep their usual colour.
        const TField *mark = field ? field->DataSet()->FindField(QStringLiteral("do_poprwaki")) : nullptr;
        if (mark && mark->AsInteger() == 0)
            text = Qt::red;
    };
}

bool TFDBCWyborKonkretnejInstancji::ShowInstanceChoice(TDataSet *rows, int width, int height)
{
    if (!rows)
        return false;
    TPersistentDataSetBrowseShell shell;
    shell.SetName(QStringLiteral("WyborKonkretnejInstancji"));
    shell.AllowPrint = true;
    shell.AllowRecordActions = false;
    shell.SetDataSet(rows);
    // Declared after the shell and so destroyed before it: the window never outlives the shell it
    // shows.
    TFDBCWyborKonkretnejInstancji window;
    return window.Execute(QStringLiteral("Wybór konkretnej instancji"), &shell, width, height, QIcon());
}
