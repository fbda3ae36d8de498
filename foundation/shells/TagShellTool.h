#pragma once
// TTagShellTool: the shell's helper that marks rows as checked through their
// numeric check field. It takes the dataset and the field name from its shell
// before each operation and is ready only when the shell has both.

#include "Component.h"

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
    // Whether linked controls hear of each change of a check mark.
    bool Notify = true;
};
