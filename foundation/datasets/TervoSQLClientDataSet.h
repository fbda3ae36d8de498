#pragma once
// TTervoSQLClientDataSet: a framework client dataset that owns its provider
// and its SQL dataset, so that it needs only a connection and a command
// text. TJSQLClientDataSet is the class forms and data modules declare.

#include "datasets/JClientDataSet.h"
#include "datasets/JSQLDataSet.h"
#include "datasets/VqDataSetProvider.h"

class TTervoSQLClientDataSet : public TJClientDataSet {
    Q_OBJECT
public:
    explicit TTervoSQLClientDataSet(TComponent *owner = nullptr);
    ~TTervoSQLClientDataSet() override;

    TJSQLDataSet *GetSQLDataSet() const { return m_sqlDataSet; }
    TVqDataSetProvider *VqProvider() const { return m_provider; }
    TSQLConnection *SQLConnection() const { return m_sqlDataSet->SQLConnection(); }
    // A different connection only while the dataset is closed.
    void SetSQLConnection(TSQLConnection *connection);
    TProviderOptions Options() const { return m_provider->Options(); }
    void SetOptions(TProviderOptions o) { m_provider->SetOptions(o); }
    TUpdateMode UpdateMode() const { return m_provider->UpdateMode(); }
    void SetUpdateMode(TUpdateMode m) { m_provider->SetUpdateMode(m); }
    bool NoApplyUnUpdateFields() const { return m_provider->NoApplyUnUpdateFields(); }
    void SetNoApplyUnUpdateFields(bool on) { m_provider->SetNoApplyUnUpdateFields(on); }
    void SetSQLNotRequired(bool on) { m_sqlDataSet->SetNotRequiredFields(on); }
    // The error code of the last record the provider refused (0: none).
    int LastUpdateErrorCode() const { return m_lastUpdateError; }

    int ApplyUpdates(int maxErrors) override;
    // Brings the SQL dataset's fields in line with this dataset's fields.
    void PrepareSourceFields();

    // The framework's classes for strings, floats, date-times, time stamps
    // and FMT BCD numbers; the platform's for the other types.
    TFieldClass GetFieldClass(TFieldType type) const override;

protected:
    void OpenCursor(bool infoQuery = false) override;

private:
    TVqDataSetProvider *m_provider;
    TJSQLDataSet *m_sqlDataSet;
    bool m_prepareSourceFields = true;
    int m_lastUpdateError = 0;
};

class TJSQLClientDataSet : public TTervoSQLClientDataSet {
    Q_OBJECT
public:
    explicit TJSQLClientDataSet(TComponent *owner = nullptr) : TTervoSQLClientDataSet(owner) {}
};
