#pragma once
// TFiscalYearTaskCommands: the main window's year tasks (IFiscalYearTasks)
// over the wizard's pages; after a task that changed anything the
// fiscal-year service reads the years again (a new year is offered at once).

#include "sorvan/FiscalYear.h"

#include <functional>

class TM_FK;
class TSQLConnection;

class TFiscalYearTaskCommands : public IFiscalYearTasks {
public:
    // Not owned; the year service may be missing.
    TFiscalYearTaskCommands(TSQLConnection *Connection, TM_FK *FK) : m_conn(Connection), m_fk(FK) {}
    bool RunYearTask(QWidget *Parent, int Mode) override;

private:
    TSQLConnection *m_conn;
    TM_FK *m_fk;
};
