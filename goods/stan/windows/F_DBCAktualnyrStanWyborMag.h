#pragma once
// TFDBCAktualnyrStanWyborMag: the current stock in chosen warehouses
// ("Aktualny stan magazynów... ", place 9996): the statement's grid with one
// footer row of the warehouses' sums, the view combo (with or without the
// goods whose stock is zero) and the goods card on Edit. Shown by
// ShowCurrentStock, which runs the statement's refresh first (the filter
// dialog and the warehouse choice, unless the branch statement hands over
// its marks). The branch statement (ShowCurrentStockByBranch) shows in the
// stock statements' browse window with the action "Aktualny stan dla tej
// gałęzi", which opens this window on the goods of the current branch.

#include "goods/stan/windows/F_DBCStan.h"

class QComboBox;
class TDStan;

class TFDBCAktualnyrStanWyborMag : public TFDBCStan {
    Q_OBJECT
public:
    static constexpr int PlaceId = 9996;
    static inline const QString Caption = QStringLiteral("Aktualny stan magazynów... ");

    // The module is not owned and must outlive the window.
    explicit TFDBCAktualnyrStanWyborMag(TDStan *module, QWidget *owner = nullptr);

    TDStan *Module;
    QComboBox *CBView;

    // The goods card of the current row.
    void ExecuteEdit() override;
};

// Refreshes the current stock (asking for the filters unless the branch's
// marks are reused) and shows it modally; false when the refresh stopped.
bool ShowCurrentStock(TDStan *module);
// The branch statement in the stock statements' window, with its action to
// the current stock of a branch; false when its refresh stopped.
bool ShowCurrentStockByBranch(TDStan *module);
// The current stock of the goods under the branch path, in the warehouses
// marked for the branch statement, without the filter dialog.
bool ShowCurrentStockOfBranch(TDStan *module, const QString &branch);
