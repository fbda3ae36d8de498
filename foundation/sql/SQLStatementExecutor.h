#pragma once
// Scripts of several statements: cut into statements, each given its "#name#"
// parameters, and the statements that are not queries run one after another
// on the connection of a target dataset.

#include "db/Params.h"
#include "objects/TextItem.h"
#include "sql/ScriptTokenizer.h"

#include <QStringList>

class TDataSet;

// One statement of a script.
class TSQLTextItem : public TTextItem {
    Q_OBJECT
    Q_PROPERTY(QStringList Sql READ GetLines WRITE SetLines)
    Q_PROPERTY(int SQLType READ GetSQLType WRITE SetSQLType)
    Q_CLASSINFO("Default.SQLType", "0")
public:
    TSQLTextItem() = default;

    int GetSQLType() const { return m_sqlType; }
    void SetSQLType(int type) { m_sqlType = TJSQLType(type); }
    TJSQLType SQLType() const { return m_sqlType; }
    // The first line, or "SQL%d" with the index when there are no lines.
    QString GetDisplayName() const override;
    void Assign(const TPersistent *source) override;

private:
    TJSQLType m_sqlType = sqlQuery;
};

class TSQLTextCollection : public TCollection {
    Q_OBJECT
public:
    explicit TSQLTextCollection(TPersistent *owner = nullptr);

    TSQLTextItem *Add() { return static_cast<TSQLTextItem *>(TCollection::Add()); }
    TSQLTextItem *GetItem(int index) const { return static_cast<TSQLTextItem *>(Items(index)); }
    // Adds the statements of the script, each with the kind the tokenizer
    // reports in it.
    void ParseScript(const QString &text);
    // Adds the text as one query item.
    TSQLTextItem *AddWhole(const QString &text);
};

// Runs a statement on the target dataset's connection (the dataset's
// provider support): no result set; answers the rows affected. Raises
// EDatabaseError for a dataset that cannot run statements.
int DataSetExecuteStatement(TDataSet *target, const QString &sql, const TParams *params);

class TSQLStatementExecutor {
public:
    TSQLStatementExecutor();
    ~TSQLStatementExecutor();
    TSQLStatementExecutor(const TSQLStatementExecutor &) = delete;
    TSQLStatementExecutor &operator=(const TSQLStatementExecutor &) = delete;

    // Substitution ("#name#") and execution (bound) parameters, not owned.
    const TParams *SubstParams() const { return m_substParams; }
    void SetSubstParams(const TParams *params) { m_substParams = params; }
    const TParams *ExecParams() const { return m_execParams; }
    void SetExecParams(const TParams *params) { m_execParams = params; }
    const QString &Script() const { return m_script; }
    void SetScript(const QString &script) { m_script = script; }
    const QString &CurrentStatement() const { return m_current; }
    bool Split() const { return m_split; }
    TSQLTextCollection *Statements() { return &m_statements; }

    // Runs every statement of the script that is not a query; the result of
    // the last one run, -1 when there is none or no target. A failing
    // statement raises and stops the script.
    int Execute(TDataSet *target, const QString &script = QString());
    int ExecuteScript(TDataSet *target, const QString &script, const TParams *substParams, const TParams *execParams);

private:
    void prepare();

    const TParams *m_substParams = nullptr;
    const TParams *m_execParams = nullptr;
    QString m_script;
    QString m_current;
    bool m_split = true;
    TSQLTextCollection m_statements;
};

int ExecuteSQLScript(TDataSet *target, const QString &script, const TParams *substParams, const TParams *execParams);
