#pragma once
// Which kind of record store cell holds the values of a field type, for the
// dataset that lays out its store and for code that reads or compares a
// field's values by their kind (stored, calculated or looked up alike).

#include "db/DBTypes.h"
#include "db/RecordStore.h"

class TField;

// The typed cell of a field type; Variant for types without one.
TColumnKind ColumnKindOf(TFieldType type);
// The cell a field's values take in a typed store: its type's, except that
// a DECIMAL of more than four places keeps exact decimals in a Variant cell.
TColumnKind StoreKindOf(const TField &field);
