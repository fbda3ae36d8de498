/*
 * Keeps the run's single counterparty place, from registration to release, and looks up a
 * counterparty's name by key.
 */
#include "places/DBPlacesKontrahent.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "sql/MySQLEscape.h"

#include "commaddr/PartiesLogging_p.h"

namespace {

std::shared_ptr<TDBPlacesKontrahent> &kontrahent()
{
    static std::shared_ptr<TDBPlacesKontrahent> place;
    return place;
}

}   // namespace

TDBPlacesKontrahent::TDBPlacesKontrahent() { SetSysId(PlaceSysId); }

void TDBPlacesKontrahent::GetKeyDisplayText(const Variant &Key, QString &Text)
{
    // Cleared first, so an early return leaves no old name behind.
    Text.clear();
    const QString key = VarToStr(Key);
    IConnectSupport *work = ConnectSupport();
    if (key.isEmpty() || !work)
        return;
    // Escaping keeps a quote in the key from ending the SQL literal.
    work->GetString(QStringLiteral("SELECT Nazwa FROM kontrah WHERE GUID = '%1' ").arg(EscapeMySQLString(key)),
                    QStringLiteral("Nazwa"), Text);
}

TDBPlacesKontrahent *PlaceKontrahent() { return kontrahent().get(); }

void RegisterPlaceKontrahent() { kontrahent() = CreatePlace<TDBPlacesKontrahent>(); }

void ReleasePlaceKontrahent() { kontrahent().reset(); }
