/*
 * Adapts the register window to particular dictionaries by checking the place's id and its
 * read-only or edit-only marks. The constructor settles what stays fixed, such as the missing New
 * command and the look of bank account rows. The overrides decide at each call whether a command
 * is allowed, whether records are logged and under which key.
 */
#include "dictionaries/slowniki/windows/FDBCSlowniki.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "dictionaries/banks/RachBankowe.h"

#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"

#include "shells/PersistentDataSetBrowseShell.h"

#include "db/DataSet.h"
#include "db/Field.h"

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

TFDBCSlowniki::TFDBCSlowniki(IDBPlacesPersistant *place, QWidget *owner)
    : TFDBCRegister(place, IsReadOnlyDictionary(place), owner)
{
    if (IsEditOnlyDictionary(place)) {
        ActionExecuteAppend->setVisible(false);
        SetPresentEnabled(vprNew, false);
    }
    // Bank accounts: unverified ones yellow, failed ones red, inactive ones
    // struck out.
    if (isBankAccounts())
        GL->OnGetCellParams = [](TGridList *grid, TField *, QColor &background, QFont &font) {
            TDataSet *ds = grid->DataSet();
            TField *day = ds ? ds->FindField(QStringLiteral("data_weryfikacji")) : nullptr;
            // Without this column the row keeps its default look, strike-out included, because the
            // inactive test comes later.
            if (!day)
                return;
            // The missing date is tested first, so an account never verified is yellow whatever
            // its status says.
            if (day->IsNull())
                background = QColor(Qt::yellow);
            else if (!ds->FieldByName(QStringLiteral("status_weryfikacji"))->AsString().startsWith(QLatin1String("OK")))
                background = QColor(Qt::red);
            if (TField *inactive = ds->FindField(QStringLiteral("nieaktywny")); inactive && inactive->AsInteger() > 0)
                font.setStrikeOut(true);
        };
}

bool TFDBCSlowniki::isBankAccounts() const { return Place() && Place()->GetSysId() == TRachBankowe::PlaceId; }

bool TFDBCSlowniki::CommandAllowed(TGUIPresentType Type) const
{
    if (Type == vptDelete && Place() && Place()->GetSysId() == AccountsPlaceId)
        return false;
    if (Type == vprNew && IsEditOnlyDictionary(Place()))
        return false;
    // On bank accounts a user at level 3 gets New (2) and Edit (3) but not Delete (5).
    return !isBankAccounts() || TRachBankowe::UserLevel() >= bankAccountLevel(Type);
}

bool TFDBCSlowniki::LogsRecords() const
{
    // Without a place the id is 0, which matches none of the ids below, so the base class decides.
    const int id = Place() ? Place()->GetSysId() : 0;
    return id == TRachBankowe::PlaceId || id == 5910 || id == 5940 || TFDBCRegister::LogsRecords();
}

QString TFDBCSlowniki::LogRecordKey() const
{
    const TPersistentDataSetBrowseShell *shell = Shell();
    TDataSet *ds = shell ? shell->GetDataSet() : nullptr;
    // A closed window shell or a dataset without this column falls through to the ordinary key.
    if (TField *owner = isBankAccounts() && ds ? ds->FindField(QStringLiteral("kontrguid")) : nullptr)
        return owner->AsString();
    return TFDBCRegister::LogRecordKey();
}
