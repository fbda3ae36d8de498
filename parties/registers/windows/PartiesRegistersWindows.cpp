#include "parties/registers/windows/PartiesRegistersWindows.h"

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/KontrahWindows.h"
#include "parties/persons/D_HR.h"
#include "parties/persons/ShellHR.h"
#include "parties/registers/windows/DBPlacesBranze.h"
#include "parties/registers/windows/DBPlacesPartiesRegisters.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include <memory>

namespace {

// A counterparty's persons: the persons register filtered to it.
class TKontrahRegisterWindows : public IKontrahWindows {
public:
    bool ShowPersons(const QString &KontrGUID) override
    {
        TDHR *hr = DHR();
        TDBPlacesSlowniki *persons = PartiesRegisterPlace(PersonsSysId);
        if (!hr || !hr->ShellHR || !persons)
            return false;
        hr->ShellHR->SetKontrahFilter(KontrGUID.isEmpty() ? KontrahFilterAll : KontrGUID);
        return persons->GUI_Browse();
    }
};

}   // namespace

void RegisterPartiesRegistersWindows()
{
    // The counterparty and branches places join the dictionary places' registration.
    AddPartiesPlaceRegistrations();
    Services::Install<IKontrahWindows>(std::make_shared<TKontrahRegisterWindows>());
}
