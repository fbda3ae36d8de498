/*
 * Reads a field's current or earlier value by the record's update status and tells whether a field
 * has changed.
 */
#include "sql/FieldValues.h"

#include "db/DBTypes.h"
#include "db/DataSet.h"
#include "db/Field.h"

Variant FieldValueToVariant(const TField *field, bool current)
{
    if (!field)
        return Variant();
    Variant v;
    // A field without a dataset counts as unmodified and gives its present value.
    const TUpdateStatus status = field->DataSet() ? field->DataSet()->UpdateStatus() : usUnmodified;
    if (current)
        v = field->Value();
    else if (status == usInserted)
        v = Variant();
    else if (status == usModified || status == usDeleted)
        v = field->OldValue();
    else
        v = field->Value();
    // Applies to each branch above, so an inserted record's earlier value comes out as 0 or the
    // empty text.
    if (!v.HasValue())
        v = IsNumericFieldType(field->DataType()) ? Variant(0) : Variant(QString());
    return v;
}

bool FieldValueChanged(const TDataSet *dataSet, const QString &fieldName)
{
    if (!dataSet)
        return false;
    switch (dataSet->UpdateStatus()) {
    case usInserted:
    case usDeleted: return true;
    case usUnmodified: return false;
    case usModified: break;
    }
    const TField *f = dataSet->FindField(fieldName);
    // Compares the raw values, without the replacement of empty ones.
    return f && f->Value() != f->OldValue();
}
