#pragma once
// A stored component holding a collection of field definitions (a form's or
// a grid layout's column settings). Its stored value is its object text with
// its Tag and its definitions, kept in the user's profiles as stored kind 10.

#include "datasets/FieldDefsCollection.h"
#include "stored/StoredComponent.h"

class TFieldDefsConteners : public TStoredComponent {
    Q_OBJECT
    Q_PROPERTY(TFieldDefsCollection *FieldDefs READ FieldDefs WRITE SetFieldDefs)

public:
    explicit TFieldDefsConteners(TComponent *owner = nullptr);
    ~TFieldDefsConteners() override;

    // From another container: its definitions only.
    void Assign(const TPersistent *source) override;

    // Owned; setting copies the given definitions.
    TFieldDefsCollection *FieldDefs() const { return m_fieldDefs; }
    void SetFieldDefs(const TFieldDefsCollection *v);

    int GetStoreKind() override { return 10; }
    // Only "Tag" and "FieldDefs" are stored.
    void CollectStoredProps() override;
    // PropsText is the component's object text.
    void WritePropsToText() override;
    void ReadPropsFromText() override;

private:
    TFieldDefsCollection *m_fieldDefs;
};
