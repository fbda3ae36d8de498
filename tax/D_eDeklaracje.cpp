/*
 * Builds dataset and shell pairs for the declaration entities and for the VAT-27 and VAT-UE
 * definitions: one pair for the sorted list, one for editing a single record with a generated key.
 * The TDeDeklaracje constructor makes each dataset, then its shell, and joins them in SetupOn,
 * which sets the connection, query, place and logging. Without a connection it stops early and the
 * dataset and shell pointers stay null, so callers must be ready for that.
 */
#include "tax/D_eDeklaracje.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

TShellEDeklPodmioty::TShellEDeklPodmioty(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShellEDeklPodmioty"));
}

void TShellEDeklPodmioty::SetupOn(TJSQLClientDataSet *cds, TSQLConnection *connection, bool Generated)
{
    cds->SetSQLConnection(connection);
    // "P" is the table alias used in DefaultSQLText and in the ordering below. DefaultSQLText ends
    // with a space, which lets ORDER BY be appended directly.
    Setup(cds, cds->GetSQLDataSet(), Generated ? kkGenerated : kkPlain, QStringLiteral("P"), QStringLiteral("GUID"));
    // The list is sorted by name; the edit shell reads one entity by its key.
    if (!Generated)
        BaseSQL = DefaultSQLText + QStringLiteral("ORDER BY P.nazwa");
    PlaceNumber = PlaceSysId;
    LogActions = true;
}

void TShellEDeklPodmioty::DataSetNewRecord(TDataSet *dataSet)
{
    // The base runs first, so a value it fills in is no longer null and the loop leaves it alone.
    // The key field is skipped, so a key not yet set stays NULL and does not turn into an empty
    // text.
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    // The table keeps no NULL texts: a new entity starts with empty ones.
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        if (TField *f = dataSet->Fields()[i];
            f->IsNull() && dynamic_cast<TStringField *>(f) && f->FieldName() != KeyFieldName)
            f->SetAsString(QString());
    // "2" marks the entity as neither donor nor recipient. It is set after the loop and replaces
    // the empty text a string field would have received there.
    for (const char *role : {"darczynca", "obdarowany"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(role)))
            f->SetAsString(QStringLiteral("2"));
}

TShellDefDekl::TShellDefDekl(const QString &Table, const QStringList &RegisterColumns, int Place, TComponent *owner)
    : TClientDataSetBrowseShell(owner), m_table(Table), m_registers(RegisterColumns), m_place(Place)
{
}

void TShellDefDekl::GetDefaultSQL(QString &sql)
{
    // The list names each register beside its key (the keys stay for the editor).
    sql = QStringLiteral("SELECT D.*");
    // For RV_id_T1 this adds a column RV_id_T1_nazwa with the name of the register whose idn is
    // D.RV_id_T1. Being a subquery and not a join, it keeps definitions without a matching
    // register, with NULL as the name.
    if (m_list)
        for (const QString &c : m_registers)
            sql += QStringLiteral(", (SELECT r.nazwa FROM rejestry_vat r WHERE r.idn = D.%1) AS %1_nazwa").arg(c);
    // The trailing space is needed: SetupOn appends ORDER BY straight after it.
    sql += QStringLiteral(" FROM %1 D ").arg(m_table);
}

void TShellDefDekl::SetupOn(TJSQLClientDataSet *cds, TSQLConnection *connection, bool Generated)
{
    // Must be set before GetDefaultSQL is called, as that reads it to decide on the name columns.
    m_list = !Generated;
    cds->SetSQLConnection(connection);
    Setup(cds, cds->GetSQLDataSet(), Generated ? kkGenerated : kkPlain, QStringLiteral("D"), QStringLiteral("GUID"));
    if (m_list) {
        QString sql;
        GetDefaultSQL(sql);
        BaseSQL = sql + QStringLiteral("ORDER BY D.DateFrom DESC");
    }
    PlaceNumber = m_place;
    LogActions = true;
}

QList<QPair<QString, QString>> TDeDeklaracje::VatRegisters() const
{
    QList<QPair<QString, QString>> out;
    IConnectSupport *connect = ConnectSupport();
    TSQLConnection *connection = connect ? connect->GetConnection() : nullptr;
    if (!connection)
        return out;
    // The second sort key gives registers of equal name a fixed order. No connection or a null
    // result yields an empty list.
    auto r = connection->ExecuteQuery(QStringLiteral("SELECT idn, nazwa FROM rejestry_vat ORDER BY nazwa, idn"));
    for (int i = 0; r && i < r->RowCount(); ++i)
        out.append({VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1))});
    return out;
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
    // The shell's constructor has already given it the list shell's name; this one keeps the two
    // apart.
    EditShellEDeklPodmioty->setObjectName(QStringLiteral("EditShellEDeklPodmioty"));
    EditShellEDeklPodmioty->SetupOn(cdsEEDeklPodmioty, connection, true);
    // Makes the list and edit pairs of one return and stores them in the members passed by
    // reference. "VAT27" gives the names cdsDefVAT27 and ShellDefVAT27 for the list, cdsEDefVAT27
    // and ShellEDefVAT27 for the editor.
    const auto definitions = [this, connection](const char *name, const QString &table, const QStringList &registers,
                                                int place, TJSQLClientDataSet *&list, TJSQLClientDataSet *&edit,
                                                TShellDefDekl *&listShell, TShellDefDekl *&editShell) {
        list = new TJSQLClientDataSet(this);
        list->SetName(QStringLiteral("cdsDef%1").arg(QLatin1String(name)));
        listShell = new TShellDefDekl(table, registers, place, this);
        listShell->setObjectName(QStringLiteral("ShellDef%1").arg(QLatin1String(name)));
        listShell->SetupOn(list, connection, false);
        edit = new TJSQLClientDataSet(this);
        edit->SetName(QStringLiteral("cdsEDef%1").arg(QLatin1String(name)));
        editShell = new TShellDefDekl(table, registers, place, this);
        editShell->setObjectName(QStringLiteral("ShellEDef%1").arg(QLatin1String(name)));
        editShell->SetupOn(edit, connection, true);
    };
    definitions("VAT27", QStringLiteral("zelto_dekl_vat27_def"), Vat27Registers, 44016, cdsDefVAT27, cdsEDefVAT27,
                ShellDefVAT27, ShellEDefVAT27);
    definitions("VAT_UE", QStringLiteral("zelto_dekl_vatue_def"), VatUeRegisters, 44021, cdsDefVAT_UE, cdsEDefVAT_UE,
                ShellDefVAT_UE, ShellEDefVAT_UE);
}

TDeDeklaracje *DeDeklaracje() { return ModuleReference<TDeDeklaracje>(QStringLiteral("DeDeklaracje")); }
