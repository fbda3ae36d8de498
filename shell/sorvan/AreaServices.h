#pragma once
// What the application data module asks of the business areas, which come
// later in the build order and sit above the shell: each area installs its
// object in the service registry at start-up (Services::Install<I>); until
// it does, the module uses the built-in defaults below or skips the step.

#include "core/Currency.h"
#include "core/DateTime.h"
#include "services/ServiceRegistry.h"

#include <QString>
#include <vector>

class IRegKelt;

// Dictionaries: the users and user-groups lists, closed and opened again
// on every session refresh.
class IUserLists {
public:
    virtual ~IUserLists() = default;
    virtual void ReopenUserLists() = 0;
};

// The boundary dates of document editing: documents of a group dated
// before its date may not be edited.
struct TBoundaryDates {
    TDateTime Others = 0;      // "DataZabrOper"
    TDateTime Sales = 0;       // "DataZabrOperSprzedaz"
    TDateTime Purchases = 0;   // "DataZabrOperZakupy"
};

// Trade documents core: the trade settings, reloaded on every session
// refresh, and the boundary dates they hold.
class ITradeSettings {
public:
    virtual ~ITradeSettings() = default;
    virtual void Load() = 0;
    [[nodiscard]] virtual TBoundaryDates GetBoundaryDates() const = 0;
    virtual void SetBoundaryDates(const TBoundaryDates &Dates) = 0;
};

// Bookkeeping: its place's shell is refreshed with its details on every
// session refresh.
class IBookkeepingPlace {
public:
    virtual ~IBookkeepingPlace() = default;
    virtual void RefreshShellWithDetails() = 0;
};

// The installed services; nullptr while an area has installed none.
inline IUserLists *AreaUserLists() { return Services::Get<IUserLists>(); }
inline ITradeSettings *AreaTradeSettings() { return Services::Get<ITradeSettings>(); }
inline IBookkeepingPlace *AreaBookkeepingPlace() { return Services::Get<IBookkeepingPlace>(); }

// One entry of the built-in table of VAT rates.
struct TVatRateEntry {
    QString Name;        // at most 25 characters
    QString ShortName;   // at most 11 characters
    int Id = 0;
    Currency Rate;       // the fraction: 0,2300 for 23 %
    bool Visible = true;
    const char *VisibilitySetting = nullptr;   // the Boolean setting, or none
};
// The 14 built-in VAT rates in their fixed order.
std::vector<TVatRateEntry> &BuiltInVatRates();
// Reads the visibility settings (path "OPNGINFOPATH", default the current
// flag) into the table; nothing without a store.
void LoadVatVisibility(IRegKelt *Store);
