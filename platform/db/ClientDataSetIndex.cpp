// Indexes of TClientDataSet: the view ordered by the current index (by
// IndexName or IndexFieldNames), texts in the Polish order, and the key
// searches on it (FindKey, FindNearest, SetKey, GotoKey).

#include "db/ClientDataSet.h"
#include "db/Collation.h"
#include "db/Expression.h"
#include "db/MasterDataLink.h"
#include "core/ScopeGuard.h"

#include <algorithm>
#include <optional>

namespace {

// Compares whole names after trimming, without regard to case: "Nazwa; Kod" contains "kod", but
// "KodKraju" does not contain it. Empty parts between semicolons are skipped.
bool listContains(const QString &list, const QString &name)
{
    for (const QString &n : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (n.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Orders rows by the key fields; text columns through sort keys made once.
void sortRows(const TRecordStore &store, const std::vector<TIndexKeyField> &keys, std::vector<int32_t> &rows)
{
    const size_t n = rows.size();
    struct TextKeys {
        std::optional<TPolishSortKeys> keys;
        std::vector<uint8_t> nulls;
    };
    // Stays parallel to the keys. An entry without sort keys marks a column that is not text, and
    // the comparison below tells the cases apart by this.
    std::vector<TextKeys> text(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        if (store.Kind(keys[k].Column) != TColumnKind::String)
            continue;
        TextKeys &t = text[k];
        t.keys.emplace(keys[k].CaseInsensitive);
        t.keys->Reserve(n);
        t.nulls.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const int row = rows[i];
            t.nulls[i] = store.IsNull(row, keys[k].Column);
            // A null still adds an empty key, so that key number i goes on belonging to rows[i];
            // leaving it out would shift the keys of the rows after it.
            t.keys->Add(t.nulls[i] ? QStringView() : store.GetStringView(row, keys[k].Column));
        }
    }
    // The sort moves positions in rows, not row numbers, because the null flags and sort keys are
    // stored by position. The cells are reached through rows[position], so rows must stay
    // unchanged until the sort ends.
    std::vector<int32_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = int32_t(i);
    // Rows equal on every key keep the order they had in the incoming view, which is why the sort
    // is a stable one.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            int c;
            if (const TextKeys &t = text[k]; t.keys) {
                // A null text comes before any other: null against "a" gives 0 - 1 = -1, two nulls
                // give 0 and leave the decision to the next key. Descending turns this round, so
                // nulls then come last.
                if (t.nulls[size_t(a)] || t.nulls[size_t(b)])
                    c = int(!t.nulls[size_t(a)]) - int(!t.nulls[size_t(b)]);
                else
                    c = t.keys->Compare(size_t(a), size_t(b));
            } else if (store.Kind(keys[k].Column) == TColumnKind::Variant) {
                c = ExprCompare(store.GetValue(rows[size_t(a)], keys[k].Column),
                                store.GetValue(rows[size_t(b)], keys[k].Column), keys[k].CaseInsensitive);
            } else {
                c = store.CompareCells(rows[size_t(a)], rows[size_t(b)], keys[k].Column);
            }
            if (c != 0)
                return keys[k].Descending ? c > 0 : c < 0;
        }
        return false;
    });
    // Turns positions back into row numbers: rows {7, 2, 9} with order {2, 0, 1} become {9, 7, 2}.
    std::vector<int32_t> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = rows[size_t(order[i])];
    rows.swap(sorted);
}

}   // namespace

// ------------------------------------------------------------ definitions

void TClientDataSet::SetIndexName(const QString &name)
{
    if (!name.isEmpty() && !m_indexDefs.FindIndexDef(name))
        DatabaseError(QStringLiteral("Nie znaleziono indeksu %1").arg(name));
    // Field names that are set also count as a difference: an empty name must still go through
    // changeIndex to drop an order made by IndexFieldNames.
    if (name == m_indexName && m_indexFieldNames.isEmpty())
        return;
    changeIndex(name, QString());
}

void TClientDataSet::SetIndexFieldNames(const QString &names)
{
    if (names == m_indexFieldNames && m_indexName.isEmpty())
        return;
    if (Active() && !names.trimmed().isEmpty())
        GetFieldList(names);   // raises naming a missing field
    changeIndex(QString(), names);
}

// The two setters each pass an empty string for the other setting, so choosing an index by name
// drops the field names and the reverse.
void TClientDataSet::changeIndex(const QString &name, const QString &fieldNames)
{
    const QString oldName = m_indexName, oldFieldNames = m_indexFieldNames;
    m_indexName = name;
    m_indexFieldNames = fieldNames;
    // An index the view cannot be ordered by (a calculated field) is
    // refused before the view changes, so the dataset keeps its order.
    if (Active()) {
        const TOnFailure undo([&] {
            m_indexName = oldName;
            m_indexFieldNames = oldFieldNames;
        });
        // Called only for its checks; the keys are thrown away. It reads the members just
        // assigned, so they have to be set first and put back by the guard if it raises.
        CurrentIndexKeys();
    }
    indexChanged();
}

void TClientDataSet::AddIndex(const QString &name, const QString &fields, TIndexOptions options,
                              const QString &descFields, const QString &caseInsFields, int groupingLevel)
{
    if (name.trimmed().isEmpty())
        DatabaseError(QStringLiteral("Indeks musi mieć nazwę"));
    if (fields.trimmed().isEmpty())
        DatabaseError(QStringLiteral("Indeks %1 nie ma pól").arg(name));
    // While the dataset is closed the names are not checked here; they are looked up when
    // CurrentIndexKeys resolves them.
    if (Active())
        GetFieldList(fields);
    m_indexDefs.BeginUpdate();
    TIndexDef *d = m_indexDefs.Add(name, fields, options);
    d->SetDescFields(descFields);
    d->SetCaseInsFields(caseInsFields);
    d->SetGroupingLevel(groupingLevel);
    m_indexDefs.EndUpdate();
}

bool TClientDataSet::IsPropertyStored(const char *propertyName) const
{
    if (qstrcmp(propertyName, "IndexDefs") == 0)
        return m_indexDefs.Count() > 0;
    return TDataSet::IsPropertyStored(propertyName);
}

void TClientDataSet::DeleteIndex(const QString &name)
{
    const int i = m_indexDefs.IndexOf(name);
    if (i < 0)
        DatabaseError(QStringLiteral("Nie znaleziono indeksu %1").arg(name));
    if (m_indexName.compare(name, Qt::CaseInsensitive) == 0)
        m_indexName.clear();
    m_indexDefs.Delete(i);
}

void TClientDataSet::GetIndexNames(QStringList &list) const
{
    list.clear();
    for (int i = 0; i < m_indexDefs.Count(); ++i)
        list << m_indexDefs.Items(i)->Name();
}

// Resolves the current index into fields, store columns and directions, anew on each call. An
// empty result means that there is no order: BuildView then leaves the rows as they come, while
// the key searches raise an error.
std::vector<TIndexKeyField> TClientDataSet::CurrentIndexKeys() const
{
    std::vector<TIndexKeyField> keys;
    QString fields, desc, caseIns;
    TIndexOptions options = 0;
    if (!m_indexName.isEmpty()) {
        const TIndexDef *d = m_indexDefs.FindIndexDef(m_indexName);
        if (!d)
            return keys;
        fields = d->Fields();
        desc = d->DescFields();
        caseIns = d->CaseInsFields();
        options = d->Options();
    } else {
        fields = m_indexFieldNames;
    }
    if (fields.trimmed().isEmpty() || FieldCount() == 0)
        return keys;
    for (TField *f : GetFieldList(fields)) {
        TIndexKeyField k;
        k.Field = f;
        k.Column = FieldStoreColumn(f);
        if (k.Column < 0)
            DatabaseError(QStringLiteral("Pole '%1' nie może być polem indeksu").arg(f->FieldName()));
        // An option of the index applies to all its fields, the lists only to the fields they
        // name. With Fields "A;B", DescFields "B" and no options, A ascends and B descends.
        k.Descending = (options & ixDescending) || listContains(desc, f->FieldName());
        k.CaseInsensitive = (options & ixCaseInsensitive) || listContains(caseIns, f->FieldName());
        keys.push_back(k);
    }
    return keys;
}

int TClientDataSet::IndexFieldCount() const { return int(CurrentIndexKeys().size()); }

TField *TClientDataSet::IndexFields(int index) const
{
    const auto keys = CurrentIndexKeys();
    if (index < 0 || size_t(index) >= keys.size())
        DatabaseError(QStringLiteral("Indeks pola indeksu poza zakresem: %1").arg(index));
    return keys[size_t(index)].Field;
}

void TClientDataSet::indexChanged()
{
    if (!Active())
        return;
    CheckBrowseMode();
    RefreshView();
    DataEvent(deDataSetChange);
}

// The master range is applied before the sort, so only the rows that stay are sorted. The sort
// comes last because keyPosition searches the finished view by halves.
void TClientDataSet::BuildView(std::vector<int32_t> &view)
{
    TDataSet::BuildView(view);
    applyMasterRange(view);
    const auto keys = CurrentIndexKeys();
    if (!keys.empty())
        sortRows(Records(), keys, view);
}

// Has to cover what BuildView does beyond the base class: ordering by an index and limiting by a
// master. A new step there needs its condition here.
bool TClientDataSet::ViewIsDerived() const
{
    return TDataSet::ViewIsDerived() || !m_indexName.isEmpty() || !m_indexFieldNames.trimmed().isEmpty() ||
        (m_masterLink && m_masterLink->Active());
}

// ------------------------------------------------------------------- keys

int TClientDataSet::keyPosition(const std::vector<Variant> &values, bool &exact) const
{
    // Finds the first view position whose record is not before the given values, or the view's
    // size when all are before it. Only the leading key fields that have a value are compared, so
    // {5} on index "A;B" finds the first record with A = 5.
    const auto keys = CurrentIndexKeys();
    if (keys.empty())
        DatabaseError(QStringLiteral("Zbiór danych nie ma aktywnego indeksu"));
    const size_t n = std::min(values.size(), keys.size());
    auto compare = [&](int row) {
        for (size_t k = 0; k < n; ++k) {
            const Variant cell = Records().GetValue(row, keys[k].Column);
            int c = ExprCompare(cell, values[k], keys[k].CaseInsensitive);
            // The view runs backwards on a descending field, so the sign is turned to keep "less
            // than 0" meaning "earlier in the view".
            if (keys[k].Descending)
                c = -c;
            if (c != 0)
                return c;
        }
        return 0;
    };
    // The halving works only if compare agrees with the order sortRows gave the view. For A = 3,
    // 5, 5, 8 the value 5 gives position 1 and exact, the value 6 gives position 3 and not exact.
    const auto &view = View();
    int lo = 0, hi = int(view.size());
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (compare(view[size_t(mid)]) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    exact = lo < int(view.size()) && compare(view[size_t(lo)]) == 0;
    return lo;
}

bool TClientDataSet::FindKey(const std::vector<Variant> &keyValues)
{
    CheckActive();
    // Comes before the search, because leaving an edit may change the records and with them the
    // positions in the view.
    CheckBrowseMode();
    bool exact = false;
    const int pos = keyPosition(keyValues, exact);
    if (!exact)
        return false;
    DoScroll([&] { SetCurrentPosition(pos); });
    return true;
}

void TClientDataSet::FindNearest(const std::vector<Variant> &keyValues)
{
    CheckActive();
    CheckBrowseMode();
    bool exact = false;
    int pos = keyPosition(keyValues, exact);
    if (View().empty())
        return;
    // A key after every record gives the view's size, one past the end; the last record is taken
    // instead. With 4 records, position 4 becomes 3.
    pos = std::min(pos, int(View().size()) - 1);
    DoScroll([&] { SetCurrentPosition(pos); });
}

void TClientDataSet::SetKey()
{
    // EditKey does the checks and provides the key row; the only difference is that SetKey then
    // empties it, while EditKey keeps the values entered before.
    EditKey();
    Store().ClearRow(m_keyRow);
}

void TClientDataSet::EditKey()
{
    CheckActive();
    CheckBrowseMode();
    if (CurrentIndexKeys().empty())
        DatabaseError(QStringLiteral("Zbiór danych nie ma aktywnego indeksu"));
    // The key values are held in a row of the record store itself, so they can be read by the same
    // columns as the records. The row is made on first use and then reused while its number lies
    // within the store.
    if (m_keyRow < 0 || m_keyRow >= Records().RowCount()) {
        m_keyRow = NewStoreRow(rkVersion);
        Store().ClearRow(m_keyRow);
    }
    SetState(dsSetKey);
}

std::vector<Variant> TClientDataSet::keyBufferValues()
{
    if (State() != dsSetKey)
        DatabaseError(QStringLiteral("Zbiór danych nie jest w trybie ustawiania klucza"));
    std::vector<Variant> values;
    for (const TIndexKeyField &k : CurrentIndexKeys())
        values.push_back(Records().GetValue(m_keyRow, k.Column));
    // Trailing key fields left empty do not take part.
    while (!values.empty() && !values.back().HasValue())
        values.pop_back();
    // The key state ends here, before FindKey or FindNearest runs, so their CheckBrowseMode meets
    // a dataset already browsing. A second GotoKey therefore needs a new SetKey or EditKey.
    SetState(dsBrowse);
    return values;
}

bool TClientDataSet::GotoKey() { return FindKey(keyBufferValues()); }

void TClientDataSet::GotoNearest() { FindNearest(keyBufferValues()); }
