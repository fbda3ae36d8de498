#pragma once
// TAllocationCommands: the allocation templates' runs the register offers
// (IAllocationCommands), over the active fiscal year of the run:
// "Wykonaj wybraną" asks the month ("Podaj datę dowodu", a month after the
// closing date), asks before an earlier posting of the month is replaced,
// computes and shows the preview, and writes the posting on OK (a preview
// cancelled leaves the earlier posting as it was); "Wykonaj zanaczone" runs
// the marked templates for one month one after another without a preview,
// each replacing its month's posting, and tells what each wrote.

#include "dictionaries/slowniki/AllocationTemplates.h"

#include <functional>

class TM_FK;
class TSQLConnection;

class TAllocationCommands : public IAllocationCommands {
public:
    // The year service is read at each run (it is made after this object).
    TAllocationCommands(TSQLConnection *Connection, std::function<TM_FK *()> Year)
        : m_conn(Connection), m_year(std::move(Year))
    {
    }
    bool RunSelected(QWidget *Parent, const QString &Guid) override;
    int RunMarked(QWidget *Parent, const QStringList &Guids) override;

private:
    // The month of the entry date asked; false on Cancel.
    bool askMonth(int &Month, int &Year) const;
    TSQLConnection *m_conn;
    std::function<TM_FK *()> m_year;
};
