#pragma once
// TEOdsetki: the editor of an interest or depreciation-rate table
// ("Odsetki"): the table's name above the grid of its dated rates (the
// shell the editor is executed on, which saves the table with them).

#include "bases/EData.h"

class TClientDataSetBrowseShell;
class TDBEdit;
class TGridList;

class TEOdsetki : public TEData {
    Q_OBJECT
public:
    explicit TEOdsetki(QWidget *owner = nullptr);
    // Set before Execute; not owned.
    void SetTableShell(TClientDataSetBrowseShell *Shell);

    TDBEdit *EditNazwa;
    TGridList *GLRates;
    TDataSource *TableSource;

protected:
    // The rates show their day, value and month; their keys stay hidden.
    void BindData() override;
    bool IsModified() override;
    void PostData() override;
    void CancelUpdates() override;
};
