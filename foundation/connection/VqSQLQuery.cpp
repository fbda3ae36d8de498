/*
 * Both classes route the base class's RunStatement through RunLoggedStatement, which may call the
 * lambda a second time after a lost connection.
 */
#include "connection/VqSQLQuery.h"
#include "connection/StatementRouting_p.h"

std::unique_ptr<TSQLResult> TVqSQLDataSetQuery::RunStatement(bool direct, bool wantResult, int64_t *rowsAffected)
{
    std::unique_ptr<TSQLResult> result;
    int64_t affected = 0;
    // False means the statement was given up during a reconnect: the dataset is marked as having
    // no result and the caller receives a null pointer.
    if (!RunLoggedStatement(CommandText(), Name(),
                            [&] { result = TSQLDataSet::RunStatement(direct, wantResult, &affected); }))
        SetNoResult();
    if (rowsAffected)
        *rowsAffected = affected;
    return result;
}

std::unique_ptr<TSQLResult> TVqSQLQuery::RunStatement(bool direct, bool wantResult, int64_t *rowsAffected)
{
    std::unique_ptr<TSQLResult> result;
    int64_t affected = 0;
    if (!RunLoggedStatement(SQL(), Name(), [&] { result = TSQLQuery::RunStatement(direct, wantResult, &affected); }))
        SetNoResult();
    if (rowsAffected)
        *rowsAffected = affected;
    return result;
}
