/*
 * Runs statements through the framework's logged path, where the affected count stays 0 unless the
 * call returns one, and optionally clears the definitions' required flags.
 */
#include "datasets/JSQLDataSet.h"

#include "connection/StatementRouting_p.h"

void TJSQLDataSet::InternalInitFieldDefs()
{
    TSQLDataSet::InternalInitFieldDefs();
    if (m_notRequired)
        for (int i = 0; i < FieldDefs().Count(); ++i)
            FieldDefs()[i].SetRequired(false);
}

int TJSQLDataSet::PSExecuteStatement(const QString &sql, const TParams *params)
{
    int affected = 0;
    RunLoggedStatement(sql, Name(), [&] { affected = TSQLDataSet::PSExecuteStatement(sql, params); });
    return affected;
}
