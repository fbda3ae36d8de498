#pragma once
// Field values as the SQL text routines take them: the value before the
// record's changes, and whether a field of a changed record differs.

#include "core/Variant.h"

#include <QString>

class TDataSet;
class TField;

// With current, the field's value; otherwise the value before the changes:
// Unassigned for an inserted record, the old value for a modified or deleted
// one, the value for an unchanged one. An empty result becomes 0 for a
// numeric field and the empty text for any other.
Variant FieldValueToVariant(const TField *field, bool current);
// True for an inserted or deleted record, false for an unchanged one; for a
// modified one, whether the named field differs from its old value (false
// when there is no such field).
bool FieldValueChanged(const TDataSet *dataSet, const QString &fieldName);
