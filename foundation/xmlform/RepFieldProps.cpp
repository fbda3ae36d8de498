#include "xmlform/RepFieldProps.h"

#include "datasets/DataSetRoutines.h"
#include "db/DataSet.h"
#include "db/Field.h"

void TRepFieldPropsItem::Assign(const TPersistent *source)
{
    if (const auto *o = qobject_cast<const TRepFieldPropsItem *>(source)) {
        Required = o->Required;
        DataType = o->DataType;
        EditDataType = o->EditDataType;
        EditFormat = o->EditFormat;
        LookUpField = o->LookUpField;
        LookUpSource = o->LookUpSource;
        LookUpDisplay = o->LookUpDisplay;
        ListValues = o->ListValues;
        ListItems = o->ListItems;
        DefaultValue = o->DefaultValue;
        LookupDataSource = o->LookupDataSource;
        Tag = o->Tag;
    }
    TFieldPropsItem::Assign(source);
}

void TRepFieldPropsItem::ReadFromField(const TField *field)
{
    TFieldPropsItem::ReadFromField(field);
    if (!field)
        return;
    DataType = field->DataType();
    if (qobject_cast<const TDateTimeField *>(field) && EditDataType != TEditVarItem::edtDatePicker
        && EditDataType != TEditVarItem::edtDatePickerAndTime)
        EditDataType = TEditVarItem::edtDatePicker;
}

void TRepFieldPropsItem::ApplyToField(TField *field) const
{
    TFieldPropsItem::ApplyToField(field);
    if (auto *numeric = qobject_cast<TNumericField *>(field)) {
        if (!EditFormat.isEmpty())
            numeric->SetEditFormat(EditFormat);
        else if (!DisplayFormat.isEmpty())
            numeric->SetEditFormat(QStringLiteral("#0.#"));
    }
}

TRepFieldPropsCollection::TRepFieldPropsCollection(TPersistent *owner)
    : TFieldPropsCollection(owner, &TRepFieldPropsItem::staticMetaObject, FactoryOf<TRepFieldPropsItem>())
{}

void TRepFieldPropsCollection::CreateDataSetFields(TDataSet *dataSet)
{
    if (!dataSet)
        return;
    dataSet->Fields().Clear();
    for (int i = 0; i < Count(); ++i) {
        const TRepFieldPropsItem *def = GetItem(i);
        TField *field = CreateDataSetField(DefaultFieldClass(def->DataType), dataSet, def->FieldName);
        if (!field)
            continue;
        field->SetReadOnly(def->ReadOnly);
        if (def->Size > 0)
            field->SetSize(def->Size);
        field->SetAlignment(::TAlignment(def->Alignment));
        field->SetDisplayLabel(def->GetDisplayLabel());
        field->SetDisplayWidth(def->DisplayWidth);
    }
    ApplyToFields(dataSet->Fields());
}
