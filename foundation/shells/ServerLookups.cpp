#include "shells/ServerLookups.h"

#include "db/ClientDataSet.h"
#include "connection/ConnectSupport.h"
#include "datasets/DataSetRoutines.h"
#include "shells/PersistentDataSetShell.h"
#include "sql/SQLText.h"

TSetFieldsFromServer::~TSetFieldsFromServer() = default;

QString TSetFieldsFromServer::BuildSQL() const
{
    if (!SQL.isEmpty())
        return SQL;
    // A text key goes in through the connection's escaping.
    const QString column = AliasPrefix(TableAlias) + KeyFieldName;
    const QString condition = KeyValue.HasValue() && KeyValue.IsText()
        ? column + u'=' + ConnectionQuotedText(KeyValue.ToString())
        : MakeSQLCondition(Variant(column), KeyValue, QStringLiteral("="), u'\'');
    return SetSQLWhere(QStringLiteral("SELECT * FROM %1 ").arg(TableName), condition);
}

TDataSet *TSetFieldsFromServer::GetLookupDataSet()
{
    if (LookupDataSet)
        return LookupDataSet;
    if (!OwnDataSet)
        OwnDataSet = ConnectSupport()->NewClientDataSetOwned();
    return OwnDataSet.get();
}

TDataSet *TSetFieldsFromServer::GetTargetDataSet() const
{
    if (TargetDataSet)
        return TargetDataSet;
    return Shell ? Shell->GetDataSet() : nullptr;
}

void TSetFieldsFromServer::Run(TDataSet *lookupDataSet, TDataSet *targetDataSet, const Variant &keyValue)
{
    LookupDataSet = lookupDataSet;
    TargetDataSet = targetDataSet;
    KeyValue = keyValue;
    Execute();
}

void TSetFieldsFromServer::Execute()
{
    if (FetchLookupRecord())
        CopyToTarget();
}

bool TSetFieldsFromServer::FetchLookupRecord()
{
    TDataSet *lookup = GetLookupDataSet();
    if (!lookup)
        return false;
    lookup->Close();
    ConnectSupport()->SetCommandText(lookup, BuildSQL());
    lookup->Open();
    if (!DataSetHasData(lookup))
        return false;
    lookup->First();
    const TField *key = lookup->FieldByName(KeyFieldName);
    if (key->Value() == KeyValue)
        return true;
    // Every dataset here can move back, so a locate finds the row.
    return lookup->Locate(KeyFieldName, KeyValue);
}

bool TSetFieldsFromServer::CopyToTarget()
{
    TDataSet *target = GetTargetDataSet();
    if (!target)
        return false;
    DataSetEnsureEdit(target);
    CopyFieldsByLists(GetLookupDataSet(), target, SourceFields, TargetFields);
    return true;
}

void TLokupFieldsFromServerList::SetShell(TPersistentDataSetShell *shell)
{
    m_shell = shell;
    for (auto &item : m_items)
        item.second->Shell = shell;
}

TSetFieldsFromServer *TLokupFieldsFromServerList::FindLookup(const QString &fieldName) const
{
    for (const auto &item : m_items)
        if (item.first.compare(fieldName, Qt::CaseInsensitive) == 0)
            return item.second.get();
    return nullptr;
}

TSetFieldsFromServer *TLokupFieldsFromServerList::GetOrAddLookup(const QString &fieldName)
{
    if (TSetFieldsFromServer *found = FindLookup(fieldName))
        return found;
    auto def = std::make_unique<TSetFieldsFromServer>();
    def->Shell = m_shell;
    m_items.emplace_back(fieldName, std::move(def));
    return m_items.back().second.get();
}

TSetFieldsFromServer *TLokupFieldsFromServerList::SetLookupDef(const QString &fieldName, const QString &sql,
                                                               const QString &sourceFields, const QString &targetFields,
                                                               const QString &keyFieldName)
{
    TSetFieldsFromServer *def = GetOrAddLookup(fieldName);
    def->SQL = sql;
    def->SourceFields = sourceFields;
    def->TargetFields = targetFields;
    def->KeyFieldName = keyFieldName;
    return def;
}
