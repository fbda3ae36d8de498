#pragma once
// The register window of the tax offices: its record commands go through
// the place, which owns the window's shell (not owned here).

#include "tax/windows/DBPlacesUS.h"

#include "bases/F_DBChild.h"

class TFDBCUS : public TFDBChild {
    Q_OBJECT
public:
    explicit TFDBCUS(TDBPlacesUS *place, QWidget *owner = nullptr) : TFDBChild(owner), m_place(place)
    {
        setObjectName(QStringLiteral("FDBCUS"));
        EnableEditPresents();
    }

    void ExecuteNew() override { m_place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0); }
    void ExecuteEdit() override { m_place->GUI_Edit(m_place->GetCurrentKey(), pemEdit, Variant(0), 0); }
    void ExecuteDelete() override { m_place->GUI_Edit(m_place->GetCurrentKey(), pemDelete, Variant(0), 0); }

private:
    TDBPlacesUS *m_place;
};
