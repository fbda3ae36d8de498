/*
 * Builds the list's client dataset and the shell over it, both with the module as owner.
 */
#include "settlements/D_Rozrachunki.h"

#include "settlements/state/ShellRozrachunki.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"

TDRozrachunki::TDRozrachunki(TComponent *Owner) : TDataModule(Owner), cdsRozrachunki(new TJSQLClientDataSet(this))
{
    setObjectName(QStringLiteral("DRozrachunki"));
    cdsRozrachunki->SetName(QStringLiteral("cdsRozrachunki"));
    // Without a connection support the module is still made; its dataset then simply gets no
    // connection here.
    if (IConnectSupport *work = ConnectSupport())
        cdsRozrachunki->SetSQLConnection(work->GetConnection());
    ShellRozrachunki = new TShellRozrachunki(this);
    // Comes last, as the shell needs the finished dataset and the SQL dataset behind it.
    ShellRozrachunki->Setup(cdsRozrachunki, cdsRozrachunki->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                            QStringLiteral("O"), QStringLiteral("GUID"));
}

TDRozrachunki *DRozrachunki() { return ModuleReference<TDRozrachunki>(QStringLiteral("DRozrachunki")); }
