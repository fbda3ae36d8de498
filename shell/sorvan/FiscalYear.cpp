#include "sorvan/FiscalYear.h"

#include "sorvan/D_Sorvan.h"

#include "core/DateTime.h"

#include <QDate>
#include <QDateTime>

int ActiveFiscalYear()
{
    if (IFiscalYear *year = Services::Get<IFiscalYear>())
        if (const int active = year->GetActiveYear(); active > 0)
            return active;
    if (TDSorvan *app = DSorvan(); app && app->WorkingDate.WorkingDate.isValid())
        return app->WorkingDate.WorkingDate.date().year();
    // Today's year as QDate::currentDate has it, without its look at the
    // zone's file: statements of the goods ask for the year by the dozen.
    return DateTimeToQDate(LocalDateTimeAt(QDateTime::currentMSecsSinceEpoch())).year();
}
