/*
 * Keeps the places of the person and contact registers in one map by node id and hooks each to the
 * main window's dispatcher. Registration makes a place when its source is there, stores it and
 * puts a browse action or a window factory under the same id; opening a node looks the place up
 * again by that id. A lookup that misses the map falls through to the HR dictionary places, which
 * are registered and released together with these.
 */
#include "parties/registers/windows/DBPlacesPartiesRegisters.h"

#include "parties/registers/windows/DBPlacesGrupyHR.h"
#include "parties/registers/windows/DBPlacesHR.h"
#include "parties/persons/windows/DBPlacesSlownikiHR.h"

#include "parties/registers/windows/FDBCHR.h"

#include "parties/persons/D_GrupyHR.h"
#include "parties/persons/D_HR.h"
#include "parties/persons/ShellHR.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "mainwin/PlaceDispatcher.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <map>

namespace {

std::map<int, std::shared_ptr<TDBPlacesSlowniki>> &places()
{
    static std::map<int, std::shared_ptr<TDBPlacesSlowniki>> registered;
    return registered;
}

// Each contact medium with the counterparty or person it belongs to.
const QString ContactsSQL = QStringLiteral(
    "SELECT k.GUID, "
    "CASE k.typ_medium WHEN 0 THEN 'telefon' WHEN 1 THEN 'faks' WHEN 2 THEN 'telefon komórkowy' "
    "WHEN 3 THEN 'e-mail' WHEN 4 THEN 'strona WWW' ELSE '' END AS Rodzaj, "
    "k.adres AS Adres, k.opis AS Opis, IFNULL(kh.Nazwa, '') AS Kontrahent, "
    "IFNULL(TRIM(CONCAT(o.Nazwisko, ' ', o.Imie1)), '') AS Osoba, k.priorytet AS Priorytet, "
    "k.nieaktywny AS Nieaktywny "
    "FROM kontakty k LEFT JOIN kontrah kh ON kh.GUID = k.kontrGUID AND k.kontrGUID <> '' "
    "LEFT JOIN osoby o ON o.GUID = k.osobaGUID AND k.osobaGUID <> '' "
    "ORDER BY Kontrahent, Osoba, k.typ_medium");

void add(int sysId, std::shared_ptr<TDBPlacesSlowniki> place)
{
    places()[sysId] = std::move(place);
    // The action captures the id and not the place, so after a release it finds no entry in the
    // map instead of following a dangling pointer.
    TPlaceDispatcher::PlaceActions()[sysId] = [sysId] {
        if (TDBPlacesSlowniki *found = PartiesRegisterPlace(sysId))
            found->GUI_Browse();
    };
}

}   // namespace

TDBPlacesSlowniki *PartiesRegisterPlace(int SysId)
{
    const auto it = places().find(SysId);
    return it == places().end() ? PlaceSlownikiHR(SysId) : it->second.get();
}

void RegisterPartiesRegisterPlaces()
{
    if (TDHR *hr = DHR(); hr && hr->ShellHR) {
        auto persons = CreatePlace<TDBPlacesHR>(hr->ShellHR, hr->ShellEHR);
        // The raw pointer is taken before the move, since persons is empty once the map owns the
        // place.
        TDBPlacesHR *place = persons.get();
        places()[PersonsSysId] = std::move(persons);
        // The node shows the register merged into the main window.
        TPlaceDispatcher::PlaceWindows()[PersonsSysId] = [](QWidget *Owner) -> TFormMerge * {
            TDBPlacesHR *hrPlace = PlaceHR();
            return hrPlace ? new TFDBCHR(hrPlace, Owner) : nullptr;
        };
        // The logged person is read once at registration.
        place->RightsChanged();
    }
    if (TDGrupyHR *groups = DGrupyHR(); groups && groups->ShellGrupyHR)
        add(GroupsSysId, CreatePlace<TDBPlacesGrupyHR>(groups->ShellGrupyHR));
    auto contacts = TDBPlacesSlowniki::OverStatement(ContactsSysId, ContactsSQL, QStringLiteral("GUID"),
                                                     QStringLiteral("Kontakty i adresy"), false, 0);
    // ReadOnly is set before the move, as contacts no longer points to the place afterwards.
    if (contacts->GetShell()) {
        contacts->ReadOnly = true;
        add(ContactsSysId, std::move(contacts));
    }
    RegisterHRPlaces();
}

void ReleasePartiesRegisterPlaces()
{
    ReleaseHRPlaces();
    TPlaceDispatcher::PlaceWindows().erase(PersonsSysId);
    // The map supplies the ids to take out of the dispatcher, so it is cleared last.
    for (const auto &[id, place] : places())
        TPlaceDispatcher::PlaceActions().erase(id);
    places().clear();
}
