#pragma once
// The closing dates documents are locked by: the general one (documents by
// their receipt date), the sales one (by issue or sale date) and the
// purchase one (by receipt date). A document dated on or before its date is
// read-only. The bookkeeping will keep these dates with its periods; until it
// installs its own, the local implementation reads them from the document
// settings (TOPNGInfo: "DataZabrOper", "DataZabrOperSprzedaz",
// "DataZabrOperZakupy" of section "OPNGINFOPATH").

#include "core/DateTime.h"
#include "services/ServiceRegistry.h"

#include <memory>

class IClosingDates {
public:
    virtual ~IClosingDates() = default;
    virtual TDateTime General() = 0;
    virtual TDateTime Sales() = 0;
    virtual TDateTime Purchases() = 0;
};

// The dates of the document settings as last loaded.
class TSettingsClosingDates : public IClosingDates {
public:
    TDateTime General() override;
    TDateTime Sales() override;
    TDateTime Purchases() override;
};

// Never nil: the installed dates (Services::Install<IClosingDates>), else the
// settings' ones.
IClosingDates *ClosingDates();
