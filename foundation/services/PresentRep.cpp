#include "services/PresentRep.h"

namespace {

TPresentRepFactory &factorySlot()
{
    static TPresentRepFactory factory;
    return factory;
}

}   // namespace

std::unique_ptr<IPresentRep> NewPresentRep(const QString &Kind)
{
    const TPresentRepFactory &factory = factorySlot();
    return factory ? factory(Kind) : nullptr;
}

void SetPresentRepFactory(TPresentRepFactory Factory) { factorySlot() = std::move(Factory); }
