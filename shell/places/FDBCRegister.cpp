/*
 * Joins the data commands of a browse window to the place whose records it shows. ExecuteNew,
 * ExecuteEdit and ExecuteDelete all end in RunDataAction, which checks the dataset, the read-only
 * flag and CommandAllowed before it calls the place's GUI_Edit. GetPresentEnabled applies the same
 * rules to what the window offers, so a new restriction belongs in the CommandAllowed hook, which
 * both of them ask.
 */
#include "places/FDBCRegister.h"

#include "bases/DBPlaces.h"
#include "grids/F_GridList.h"
#include "sorvan/windows/F_DBCSorqLog.h"
#include "user/UprawnieniaList.h"

#include "shells/ClientDataSetBrowseShell.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include "db/DataSet.h"
#include "services/ShellServices.h"

#include <QAction>

TFDBCRegister::TFDBCRegister(IDBPlacesPersistant *place, bool readOnly, QWidget *owner)
    : TFDBChild(owner), m_place(place), m_readOnly(readOnly)
{
    // The name a register window's settings are kept under unless the
    // window names itself.
    setObjectName(QStringLiteral("FDBCSlowniki"));
    if (m_place && (readOnly || !m_place->CanDelete()))
        ActionExecuteDelete->setVisible(false);
    if (readOnly) {
        ActionExecuteAppend->setVisible(false);
        ActionExecuteEdit->setVisible(false);
    }
    // The main window's New, Edit and Delete (menus, tool bar, keys, the
    // grid's menu, Enter and a double click on a row) reach the register;
    // Delete only where the place deletes, none of them in a read-only
    // register.
    if (!readOnly) {
        SetPresentEnabled(vprNew, true);
        SetPresentEnabled(vptEdit, true);
        if (!m_place || m_place->CanDelete())
            SetPresentEnabled(vptDelete, true);
    }
    ActionShowLOGFrokKey = new QAction(QStringLiteral("Pokaż LOG systemowy dla tej pozycji"), this);
    ActionShowLOGFrokKey->setObjectName(QStringLiteral("ActionShowLOGFrokKey"));
    // Hidden until ShellChanged can ask the shell whether it logs its actions.
    ActionShowLOGFrokKey->setVisible(false);
    MenuDane->addAction(ActionShowLOGFrokKey);
    FGL->PopupMenuGrid->addAction(ActionShowLOGFrokKey);
    connect(ActionShowLOGFrokKey, &QAction::triggered, this, [this] { ActionShowLOGFrokKeyExecute(); });
}

void TFDBCRegister::ShellChanged()
{
    TFDBChild::ShellChanged();
    ActionShowLOGFrokKey->setVisible(LogsRecords());
}

void TFDBCRegister::LoadSettings()
{
    // The key must be set before the base class loads by it. Node 120 gives "ShlShell120"; a key
    // already set is kept, and a window without a node id gets none here.
    if (StoreKey().isEmpty() && SysId() > 0)
        SetStoreKey(QStringLiteral("ShlShell%1").arg(SysId()));
    TFDBChild::LoadSettings();
}

bool TFDBCRegister::LogsRecords() const
{
    // Without a shell, or with one of another class, the cast gives nullptr and the answer is
    // false.
    const auto *logging = dynamic_cast<const TClientDataSetBrowseShell *>(Shell());
    return logging && logging->LogActions;
}

QString TFDBCRegister::LogRecordKey() const
{
    const TPersistentDataSetBrowseShell *shell = Shell();
    return shell ? shell->GetKeyValueText() : QString();
}

void TFDBCRegister::ActionShowLOGFrokKeyExecute()
{
    TPersistentDataSetBrowseShell *shell = Shell();
    TDataSet *ds = shell ? shell->GetDataSet() : nullptr;
    // The log is asked for one record, so an empty or closed dataset has nothing to show.
    if (!m_place || !ds || !ds->Active() || ds->IsEmpty())
        return;
    ShowActivityLog(m_place->GetSysId(), LogRecordKey());
}

bool TFDBCRegister::CommandAllowed(TGUIPresentType) const { return true; }

void TFDBCRegister::RunDataAction(int Code)
{
    TPersistentDataSetBrowseShell *shell = Shell();
    TDataSet *ds = shell ? shell->GetDataSet() : nullptr;
    if (!ds)
        return;
    // Apply and Cancel return inside the switch, so neither the read-only flag nor CommandAllowed
    // holds them back; those checks cover the three editing commands alone.
    switch (Code) {
    case daApply:
        if (shell->ApplyChanges(-1) == 0)   // a failed apply keeps the changes to mend
            shell->Refresh(false);
        return;
    case daCancel:
        shell->CancelChanges();
        return;
    case daNew:
    case daEdit:
    case daDelete:
        break;
    default:
        return;
    }
    if (!m_place || m_readOnly)
        return;
    const TGUIPresentType type = Code == daNew ? vprNew : Code == daEdit ? vptEdit : vptDelete;
    if (!CommandAllowed(type))
        return;
    // A new record has no key yet and passes Null; the other two pass the key of the place's
    // current record.
    if (Code == daNew)
        m_place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0);
    else if (Code == daEdit)
        m_place->GUI_Edit(m_place->GetCurrentKey(), pemEdit, Variant(0), 0);
    else if (m_place->CanDelete())
        m_place->GUI_Edit(m_place->GetCurrentKey(), pemDelete, Variant(0), 0);
}

void TFDBCRegister::ExecuteNew() { RunDataAction(daNew); }

void TFDBCRegister::ExecuteEdit() { RunDataAction(daEdit); }

void TFDBCRegister::ExecuteDelete() { RunDataAction(daDelete); }

bool TFDBCRegister::GetPresentEnabled(TGUIPresentType Type) const
{
    const bool edits = Type == vprNew || Type == vptEdit || Type == vptDelete;
    if (edits && m_readOnly)
        return false;
    if (Type == vptDelete && m_place && !m_place->CanDelete())
        return false;
    if (!CommandAllowed(Type))
        return false;
    // The tests above can only refuse; the base class has the last word on what they let through.
    return TFDBChild::GetPresentEnabled(Type);
}

bool TFDBCRegister::CommandAllowedUnlessDenied(const QString &key)
{
    const IUser *user = CurrentUser();
    if (!user)
        return false;
    const auto *list = dynamic_cast<const TUprawnieniaList *>(user);
    // A key not defined for the user allows the command; a defined one allows it at level 1 but
    // not at level 0. A user object that is no TUprawnieniaList can't tell whether the key is
    // defined, so the level alone decides.
    return (list && !list->HasKey(key)) || user->GetLevel(key) > 0;
}
