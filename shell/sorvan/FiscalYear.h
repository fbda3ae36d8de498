#pragma once
// The active fiscal year of the bookkeeping module, as the areas below it
// read it: statements put it into their "#rok#" markers and the year
// conditions of the category columns. The bookkeeping area installs its
// object at start-up; until then (and when it answers 0) the year of the
// working date is the active year, or today's year without one.

#include "services/ServiceRegistry.h"

#include <memory>

class IFiscalYear {
public:
    virtual ~IFiscalYear() = default;
    // The active fiscal year (e.g. 2026); 0 when none is chosen.
    [[nodiscard]] virtual int GetActiveYear() const = 0;
};

// The main window's choice of the active fiscal year, given by the
// bookkeeping area's windows (Services::Install<IFiscalYearChoice>): the
// command is offered only while one is installed.
class QWidget;
class IFiscalYearChoice {
public:
    virtual ~IFiscalYearChoice() = default;
    // Lets the user choose the active year among the fiscal years; false
    // when he cancels or no year exists (he is told).
    virtual bool ChooseActiveYear(QWidget *Parent) = 0;
};

// The main window's year tasks, given by the bookkeeping area
// (Services::Install<IFiscalYearTasks>): a new fiscal year (mode 2), the
// copy of a chart of accounts (3), the copy of posting and allocation
// templates (4), a year's name, dates and open months (1); the commands
// are offered only while one is installed.
class IFiscalYearTasks {
public:
    virtual ~IFiscalYearTasks() = default;
    // The task's wizard page; true when it changed the years or their contents.
    virtual bool RunYearTask(QWidget *Parent, int Mode) = 0;
};

// Never 0: the installed object's year (Services::Install<IFiscalYear>), else
// the working date's year.
int ActiveFiscalYear();
