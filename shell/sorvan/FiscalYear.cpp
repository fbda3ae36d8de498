#include "sorvan/FiscalYear.h"

#include "sorvan/D_Sorvan.h"

#include <QDate>

namespace {

std::shared_ptr<IFiscalYear> &installedYear()
{
    static std::shared_ptr<IFiscalYear> year;
    return year;
}

}   // namespace

int ActiveFiscalYear()
{
    if (const auto &year = installedYear())
        if (const int active = year->GetActiveYear(); active > 0)
            return active;
    if (TDSorvan *app = DSorvan(); app && app->WorkingDate.WorkingDate.isValid())
        return app->WorkingDate.WorkingDate.date().year();
    return QDate::currentDate().year();
}

void SetFiscalYear(std::shared_ptr<IFiscalYear> year) { installedYear() = std::move(year); }
