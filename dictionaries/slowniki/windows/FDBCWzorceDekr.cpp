/*
 * Adds cloning of the current posting template to the dictionary window, as one action shown in
 * both the menu and the grid's popup. The place does the work and must outlive the window, which
 * keeps a raw pointer to it.
 */
#include "dictionaries/slowniki/windows/FDBCWzorceDekr.h"

#include "dictionaries/slowniki/windows/DBPlacesWzorceDek.h"

#include "grids/F_GridList.h"

#include <QAction>
#include <QMenu>

TFDBCWzorceDekr::TFDBCWzorceDekr(TDBPlacesWzorceDek *place, QWidget *owner) : TFDBCSlowniki(place, owner), m_templates(place)
{
    setObjectName(QStringLiteral("FDBCWzorceDekr"));
    ActionCloneTemplate = new QAction(QStringLiteral("Klonowanie wzorca dekretacji"), this);
    ActionCloneTemplate->setObjectName(QStringLiteral("ActionCloneTemplate"));
    MenuDane->addAction(ActionCloneTemplate);
    FGL->PopupMenuGrid->addAction(ActionCloneTemplate);
    connect(ActionCloneTemplate, &QAction::triggered, this, [this] { m_templates->GUI_CloneCurrent(); });
}
