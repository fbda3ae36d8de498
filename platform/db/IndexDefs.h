#pragma once
// Index definitions of a client dataset: the fields an index orders by
// (";"-separated), which of them descend or ignore case, and the options.
// An index exists while its definition is in the dataset's IndexDefs.

#include "core/Collection.h"

class TField;

enum TIndexOption : uint8_t {
    ixPrimary = 1,
    ixUnique = 2,
    ixDescending = 4,
    ixCaseInsensitive = 8,
    ixExpression = 16,
    ixNonMaintained = 32
};
using TIndexOptions = uint8_t;

class TIndexDef : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString Fields READ Fields WRITE SetFields)
    Q_PROPERTY(QString DescFields READ DescFields WRITE SetDescFields)
    Q_PROPERTY(QString CaseInsFields READ CaseInsFields WRITE SetCaseInsFields)
    Q_PROPERTY(int Options READ Options WRITE SetOptions)
    Q_PROPERTY(int GroupingLevel READ GroupingLevel WRITE SetGroupingLevel)
public:
    TIndexDef() = default;

    const QString &Name() const { return m_name; }
    void SetName(const QString &v)
    {
        m_name = v;
        Changed(false);
    }
    const QString &Fields() const { return m_fields; }
    void SetFields(const QString &v)
    {
        m_fields = v;
        Changed(false);
    }
    const QString &DescFields() const { return m_descFields; }
    void SetDescFields(const QString &v)
    {
        m_descFields = v;
        Changed(false);
    }
    const QString &CaseInsFields() const { return m_caseInsFields; }
    void SetCaseInsFields(const QString &v)
    {
        m_caseInsFields = v;
        Changed(false);
    }
    TIndexOptions Options() const { return m_options; }
    void SetOptions(int v)
    {
        m_options = TIndexOptions(v);
        Changed(false);
    }
    int GroupingLevel() const { return m_groupingLevel; }
    void SetGroupingLevel(int v)
    {
        m_groupingLevel = v;
        Changed(false);
    }

    void Assign(const TPersistent *source) override;
    QString GetDisplayName() const override { return m_name; }

private:
    QString m_name, m_fields, m_descFields, m_caseInsFields;
    TIndexOptions m_options = 0;
    int m_groupingLevel = 0;
};

class TIndexDefs : public TCollection {
    Q_OBJECT
public:
    explicit TIndexDefs(TPersistent *owner = nullptr)
        : TCollection(&TIndexDef::staticMetaObject, FactoryOf<TIndexDef>(), owner)
    {}

    TIndexDef *Items(int index) const { return static_cast<TIndexDef *>(TCollection::Items(index)); }
    TIndexDef *AddIndexDef() { return static_cast<TIndexDef *>(TCollection::Add()); }
    TIndexDef *Add(const QString &name, const QString &fields, TIndexOptions options = 0);
    int IndexOf(const QString &name) const;               // ignoring case; -1 when none
    TIndexDef *FindIndexDef(const QString &name) const;   // nullptr when none
    TIndexDef *Find(const QString &name) const;           // raises when none
    // The definitions are always current; kept for callers that refresh them.
    void Update() {}
    std::function<void()> OnChange;

protected:
    void Update(TCollectionItem *item) override;
};

// One field of the index a dataset is ordered by, as the dataset resolved it.
struct TIndexKeyField {
    TField *Field = nullptr;
    int Column = -1;   // the field's store column
    bool Descending = false;
    bool CaseInsensitive = false;
};
