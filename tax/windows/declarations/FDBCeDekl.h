#pragma once
// TFDBCeDekl: the register window of a declaration kind. New makes a
// declaration through the place, Edit opens the place's editor, Delete is
// the window's deletion (the server refuses a sent declaration);
// "e-Deklaracje" runs the kind's wizard over the marked rows and
// "Historia wysyłek elektronicznych" opens the current row's history; the
// VAT-UE register makes a correction of its current row.

#include "bases/F_DBChild.h"

class TDBPlacesEDekl;

class TFDBCeDekl : public TFDBChild {
    Q_OBJECT
public:
    // The place is not owned; it outlives the window.
    explicit TFDBCeDekl(TDBPlacesEDekl *place, QWidget *owner = nullptr);

    QAction *ActionEDekl, *ActionHistoriaED;
    // "Przypisz Nr UPO" of the JPK_V7 register (nullptr in the others).
    QAction *ActionPrzypiszUPO = nullptr;
    // "Utwórz korektę dla bieżącego rekordu" of the VAT-UE register: a
    // VAT-UEK of the current row (nullptr in the others).
    QAction *ActionCreateCorr = nullptr;

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;

private:
    TDBPlacesEDekl *m_place;
};
