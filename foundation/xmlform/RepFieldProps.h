#pragma once
// The field definitions of a user-defined sheet (TXMLForm): the display
// settings of the field properties plus what the sheet needs to make and
// edit the field (type, editing kind, lists, lookup, default value).

#include "filters/EditVariants.h"
#include "stored/FieldPropsCollection.h"

class TDataSet;
class TDataSource;
class TXMLForm;

class TRepFieldPropsItem : public TFieldPropsItem {
    Q_OBJECT
    Q_PROPERTY(bool Required MEMBER Required)
    Q_PROPERTY(TFieldEnums::TFieldType DataType READ GetDataType WRITE SetDataType)
    Q_PROPERTY(TEditVarItem::TEditDataType EditDataType MEMBER EditDataType)
    Q_PROPERTY(QString EditFormat MEMBER EditFormat)
    Q_PROPERTY(QString LookUpField MEMBER LookUpField)
    Q_PROPERTY(QString LookUpSource MEMBER LookUpSource)
    Q_PROPERTY(QString LookUpDisplay MEMBER LookUpDisplay)
    Q_PROPERTY(QString ListValues MEMBER ListValues)
    Q_PROPERTY(QString ListItems MEMBER ListItems)
    Q_PROPERTY(QString DefaultValue MEMBER DefaultValue)
public:
    TRepFieldPropsItem() = default;

    bool Required = false;
    TFieldType DataType = ftString;
    TEditDataType EditDataType = TEditVarItem::edtSimpleEdit;
    QString EditFormat, LookUpField, LookUpSource, LookUpDisplay;
    // Entries separated by ";".
    QString ListValues, ListItems;
    QString DefaultValue;
    // Set only by the host (IXMLFormHost::BindLookupSource); not owned.
    TDataSource *LookupDataSource = nullptr;

    [[nodiscard]] TFieldEnums::TFieldType GetDataType() const { return TFieldEnums::TFieldType(DataType); }
    void SetDataType(TFieldEnums::TFieldType v) { DataType = TFieldType(v); }

    void Assign(const TPersistent *source) override;
    // The inherited settings, the field's type, and for a date-time field
    // the date editor (unless a date editor is chosen already).
    void ReadFromField(const TField *field) override;
    // The inherited settings; a numeric field's edit format is EditFormat,
    // else "#0.#" when there is a display format.
    void ApplyToField(TField *field) const override;
};

class TRepFieldPropsCollection : public TFieldPropsCollection {
    Q_OBJECT
public:
    explicit TRepFieldPropsCollection(TPersistent *owner = nullptr);

    TRepFieldPropsItem *GetItem(int index) const { return static_cast<TRepFieldPropsItem *>(Items(index)); }
    TRepFieldPropsItem *Add() { return static_cast<TRepFieldPropsItem *>(TFieldPropsCollection::Add()); }
    [[nodiscard]] TRepFieldPropsItem *FindDefinition(const QString &name) const
    {
        return static_cast<TRepFieldPropsItem *>(FindField(name));
    }

    // The dataset (closed) gets one data field per definition, in
    // collection order, then every definition from the last to the first is
    // applied to its field (so fields end in the order of FieldIndex). The
    // fields are owned as CreateDataSetField owns them.
    void CreateDataSetFields(TDataSet *dataSet);
};
