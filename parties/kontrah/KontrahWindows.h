#pragma once
// What the counterparties' engine asks of the registers' windows: the
// persons register filtered to a counterparty (ShowKontrahPersons). The
// registers' windows install it (RegisterPartiesRegistersWindows); while
// none is installed no register is there.

#include "services/ServiceRegistry.h"

class QString;

class IKontrahWindows {
public:
    virtual ~IKontrahWindows() = default;
    // The persons register filtered to the counterparty (every person for
    // an empty GUID); false when the register is not in the run.
    virtual bool ShowPersons(const QString &KontrGUID) = 0;
};

// The installed windows; nullptr when none are.
inline IKontrahWindows *KontrahWindows() { return Services::Get<IKontrahWindows>(); }
