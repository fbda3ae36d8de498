/*
 * Passes New, Edit and Delete from a browse window to the place behind it, which does the actual
 * work. New and Delete reload the list only when the place returns true. Delete checks the key of
 * the current row before calling the place, so a protected class is refused without the place's
 * own question being shown.
 */
#include "parties/persons/windows/FDBCKlasyCech.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "bases/DBPlaces.h"
#include "grids/F_GridList.h"

#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"

using namespace Qt::StringLiterals;

TFDBCKlasyCech::TFDBCKlasyCech(IDBPlacesPersistant *place, QWidget *owner)
    : TFDBCRegister(place, IsReadOnlyDictionary(place), owner), m_classesPlace(place)
{
    setObjectName(u"FDBCKlasyCech"_s);
    EnableEditPresents();
    SetStoreKey(u"FDBCKlasyCech"_s);
}

void TFDBCKlasyCech::ExecuteNew()
{
    if (m_classesPlace && m_classesPlace->GUI_Edit(Variant::Null(), pemNew, Variant(), 0) && Shell())
        Shell()->Refresh(false);
}

void TFDBCKlasyCech::ExecuteEdit()
{
    if (m_classesPlace && Shell() && !Shell()->IsEmpty())
        m_classesPlace->GUI_Edit(Variant::Null(), pemEdit, Variant(), 0);
}

void TFDBCKlasyCech::ExecuteDelete()
{
    if (!m_classesPlace || !Shell() || Shell()->IsEmpty())
        return;
    // The limit is inclusive: key 2 is refused with the message, key 3 goes on to the place.
    if (Shell()->GetKeyValue().ToInt() <= LastSystemClass) {
        ScreenMessageBox(SystemClassMessage, SystemClassDetail, mbkError);
        return;
    }
    if (m_classesPlace->GUI_Edit(Variant::Null(), pemDelete, Variant(), 0))
        Shell()->Refresh(false);
}
