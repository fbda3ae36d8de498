/*
 * Connects a browse window for positions to its place: the three edit commands and two extra menu
 * actions all end in calls to that place. New passes a null key, while Edit and Delete pass the
 * key of the current row and do nothing on an empty list. These three leave the result of GUI_Edit
 * unused and ask for no refresh themselves.
 */
#include "parties/persons/windows/FDBCStanowiska.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "parties/persons/windows/DBPlacesSlownikiHR.h"

#include "grids/F_GridList.h"

#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

TFDBCStanowiska::TFDBCStanowiska(TDBPlacesStanowiskaBase *place, QWidget *owner)
    : TFDBCRegister(place, IsReadOnlyDictionary(place), owner), m_positions(place)
{
    setObjectName(u"FDBCStanowiska"_s);
    EnableEditPresents();
    ActionExecuteDelete->setVisible(true);
    ActionUstawCeche = new QAction(u"Ustaw cechę"_s, this);
    ActionUstawCeche->setObjectName(u"ActionUstawCeche"_s);
    ActionNieklasyfikowane = new QAction(u"Pokaż nieklasyfikowane stanowiska"_s, this);
    ActionNieklasyfikowane->setObjectName(u"ActionNieklasyfikowane"_s);
    // The main menu and the grid's popup menu share the same action objects, so enabling, hiding
    // or renaming an action changes it in both.
    for (QAction *action : {ActionUstawCeche, ActionNieklasyfikowane}) {
        MenuDane->addAction(action);
        FGL->PopupMenuGrid->addAction(action);
    }
    connect(ActionUstawCeche, &QAction::triggered, this, [this] {
        // The place returns a count, and the list is reloaded only when it is above 0.
        if (m_positions && m_positions->SetFeatureForPositions() > 0 && Shell())
            Shell()->Refresh(false);
    });
    connect(ActionNieklasyfikowane, &QAction::triggered, this, [this] {
        if (m_positions)
            m_positions->ShowUnclassifiedPositions();
    });
}

void TFDBCStanowiska::ExecuteNew()
{
    if (m_positions)
        m_positions->GUI_Edit(Variant::Null(), pemNew, Variant(), 0);
}

void TFDBCStanowiska::ExecuteEdit()
{
    if (m_positions && Shell() && !Shell()->IsEmpty())
        m_positions->GUI_Edit(Shell()->GetKeyValue(), pemEdit, Variant(), 0);
}

void TFDBCStanowiska::ExecuteDelete()
{
    if (m_positions && Shell() && !Shell()->IsEmpty())
        m_positions->GUI_Edit(Shell()->GetKeyValue(), pemDelete, Variant(), 0);
}
