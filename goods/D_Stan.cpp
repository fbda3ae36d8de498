#include "goods/D_Stan.h"

#include "goods/stan/C_Stan.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"

namespace {

TJSQLClientDataSet *makeDataSet(TComponent *owner, const QString &name)
{
    auto *ds = new TJSQLClientDataSet(owner);
    ds->SetName(name);
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    return ds;
}

template <class Shell> Shell *bind(TComponent *owner, TJSQLClientDataSet *ds, const char *alias, const char *key)
{
    auto *shell = new Shell(owner);
    shell->Setup(ds, ds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString::fromLatin1(alias),
                 QString::fromLatin1(key));
    return shell;
}

}   // namespace

TDStan::TDStan(TComponent *Owner)
    : TDataModule(Owner), cdsAll(makeDataSet(this, QStringLiteral("cdsAll"))),
      cdsLista(makeDataSet(this, QStringLiteral("cdsLista"))), cdsMinusy(makeDataSet(this, QStringLiteral("cdsMinusy")))
{
    setObjectName(QStringLiteral("DStan"));
    ShellAll = bind<TShellAll>(this, cdsAll, "o", "idntowr");
    ShellLista = bind<TShellLista>(this, cdsLista, "om", "idntowr");
    MinusyNaDzienShell = bind<TMinusyNaDzienShell>(this, cdsMinusy, "o", "idntowr");
}

TDStan *DStan() { return ModuleReference<TDStan>(QStringLiteral("DStan")); }
