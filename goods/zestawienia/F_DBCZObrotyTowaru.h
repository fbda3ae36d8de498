#pragma once
// TFDBCZObrotyTowaru: the browse window of the goods turnover ("Zestawienia
// Obrotu Towaru", place 2070): the turnover's grid with its footer sums,
// the view combo (all turnover, one warehouse, sales below the minimum
// price, deliveries not used up), the period of entry dates, and a bottom
// panel with the related operations of the current position.

#include "bases/F_DBChild.h"

class QComboBox;
class TDZestawienia;
class TFGridList;
class TFRDP;

class TFDBCZObrotyTowaru : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int PlaceId = 2070;

    // The module is not owned and must outlive the window.
    explicit TFDBCZObrotyTowaru(TDZestawienia *module, QWidget *owner = nullptr);

    TDZestawienia *Module;
    QComboBox *CBView;
    TFRDP *FRDP1;
    TFGridList *FGLPowiazane;
    QAction *ActionOkres;
    // The delivery choice keeps its view (the combo is not offered).
    bool ChoosingDelivery = false;

    void Activated() override;
    // The footer follows the shell's sums.
    void ShellChanged() override;
    // Asks for the period of entry dates and refreshes.
    void ChoosePeriod();
};
