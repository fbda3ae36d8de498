#pragma once
// TJSQLDataSet: the SQL dataset under the framework's client datasets. Its
// dates read as the native values of the framework (a zero date is day 0, a
// zero time stamp 0.1) and its field definitions may be made not required.

#include "db/SqlDataSet.h"

class TJSQLDataSet : public TSQLDataSet {
    Q_OBJECT
public:
    explicit TJSQLDataSet(TComponent *owner = nullptr) : TSQLDataSet(owner) {}
    bool NotRequiredFields() const { return m_notRequired; }
    void SetNotRequiredFields(bool on) { m_notRequired = on; }
    // A statement run through the dataset goes the framework's failure way
    // (SQL error log and report, reconnect); 0 when it counts as done.
    int PSExecuteStatement(const QString &sql, const TParams *params = nullptr) override;

protected:
    void InternalInitFieldDefs() override;

private:
    bool m_notRequired = false;
};
