/*
 * Names field types, sorts them into groups that may overlap, and reads bookmarks back from text.
 * The name table grows from the same macro list as the enum, so an ordinal finds its own name. The
 * group tests are lists kept by hand: a new type belongs to no group until it is added there.
 */
#include "db/DBTypes.h"

QString FieldTypeName(TFieldType type)
{
#define TARNIK_FIELD_TYPE_NAME(name) #name,
    static const char *const names[] = {TARNIK_FIELD_TYPES(TARNIK_FIELD_TYPE_NAME)};
#undef TARNIK_FIELD_TYPE_NAME
    // A value cast from a number past the last type, such as 200, has no entry in the table.
    if (size_t(type) < sizeof(names) / sizeof(names[0]))
        return QString::fromLatin1(names[type]);
    return QStringLiteral("ftUnknown");
}

bool IsStringFieldType(TFieldType type)
{
    return type == ftString || type == ftWideString || type == ftFixedChar || type == ftFixedWideChar || type == ftGuid;
}

bool IsNumericFieldType(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
    case ftLargeint:
    case ftFMTBcd:
    case ftLongWord:
    case ftShortint:
    case ftByte:
    case ftExtended:
    case ftSingle: return true;
    default: return false;
    }
}

bool IsBlobFieldType(TFieldType type)
{
    switch (type) {
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob:
    case ftOraClob:
    case ftWideMemo: return true;
    default: return false;
    }
}

bool IsBinaryFieldType(TFieldType type)
{
    switch (type) {
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob: return true;
    default: return false;
    }
}

bool IsObjectFieldType(TFieldType type)
{
    return type == ftADT || type == ftArray || type == ftReference || type == ftDataSet;
}

TBookmark TBookmark::FromString(const QString &text)
{
    bool ok = false;
    int v = text.trimmed().toInt(&ok);
    // Empty, non-numeric, negative or too large text all give the invalid bookmark, whose own text
    // form is empty.
    return ok && v >= 0 ? TBookmark(v) : TBookmark();
}
