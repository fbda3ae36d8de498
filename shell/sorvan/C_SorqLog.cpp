#include "sorvan/C_SorqLog.h"

#include "connection/ConnectSupport.h"
#include "sql/SQLText.h"
#include "db/DataSet.h"
#include "db/Field.h"

TShellLog::TShellLog(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellLog"));
    KeyFieldName = QStringLiteral("idn");
    TableAlias = QStringLiteral("L");
    // The log's own changes are not logged.
    LogActions = false;
}

QString TShellLog::LogSQL()
{
    return QStringLiteral(
        "  SELECT  L.idn,  IFNULL(IFNULL(CONCAT(U.Imie1,' ',U.Nazwisko),(SELECT CONCAT(o.Imie1,' ',o.Nazwisko) FROM "
        "osoby o WHERE o.idnuser=L.useridn AND L.useridn<>''  limit 1 )),L.useridn) AS uzytkownik,  L.ip, L.czas,  "
        "LM.nazwa AS nazwamiejsca, LC.nazwa AS nazwaczynnosci, L.useridn AS USER,  LEFT(IF(L.compressed, "
        "UNCOMPRESS(L.info),L.info), 255) AS info,  Info_View, L.GUIDlink, L.miejsce AS miejsce,  L.czynnosc AS "
        "czynnosc, L.osobaguid FROM  log_odczyt L  LEFT JOIN osoby U ON L.osobaguid=U.guid  LEFT JOIN log_miejsca LM ON "
        "L.miejsce=LM.idn  LEFT JOIN log_czynnosci LC ON L.czynnosc=LC.idn ");
}

QString TShellLog::WithKeyAndKind(const QString &Sql, const Variant &Key, int Kind)
{
    QString sql = Sql;
    const QString key = VarToStr(Key);
    if (!key.isEmpty())
        sql = AddSQLWhere(sql, QStringLiteral(" L.GUIDlink = %1 ").arg(ConnectionQuotedText(key)), oaAND);
    if (Kind == LogKindPersons)
        sql = AddSQLWhere(sql, QStringLiteral(" miejsce <> %1 ").arg(LogPlaceContacts), oaAND);
    return sql;
}

QString TShellLog::ActionText(const QString &JoinedName, int Action)
{
    if (!JoinedName.isEmpty())
        return JoinedName;
    if (Action == -1)
        return QStringLiteral("Rejestracja");
    if (Action == -2)
        return QStringLiteral("Wyrejestrowanie");
    return QString();
}

bool TShellLog::HasChangeDetails(int Action) { return Action == 3 || Action == 5; }

void TShellLog::PrepareFields(TDataSet *DataSet)
{
    if (!DataSet)
        return;
    const struct {
        const char *name, *label;
        int width;   // the grid's column in characters
    } shown[] = {{"idn", "idn", 0},
                 {"czas", "Kiedy", 25},
                 {"uzytkownik", "Użytkownik", 22},
                 {"nazwaczynnosci", "Czynność", 16},
                 {"nazwamiejsca", "Miejsce systemu", 20},
                 {"ip", "IP komputera", 22},
                 {"info", "Info", 40}};
    int position = 0;
    for (const auto &s : shown)
        if (TField *f = DataSet->FindField(QString::fromLatin1(s.name))) {
            f->SetIndex(position++);
            f->SetDisplayLabel(QString::fromUtf8(s.label));
            if (s.width)
                f->SetDisplayWidth(s.width);
        }
    for (const char *hidden : {"USER", "GUIDlink", "miejsce", "czynnosc", "Info_View", "osobaguid"})
        if (TField *f = DataSet->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
    if (auto *when = qobject_cast<TDateTimeField *>(DataSet->FindField(QStringLiteral("czas"))))
        when->SetDisplayFormat(QStringLiteral("ddd  dd-mm-yyyy, hh:nn "));
    if (TField *name = DataSet->FindField(QStringLiteral("nazwaczynnosci")))
        name->OnGetText = [DataSet](TField *sender, QString &text, bool) {
            TField *action = DataSet->FindField(QStringLiteral("czynnosc"));
            text = ActionText(sender->AsString(), action ? action->AsInteger() : 0);
        };
}

void TShellLog::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    PrepareFields(dataSet);
}

void TShellLog::GetDefaultSQL(QString &sql) { sql = LogSQL(); }

void TShellLog::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    SetDefaultSQL(WithKeyAndKind(DefaultSQL, m_key, m_kind));
}
