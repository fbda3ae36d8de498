#pragma once
// TTagShellTool: the shell's helper that marks rows as checked through their
// numeric check field (1 checked, 0 not). It takes the dataset and the field
// name from its shell before each operation and does nothing unless the
// shell has both. Linked controls hear of each change through the check-mark
// data event, so grids repaint their marks.

#include "core/Component.h"

#include <QString>

class TDataSet;
class TPersistentDataSetShell;

class TTagShellTool : public TComponent {
    Q_OBJECT
public:
    explicit TTagShellTool(TPersistentDataSetShell *shell = nullptr);

    TPersistentDataSetShell *Shell = nullptr;
    TDataSet *DataSet = nullptr;
    QString FieldName;
    bool Ready = false;
    // Whether linked controls hear of each single change.
    bool Notify = true;

    void CheckOne(bool moveNext);
    void UncheckOne(bool moveNext);
    // Checks a row whose field is 0, else unchecks it.
    void ToggleOne(bool moveNext);
    void CheckAll();
    void UncheckAll();

private:
    // Takes the dataset and field name from the shell; whether it may work.
    bool prepare();
    void markOne(bool check, bool notify);
    // check 1 checks, 0 unchecks, -1 toggles the current row.
    void markAndMove(int check, bool moveNext);
    void markAll(bool check);
};
