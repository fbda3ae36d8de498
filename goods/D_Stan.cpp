/*
 * Makes one dataset and one shell for each stock statement and joins each pair through Setup. The
 * datasets come from the member initialisers, so they exist before the constructor body hands them
 * to the shells.
 */
#include "goods/D_Stan.h"

#include "goods/stan/C_Stan.h"

#include "goods/stan/StatementSupport.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"

namespace {


// The module becomes the shell's owner. Alias and key are read as Latin-1, so pass plain ASCII
// literals; the key names the column that identifies a row of the statement.
template <class Shell> Shell *bind(TComponent *owner, TJSQLClientDataSet *ds, const char *alias, const char *key)
{
    auto *shell = new Shell(owner);
    shell->Setup(ds, ds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString::fromLatin1(alias),
                 QString::fromLatin1(key));
    return shell;
}

}   // namespace

TDStan::TDStan(TComponent *Owner)
    : TDataModule(Owner), cdsAll(MakeStatementDataSet(this, QStringLiteral("cdsAll"))),
      cdsLista(MakeStatementDataSet(this, QStringLiteral("cdsLista"))), cdsMinusy(MakeStatementDataSet(this, QStringLiteral("cdsMinusy")))
{
    setObjectName(QStringLiteral("DStan"));
    ShellAll = bind<TShellAll>(this, cdsAll, "o", "idntowr");
    ShellLista = bind<TShellLista>(this, cdsLista, "om", "idntowr");
    MinusyNaDzienShell = bind<TMinusyNaDzienShell>(this, cdsMinusy, "o", "idntowr");
}

TDStan *DStan() { return ModuleReference<TDStan>(QStringLiteral("DStan")); }
