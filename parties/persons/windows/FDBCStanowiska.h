#pragma once
// TFDBCStanowiska: the window of the positions (place 5015). New, Edit and
// Delete go through the positions place (the position editor with its
// features); "Ustaw cechę" gives a feature to the current, the checked or
// all positions, "Pokaż nieklasyfikowane stanowiska" lists the positions
// without a feature of a chosen class.

#include "places/FDBCRegister.h"

class TDBPlacesStanowiskaBase;

class TFDBCStanowiska : public TFDBCRegister {
    Q_OBJECT
public:
    // The place is not owned; it outlives the window.
    explicit TFDBCStanowiska(TDBPlacesStanowiskaBase *place, QWidget *owner = nullptr);

    QAction *ActionUstawCeche, *ActionNieklasyfikowane;

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;

private:
    TDBPlacesStanowiskaBase *m_positions;
};
