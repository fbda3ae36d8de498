#pragma once
// The working date ("data inicjalna") and the day it was set on. When the
// system date has moved since, the session refresh moves the working date
// along: silently when today is the day after the working date, otherwise
// only when the user agrees and accepts a date in the dialog.

#include <QDate>
#include <QDateTime>
#include <functional>

class TWorkingDate {
public:
    // The working date (date and time) and the day it was set on (invalid:
    // never set, so nothing moves).
    QDateTime WorkingDate;
    QDate SetOn;

    // Asks "Nastąpiła zmiana daty systemowej ..." (Yes the default button).
    std::function<bool(const QString &Question)> Ask;
    // The date dialog "Edycja daty inicjalnej..." on the date; false when cancelled.
    std::function<bool(QDate &Date)> EditDate;

    // Sets the working date by hand (the main window's action): it is set on today.
    void Set(const QDateTime &Date, const QDate &Today);
    // The refresh's rule for the moment Now. Answers whether the working
    // date changed.
    bool Refresh(const QDateTime &Now);
};
