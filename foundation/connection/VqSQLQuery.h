#pragma once
// The work object's two query classes: SQL datasets whose failing statements
// go to the SQL error log and the server report first; a lost connection is
// re-opened and the statement runs once more.

#include "db/SqlDataSet.h"

class TVqSQLDataSetQuery : public TSQLDataSet {
    Q_OBJECT
public:
    explicit TVqSQLDataSetQuery(TComponent *owner = nullptr) : TSQLDataSet(owner) {}

protected:
    std::unique_ptr<TSQLResult> RunStatement(bool direct, bool wantResult, int64_t *rowsAffected) override;
};

class TVqSQLQuery : public TSQLQuery {
    Q_OBJECT
public:
    explicit TVqSQLQuery(TComponent *owner = nullptr) : TSQLQuery(owner) {}

protected:
    std::unique_ptr<TSQLResult> RunStatement(bool direct, bool wantResult, int64_t *rowsAffected) override;
};
