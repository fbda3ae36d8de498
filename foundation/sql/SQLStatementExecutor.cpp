/*
 * Cuts a script into statement items and runs those that are not queries, in order, through the
 * target dataset. Each run rebuilds the item list from the stored script, so the list, the current
 * statement and the parameter pointers show the state of the last run. Name substitution works on
 * the text of one statement after the cut, while the bound parameters travel with the call.
 */
#include "sql/SQLStatementExecutor.h"

#include "db/DataSet.h"
#include "sql/SQLText.h"
#include "db/SqlDataSet.h"
#include "sql/VqParams.h"

// --- TSQLTextItem ---------------------------------------------------------------

QString TSQLTextItem::GetDisplayName() const
{
    if (GetLines().isEmpty())
        return QStringLiteral("SQL%1").arg(Index());
    return GetLines().first();
}

void TSQLTextItem::Assign(const TPersistent *source)
{
    TTextItem::Assign(source);
    if (const auto *o = qobject_cast<const TSQLTextItem *>(source))
        m_sqlType = o->m_sqlType;
}

// --- TSQLTextCollection -----------------------------------------------------------

TSQLTextCollection::TSQLTextCollection(TPersistent *owner)
    : TCollection(&TSQLTextItem::staticMetaObject, FactoryOf<TSQLTextItem>(), owner)
{}

void TSQLTextCollection::ParseScript(const QString &text)
{
    for (const TSQLScriptStatement &statement : SplitSQLScript(text, SQLTextDialect)) {
        if (statement.Text.isEmpty())
            continue;
        TSQLTextItem *item = Add();
        item->SetText(statement.Text);
        item->SetSQLType(statement.Type);
    }
}

TSQLTextItem *TSQLTextCollection::AddWhole(const QString &text)
{
    TSQLTextItem *item = Add();
    item->SetText(text);
    item->SetSQLType(sqlQuery);
    return item;
}

// --- Running statements -------------------------------------------------------------

int DataSetExecuteStatement(TDataSet *target, const QString &sql, const TParams *params)
{
    // The dataset's own execute-statement operation, so that the framework's
    // datasets log a failure and handle a lost connection.
    if (!target)
        throw EDatabaseError(QStringLiteral("Zbiór danych nie wykonuje poleceń SQL"));
    return target->PSExecuteStatement(sql, params);
}

TSQLStatementExecutor::TSQLStatementExecutor() = default;
TSQLStatementExecutor::~TSQLStatementExecutor() = default;

void TSQLStatementExecutor::prepare()
{
    // Both ways of filling the list only append, so without this a second run would repeat the
    // statements of the first.
    m_statements.Clear();
    if (m_split)
        m_statements.ParseScript(m_script);
    else if (!m_script.isEmpty())
        m_statements.AddWhole(m_script);
}

int TSQLStatementExecutor::Execute(TDataSet *target, const QString &script)
{
    // An empty argument keeps the script stored before, which is how ExecuteScript hands its own
    // over.
    if (!script.isEmpty())
        m_script = script;
    prepare();
    // Without a target the statements are parsed and can be read through Statements(), but none is
    // run.
    int result = -1;
    if (!target)
        return result;
    for (int i = 0; i < m_statements.Count(); ++i) {
        const TSQLTextItem *item = m_statements.GetItem(i);
        if (item->SQLType() == sqlQuery)
            continue;
        // Stored before the call, so that after the dataset raises CurrentStatement() still gives
        // the text that failed.
        m_current = item->GetText();
        if (m_substParams)
            m_current = SubstituteParams(m_current, *m_substParams);
        result = DataSetExecuteStatement(target, m_current, m_execParams);
    }
    return result;
}

int TSQLStatementExecutor::ExecuteScript(TDataSet *target, const QString &script, const TParams *substParams,
                                         const TParams *execParams)
{
    // The pointers stay set after the run and are not owned, so both lists must outlive any later
    // Execute on this object.
    m_substParams = substParams;
    m_execParams = execParams;
    m_script = script;
    return Execute(target);
}

int ExecuteSQLScript(TDataSet *target, const QString &script, const TParams *substParams, const TParams *execParams)
{
    TSQLStatementExecutor executor;
    return executor.ExecuteScript(target, script, substParams, execParams);
}
