/*
 * Picks one register from a list dataset it does not own and hands back its idn. Choose sends the
 * group to the cash or the bank routine; another group answers false without a message. Once the
 * list is known to be open, its filter is remembered, the rows are counted, and the count decides
 * between a message, an immediate answer and ChooseFromList. Number is read from the current row
 * before the filter is given back, and stays unchanged when the answer is false.
 */
#include "trade/cashbank/RegisterChoice.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {
int idnOf(TDataSet *ds) { return ds->FieldByName(u"idn"_s)->AsInteger(); }

// The list's filter as it was, given back on every way out.
auto keepFilter(TDataSet *ds)
{
    // Text and switch are captured when the guard is made, so it must be made before the first
    // SetFilter. Filtering goes off first, so the old text is not applied halfway.
    return qScopeGuard([ds, text = ds->Filter(), on = ds->Filtered()] {
        ds->SetFiltered(false);
        ds->SetFilter(text);
        ds->SetFiltered(on);
    });
}
}   // namespace

bool TRegisterChoice::Choose(int Group, const QString &Caption, int &Number)
{
    switch (Group) {
    case GroupCash: return chooseCashDesk(Caption, Number);
    case GroupBank: return chooseBankAccount(Caption, Number);
    default: return false;
    }
}

bool TRegisterChoice::chooseCashDesk(const QString &Caption, int &Number)
{
    TDataSet *ds = CashDesks;
    if (!ds || !ds->Active()) {
        ScreenMessage(NoCashDesk);
        return false;
    }
    const auto restore = keepFilter(ds);
    if (!Administrator) {
        ds->SetFilter(u" upr_kp > 0 or upr_kw > 0 "_s);
        ds->SetFiltered(true);
    }
    ds->First();
    switch (ds->RecordCount()) {
    case 0: ScreenMessage(NoCashDesk); return false;
    case 1: Number = idnOf(ds); return true;
    default:
        if (!ChooseFromList || !ChooseFromList(ds, Caption))
            return false;
        Number = idnOf(ds);
        return true;
    }
}

bool TRegisterChoice::chooseBankAccount(const QString &Caption, int &Number)
{
    TDataSet *ds = BankAccounts;
    if (!ds || !ds->Active()) {
        ScreenMessage(NoBankAccount);
        return false;
    }
    const auto restore = keepFilter(ds);
    ds->First();
    switch (ds->RecordCount()) {
    case 0: ScreenMessage(NoBankAccount); return false;
    case 1: Number = idnOf(ds); return true;
    default:
        // Several: the active accounts, starting on the given one.
        ds->SetFilter(u" nieaktywna=0 "_s);
        ds->SetFiltered(true);
        // When Number matches no active account, the list starts on its first row.
        if (!ds->Locate(u"idn"_s, Variant(Number)))
            ds->First();
        if (!ChooseFromList || !ChooseFromList(ds, Caption))
            return false;
        Number = idnOf(ds);
        return true;
    }
}
