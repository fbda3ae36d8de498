#pragma once
// What the currencies' module asks of their windows: the editor of a new
// rate (every module's EditNewRate opens it) and the choice of a currency's
// rate (ChooseKursToFields). The dictionaries' windows install it
// (RegisterDictionariesWindows); while none is installed no rate is added
// or chosen.

#include "core/DateTime.h"
#include "services/ServiceRegistry.h"

#include <QString>

class TDWaluty;

class ICurrencyWindows {
public:
    virtual ~ICurrencyWindows() = default;
    // The rate editor for a new rate of the module's current currency; true
    // when a rate was saved.
    virtual bool AddRate(TDWaluty *Module) = 0;
    // The currency's rates window; true when a rate was chosen, with its
    // day, rate and table number.
    virtual bool ChooseRate(int Currency, TDateTime &Day, double &Rate, QString &TableNumber, TDWaluty *Module) = 0;
};

// The installed windows; nullptr when none are.
inline ICurrencyWindows *CurrencyWindows() { return Services::Get<ICurrencyWindows>(); }
