/*
 * Makes the two balances windows available to the place dispatcher and the confirmations printout
 * to the entries register. A factory takes the work connection, creates its shell if there is none
 * yet, brings the year up to date and passes the shell to the window as a plain pointer. The
 * shells sit in one static pair, so their options carry over from one opening to the next until
 * the registration is released.
 */
#include "ledger/balances/windows/BalancesWindows.h"

#include "ledger/balances/ShellSaldaObroty.h"
#include "ledger/balances/windows/ConfirmationsPrint.h"
#include "ledger/balances/windows/FDBCSaldaObroty.h"
#include "ledger/register/windows/FDBCZapisyKsiegowe.h"

#include "ledger/chart/M_FK.h"

#include "connection/WorkConnection.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/ServiceRegistry.h"
#include "sorvan/FiscalYear.h"

#include <memory>

namespace {

constexpr int BalancesRow = 261;

// Owns the shells; the windows only borrow them and must not outlive them.
struct TBalanceShells {
    std::unique_ptr<TShellSaldaObrotyStandard> Standard;
    std::unique_ptr<TShellSaldaObroty> Analytic;
};

TBalanceShells &shells()
{
    static TBalanceShells s;
    return s;
}

// The statement's year: the active one, its dates the period's default.
template <class TShell>
void prepare(TShell &shell)
{
    // Set at each opening, because the shell is kept while the active year may change.
    const int year = ActiveFiscalYear();
    shell.Year = year;
    // With no service, or one that is not a TM_FK, the cast gives null and the year's dates stay
    // as they were.
    if (const auto *years = dynamic_cast<const TM_FK *>(Services::Get<IFiscalYear>())) {
        shell.YearStart = years->ActiveYear().DataBO;
        shell.YearEnd = years->ActiveYear().DataBZ;
    }
    // Only an invalid date is filled in, so a period already in the options survives the next
    // opening.
    if (!shell.Options.From.isValid() && shell.YearStart.isValid())
        shell.Options.From = shell.YearStart;
    if (!shell.Options.To.isValid())
        shell.Options.To = QDate::currentDate();
}

TFormMerge *makeStandard(QWidget *owner)
{
    // Without a connection no shell is made and the caller gets null.
    TSQLConnection *conn = WorkConnection();
    if (!conn)
        return nullptr;
    if (!shells().Standard)
        shells().Standard = std::make_unique<TShellSaldaObrotyStandard>(conn);
    prepare(*shells().Standard);
    return TFDBCSaldaObroty::Create(shells().Standard.get(), nullptr, conn, owner);
}

TFormMerge *makeAnalytic(QWidget *owner)
{
    TSQLConnection *conn = WorkConnection();
    if (!conn)
        return nullptr;
    if (!shells().Analytic)
        shells().Analytic = std::make_unique<TShellSaldaObroty>(conn);
    prepare(*shells().Analytic);
    return TFDBCSaldaObroty::Create(nullptr, shells().Analytic.get(), conn, owner);
}

void registerPlaces()
{
    TPlaceDispatcher::PlaceWindows()[TFDBCSaldaObroty::PlaceStandard] = makeStandard;
    TPlaceDispatcher::PlaceWindows()[TFDBCSaldaObroty::PlaceAnalytic] = makeAnalytic;
    // The connection is asked for at each call and not captured, so the register prints over the
    // one in use at that moment.
    TFDBCZapisyKsiegowe::BalanceConfirmations = [](bool Detailed, int Kind, QWidget *Owner) {
        PrintBalanceConfirmations(WorkConnection(), Detailed, Kind, Owner);
    };
}

void releasePlaces()
{
    // The factories go before the shells, so no window can be opened over a shell that is being
    // destroyed.
    TPlaceDispatcher::PlaceWindows().erase(TFDBCSaldaObroty::PlaceStandard);
    TPlaceDispatcher::PlaceWindows().erase(TFDBCSaldaObroty::PlaceAnalytic);
    TFDBCZapisyKsiegowe::BalanceConfirmations = nullptr;
    shells() = TBalanceShells();
}

}   // namespace

void RegisterBalancesWindows() { AddPlaceRegistration(BalancesRow, registerPlaces, releasePlaces); }
