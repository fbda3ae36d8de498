/*
 * Describes the list of person groups once and, for a new module, binds a shell made from that
 * description to a dataset.
 */
#include "parties/persons/D_GrupyHR.h"

#include "parties/persons/HRDataModule_p.h"

#include "appmodules/ModuleClasses.h"
#include "shells/DescribedShell.h"

TDGrupyHR::TDGrupyHR(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DGrupyHR"));
    // The static runs the registration only once, however many modules are made. It has to stand
    // before CreateDescribedShell, which finds the description by its class name.
    static const bool registered = [] {
        RegisterShellDescription({.ClassName = ShellGrupyHRClass,
                                  .ObjectName = QStringLiteral("ShellGrupyHR"),
                                  .Statement = QStringLiteral("SELECT G.GUID, G.IdnUser, G.nazwisko FROM osoby G "
                                                              "WHERE G.group_type = 2 AND G.deleted = 0 "),
                                  .TableAlias = QStringLiteral("G"),
                                  .KeyFieldName = QStringLiteral("GUID")});
        return true;
    }();
    (void)registered;
    cdsGrupyHR = hr_module::makeDataSet(this, "cdsGrupyHR");
    ShellGrupyHR = CreateDescribedShell(ShellGrupyHRClass, this, cdsGrupyHR);
    // The statement has no ORDER BY, so the order by name comes from this index.
    cdsGrupyHR->SetIndexFieldNames(QStringLiteral("nazwisko"));
}

TDGrupyHR *DGrupyHR() { return ModuleReference<TDGrupyHR>(QStringLiteral("DGrupyHR")); }
