/*
 * Picks the variant kind for a field type by a plain switch; types without a case of their own
 * become varString.
 */
#include "stored/FieldTypeToVarType.h"

VarType FieldTypeToVarType(TFieldType type)
{
    switch (type) {
    case ftSmallint: return varSmallint;
    case ftInteger:
    case ftWord: return varInteger;
    case ftFloat: return varDouble;
    case ftCurrency: return varCurrency;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp: return varDate;
    default: return varString;
    }
}
