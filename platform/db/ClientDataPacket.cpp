/*
 * Translates a client dataset's content to a data packet and back. Columns are matched through
 * kTypes, and rows carry their status as a packet state, with the change log tying a modified row
 * to its original. In the content, a modified row leaves unchanged values Empty, whereas the
 * packet holds them in full, so one direction fills them in and the other blanks them again.
 */
#include "db/ClientDataPacket.h"

namespace {

struct TypeMap {
    TFieldType type;
    const char *fieldType;
    const char *subType;
};

// The first entry of a type is how it is written; reading takes the entry
// whose fieldtype and SUBTYPE match, else the first of the fieldtype.
const TypeMap kTypes[] = {
    {ftString, "string", ""},
    {ftFixedChar, "string", "Fixed"},
    {ftGuid, "string", "Guid"},
    {ftWideString, "string.uni", ""},
    {ftFixedWideChar, "string.uni", "Fixed"},
    {ftInteger, "i4", ""},
    {ftAutoInc, "i4", "Autoinc"},
    {ftSmallint, "i2", ""},
    {ftShortint, "i1", ""},
    {ftWord, "ui2", ""},
    {ftByte, "ui1", ""},
    {ftLargeint, "i8", ""},
    {ftLongWord, "ui4", ""},
    {ftFloat, "r8", ""},
    {ftCurrency, "r8", "Money"},
    {ftExtended, "r8", "Extended"},
    {ftSingle, "r4", ""},
    {ftBCD, "fixed", ""},
    {ftFMTBcd, "fixedFMT", ""},
    {ftBoolean, "boolean", ""},
    {ftDate, "date", ""},
    {ftTime, "time", ""},
    {ftDateTime, "datetime", ""},
    {ftTimeStamp, "SQLdateTime", ""},
    {ftMemo, "bin.hex", "Text"},
    {ftWideMemo, "bin.hex", "WideText"},
    {ftFmtMemo, "bin.hex", "Formatted"},
    {ftOraClob, "bin.hex", "Text"},
    {ftBlob, "bin.hex", "Binary"},
    {ftGraphic, "bin.hex", "Graphics"},
    {ftTypedBinary, "bin.hex", "TypedBinary"},
    {ftOraBlob, "bin.hex", "Binary"},
    {ftBytes, "bin.hex", "Bytes"},
    {ftVarBytes, "bin.hex", "VarBytes"},
};

bool same(const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}   // namespace

TPacketField PacketFieldOf(const TClientDataContent::Column &c)
{
    TPacketField f;
    f.Name = c.Name;
    const TypeMap *m = nullptr;
    for (const TypeMap &t : kTypes)
        if (t.type == c.DataType) {
            m = &t;
            break;
        }
    // A type without an entry stops the whole conversion, as no packet field could describe it.
    if (!m)
        throw EDataPacketError(QStringLiteral("Pole %1 typu %2 nie może być zapisane w pakiecie danych")
                                   .arg(c.Name, FieldTypeName(c.DataType)));
    f.FieldType = QString::fromLatin1(m->fieldType);
    f.SubType = QString::fromLatin1(m->subType);
    const TPacketValueKind kind = f.ValueKind();
    if (kind == TPacketValueKind::Text || c.DataType == ftBytes || c.DataType == ftVarBytes)
        f.Width = c.Size;
    if (kind == TPacketValueKind::Fixed) {
        // For fixed-point columns Size is the number of decimals: Size 4 with Precision 18 is
        // written as Decimals 4, Width 18.
        f.Decimals = c.Size;
        f.Width = c.Precision;
    }
    f.Required = c.Attributes & faRequired;
    f.ReadOnly = c.Attributes & faReadonly;
    f.Hidden = c.Attributes & faHiddenCol;
    return f;
}

TClientDataContent::Column ColumnOfPacketField(const TPacketField &f)
{
    TClientDataContent::Column c;
    c.Name = f.Name;
    const TypeMap *first = nullptr, *exact = nullptr;
    // Table order decides between equal pairs: ftOraClob is written as "bin.hex" with "Text", and
    // reads back as ftMemo because that entry comes first.
    for (const TypeMap &t : kTypes) {
        if (!same(f.FieldType, t.fieldType))
            continue;
        // Fallback for an unknown subtype: "i4" with a subtype not listed becomes ftInteger.
        if (!first)
            first = &t;
        if (same(f.SubType, t.subType)) {
            exact = &t;
            break;
        }
    }
    const TypeMap *m = exact ? exact : first;
    if (!m)
        throw EDataPacketError(
            QStringLiteral("Nieobsługiwany typ pola %1 (%2) w pakiecie danych").arg(f.Name, f.FieldType));
    c.DataType = m->type;
    // A blob of an unknown subtype is binary unless the packet reads it as text.
    if (!exact && same(f.FieldType, "bin.hex"))
        c.DataType = f.ValueKind() == TPacketValueKind::Memo ? ftMemo : ftBlob;
    const TPacketValueKind kind = f.ValueKind();
    // A missing width falls back to 38 for a GUID, its text length with braces and hyphens, and to
    // 20 otherwise.
    if (kind == TPacketValueKind::Text || c.DataType == ftBytes || c.DataType == ftVarBytes)
        c.Size = f.Width > 0 ? f.Width : (c.DataType == ftGuid ? 38 : 20);
    if (kind == TPacketValueKind::Fixed) {
        c.Size = f.Decimals;
        c.Precision = f.Width;
    }
    if (f.Required)
        c.Attributes |= faRequired;
    if (f.ReadOnly)
        c.Attributes |= faReadonly;
    if (f.Hidden)
        c.Attributes |= faHiddenCol;
    // "Fixed" sets the attribute in addition to choosing the fixed-width type.
    if (same(f.SubType, "Fixed"))
        c.Attributes |= faFixed;
    return c;
}

TDataPacket ContentToPacket(const TClientDataContent &content)
{
    TDataPacket p;
    for (const auto &c : content.Columns)
        p.Fields.push_back(PacketFieldOf(c));
    if (content.IsDelta)
        p.Params.append({QStringLiteral("DATASET_DELTA"), QStringLiteral("1")});
    const size_t n = p.Fields.size();
    // Index of the original row just written, or -1. It is reset after the next row that isn't an
    // original, so an original pairs only with its direct successor.
    int original = -1;
    p.Rows.reserve(content.Rows.size());
    for (const auto &r : content.Rows) {
        TPacketRow row;
        // Rows shorter than the column list are padded with Null, and surplus values are ignored.
        row.Values.resize(n, Variant::Null());
        for (size_t i = 0; i < n && i < r.Values.size(); ++i)
            row.Values[i] = r.Values[i].IsEmpty() ? Variant::Null() : r.Values[i];
        const int index = int(p.Rows.size());
        if (r.Original) {
            row.State = prsOriginal;
            original = index;
            p.Rows.push_back(std::move(row));
            // Skips the reset at the end of the loop, so the next row still sees this original.
            continue;
        }
        switch (r.Status) {
        case usModified:
            row.State = prsModified;
            if (original >= 0) {
                // Unchanged values (Empty) keep the old row's values.
                const TPacketRow &o = p.Rows[size_t(original)];
                // Tests r.Values, since row.Values already shows Empty as Null. A value
                // deliberately set to Null must stay Null: old (1, "A") with new (Empty, Null)
                // gives (1, Null).
                for (size_t i = 0; i < n && i < r.Values.size(); ++i)
                    if (r.Values[i].IsEmpty())
                        row.Values[i] = o.Values[i];
                // With the original at index 4 and this row at 5, the entry is {5, 4,
                // prsModified}.
                p.ChangeLog.push_back({index, original, prsModified});
            }
            break;
        case usInserted:
            row.State = prsInserted;
            // Inserted and deleted rows have no earlier version, hence -1.
            p.ChangeLog.push_back({index, -1, prsInserted});
            break;
        case usDeleted:
            row.State = prsDeleted;
            p.ChangeLog.push_back({index, -1, prsDeleted});
            break;
        default: row.State = prsUnmodified; break;
        }
        original = -1;
        p.Rows.push_back(std::move(row));
    }
    return p;
}

TClientDataContent PacketToContent(const TDataPacket &p)
{
    TClientDataContent content;
    for (const TPacketField &f : p.Fields)
        content.Columns.push_back(ColumnOfPacketField(f));
    // The parameter name matches in any case, but its value must be exactly "1".
    for (const auto &param : p.Params)
        if (param.first.compare(QLatin1String("DATASET_DELTA"), Qt::CaseInsensitive) == 0 &&
            param.second == QLatin1String("1"))
            content.IsDelta = true;
    // Row index to the index of its earlier version; rows the log doesn't mention keep -1, and a
    // later entry for the same row replaces an earlier one.
    std::vector<int> previous(p.Rows.size(), -1);
    for (const TPacketChange &c : p.ChangeLog)
        previous[size_t(c.Row)] = c.Previous;
    content.Rows.reserve(p.Rows.size());
    for (size_t i = 0; i < p.Rows.size(); ++i) {
        const TPacketRow &r = p.Rows[i];
        TClientDataContent::Row row;
        row.Values = r.Values;
        switch (r.State) {
        case prsOriginal:
            row.Status = usUnmodified;
            row.Original = true;
            break;
        case prsModified: {
            row.Status = usModified;
            int o = previous[i];
            // Without a logged link, an original directly before the modified row is taken as its
            // old version.
            if (o < 0 && i > 0 && p.Rows[i - 1].State == prsOriginal)
                o = int(i - 1);
            if (o >= 0) {
                const TPacketRow &orig = p.Rows[size_t(o)];
                // A value equal to the old one becomes Empty, meaning unchanged: old (1, "A") with
                // new (1, "B") gives (Empty, "B"). With no original found, all values stay as they
                // are.
                for (size_t k = 0; k < row.Values.size(); ++k)
                    if (row.Values[k] == orig.Values[k])
                        row.Values[k] = Variant();
            }
            break;
        }
        case prsInserted: row.Status = usInserted; break;
        case prsDeleted: row.Status = usDeleted; break;
        default: row.Status = usUnmodified; break;
        }
        content.Rows.push_back(std::move(row));
    }
    return content;
}
