/*
 * Brackets a statement with its temporary tables, sending everything through the dataset the
 * caller passes in. CreateTables belongs before the statement and DropTables after it; both walk
 * the collection in index order. RecreateTablesPlain rebuilds the tables without scripts or
 * parameters. The item class copies and converts the creation text that these loops read.
 */
#include "datasets/TempTables.h"

#include "text/TextRoutines.h"

namespace {
// The name replaces %1 exactly as stored: an entry named tmp_a gives DROP TEMPORARY TABLE IF
// EXISTS tmp_a.
const QString DropStatement = QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1");
}

// ---------------------------------------------------------------- TTempTableItem

void TTempTableItem::Assign(const TPersistent *source)
{
    // A source of another class, or null, is left to the base class.
    const auto *other = qobject_cast<const TTempTableItem *>(source);
    if (!other) {
        TJCollectionItem::Assign(source);
        return;
    }
    const TCollectionUpdate update(Collection());
    TableName = other->TableName;
    TableCreateSQL = other->TableCreateSQL;
    TypeItem = other->TypeItem;
    Active = other->Active;
}

// The lines A and B give A, CR LF, B with no break at the end; an empty list gives an empty text.
QString TTempTableItem::GetSQLText() const { return TableCreateSQL.join(QLatin1String("\r\n")); }

void TTempTableItem::SetSQLText(const QString &text) { TableCreateSQL = TextToLines(text); }

// ---------------------------------------------------------------- TTempTablesPersist

TTempTablesPersist::TTempTablesPersist(TPersistent *owner)
    : TCustomOwnedCollection(&TTempTableItem::staticMetaObject, FactoryOf<TTempTableItem>(), owner)
{}

void TTempTablesPersist::DropTable(const QString &Name, TDataSet *ProviderSupport)
{
    DataSetExecuteStatement(ProviderSupport, DropStatement.arg(Name), nullptr);
}

void TTempTablesPersist::CreateTables(TDataSet *ProviderSupport, const TParams *Params, const QString &InitSQL,
                                      const TParams *HashParams)
{
    // Runs before the loop, so the creation statements can build on what the script sets up.
    if (!InitSQL.isEmpty())
        m_executor.ExecuteScript(ProviderSupport, InitSQL, HashParams, Params);
    for (int i = 0; i < Count(); ++i) {
        const TTempTableItem *item = GetItem(i);
        // Each drop stands directly before its own creation, so of two entries with the same name
        // the later one's table remains.
        DropTable(item->TableName, ProviderSupport);
        m_executor.ExecuteScript(ProviderSupport, item->GetSQLText(), HashParams, Params);
    }
}

void TTempTablesPersist::DropTables(TDataSet *ProviderSupport, const TParams *Params, const QString &FinalSQL,
                                    const TParams *HashParams)
{
    // The final script comes before the drops because it may still read the tables.
    if (!FinalSQL.isEmpty())
        m_executor.ExecuteScript(ProviderSupport, FinalSQL, HashParams, Params);
    for (int i = 0; i < Count(); ++i)
        DropTable(GetItem(i)->TableName, ProviderSupport);
}

void TTempTablesPersist::RecreateTablesPlain(TDataSet *ProviderSupport)
{
    for (int i = 0; i < Count(); ++i) {
        const TTempTableItem *item = GetItem(i);
        DropTable(item->TableName, ProviderSupport);
        DataSetExecuteStatement(ProviderSupport, item->GetSQLText(), nullptr);
    }
}
