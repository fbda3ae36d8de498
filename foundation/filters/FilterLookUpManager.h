#pragma once
// TFilterLookUpManager: a local filter driven by one chosen value. The value
// lives in a one-record key dataset (field "Key") that a lookup control
// edits; the shell's dataset is filtered to the records whose field equals
// it, and the value "ALL" means no filter.

#include "filters/LocalFilterPersist.h"

#include "core/Variant.h"

#include <memory>

class TClientDataSet;

class TFilterLookUpManager : public TLocalFilterPersist {
    Q_OBJECT
public:
    explicit TFilterLookUpManager(TComponent *owner = nullptr);
    ~TFilterLookUpManager() override;

    const Variant &AllValue() const { return m_allValue; }
    const Variant &Value() const { return m_value; }
    // When the value differs: it becomes current, ApplyValueFilter, Activate.
    void SetValue(const Variant &value);
    // The key record back to "ALL", AutoApply off (the shell is not refiltered).
    void ResetFilter();
    // The filtered field (set by the owner).
    QString FieldName;
    // The key dataset (owned): one text field "Key", one record.
    TClientDataSet *KeyDataSet() const { return m_keyDataSet.get(); }
    // How many times the filter was applied (ApplyValueFilter).
    int ApplyCount() const { return m_applyCount; }

    // Virtual operations, in slot order.
    virtual void PrepareLookUp() {}
    virtual void CreateKeyDataSet();
    // Filter text "<field> = '<value>'" (value escaped), AutoApply unless the
    // value is "ALL", then SetKeyValue.
    virtual void ApplyValueFilter();
    virtual void SetKeyValue(const Variant &value);

private:
    void keyChanged();

    Variant m_allValue;
    Variant m_value;
    std::unique_ptr<TClientDataSet> m_keyDataSet;
    bool m_settingKey = false;
    int m_applyCount = 0;
};
