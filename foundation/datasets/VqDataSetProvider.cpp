/*
 * Steps in at two points between the source dataset and the client. PrepareCursor alters the
 * cursor's column types and date rule on the way out; DoBeforeUpdateRecord decides on the way back
 * whether a record is written and with which key. Setting applied to true is how a record is
 * skipped, and the inherited handler runs in either case.
 */
#include "datasets/VqDataSetProvider.h"
#include "datasets/JSQLDataSet.h"

TVqDataSetProvider::TVqDataSetProvider(TComponent *owner) : TDataSetProvider(owner) { SetOptions(poRetainServerOrder); }

void TVqDataSetProvider::PrepareCursor(TSQLCursor &cursor)
{
    // Other source datasets keep the cursor's own rule for zero dates.
    if (qobject_cast<TJSQLDataSet *>(DataSet()))
        cursor.SetZeroDateRule(TZeroDateRule::Native);
    // Keys the server numbers are plain integers to the client: new records
    // carry temporary keys and send 0 for the server to assign the key.
    for (int i = 0; i < cursor.ColumnCount(); ++i)
        if (cursor.Columns()[size_t(i)].FieldType == ftAutoInc)
            cursor.SetColumnFieldType(i, ftInteger);
}

bool TVqDataSetProvider::isChangedField(const TDeltaRecord &delta, int i) const
{
    const TDeltaRecord::Column &c = delta.Field(i);
    if (c.DataType == ftUnknown || c.DataType == ftAutoInc || c.DataType == ftCursor || IsObjectFieldType(c.DataType))
        return false;
    // The column's traits outrank its values: a read-only, hidden or non-data column, or one with
    // Tag 1, does not count as changed even when its values differ.
    if (c.AutoInc || c.ReadOnly || !c.DataField || c.Hidden || c.Tag == 1)
        return false;
    return delta.Changed(i);
}

void TVqDataSetProvider::DoBeforeUpdateRecord(TDataSet *sourceDS, TDeltaRecord &delta, TUpdateKind kind, bool &applied)
{
    if (kind == ukModify && m_noApplyUnUpdateFields) {
        // Written only when a changed field is one the source updates.
        bool any = false;
        for (int i = 0; i < delta.FieldCount() && !any; ++i) {
            if (!isChangedField(delta, i))
                continue;
            TField *f = sourceDS ? sourceDS->FindField(delta.Field(i).Name) : nullptr;
            // A column that the source dataset lacks does not count. If the only changed field is
            // without pfInUpdate, any stays false and the record is marked as applied.
            any = f && f->HasProviderFlag(pfInUpdate);
        }
        if (!any)
            applied = true;
    }
    if (!applied && m_tempKeys && (kind == ukInsert || kind == ukModify)) {
        const int k = delta.IndexOf(m_keyFieldName);
        // The key rules need a numeric column that the server does not number itself; an unknown
        // key name gives a negative index and turns them off.
        if (k >= 0 && IsNumericFieldType(delta.Field(k).DataType) && !delta.Field(k).AutoInc &&
            delta.Field(k).DataType != ftAutoInc) {
            if (kind == ukInsert) {
                const Variant &v = delta.NewValue(k);
                // A new key of -3 goes out as 0, while 15 or a null key stays as it is.
                if (v.HasValue() && v.ToDouble() < 0)
                    delta.SetNewValue(k, Variant(0));
            } else if (isChangedField(delta, k) && !(delta.NewValue(k) == delta.OldValue(k))) {
                // This skips the whole record, not just the key column: a key changed from -3 to
                // 41 sends no update for that record.
                applied = true;
            }
        }
    }
    TDataSetProvider::DoBeforeUpdateRecord(sourceDS, delta, kind, applied);
}
