// The refresh of the rows changed on the server since the last read.
//
// Each row of the table carries its change time (a TIMESTAMP column updated
// by the server on every change); LastMaxTime is the time up to which the
// cached rows are known to be current. A refresh reads the keys of the rows
// changed since then, one more than it would merge, in one statement: few
// are merged (their cached copies, found through a hash of the keys, are
// dropped and the statement is re-read for them alone), more make the whole
// statement be read again.
//
// Two things keep the cached rows right where a bare "changed since the
// newest time" would not:
// - LastMaxTime never passes the second before the server's clock at the
//   moment the rows were read (ReadServerStartTime): a row changed later in
//   that second carries the same time and is read again next time instead
//   of being taken for one read already;
// - rows deleted from the table leave no change time: after a merge the
//   number of rows the statement returns on the server is compared with the
//   cached rows, and a difference reads the whole statement again.
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/ShellsLogging_p.h"

#include "base/ApplicationSupport.h"
#include "datasets/ControlsDisabled.h"
#include "db/ClientDataSet.h"
#include "db/RecordStore.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"
#include "services/ScreenCursor.h"
#include "sql/SQLText.h"
#include "sql/SelectParts.h"

#include <QScopedValueRollback>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {
// A refresh started from inside the reopen of another one does nothing.
bool RefreshingChangedRows = false;

int64_t firstCount(const TSQLResult *result)
{
    if (!result || result->RowCount() == 0 || result->ColumnCount() == 0)
        return -1;
    return int64_t(result->Value(0, 0).ToDouble());
}
}   // namespace

void TClientDataSetBrowseShell::RefreshWithMaxTime()
{
    try {
        RefreshChangedRows();
    } catch (const Exception &e) {
        if (IDBScreenApplication *screen = ScreenApplication())
            screen->ShowMessage(QStringLiteral("Err RefreshWithMaxTime: ") + e.Message());
    }
}

void TClientDataSetBrowseShell::FullReopen()
{
    const QScopedValueRollback guard(RefreshingChangedRows, true);
    Close();
    RefreshCycle(false);
}

int64_t TClientDataSetBrowseShell::CountStatementRows(const QString &sql)
{
    // Only a plain statement can be counted by changing its select list.
    TSelectParts parts;
    if (!SplitSelect(sql, SQLTextDialect, parts) || !parts.GroupByPart.trimmed().isEmpty() ||
        !parts.HavingPart.trimmed().isEmpty() || !parts.WindowPart.trimmed().isEmpty() ||
        !parts.LimitPart.trimmed().isEmpty() ||
        parts.SelectList.trimmed().startsWith(QLatin1String("DISTINCT"), Qt::CaseInsensitive))
        return -1;
    parts.SelectList = QStringLiteral(" COUNT(*) AS COUNT_VALUE ");
    parts.OrderByPart.clear();
    parts.Tail.clear();
    std::unique_ptr<TSQLResult> result;
    ExecuteOnDataSetConnection(JoinSelect(parts), nullptr, &result);
    return firstCount(result.get());
}

void TClientDataSetBrowseShell::RefreshChangedRows()
{
    if (RefreshingChangedRows || !IsActive() || !HasChangeTimeField())
        return;
    TClientDataSet *cds = GetClientDataSet();
    if (!cds)
        return;
    const int recNo = cds->RecNo();
    const Variant key = GetKeyValue();
    const TFinally position([&] {
        if (key.IsNull() || !IsActive() || Locate(KeyFieldName, key))
            return;
        if (cds->RecNo() > recNo)
            cds->SetRecNo(recNo);
        else
            cds->Last();
    });

    const QString condition = ChangedSinceCondition();
    QString sql;
    GetSQL(sql);
    const QString table = TableOfStatement();
    const TDateTime start = ReadServerStartTime();

    // Rows not fetched yet would be lost by reading others in their place.
    bool reopen = !cds->ProviderEOF();
    std::unique_ptr<TSQLResult> keys;
    if (!reopen) {
        // The keys of the changed rows, one more than merging takes: more
        // than the bound changed, and the whole statement is read again.
        const int64_t bound = std::min<int64_t>(MaxMergedRows, cds->RecordCount() / 3);
        keys = ReadChangedKeys(sql, condition, table, bound + 1);
        reopen = keys && keys->RowCount() > bound;
    }
    if (!reopen && (cds->Provider() && GetSQLDataSet())) {
        MergeChangedKeys(sql, condition, keys.get());
        // A row deleted from the table leaves nothing changed behind it.
        if (!cds->Filtered() && cds->ChangeCount() == 0) {
            const int64_t rows = CountStatementRows(sql);
            reopen = rows >= 0 && rows != cds->RecordCount();
        }
    }
    if (reopen) {
        FullReopen();
        return;
    }
    ReadMaxTime();
    if (start > 0 && LastMaxTime > start)
        LastMaxTime = start;
}

std::unique_ptr<TSQLResult> TClientDataSetBrowseShell::ReadChangedKeys(const QString &sql, const QString &condition,
                                                                       const QString &table, int64_t limit)
{
    QString mainTable = table;
    if (mainTable.isEmpty())
        GetTableNameOf(sql, mainTable);
    QString keysSql = BuildSelectFromTable(mainTable, KeyFieldName, TableAlias, condition, false);
    if (limit >= 0)
        keysSql += QStringLiteral(" LIMIT %1").arg(limit);
    std::unique_ptr<TSQLResult> keys;
    ExecuteOnDataSetConnection(keysSql, nullptr, &keys);
    return keys;
}

void TClientDataSetBrowseShell::MergeChangedRows(const QString &sql, const QString &condition, const QString &table)
{
    const std::unique_ptr<TSQLResult> keys = ReadChangedKeys(sql, condition, table, -1);
    MergeChangedKeys(sql, condition, keys.get());
}

namespace {
// A key as the hash of cached keys holds it: numbers by value whatever their
// kind, texts without regard to case (as the server compares them).
QString keyText(const Variant &value)
{
    if (value.IsText())
        return value.ToString().toUpper();
    if (value.IsNumeric()) {
        const double d = value.ToDouble();
        if (d == std::trunc(d) && std::abs(d) < 9.0e15)
            return QString::number(int64_t(d));
        return QString::number(d, 'g', 17);
    }
    return value.ToString();
}

// Reads the store column of a field, so that the key of every cached row can
// be read without moving the cursor.
class TStoreColumn : public TClientDataSet {
public:
    static int Of(const TField *field) { return FieldStoreColumn(field); }
};
}   // namespace

std::vector<TBookmark> TClientDataSetBrowseShell::CachedRowsOfKeys(const TSQLResult &keys)
{
    TClientDataSet *cds = GetClientDataSet();
    std::vector<TBookmark> cached;
    const TField *keyField = IsSingleKey() ? cds->FindField(KeyFieldName) : nullptr;
    const int column = keyField && keyField->FieldKind() == fkData ? TStoreColumn::Of(keyField) : -1;
    const TRecordStore &store = cds->Records();
    if (column >= 0) {
        // One pass over the cached rows against a hash of the changed keys;
        // whole-number keys are compared as numbers, without making texts.
        const TColumnKind kind = store.Kind(column);
        const bool whole = kind == TColumnKind::Int32 || kind == TColumnKind::Int64;
        std::unordered_set<int64_t> numbers;
        QSet<QString> texts;
        for (int row = 0; row < keys.RowCount(); ++row) {
            ApplicationSupport()->ProcessMessages();
            const Variant key = keys.Value(row, 0);
            if (whole && key.IsOrdinal())
                numbers.insert(key.ToInt64());
            else
                texts.insert(keyText(key));
        }
        auto changedKey = [&](int row) {
            if (whole && !store.IsNull(row, column)) {
                const int64_t n =
                    kind == TColumnKind::Int32 ? store.GetInt32(row, column) : store.GetInt64(row, column);
                if (numbers.count(n) > 0)
                    return true;
            }
            return !texts.isEmpty() && texts.contains(keyText(store.GetValue(row, column)));
        };
        for (int position = 0; position < cds->RecordCount(); ++position)
            if (const int row = cds->ViewRow(position); changedKey(row))
                cached.push_back(TBookmark(row));
        return cached;
    }
    // Several key fields: each changed key located among the cached rows.
    for (int row = 0; row < keys.RowCount(); ++row) {
        ApplicationSupport()->ProcessMessages();
        std::vector<Variant> values;
        for (int c = 0; c < keys.ColumnCount(); ++c)
            values.push_back(keys.Value(row, c));
        if (cds->Locate(KeyFieldName, values.size() == 1 ? values.front() : Variant::FromArray(std::move(values))))
            cached.push_back(cds->GetBookmark());
    }
    return cached;
}

void TClientDataSetBrowseShell::MergeChangedKeys(const QString &sql, const QString &condition, const TSQLResult *keys)
{
    TClientDataSet *cds = GetClientDataSet();
    if (!cds)
        return;
    const Variant current = GetKeyValue();
    const TControlsDisabled disabled(cds);
    const TScreenCursorPush wait(crkSQLWait);
    // The cached copies are found first and dropped together: one by one
    // each delete would move the rows after it.
    if (keys)
        cds->DropRecords(CachedRowsOfKeys(*keys));
    if (keys && keys->RowCount() > 0) {
        try {
            FetchRowsOf(AddSQLWhere(sql, condition, oaAND), sql);
        } catch (const Exception &) {
            LogIgnoredError(lcShells(), QStringLiteral("Odczyt zmienionych wierszy"));
        }
    }
    if (current.HasValue())
        Locate(KeyFieldName, current);
}
