#include "tax/D_eDeklaracje.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"

TShellEDeklPodmioty::TShellEDeklPodmioty(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShellEDeklPodmioty"));
}

void TShellEDeklPodmioty::SetupOn(TJSQLClientDataSet *cds, TSQLConnection *connection, bool Generated)
{
    cds->SetSQLConnection(connection);
    Setup(cds, cds->GetSQLDataSet(), Generated ? kkGenerated : kkPlain, QStringLiteral("P"), QStringLiteral("GUID"));
    // The list is sorted by name; the edit shell reads one entity by its key.
    if (!Generated)
        BaseSQL = DefaultSQLText + QStringLiteral("ORDER BY P.nazwa");
    PlaceNumber = PlaceSysId;
    LogActions = true;
}

void TShellEDeklPodmioty::DataSetNewRecord(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    // The table keeps no NULL texts: a new entity starts with empty ones.
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        if (TField *f = dataSet->Fields()[i];
            f->IsNull() && dynamic_cast<TStringField *>(f) && f->FieldName() != KeyFieldName)
            f->SetAsString(QString());
    for (const char *role : {"darczynca", "obdarowany"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(role)))
            f->SetAsString(QStringLiteral("2"));
}

TDeDeklaracje::TDeDeklaracje(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DeDeklaracje"));
    IConnectSupport *connect = ConnectSupport();
    TSQLConnection *connection = connect ? connect->GetConnection() : nullptr;
    if (!connection)
        return;
    cdsEDeklPodmioty = new TJSQLClientDataSet(this);
    cdsEDeklPodmioty->SetName(QStringLiteral("cdsEDeklPodmioty"));
    ShellEDeklPodmioty = new TShellEDeklPodmioty(this);
    ShellEDeklPodmioty->SetupOn(cdsEDeklPodmioty, connection, false);
    cdsEEDeklPodmioty = new TJSQLClientDataSet(this);
    cdsEEDeklPodmioty->SetName(QStringLiteral("cdsEEDeklPodmioty"));
    EditShellEDeklPodmioty = new TShellEDeklPodmioty(this);
    EditShellEDeklPodmioty->setObjectName(QStringLiteral("EditShellEDeklPodmioty"));
    EditShellEDeklPodmioty->SetupOn(cdsEEDeklPodmioty, connection, true);
}

TDeDeklaracje *DeDeklaracje() { return ModuleReference<TDeDeklaracje>(QStringLiteral("DeDeklaracje")); }
