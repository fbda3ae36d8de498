#pragma once
// TFieldDef and TFieldDefs: the description of a dataset's columns (name,
// type, size, precision, required) from which its fields are made.

#include "db/DBTypes.h"
#include "db/NameIndex.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TFieldDefs;

enum TFieldAttribute : uint8_t {
    faHiddenCol = 1,
    faReadonly = 2,
    faRequired = 4,
    faLink = 8,
    faUnNamed = 16,
    faFixed = 32
};
using TFieldAttributes = uint8_t;

class TFieldDef {
public:
    TFieldDef(TFieldDefs *owner, const QString &name, TFieldType type, int size, bool required, int fieldNo);

    const QString &Name() const { return m_name; }
    void SetName(const QString &name);
    TFieldType DataType() const { return m_dataType; }
    void SetDataType(TFieldType type) { m_dataType = type; }
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    int Precision() const { return m_precision; }
    void SetPrecision(int precision) { m_precision = precision; }
    bool Required() const { return m_attributes & faRequired; }
    void SetRequired(bool on);
    TFieldAttributes Attributes() const { return m_attributes; }
    void SetAttributes(TFieldAttributes a) { m_attributes = a; }
    bool InternalCalcField() const { return m_internalCalc; }
    void SetInternalCalcField(bool on) { m_internalCalc = on; }
    int FieldNo() const { return m_fieldNo; }   // 1-based
    int Index() const;                          // 0-based position
    TFieldDefs *Collection() const { return m_owner; }
    QString DisplayName() const { return m_name; }

    // A field of the class that the dataset gives for this type, added to
    // the dataset's fields (which own it).
    TField *CreateField(TDataSet *dataSet) const;

private:
    friend class TFieldDefs;
    TFieldDefs *m_owner;
    QString m_name;
    TFieldType m_dataType;
    int m_size;
    int m_precision = 0;
    TFieldAttributes m_attributes = 0;
    bool m_internalCalc = false;
    int m_fieldNo;
};

class TFieldDefs {
public:
    explicit TFieldDefs(TDataSet *dataSet = nullptr) : m_dataSet(dataSet) {}
    TFieldDefs(const TFieldDefs &) = delete;
    TFieldDefs &operator=(const TFieldDefs &) = delete;

    TDataSet *DataSet() const { return m_dataSet; }
    TFieldDef &Add(const QString &name, TFieldType type, int size = 0, bool required = false);
    TFieldDef &AddFieldDef();
    void Assign(const TFieldDefs &other);
    void Clear();
    void Delete(int index);
    int Count() const { return int(m_items.size()); }
    TFieldDef &Items(int index) const;   // raises EListError when out of range
    TFieldDef &operator[](int index) const { return Items(index); }
    int IndexOf(const QString &name) const;          // without regard to case; -1 when none
    TFieldDef *FindDef(const QString &name) const;   // nullptr when none
    TFieldDef &Find(const QString &name) const;      // raises when none
    void GetItemNames(QStringList &list) const;
    // Updated and Update: the definitions are current once a dataset has
    // read them from its source.
    bool Updated() const { return m_updated; }
    void SetUpdated(bool on) { m_updated = on; }
    // Whether fields are wanted for the definitions marked hidden too.
    bool HiddenFields() const { return m_hiddenFields; }
    void SetHiddenFields(bool on) { m_hiddenFields = on; }

private:
    friend class TFieldDef;   // a renamed definition makes the names' index forget
    TDataSet *m_dataSet;
    std::vector<std::unique_ptr<TFieldDef>> m_items;
    TNameIndex m_names;
    bool m_updated = false;
    bool m_hiddenFields = false;
};
