#include "services/PresentRep.h"

#include "services/ServiceRegistry.h"

std::unique_ptr<IPresentRep> NewPresentRep(const QString &Kind)
{
    IPresentReps *maker = Services::Get<IPresentReps>();
    return maker ? maker->Make(Kind) : nullptr;
}
