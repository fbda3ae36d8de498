#include "parties/registers/windows/PartiesRegistersWindows.h"

#include "parties/registers/windows/DBPlacesBranze.h"

void RegisterPartiesRegistersWindows()
{
    // The counterparty and branches places join the dictionary places' registration.
    AddPartiesPlaceRegistrations();
}
