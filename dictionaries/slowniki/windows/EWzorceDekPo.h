#pragma once
// TEEWzorceDekPo: the editor of a posting template with its lines: the
// header (symbol, name and, for a new template, the kind) over the header
// edit shell, the lines in a grid over the lines edit shell (the shell the
// editor is executed on). A save sends the header first, then the lines; a
// cancel drops both; a symbol another template of the year holds is
// refused before anything is sent. The lines' columns follow the
// template's kind.

#include "bases/EData.h"

class QComboBox;
class TClientDataSetBrowseShell;
class TDataSet;
class TDBEdit;
class TGridList;

class TEEWzorceDekPo : public TEData {
    Q_OBJECT
public:
    explicit TEEWzorceDekPo(QWidget *owner = nullptr);
    // Set before Execute; not owned.
    void SetHeaderShell(TClientDataSetBrowseShell *Shell);
    // The lines' columns of the template kind: magazyn and wyroznik for kind
    // 0, procent and nazwa_skladnika for kinds 1 and 2.
    static void ShowLineFieldsOfKind(TDataSet *Lines, int Kind);

    TDBEdit *EditSymbol, *EditNazwa;
    // "Dane": the opposite line, the clone of a line, LP in the grid's order.
    QAction *ActionOppositeLine, *ActionCloneLine, *ActionRenumber;
    QComboBox *ComboRodzaj;
    TGridList *GLLines;
    TDataSource *HeaderSource;

protected:
    void BindData() override;
    bool IsModified() override;
    bool ApplyUpdates() override;
    void CancelUpdates() override;
    void PostData() override;

private:
    void kindChosen(int Index);
    TClientDataSetBrowseShell *m_header = nullptr;
};
