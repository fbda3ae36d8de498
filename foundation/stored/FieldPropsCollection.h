#pragma once
// Field properties collections: for each field of a dataset the display
// settings a user or a layout may change (label, visibility, read-only,
// position, alignment, width, display format, tag), read from the live
// fields and applied back. Dataset layouts keep one collection of field
// properties and one of aggregate properties; the items stream through
// their published properties, so names and defaults below are part of the
// stored layout text.

#include "objects/JContnrs.h"
#include "datasets/FieldEnums.h"

class TDataSet;
class TField;
class TFields;

// Numeric and date-time fields: the fields whose display format a layout keeps.
bool HasDisplayFormat(const TField *field);

class TFieldPropsItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(int FieldIndex READ GetFieldIndex WRITE SetFieldIndex)
    Q_PROPERTY(TFieldEnums::TAlignment Alignment MEMBER Alignment)
    Q_PROPERTY(QString DisplayLabel READ GetDisplayLabel WRITE SetDisplayLabel)
    Q_PROPERTY(QString DisplayFormat MEMBER DisplayFormat)
    Q_PROPERTY(int DisplayWidth MEMBER DisplayWidth)
    Q_PROPERTY(int Size MEMBER Size)
    Q_PROPERTY(bool ReadOnly MEMBER ReadOnly)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_CLASSINFO("Default.FieldIndex", "1048")
    Q_CLASSINFO("Default.Alignment", "taLeftJustify")
    Q_CLASSINFO("Default.Size", "0")
    Q_CLASSINFO("Default.ReadOnly", "False")
    Q_CLASSINFO("Default.Visible", "True")
    Q_CLASSINFO("Default.Tag", "0")
public:
    TFieldPropsItem() = default;

    QString FieldName;
    TFieldEnums::TAlignment Alignment = TFieldEnums::taLeftJustify;
    QString DisplayFormat;
    int DisplayWidth = 0;
    int Size = 0;
    bool ReadOnly = false;
    bool Visible = true;
    int Tag = 0;
    // Read from a numeric field (not stored).
    bool IsNumeric = false;

    [[nodiscard]] int GetFieldIndex() const { return m_fieldIndex; }
    // Stores the index and, when it lies within the collection, moves the
    // item there.
    void SetFieldIndex(int value);
    // Both ways an apostrophe before "ó" is dropped.
    [[nodiscard]] QString GetDisplayLabel() const { return m_displayLabel; }
    void SetDisplayLabel(const QString &value);

    // Every setting but Tag, inside the collection's update bracket.
    void Assign(const TPersistent *source) override;
    // Only for data, calculated, lookup, internal and aggregate fields.
    virtual void ReadFromField(const TField *field);
    virtual void ApplyToField(TField *field) const;

protected:
    static bool IsListedKind(const TField *field);

private:
    int m_fieldIndex = 0;
    QString m_displayLabel;
};

class TAggFieldPropsItem : public TFieldPropsItem {
    Q_OBJECT
    Q_PROPERTY(QString LinkedFieldName MEMBER LinkedFieldName)
    Q_PROPERTY(QString AggExpression MEMBER AggExpression)
    Q_PROPERTY(bool AggActive MEMBER AggActive)
    Q_CLASSINFO("Default.AggActive", "True")
public:
    TAggFieldPropsItem() = default;

    QString LinkedFieldName;
    QString AggExpression;
    bool AggActive = true;

    void Assign(const TPersistent *source) override;
    // The aggregate's expression, active flag and format; its tag t (1 to
    // the field count) names the linked field at position t - 1.
    void ReadFromField(const TField *field) override;
    // The expression, format and (with ApplyAggActive) active flag go only
    // to an aggregate of a closed dataset.
    void ApplyToField(TField *field) const override;
};

class TPersistFieldPropsCollection : public TCustomOwnedCollection {
    Q_OBJECT
public:
    TPersistFieldPropsCollection(const QMetaObject *itemClass, ItemFactory factory, TPersistent *owner = nullptr);

    // Applying aggregates switches them on or off too.
    bool ApplyAggActive = false;

    TFieldPropsItem *GetItem(int index) const { return static_cast<TFieldPropsItem *>(Items(index)); }
    // The first item of the field (case ignored); -1 or nullptr when none.
    [[nodiscard]] int IndexOfField(const QString &name) const;
    [[nodiscard]] TFieldPropsItem *FindField(const QString &name) const;

    // An item for each field, read from it.
    virtual void ReadFromFields(const TFields &fields);
    // Every item, last to first, to the field of its name (fields missing
    // are skipped); the dataset's controls are disabled meanwhile.
    virtual void ApplyToFields(const TFields &fields);
    // Nothing here.
    virtual TFieldPropsItem *NewItem() { return nullptr; }
    virtual void ReadFromDataSet(TDataSet *) {}
    virtual void ApplyToDataSet(TDataSet *) {}
};

class TFieldPropsCollection : public TPersistFieldPropsCollection {
    Q_OBJECT
public:
    explicit TFieldPropsCollection(TPersistent *owner = nullptr);
    TFieldPropsCollection(TPersistent *owner, const QMetaObject *itemClass, ItemFactory factory);

    TFieldPropsItem *NewItem() override { return static_cast<TFieldPropsItem *>(Add()); }
    // Cleared, then read from the dataset's fields.
    void ReadFromDataSet(TDataSet *dataSet) override;
    void ApplyToDataSet(TDataSet *dataSet) override;
};

class TAggFieldPropsCollection : public TPersistFieldPropsCollection {
    Q_OBJECT
public:
    explicit TAggFieldPropsCollection(TPersistent *owner = nullptr);

    TAggFieldPropsItem *GetItem(int index) const { return static_cast<TAggFieldPropsItem *>(Items(index)); }
    void SetItem(int index, TAggFieldPropsItem *item) { GetItem(index)->Assign(item); }
    TFieldPropsItem *NewItem() override { return static_cast<TFieldPropsItem *>(Add()); }
    // The linked fields named through tags, then the collection read again
    // from the dataset's aggregate fields.
    void ReadFromDataSet(TDataSet *dataSet) override;
    void ApplyToDataSet(TDataSet *dataSet) override;
    // Only while the dataset is closed: its aggregate fields made again, one
    // switched-on aggregate for each item with a field name.
    virtual void CreateAggregates(TDataSet *dataSet);
};
