#include "parties/registers/windows/PartiesRegistersWindows.h"

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/persons/D_HR.h"
#include "parties/persons/ShellHR.h"
#include "parties/registers/windows/DBPlacesBranze.h"
#include "parties/registers/windows/DBPlacesPartiesRegisters.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

void RegisterPartiesRegistersWindows()
{
    // The counterparty and branches places join the dictionary places' registration.
    AddPartiesPlaceRegistrations();
    // A counterparty's persons: the persons register filtered to it.
    KontrahPersonsBrowser() = [](const QString &KontrGUID) {
        TDHR *hr = DHR();
        TDBPlacesSlowniki *persons = PartiesRegisterPlace(PersonsSysId);
        if (!hr || !hr->ShellHR || !persons)
            return false;
        hr->ShellHR->SetKontrahFilter(KontrGUID.isEmpty() ? KontrahFilterAll : KontrGUID);
        return persons->GUI_Browse();
    };
}
