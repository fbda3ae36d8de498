/*
 * Turns the register window's commands into calls on the place, which does the work for the
 * declaration kind. The constructor adds the shared actions and, judging by the layout's SysId,
 * those that only one register has. Commands that create a record get its key back and move the
 * register to it. Deletion is checked here first and then left to the base window.
 */
#include "tax/windows/declarations/FDBCeDekl.h"

#include "tax/windows/declarations/DBPlacesEDekl.h"

#include "grids/F_GridList.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QAction>
#include <QMenu>

TFDBCeDekl::TFDBCeDekl(TDBPlacesEDekl *place, QWidget *owner) : TFDBChild(owner), m_place(place)
{
    setObjectName(QStringLiteral("FDBCeDekl"));
    EnableEditPresents();
    ActionEDekl = new QAction(QStringLiteral("e-Deklaracje"), this);
    ActionEDekl->setObjectName(QStringLiteral("ActionEDekl"));
    ActionEDekl->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    ActionEDekl->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ActionHistoriaED = new QAction(QStringLiteral("Historia wysyłek elektronicznych"), this);
    ActionHistoriaED->setObjectName(QStringLiteral("ActionHistoriaED"));
    for (QAction *a : {ActionEDekl, ActionHistoriaED}) {
        MenuDane->addAction(a);
        FGL->PopupMenuGrid->addAction(a);
        // Adding the action to the window itself is what makes Ctrl+E work from any child widget,
        // as its shortcut context covers the widgets it was added to and their children.
        addAction(a);
    }
    // Outside this register the pointer stays nullptr, so code using ActionPrzypiszUPO has to test
    // it; the same goes for ActionCreateCorr below.
    if (place->Layout().SysId == TDBPlacesEDekl::JpkV7SysId) {
        ActionPrzypiszUPO = new QAction(QStringLiteral("Przypisz Nr UPO"), this);
        ActionPrzypiszUPO->setObjectName(QStringLiteral("ActionPrzypiszUPO"));
        MenuDane->addAction(ActionPrzypiszUPO);
        FGL->PopupMenuGrid->addAction(ActionPrzypiszUPO);
        connect(ActionPrzypiszUPO, &QAction::triggered, this, [this] { m_place->AssignReceipt(this); });
    }
    if (place->Layout().SysId == TDBPlacesEDekl::VatUeSysId) {
        ActionCreateCorr = new QAction(QStringLiteral("Utwórz korektę dla bieżącego rekordu"), this);
        ActionCreateCorr->setObjectName(QStringLiteral("ActionCreateCorr"));
        MenuDane->addAction(ActionCreateCorr);
        FGL->PopupMenuGrid->addAction(ActionCreateCorr);
        connect(ActionCreateCorr, &QAction::triggered, this, [this] {
            QString guid;
            // The key is filled in by NewCorrection and used only if it returned true, so the
            // cursor stays put when no correction was made.
            if (m_place->NewCorrection(guid))
                m_place->LocateKey(guid);
        });
    }
    connect(ActionEDekl, &QAction::triggered, this, [this] { m_place->RunWizard(this); });
    connect(ActionHistoriaED, &QAction::triggered, this, [this] { m_place->ShowHistory(this); });
}

// Follows the same pattern as the correction: create through the place, then stand on the new
// record.
void TFDBCeDekl::ExecuteNew()
{
    QString guid;
    if (m_place->NewDeclaration(guid))
        m_place->LocateKey(guid);
}

void TFDBCeDekl::ExecuteEdit() { m_place->GUI_Edit(m_place->GetCurrentKey(), pemEdit, Variant(0), 0); }

void TFDBCeDekl::ExecuteDelete()
{
    // A JPK_V7 with a receipt number stays.
    TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
    // A missing shell, a closed or empty data set, or a register without the DocumentID column
    // skips this check and goes on to DeleteSelected.
    if (ds && ds->Active() && !ds->IsEmpty())
        if (TField *ref = ds->FindField(QStringLiteral("DocumentID")); ref && !ref->AsString().isEmpty()) {
            ScreenWarning(QStringLiteral("Dokument posiada status uniemożliwiający usuwanie!"));
            return;
        }
    DeleteSelected();
}
