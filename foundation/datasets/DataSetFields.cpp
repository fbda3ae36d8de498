// Making fields: single fields, aggregates, persistent fields from the field
// definitions, and copies of another dataset's fields.
#include "datasets/DataSetRoutines.h"

#include "db/AggregateField.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "core/Exceptions.h"
#include "core/ObjectTextStream.h"

namespace {

// The component name of a field: dataset name + field name, given only when
// it is an identifier that no other component of the owner holds (field
// names may hold blanks or repeat in another dataset of the same owner).
void nameField(TField *field, const TDataSet *dataSet, const QString &fieldName)
{
    const QString name = dataSet->Name() + fieldName;
    if (!TComponent::IsValidIdent(name))
        return;
    if (TComponent *owner = field->Owner(); owner && owner->FindComponent(name))
        return;
    field->SetName(name);
}

void checkClosed(const TDataSet *dataSet)
{
    if (dataSet->Active())
        throw EDatabaseError(QStringLiteral("Nie można wykonać tej operacji na otwartym zbiorze danych"));
}

TComponent *fieldOwner(TDataSet *dataSet) { return dataSet->Owner() ? dataSet->Owner() : dataSet; }

}   // namespace

TField *CreateDataSetField(TFieldClass fieldClass, TDataSet *dataSet, const QString &fieldName,
                           TProviderFlags providerFlags, TFieldKind fieldKind, const QString &displayLabel)
{
    if (!dataSet || !fieldClass)
        return nullptr;
    checkClosed(dataSet);
    std::unique_ptr<TField> field(fieldClass(fieldOwner(dataSet)));
    field->SetFieldName(fieldName);
    field->SetFieldKind(fieldKind);
    if (!displayLabel.isEmpty())
        field->SetDisplayLabel(displayLabel);
    nameField(field.get(), dataSet, fieldName);
    field->SetProviderFlags(providerFlags);
    field->SetDataSet(dataSet);
    return field.release();
}

TField *FindOrCreateField(TFieldClass fieldClass, TDataSet *dataSet, const QString &fieldName,
                          TProviderFlags providerFlags, TFieldKind fieldKind, const QString &displayLabel)
{
    if (!dataSet)
        return nullptr;
    if (TField *f = dataSet->FindField(fieldName))
        return f;
    return CreateDataSetField(fieldClass, dataSet, fieldName, providerFlags, fieldKind, displayLabel);
}

TAggregateField *CreateAggregateField(TDataSet *dataSet, const QString &fieldName, const QString &displayLabel,
                                      const QString &expression)
{
    if (!dataSet)
        return nullptr;
    checkClosed(dataSet);
    auto field = std::make_unique<TAggregateField>(dataSet);
    field->SetFieldName(fieldName);
    nameField(field.get(), dataSet, fieldName);
    if (!displayLabel.isEmpty())
        field->SetDisplayLabel(displayLabel);
    field->SetDisplayFormat(QString());
    field->SetExpression(expression);
    field->SetDataSet(dataSet);
    return field.release();
}

void CreatePersistentFields(TClientDataSet *dataSet, bool clear)
{
    if (!dataSet)
        return;
    checkClosed(dataSet);
    if (clear)
        dataSet->Fields().Clear();
    if (dataSet->FieldCount() > 0)
        return;
    const TFieldDefs &defs = dataSet->FieldDefs();
    for (int i = 0; i < defs.Count(); ++i) {
        const TFieldDef &d = defs[i];
        if (d.DataType() == ftUnknown || IsObjectFieldType(d.DataType()) || !dataSet->GetFieldClass(d.DataType()))
            continue;
        if ((d.Attributes() & faHiddenCol) && !defs.HiddenFields())
            continue;
        d.CreateField(dataSet);
    }
}

namespace {

// A new field of the same class as the given one: a registered class by its
// name, else the platform's class for the field's type.
TField *newFieldLike(const TField *source, TComponent *owner)
{
    const QString className = QString::fromLatin1(source->metaObject()->className());
    if (TComponent *c = CreateRegisteredComponent(className, owner)) {
        if (auto *f = qobject_cast<TField *>(c))
            return f;
        delete c;
    }
    const TFieldClass make = DefaultFieldClass(source->DataType());
    return make ? make(owner) : nullptr;
}

}   // namespace

void CloneFieldDefinitions(TComponent *owner, TDataSet *source, TDataSet *target)
{
    if (!source || !target || source == target)
        return;
    checkClosed(target);
    target->Fields().Clear();
    for (const TField *s : source->Fields()) {
        if (s->FieldKind() != fkData)
            continue;
        std::unique_ptr<TField> f(newFieldLike(s, owner));
        if (!f)
            continue;
        f->SetFieldName(s->FieldName());
        f->SetFieldKind(s->FieldKind());
        f->SetProviderFlags(s->ProviderFlags());
        f->SetAutoGenerateValue(s->AutoGenerateValue());
        f->SetReadOnly(s->ReadOnly());
        f->SetSize(s->Size());
        nameField(f.get(), target, s->FieldName());
        f->SetLookup(s->Lookup());
        CopyLookupSettings(s, f.get());
        f->SetAlignment(s->Alignment());
        f->SetDisplayLabel(s->DisplayLabel());
        f->SetDisplayWidth(s->DisplayWidth());
        if (auto *sb = qobject_cast<const TBCDField *>(s)) {
            if (auto *b = qobject_cast<TBCDField *>(f.get())) {
                b->SetPrecision(sb->Precision());
                b->SetSize(sb->Size());
            }
        }
        f->SetDataSet(target);
        f.release();
    }
}
