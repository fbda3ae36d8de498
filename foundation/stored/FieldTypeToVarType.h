#pragma once
// The value kind into which a stored parameter's text is converted.

#include "db/DBTypes.h"
#include "core/Variant.h"

// smallint gives smallint; integer and word integer; float double; currency
// currency; date, time, date-time and timestamp date; every other type,
// texts and booleans included, string.
VarType FieldTypeToVarType(TFieldType type);
