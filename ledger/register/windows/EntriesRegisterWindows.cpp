/*
 * Makes the entries register available as a place of the main window and builds its window on
 * demand. A factory in the dispatcher's table takes the work connection, creates the three shells
 * at first use and brings person and year up to date at each call. Releasing the place undoes the
 * registration and drops the shells.
 */
#include "ledger/register/windows/EntriesRegisterWindows.h"

#include "ledger/register/EntriesRegister.h"
#include "ledger/register/ShellDekrety.h"
#include "ledger/register/ShellZapisyKsiegowe.h"
#include "ledger/register/windows/FDBCZapisyKsiegowe.h"

#include "trade/places/windows/DBPlacesZapisyKsiegowe.h"

#include "connection/WorkConnection.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/ShellServices.h"
#include "sorvan/FiscalYear.h"

#include <memory>

namespace {

constexpr int EntriesRegisterRow = 260;

struct TRegisterShells {
    std::unique_ptr<TShellZapisyKsiegowe> Register;
    std::unique_ptr<TShellDekrety> Postings, Collective;
};

TRegisterShells &shells()
{
    static TRegisterShells s;
    return s;
}

TFormMerge *makeRegisterWindow(QWidget *owner)
{
    TSQLConnection *conn = WorkConnection();
    if (!conn)
        return nullptr;
    TRegisterShells &s = shells();
    if (!s.Register) {
        s.Register = std::make_unique<TShellZapisyKsiegowe>(conn);
        s.Postings = std::make_unique<TShellDekrety>(conn);
        s.Collective = std::make_unique<TShellDekrety>(conn);
    }
    // The person whose groups limit the lines, as the server knows him.
    const IUser *user = CurrentUser();
    // An administrator gets an empty person, which means no limit. With no current user the
    // session's person is still asked for.
    const QString person = user && user->IsAdministrator() ? QString() : TEntriesRegister(conn).SessionPerson();
    s.Register->VisibilityPerson = person;
    s.Postings->VisibilityPerson = person;
    // Year and person must be set before the opening, as the register's statement depends on them.
    s.Register->Year = ActiveFiscalYear();
    s.Register->OpenIfClosed(false);
    return TFDBCZapisyKsiegowe::Create(s.Register.get(), s.Postings.get(), s.Collective.get(), conn, owner);
}

void registerPlace()
{
    TPlaceDispatcher::PlaceWindows()[TFDBCZapisyKsiegowe::PlaceId] = makeRegisterWindow;
    TDBPlacesZapisyKsiegowe::RegisterWindowRegistered = true;
}

void releasePlace()
{
    TPlaceDispatcher::PlaceWindows().erase(TFDBCZapisyKsiegowe::PlaceId);
    TDBPlacesZapisyKsiegowe::RegisterWindowRegistered = false;
    // The shells hold the connection as a raw pointer, so they go here and not with the static at
    // program exit.
    shells() = TRegisterShells();
}

}   // namespace

void RegisterEntriesRegisterWindows() { AddPlaceRegistration(EntriesRegisterRow, registerPlace, releasePlace); }
