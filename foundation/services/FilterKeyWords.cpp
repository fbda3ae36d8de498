#include "services/FilterKeyWords.h"

namespace {

std::shared_ptr<IFilterKeyWords> &Slot()
{
    static std::shared_ptr<IFilterKeyWords> service;
    return service;
}

}   // namespace

IFilterKeyWords *FilterKeyWords() { return Slot().get(); }

void SetFilterKeyWords(std::shared_ptr<IFilterKeyWords> Service) { Slot() = std::move(Service); }
