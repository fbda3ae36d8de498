#pragma once
// IM_Zelto: what the trade module object of the run (TM_Zelto,
// trade/registers/TradeModule.h) answers the rest of the program: the kinds
// and operation types for the kind choice, the edit copy's editors and the
// trade printouts, and the edit copy's server-message counters. Installed in
// the service registry by the trade module's start-up; M_Zelto() reads it.

#include "services/ServiceRegistry.h"

#include "core/Variant.h"

#include <QString>

class IM_Zelto {
public:
    virtual ~IM_Zelto() = default;
    // The data packets of the kinds list and of the operation-types list.
    virtual Variant GetKindsData() = 0;
    virtual Variant GetOperationTypesData() = 0;
    // Nazwa and Opis of the operation type (Rodzaj, Typ); empty without one.
    virtual QString GetOperationTypeName(int Kind, int Type) = 0;
    virtual QString GetOperationTypeDescription(int Kind, int Type) = 0;
    // Closes the counters dataset (the next GetCounter reads again).
    virtual void CloseCounters() = 0;
    // "CC", "CC_OP" or "CC_ZM" (exactly so) of the counters; 0 for any other
    // name, and when the counters cannot be read.
    virtual int GetCounter(const QString &Name) = 0;
};

// The module of the run; nullptr before the trade module's start-up.
inline IM_Zelto *M_Zelto() { return Services::Get<IM_Zelto>(); }
