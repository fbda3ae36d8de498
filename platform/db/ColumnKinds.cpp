/*
 * Maps a field to the kind of column its values are stored in: by type alone, or, given the field
 * itself, by its type and decimal places.
 */
#include "db/ColumnKinds.h"

#include "core/Decimal.h"
#include "db/Field.h"

TColumnKind ColumnKindOf(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftShortint:
    case ftByte: return TColumnKind::Int32;
    case ftLargeint:
    // Unsigned 32-bit: values up to 4294967295 overflow an Int32, whereas a Word's 65535 fits.
    case ftLongWord: return TColumnKind::Int64;
    case ftFloat:
    case ftSingle:
    case ftExtended:
    case ftCurrency: return TColumnKind::Double;
    case ftBCD:
    case ftFMTBcd: return TColumnKind::Currency;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
    case ftOraTimeStamp: return TColumnKind::DateTime;
    case ftBoolean: return TColumnKind::Boolean;
    case ftString:
    case ftWideString:
    case ftFixedChar:
    case ftFixedWideChar:
    case ftGuid:
    case ftMemo:
    case ftWideMemo:
    case ftFmtMemo:
    case ftOraClob: return TColumnKind::String;
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftTypedBinary:
    case ftOraBlob:
    case ftParadoxOle:
    case ftDBaseOle: return TColumnKind::Bytes;
    // A type not listed above lands here without any error.
    default: return TColumnKind::Variant;
    }
}

TColumnKind StoreKindOf(const TField &field)
{
    // Only ftFMTBcd is checked for places: exactly CurrencyPlaces still gives Currency, one more
    // gives Variant, as Currency has no room for the extra digits.
    if (field.DataType() == ftFMTBcd && field.Size() > CurrencyPlaces)
        return TColumnKind::Variant;
    return ColumnKindOf(field.DataType());
}
