#pragma once
// The temporary tables of a user-defined statement: each entry names a table
// and holds the statements that create it. Before the statement runs every
// table is dropped (a previous run may have left it) and created again,
// after an optional initial script; afterwards an optional final script runs
// and every table is dropped. Everything runs on the connection of the
// statement's own dataset, since a temporary table belongs to one
// connection. The entries' kind and active flag are kept for the statement
// editor: every entry runs.

#include "objects/JContnrs.h"
#include "sql/SQLStatementExecutor.h"
#include "sql/SQLTextSupport.h"

#include <QStringList>

class TDataSet;
class TParams;

class TTempTableItem : public TJCollectionItem, public ISQLTextSupport {
    Q_OBJECT
    Q_PROPERTY(QString TableName MEMBER TableName)
    Q_PROPERTY(QStringList TableCreateSQL MEMBER TableCreateSQL)
    Q_PROPERTY(TTempTypeItem TypeItem MEMBER TypeItem)
    Q_PROPERTY(bool Active MEMBER Active)
    Q_CLASSINFO("Default.TypeItem", "ttiTempTable")
    Q_CLASSINFO("Default.Active", "True")
public:
    enum TTempTypeItem { ttiTempTable, ttiBeforeSQL, ttiAfterSQL };
    Q_ENUM(TTempTypeItem)

    TTempTableItem() = default;

    // The name in the drop statement.
    QString TableName;
    // The statements creating the table; may hold several statements and
    // "#name#" macros.
    QStringList TableCreateSQL;
    TTempTypeItem TypeItem = ttiTempTable;
    bool Active = true;

    void Assign(const TPersistent *source) override;

    // Every kind addresses TableCreateSQL.
    QStringList GetSQL() const override { return TableCreateSQL; }
    void SetSQL(const QStringList &lines) override { TableCreateSQL = lines; }
    QStringList GetSQLOf(int) const override { return TableCreateSQL; }
    void SetSQLOf(const QStringList &lines, int) override { TableCreateSQL = lines; }
    QString GetSQLText() const override;
    void SetSQLText(const QString &text) override;
    QString GetSQLTextOf(int) const override { return GetSQLText(); }
    void SetSQLTextOf(const QString &text, int) override { SetSQLText(text); }
};

class TTempTablesPersist : public TCustomOwnedCollection {
    Q_OBJECT
public:
    explicit TTempTablesPersist(TPersistent *owner = nullptr);

    TTempTableItem *GetItem(int Index) const { return static_cast<TTempTableItem *>(Items(Index)); }
    TTempTableItem *Add() { return static_cast<TTempTableItem *>(TCollection::Add()); }

    // "DROP TEMPORARY TABLE IF EXISTS <Name>" on the dataset's connection.
    void DropTable(const QString &Name, TDataSet *ProviderSupport);
    // The initial script, then for each entry in order its drop and its
    // creation; scripts are cut into statements and take the "#" parameters
    // (HashParams, their values escaped) and the bound Params. The first
    // failing statement raises and stops the rest.
    void CreateTables(TDataSet *ProviderSupport, const TParams *Params, const QString &InitSQL,
                      const TParams *HashParams);
    // The final script, then the drop of each entry.
    void DropTables(TDataSet *ProviderSupport, const TParams *Params, const QString &FinalSQL,
                    const TParams *HashParams);
    // For each entry its drop, then its creation text as one statement, as
    // written (no macros, no cutting).
    void RecreateTablesPlain(TDataSet *ProviderSupport);

private:
    TSQLStatementExecutor m_executor;
};

class TTempTables : public TTempTablesPersist {
    Q_OBJECT
public:
    using TTempTablesPersist::TTempTablesPersist;
};
