#include "sorvan/WorkingDate.h"

void TWorkingDate::Set(const QDateTime &Date, const QDate &Today)
{
    WorkingDate = Date;
    SetOn = Today;
}

bool TWorkingDate::Refresh(const QDateTime &Now)
{
    const QDate today = Now.date();
    if (!SetOn.isValid() || SetOn == today)
        return false;
    if (WorkingDate.date().addDays(1) == today) {
        Set(Now, today);
        return true;
    }
    const QString question = QStringLiteral("Nastąpiła zmiana daty systemowej (obecnie: %1).\rCzy zmienić datę "
                                            "inicjalną (obecnie: %2) ?")
                                 .arg(today.toString(Qt::ISODate), WorkingDate.date().toString(Qt::ISODate));
    if (!Ask || !Ask(question))
        return false;
    QDate date = WorkingDate.date();
    if (!EditDate || !EditDate(date))
        return false;
    Set(QDateTime(date, WorkingDate.time()), today);
    return true;
}
