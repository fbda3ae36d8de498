/*
 * Builds a dataset, gives it the current connection, hands it to a browse shell and opens it, all
 * within the constructor.
 */
#include "settlements/fiscal/D_KasaFis.h"

#include "settlements/fiscal/ShellKasyFis.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"

TDKasaFis::TDKasaFis(TComponent *Owner) : TDataModule(Owner), cdsKasyFis(new TJSQLClientDataSet(this))
{
    setObjectName(QStringLiteral("DKasaFis"));
    cdsKasyFis->SetName(QStringLiteral("cdsKasyFis"));
    // Without connection support no connection is set here.
    if (IConnectSupport *work = ConnectSupport())
        cdsKasyFis->SetSQLConnection(work->GetConnection());
    ShellKasyFis = new TShellKasyFis(this);
    // The shell needs its dataset and key before it is asked to open.
    ShellKasyFis->Setup(cdsKasyFis, cdsKasyFis->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("K"),
                        QStringLiteral("idn"));
    ShellKasyFis->OpenIfClosed(false);
}
