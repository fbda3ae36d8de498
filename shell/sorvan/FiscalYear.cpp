#include "sorvan/FiscalYear.h"

#include "sorvan/D_Sorvan.h"

#include <QDate>

int ActiveFiscalYear()
{
    if (IFiscalYear *year = Services::Get<IFiscalYear>())
        if (const int active = year->GetActiveYear(); active > 0)
            return active;
    if (TDSorvan *app = DSorvan(); app && app->WorkingDate.WorkingDate.isValid())
        return app->WorkingDate.WorkingDate.date().year();
    return QDate::currentDate().year();
}
