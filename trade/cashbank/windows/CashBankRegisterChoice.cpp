/*
 * Runs the register choice over live dictionary rows: it finds the group's dictionary place, lets
 * it locate a start key and hands its browse shell's dataset, with the administrator flag, to
 * TRegisterChoice, whose list callback opens the choice list of the same place.
 */
#include "trade/cashbank/windows/CashBankRegisterChoice.h"

#include "trade/cashbank/RegisterChoice.h"

#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesMagazyny.h"
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "core/Variant.h"
#include "services/ServiceRegistry.h"
#include "services/ShellServices.h"
#include "shells/PersistentDataSetBrowseShell.h"

namespace {
// The rows of a dictionary place, read when they were not yet.
TDataSet *rowsOf(TDBPlacesSlowniki *place, const Variant &start)
{
    // A missing place or shell gives nullptr, which is passed on as the dataset.
    if (!place)
        return nullptr;
    place->LocateKey(start);
    TPersistentDataSetBrowseShell *shell = place->BrowseShell();
    return shell ? shell->GetDataSet() : nullptr;
}
}   // namespace

bool ChooseCashBankRegister(int Group, const QString &Caption, int &Number)
{
    // Groups other than cash get the bank place here, but its rows are bound below only for
    // GroupBank.
    TDBPlacesSlowniki *place =
        PlaceSlowniki(Group == TRegisterChoice::GroupCash ? int(TDBPlacesKasy::PlaceId) : int(TDSlowniki::PlaceBanki));
    TRegisterChoice choice;
    const IUser *user = Services::Get<IUser>();
    choice.Administrator = user && user->IsAdministrator();
    if (Group == TRegisterChoice::GroupCash)
        choice.CashDesks = rowsOf(place, Variant());
    else if (Group == TRegisterChoice::GroupBank)
        choice.BankAccounts = rowsOf(place, Variant(Number));
    choice.ChooseFromList = [place](TDataSet *, const QString &caption) {
        return place && place->GUI_ChoiceList(caption, Variant(), Variant(), false);
    };
    return choice.Choose(Group, Caption, Number);
}
