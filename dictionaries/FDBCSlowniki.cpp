/*
 * Shows a place's shell in a browse window and turns New, Edit and Delete into GUI_Edit calls on
 * that place. The three Execute methods pass their codes to RunDataAction, which tests the
 * dataset, the read-only flag and the bank account right before it calls the place.
 * GetPresentEnabled applies the read-only, delete and right limits beforehand, so that the
 * commands are disabled as well. The constructor settles what depends on the place, ShellChanged
 * what also depends on the shell.
 */
#include "dictionaries/FDBCSlowniki.h"

#include "dictionaries/DBPlacesSlowniki.h"

#include "dictionaries/banks/RachBankowe.h"

#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "sorvan/F_DBCSorqLog.h"
#include "user/UprawnieniaList.h"

#include "shells/ClientDataSetBrowseShell.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ShellServices.h"

#include <QAction>

namespace {

// The level of "K_RACHUNKI_BN" a command on counterparties' bank accounts
// needs; 0 for a command that needs none.
int bankAccountLevel(TGUIPresentType Type)
{
    switch (Type) {
    case vprNew:
        return TRachBankowe::LevelNew;
    case vptEdit:
        return TRachBankowe::LevelEdit;
    case vptDelete:
        return TRachBankowe::LevelDelete;
    default:
        return 0;
    }
}

}   // namespace

TFDBCSlowniki::TFDBCSlowniki(IDBPlacesPersistant *place, QWidget *owner) : TFDBChild(owner), m_place(place)
{
    setObjectName(QStringLiteral("FDBCSlowniki"));
    const auto *dictionary = dynamic_cast<const TDBPlacesSlowniki *>(m_place);
    // A place that is not a TDBPlacesSlowniki, or no place at all, counts as editable here.
    const bool readOnly = dictionary && dictionary->ReadOnly;
    if (m_place && (readOnly || !m_place->CanDelete()))
        ActionExecuteDelete->setVisible(false);
    if (readOnly) {
        ActionExecuteAppend->setVisible(false);
        ActionExecuteEdit->setVisible(false);
    }
    // The main window's New, Edit and Delete (menus, tool bar, keys, the
    // grid's menu, Enter and a double click on a row) reach the register;
    // Delete only where the place deletes, none of them in a read-only
    // dictionary.
    if (!readOnly) {
        SetPresentEnabled(vprNew, true);
        SetPresentEnabled(vptEdit, true);
        // The chart of accounts is not singled out here; GetPresentEnabled turns its Delete off
        // whatever is set.
        if (!m_place || m_place->CanDelete())
            SetPresentEnabled(vptDelete, true);
    }
    ActionShowLOGFrokKey = new QAction(QStringLiteral("Pokaż LOG systemowy dla tej pozycji"), this);
    ActionShowLOGFrokKey->setObjectName(QStringLiteral("ActionShowLOGFrokKey"));
    // Hidden until ShellChanged knows the place and the shell.
    ActionShowLOGFrokKey->setVisible(false);
    MenuDane->addAction(ActionShowLOGFrokKey);
    FGL->PopupMenuGrid->addAction(ActionShowLOGFrokKey);
    connect(ActionShowLOGFrokKey, &QAction::triggered, this, [this] { ActionShowLOGFrokKeyExecute(); });
    if (isBankAccounts())
        GL->OnGetCellParams = [](TGridList *grid, TField *, QColor &background, QFont &font) {
            // Without the data_weryfikacji column the row keeps its look, and the inactive mark is
            // not tested either.
            TDataSet *ds = grid->DataSet();
            TField *day = ds ? ds->FindField(QStringLiteral("data_weryfikacji")) : nullptr;
            if (!day)
                return;
            // A row never checked has no date and turns yellow. With a date the status text
            // decides: "OK: IdFM: 7 X" leaves the background as it is, while "Błąd: Brak NIP" or
            // an empty status turns it red.
            if (day->IsNull())
                background = QColor(Qt::yellow);
            else if (!ds->FieldByName(QStringLiteral("status_weryfikacji"))->AsString().startsWith(QLatin1String("OK")))
                background = QColor(Qt::red);
            if (TField *inactive = ds->FindField(QStringLiteral("nieaktywny")); inactive && inactive->AsInteger() > 0)
                font.setStrikeOut(true);
        };
}

void TFDBCSlowniki::ShellChanged()
{
    TFDBChild::ShellChanged();
    const int id = m_place ? m_place->GetSysId() : 0;
    const auto *logging = dynamic_cast<const TClientDataSetBrowseShell *>(Shell());
    // The cast gives null for a missing shell or one of another class, and then the place's number
    // alone decides.
    ActionShowLOGFrokKey->setVisible(id == TRachBankowe::PlaceId || id == 5910 || id == 5940 ||
                                     (logging && logging->LogActions));
}

void TFDBCSlowniki::ActionShowLOGFrokKeyExecute()
{
    TPersistentDataSetBrowseShell *shell = Shell();
    TDataSet *ds = shell ? shell->GetDataSet() : nullptr;
    if (!m_place || !ds || !ds->Active() || ds->IsEmpty())
        return;
    // For bank accounts the log is looked up by the counterparty, because the verifier and the
    // owner check write their entries under the counterparty's GUID. If the column is missing, the
    // shell's key is used as for other places.
    TField *owner = isBankAccounts() ? ds->FindField(QStringLiteral("kontrguid")) : nullptr;
    ShowActivityLog(m_place->GetSysId(), owner ? owner->AsString() : shell->GetKeyValueText());
}

bool TFDBCSlowniki::isBankAccounts() const { return m_place && m_place->GetSysId() == TRachBankowe::PlaceId; }

bool TFDBCSlowniki::allowedByBankRight(TGUIPresentType Type) const
{
    // Commands other than the three map to level 0, so they pass even for a user without the
    // right. A user at level 3 may add (2) and edit (3) but not delete (5).
    return !isBankAccounts() || TRachBankowe::UserLevel() >= bankAccountLevel(Type);
}

void TFDBCSlowniki::RunDataAction(int Code)
{
    TPersistentDataSetBrowseShell *shell = Shell();
    TDataSet *ds = shell ? shell->GetDataSet() : nullptr;
    if (!ds)
        return;
    switch (Code) {
    // Apply and Cancel end inside the switch, ahead of the place, read-only and right tests that
    // guard the editing commands.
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
    const auto *dictionary = dynamic_cast<const TDBPlacesSlowniki *>(m_place);
    if (!m_place || (dictionary && dictionary->ReadOnly))
        return;
    // Only the three editing codes get past the switch, so whatever is neither New nor Edit is
    // Delete.
    const TGUIPresentType type = Code == daNew ? vprNew : Code == daEdit ? vptEdit : vptDelete;
    if (!allowedByBankRight(type))
        return;
    // New has no record yet and passes a null key; the other two pass the place's current key.
    // Delete repeats the tests of GetPresentEnabled because this method is public and can be
    // called without asking it.
    if (Code == daNew)
        m_place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0);
    else if (Code == daEdit)
        m_place->GUI_Edit(m_place->GetCurrentKey(), pemEdit, Variant(0), 0);
    else if (m_place->GetSysId() != AccountsPlaceId && m_place->CanDelete())
        m_place->GUI_Edit(m_place->GetCurrentKey(), pemDelete, Variant(0), 0);
}

void TFDBCSlowniki::ExecuteNew() { RunDataAction(daNew); }

void TFDBCSlowniki::ExecuteEdit() { RunDataAction(daEdit); }

void TFDBCSlowniki::ExecuteDelete() { RunDataAction(daDelete); }

bool TFDBCSlowniki::GetPresentEnabled(TGUIPresentType Type) const
{
    const auto *dictionary = dynamic_cast<const TDBPlacesSlowniki *>(m_place);
    const bool edits = Type == vprNew || Type == vptEdit || Type == vptDelete;
    if (edits && dictionary && dictionary->ReadOnly)
        return false;
    if (Type == vptDelete && m_place && (!m_place->CanDelete() || m_place->GetSysId() == AccountsPlaceId))
        return false;
    if (!allowedByBankRight(Type))
        return false;
    // The tests above can only take a command away; one that passes them still needs the state
    // kept by the base class.
    return TFDBChild::GetPresentEnabled(Type);
}

bool TFDBCSlowniki::CommandAllowedUnlessDenied(const QString &key)
{
    const IUser *user = CurrentUser();
    if (!user)
        return false;
    // Only a TUprawnieniaList can tell an undefined key from one at level 0. For another kind of
    // user the level decides alone, so level 0 means refused.
    const auto *list = dynamic_cast<const TUprawnieniaList *>(user);
    return (list && !list->HasKey(key)) || user->GetLevel(key) > 0;
}
