#include "dictionaries/FDBCSlowniki.h"

#include "dictionaries/DBPlacesSlowniki.h"

#include <QAction>

TFDBCSlowniki::TFDBCSlowniki(IDBPlacesPersistant *place, QWidget *owner) : TFDBChild(owner), m_place(place)
{
    setObjectName(QStringLiteral("FDBCSlowniki"));
    const auto *dictionary = dynamic_cast<const TDBPlacesSlowniki *>(m_place);
    const bool readOnly = dictionary && dictionary->ReadOnly;
    if (m_place && (readOnly || !m_place->CanDelete()))
        ActionExecuteDelete->setVisible(false);
    if (readOnly) {
        ActionExecuteAppend->setVisible(false);
        ActionExecuteEdit->setVisible(false);
    }
}

void TFDBCSlowniki::ExecuteNew()
{
    if (m_place)
        m_place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0);
}

void TFDBCSlowniki::ExecuteEdit()
{
    if (m_place)
        m_place->GUI_Edit(m_place->GetCurrentKey(), pemEdit, Variant(0), 0);
}

void TFDBCSlowniki::ExecuteDelete()
{
    if (m_place && m_place->CanDelete())
        m_place->GUI_Edit(m_place->GetCurrentKey(), pemDelete, Variant(0), 0);
}

bool TFDBCSlowniki::GetPresentEnabled(TGUIPresentType Type) const
{
    const auto *dictionary = dynamic_cast<const TDBPlacesSlowniki *>(m_place);
    const bool edits = Type == vprNew || Type == vptEdit || Type == vptDelete;
    if (edits && dictionary && dictionary->ReadOnly)
        return false;
    if (Type == vptDelete && m_place && !m_place->CanDelete())
        return false;
    return TFDBChild::GetPresentEnabled(Type);
}
