#pragma once
// TTervoSQLClientDataSet: a framework client dataset that owns its provider
// and its SQL dataset, so that it needs only a connection and a command
// text. TJSQLClientDataSet is the class forms and data modules declare.
//
// Its stored field definitions shape the fields of an open: before the
// fields are made each column with a definition takes the definition's type
// (strings widened to its size) and a column without one is hidden (unless
// a definition is named "*"); a dataset without persistent fields then gets
// fields for the visible columns only, with every setting of their
// definitions, and drops them again when it closes.

#include "datasets/FieldDefsCollection.h"
#include "datasets/JClientDataSet.h"
#include "datasets/JSQLDataSet.h"
#include "datasets/VqDataSetProvider.h"

class TTervoSQLClientDataSet : public TJClientDataSet {
    Q_OBJECT
    Q_PROPERTY(bool LoadFieldDefsFromFields READ LoadFieldDefsFromFields WRITE SetLoadFieldDefsFromFields STORED false)
    Q_PROPERTY(TFieldDefsCollection *FieldDefsCollection READ FieldDefsCollection WRITE SetFieldDefsCollection)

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

    // The stored field definitions (owned); setting copies the given ones.
    TFieldDefsCollection *FieldDefsCollection() const { return m_fieldDefsCollection; }
    void SetFieldDefsCollection(const TFieldDefsCollection *defs);
    // Always false; writing true reads the definitions from the current fields.
    bool LoadFieldDefsFromFields() const { return false; }
    void SetLoadFieldDefsFromFields(bool load);
    // Whether the open made the fields from the stored definitions (the
    // close drops them).
    bool FieldsFromDefinitions() const { return m_fieldsFromDefinitions; }

    int ApplyUpdates(int maxErrors) override;
    // Brings the SQL dataset's fields in line with this dataset's fields.
    void PrepareSourceFields();

    // The framework's classes for strings, floats, date-times, time stamps
    // and FMT BCD numbers; the platform's for the other types.
    TFieldClass GetFieldClass(TFieldType type) const override;

protected:
    void OpenCursor(bool infoQuery = false) override;
    // After the columns are known: the stored definitions adjust them and,
    // without persistent fields, make the fields.
    void InternalInitFieldDefs() override;
    void InternalClose() override;

private:
    TVqDataSetProvider *m_provider;
    TJSQLDataSet *m_sqlDataSet;
    TFieldDefsCollection *m_fieldDefsCollection;
    bool m_fieldsFromDefinitions = false;
    bool m_prepareSourceFields = true;
    int m_lastUpdateError = 0;
};

class TJSQLClientDataSet : public TTervoSQLClientDataSet {
    Q_OBJECT
public:
    explicit TJSQLClientDataSet(TComponent *owner = nullptr) : TTervoSQLClientDataSet(owner) {}
};
