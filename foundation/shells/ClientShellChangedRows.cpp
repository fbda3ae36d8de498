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
// What keeps the cached rows equal to the statement's rows on the server:
// - every read of one refresh sees the tables at one moment (a read-only
//   transaction with a consistent snapshot), so a row another user changes
//   between the reading of the keys and the fetching of the rows is either
//   in both or in neither, and never comes in beside its cached copy; on a
//   connection inside its own transaction the rows are fetched by the keys
//   read, for the same reason;
// - LastMaxTime never passes the second before the server's clock at the
//   moment the rows were read (asked with the snapshot's first statement,
//   else ReadServerStartTime): a row changed later in that second carries
//   the same time and is read again next time instead of being taken for
//   one read already;
// - rows deleted from the table leave no change time: a table that logs its
//   deletions (sys_deleted_rows) tells the keys deleted since LastMaxTime,
//   and their cached copies are dropped; for any other table the rows the
//   statement returns on the server are counted and compared with the
//   cached rows that are on the server, and a difference reads the whole
//   statement again.
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/ShellsLogging_p.h"

#include "base/ApplicationSupport.h"
#include "core/Conversions.h"
#include "core/FormatDateTime.h"
#include "datasets/ControlsDisabled.h"
#include "db/ClientDataSet.h"
#include "db/Collation.h"
#include "db/RecordStore.h"
#include "db/SqlConnection.h"
#include "db/SqlDataSet.h"
#include "db/SqlErrors.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"
#include "services/ScreenCursor.h"
#include "sql/SQLText.h"
#include "sql/SelectParts.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <unordered_set>
#include <utility>

namespace {
// Changed rows up to this share of the cached ones are merged where their
// records stand; more go the way of a load (dropped first, placed after).
constexpr size_t InPlaceMergeShare = 64;

// A refresh started from inside the reopen of another one does nothing.
bool RefreshingChangedRows = false;

int64_t firstCount(const TSQLResult *result)
{
    if (!result || result->RowCount() == 0 || result->ColumnCount() == 0)
        return -1;
    return int64_t(result->Value(0, 0).ToDouble());
}

// The reads of one refresh in one read-only transaction with a consistent
// snapshot, when the connection is not inside a transaction already (its
// own isolation then decides what is seen). Ended before anything that may
// write (a reopen, the work object's stability call).
class TRefreshSnapshot {
public:
    explicit TRefreshSnapshot(TSQLConnection *connection)
    {
        if (!connection || connection->InTransaction())
            return;
        try {
            // One statement tells whether a transaction is open, whether the
            // session reads repeatably already, and the server's time before
            // anything is read (a small refresh costs its statements).
            const std::unique_ptr<TSQLResult> probe = connection->ExecuteQuery(
                QStringLiteral("SELECT @@in_transaction, @@tx_isolation, NOW() - INTERVAL 1 SECOND"));
            if (!probe || probe->RowCount() == 0 || probe->ColumnCount() < 3)
                return;
            if (const Variant start = probe->Value(0, 2); start.HasValue())
                m_start = start.ToDateTime();
            if (probe->Value(0, 0).ToInt64() != 0)
                return;
            if (probe->Value(0, 1).ToString().compare(QLatin1String("REPEATABLE-READ"), Qt::CaseInsensitive) != 0)
                connection->ExecuteDirect(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
            connection->ExecuteDirect(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY"));
            m_connection = connection;
        } catch (const Exception &) {
            LogIgnoredError(lcShells(), QStringLiteral("Początek odczytu zmienionych wierszy"));
        }
    }
    ~TRefreshSnapshot()
    {
        try {
            End();
        } catch (const Exception &) {
            LogIgnoredError(lcShells(), QStringLiteral("Koniec odczytu zmienionych wierszy"));
        }
    }
    TRefreshSnapshot(const TRefreshSnapshot &) = delete;
    TRefreshSnapshot &operator=(const TRefreshSnapshot &) = delete;

    [[nodiscard]] bool Active() const { return m_connection != nullptr; }
    // The server's time a second before the snapshot began; 0 when the
    // connection was not asked.
    [[nodiscard]] TDateTime StartTime() const { return m_start; }
    void End()
    {
        if (TSQLConnection *connection = std::exchange(m_connection, nullptr))
            connection->ExecuteDirect(QStringLiteral("COMMIT"));
    }

private:
    TSQLConnection *m_connection = nullptr;
    TDateTime m_start = 0;
};

// A table name as the deletion log keeps it: without quotes and database.
QString bareTableName(QString table)
{
    table = table.trimmed();
    table.remove(u'`');
    return table.mid(table.lastIndexOf(u'.') + 1);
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

int64_t TClientDataSetBrowseShell::CachedServerRows() const
{
    // The visible rows are all the rows only without a filter; pending
    // inserts are not on the server yet, pending deletes still are.
    TClientDataSet *cds = GetClientDataSet();
    if (!cds || cds->Filtered())
        return -1;
    int64_t rows = cds->RecordCount();
    if (cds->ChangeCount() > 0)
        for (const TDeltaRecord &record : cds->DeltaRecords())
            rows += record.Kind() == ukInsert ? -1 : record.Kind() == ukDelete ? 1 : 0;
    return rows;
}

TClientDataSetBrowseShell::TDeletionLog TClientDataSetBrowseShell::ReadDeletedKeys(const QString &table)
{
    // One statement: no row when the table does not log its deletions, one
    // row with a Null key when it does and nothing was deleted since.
    TDeletionLog log;
    if (!IsSingleKey() || m_deletionLogMissing)
        return log;
    TSQLDataSet *inner = GetSQLDataSet();
    TSQLConnection *connection = inner ? inner->SQLConnection() : nullptr;
    if (!connection)
        return log;
    // Rows deleted before the cached rows were read are not cached. The log
    // must have been kept since the read began, a second after that time
    // (TIMESTAMP columns hold whole seconds).
    const QString since =
        FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), RowsReadAt > 0 ? RowsReadAt : LastMaxTime);
    const QString sql =
        QStringLiteral("SELECT t.key_column, t.kept_since <= %2 + INTERVAL 1 SECOND AS complete, d.key_value"
                       " FROM sys_deleted_rows_tables t LEFT JOIN sys_deleted_rows d"
                       " ON d.table_name = t.table_name AND d.deleted_at > %2 WHERE t.table_name = %1")
            .arg(connection->QuotedString(bareTableName(table)), connection->QuotedString(since));
    std::unique_ptr<TSQLResult> result;
    try {
        connection->Execute(sql, nullptr, &result);
    } catch (const ESQLError &) {
        // A database without the log: counted as before, until the next open.
        m_deletionLogMissing = true;
        LogIgnoredError(lcShells(), QStringLiteral("Odczyt usuniętych wierszy"));
        return log;
    }
    if (!result || result->RowCount() == 0 ||
        result->Value(0, 0).ToString().compare(KeyFieldName.trimmed(), Qt::CaseInsensitive) != 0)
        return log;
    log.Logged = true;
    log.Complete = result->Value(0, 1).ToInt64() != 0;
    for (int row = 0; row < result->RowCount(); ++row)
        if (const Variant key = result->Value(row, 2); key.HasValue())
            log.Keys.push_back(key);
    return log;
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

    // Rows not fetched yet would be lost by reading others in their place.
    bool reopen = !cds->ProviderEOF();
    TDateTime start = 0;
    // The latest change time of the changed rows read, when they were all
    // read (0 when none changed): the table's latest then, without asking.
    std::optional<TDateTime> latestChange;
    if (!reopen) {
        TSQLDataSet *inner = GetSQLDataSet();
        TRefreshSnapshot snapshot(inner ? inner->SQLConnection() : nullptr);
        // The server's time is taken before anything is read, so that no row
        // changed while the rows are read is taken for one read already.
        start = snapshot.StartTime() > 0 ? snapshot.StartTime() : ReadServerStartTime();
        // The keys of the changed rows, one more than merging takes: more
        // than the bound changed, and the whole statement is read again.
        const int64_t bound = MergeBound(int64_t(cds->StoredRows().size()));
        const std::unique_ptr<TSQLResult> keys = ReadChangedKeys(sql, condition, table, bound + 1);
        reopen = keys && keys->RowCount() > bound;
        if (keys && !reopen)
            latestChange = LatestChangeOf(*keys);
        const TDeletionLog deleted = reopen ? TDeletionLog() : ReadDeletedKeys(table);
        // A log purged past the cached rows' time cannot tell their deletions.
        reopen = reopen || (deleted.Logged && !deleted.Complete);
        if (!reopen && cds->Provider() && inner) {
            MergeChangedKeys(sql, condition, keys.get(), deleted.Keys, !snapshot.Active());
            // Without the log a row deleted from the table leaves nothing
            // behind it but a count that differs; then the rows whose keys
            // the statement no longer returns are dropped (the pending
            // changes stay), else the statement is read again, but never
            // over pending changes.
            if (!deleted.Logged) {
                const int64_t cached = CachedServerRows();
                const int64_t rows = cached < 0 ? -1 : CountStatementRows(sql);
                reopen = rows >= 0 && rows != cached && !DropRowsNotInStatement(sql) && cds->ChangeCount() == 0;
            }
        }
        snapshot.End();
    }
    if (reopen) {
        FullReopen();
        return;
    }
    RowsReadAt = start;
    // Every row changed since LastMaxTime was read with its change time, so
    // the latest of them is the table's latest; none changed leaves it.
    if (latestChange && start > 0) {
        if (*latestChange > 0)
            LastMaxTime = *latestChange;
    } else {
        ReadMaxTime();
    }
    if (start > 0 && LastMaxTime > start)
        LastMaxTime = start;
}

TDateTime TClientDataSetBrowseShell::LatestChangeOf(const TSQLResult &keys) const
{
    const int column = KeyColumnCount();
    TDateTime latest = 0;
    if (keys.ColumnCount() <= column)
        return latest;
    for (int row = 0; row < keys.RowCount(); ++row) {
        const Variant value = keys.Value(row, column);
        TDateTime time = 0;
        if (value.IsText()) {
            QString text = value.ToString();
            text.replace(u'/', u'-').replace(u'.', u'-');
            const QDateTime dt = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (dt.isValid())
                time = QDateTimeToDateTime(dt);
        } else if (value.HasValue()) {
            time = value.ToDateTime();
        }
        latest = std::max(latest, time);
    }
    return latest;
}

int TClientDataSetBrowseShell::KeyColumnCount() const
{
    QStringList fields;
    SplitFieldList(KeyFieldName, fields);
    return int(fields.size());
}

int64_t TClientDataSetBrowseShell::MergeBound(int64_t cachedRows) const
{
    return std::min<int64_t>(MaxMergedRows, cachedRows / 3);
}

std::unique_ptr<TSQLResult> TClientDataSetBrowseShell::ReadChangedKeys(const QString &sql, const QString &condition,
                                                                       const QString &table, int64_t limit)
{
    QString mainTable = table;
    if (mainTable.isEmpty())
        GetTableNameOf(sql, mainTable);
    QString keysSql = BuildSelectFromTable(mainTable, KeyFieldName, TableAlias, condition, false);
    // The change time after the key's columns, as the condition names it.
    const QString keyList = QStringLiteral("SELECT ") + PrefixFieldList(KeyFieldName, TableAlias);
    if (keysSql.startsWith(keyList + QStringLiteral(" FROM "))) {
        const QString changeTime =
            ChangeTimeFieldName.contains(u'.') ? ChangeTimeColumn() : GetAliasPrefix() + ChangeTimeColumn();
        keysSql.insert(keyList.size(), QStringLiteral(", %1 AS change_time").arg(changeTime));
    }
    if (limit >= 0)
        keysSql += QStringLiteral(" LIMIT %1").arg(limit);
    std::unique_ptr<TSQLResult> keys;
    ExecuteOnDataSetConnection(keysSql, nullptr, &keys);
    return keys;
}

void TClientDataSetBrowseShell::MergeChangedRows(const QString &sql, const QString &condition, const QString &table)
{
    TSQLDataSet *inner = GetSQLDataSet();
    TRefreshSnapshot snapshot(inner ? inner->SQLConnection() : nullptr);
    const std::unique_ptr<TSQLResult> keys = ReadChangedKeys(sql, condition, table, -1);
    MergeChangedKeys(sql, condition, keys.get(), {}, !snapshot.Active());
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

// Keys of a one-field key matched against the cached rows: whole-number
// columns by value, without making texts (a key that comes as text, as the
// deletion log keeps it, is read as a number), other keys by keyText.
class TKeySet {
public:
    TKeySet(const TRecordStore &store, int column)
        : m_store(store), m_column(column), m_kind(store.Kind(column)),
          m_whole(m_kind == TColumnKind::Int32 || m_kind == TColumnKind::Int64)
    {
    }
    void Add(const Variant &key)
    {
        if (m_whole && key.IsOrdinal()) {
            m_numbers.insert(key.ToInt64());
            return;
        }
        if (m_whole && key.IsText()) {
            bool ok = false;
            const qlonglong n = key.ToString().trimmed().toLongLong(&ok);
            if (ok) {
                m_numbers.insert(n);
                return;
            }
        }
        m_texts.insert(keyText(key));
    }
    [[nodiscard]] bool Empty() const { return m_numbers.empty() && m_texts.isEmpty(); }
    // Whether every key is a whole number of a whole-number column.
    [[nodiscard]] bool WholeOnly() const { return m_whole && m_texts.isEmpty(); }
    const std::unordered_set<int64_t> &Numbers() const { return m_numbers; }
    [[nodiscard]] bool Contains(int row) const
    {
        if (m_whole && !m_store.IsNull(row, m_column)) {
            const int64_t n =
                m_kind == TColumnKind::Int32 ? m_store.GetInt32(row, m_column) : m_store.GetInt64(row, m_column);
            if (m_numbers.count(n) > 0)
                return true;
        }
        return !m_texts.isEmpty() && m_texts.contains(keyText(m_store.GetValue(row, m_column)));
    }

private:
    const TRecordStore &m_store;
    const int m_column;
    const TColumnKind m_kind;
    const bool m_whole;
    std::unordered_set<int64_t> m_numbers;
    QSet<QString> m_texts;
};
// The rows of a whole-number key column whose keys are among the given: the
// cells are read where they lie and looked up in an open-addressing table of
// at least four slots per key, so that a cached row costs a multiply and,
// mostly, one probe of an empty slot (a hash set's lookup costs several
// times that, and the pass runs over every cached row).
void wholeKeyRows(const TRecordStore &store, int column, std::span<const int32_t> rows,
                  const std::unordered_set<int64_t> &keys, std::vector<TBookmark> &found)
{
    int bits = 4;
    while ((size_t(1) << bits) < keys.size() * 4)
        ++bits;
    const uint64_t mask = (uint64_t(1) << bits) - 1;
    auto slotOf = [bits](int64_t key) { return (uint64_t(key) * 0x9E3779B97F4A7C15ull) >> (64 - bits); };
    std::vector<int64_t> keyAt(size_t(mask) + 1);
    std::vector<uint8_t> used(size_t(mask) + 1, 0);
    for (const int64_t key : keys) {
        uint64_t at = slotOf(key);
        while (used[at] && keyAt[at] != key)
            at = (at + 1) & mask;
        keyAt[at] = key;
        used[at] = 1;
    }
    auto contains = [&](int64_t key) {
        for (uint64_t at = slotOf(key); used[at]; at = (at + 1) & mask)
            if (keyAt[at] == key)
                return true;
        return false;
    };
    const TRecordStore::TColumnCells cells = store.ColumnCells(column);
    const bool narrow = store.Kind(column) == TColumnKind::Int32;
    for (const int32_t row : rows) {
        const int64_t key = narrow ? TRecordStore::Int32At(cells, row) : TRecordStore::Int64At(cells, row);
        if (contains(key) && !store.IsNull(row, column))
            found.push_back(TBookmark(row));
    }
}
}   // namespace

std::vector<TBookmark> TClientDataSetBrowseShell::CachedRowsOfKeys(const TSQLResult *keys,
                                                                   const std::vector<Variant> &moreKeys)
{
    TClientDataSet *cds = GetClientDataSet();
    std::vector<TBookmark> cached;
    const TField *keyField = IsSingleKey() ? cds->FindField(KeyFieldName) : nullptr;
    const int column = keyField && keyField->FieldKind() == fkData ? TStoreColumn::Of(keyField) : -1;
    if (column >= 0) {
        // One pass over the cached rows against a hash of the keys.
        TKeySet set(cds->Records(), column);
        for (int row = 0; keys && row < keys->RowCount(); ++row) {
            ApplicationSupport()->ProcessMessages();
            set.Add(keys->Value(row, 0));
        }
        for (const Variant &key : moreKeys)
            set.Add(key);
        if (set.Empty())
            return cached;
        // Every stored row is searched, those a local filter hides too: a
        // hidden old copy would show beside its new one once the filter goes.
        if (set.WholeOnly())
            wholeKeyRows(cds->Records(), column, cds->StoredRows(), set.Numbers(), cached);
        else
            for (const int32_t row : cds->StoredRows())
                if (set.Contains(row))
                    cached.push_back(TBookmark(row));
        std::erase_if(cached, [cds](const TBookmark &b) { return cds->RowDeleted(b.Id()); });
        return cached;
    }
    // Several key fields: the rows whose whole key is among the changed, by
    // the key's text as the one-field texts are compared.
    std::vector<int> columns;
    for (const QString &name : KeyFieldName.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const TField *field = cds->FindField(name.trimmed());
        if (!field || field->FieldKind() != fkData)
            return cached;
        columns.push_back(TStoreColumn::Of(field));
    }
    auto compositeText = [](const std::vector<Variant> &values) {
        QString text;
        for (const Variant &value : values)
            text += keyText(value) + QChar(0x1F);
        return text;
    };
    QSet<QString> wanted;
    for (int row = 0; keys && row < keys->RowCount(); ++row) {
        ApplicationSupport()->ProcessMessages();
        std::vector<Variant> values;
        for (int c = 0; c < int(columns.size()) && c < keys->ColumnCount(); ++c)
            values.push_back(keys->Value(row, c));
        wanted.insert(compositeText(values));
    }
    for (const Variant &key : moreKeys) {
        std::vector<Variant> values;
        if (key.IsArray())
            for (int i = key.ArrayLow(); i <= key.ArrayHigh(); ++i)
                values.push_back(key[i]);
        else
            values.push_back(key);
        wanted.insert(compositeText(values));
    }
    if (wanted.isEmpty())
        return cached;
    const TRecordStore &store = cds->Records();
    std::vector<Variant> values(columns.size());
    for (const int32_t row : cds->StoredRows()) {
        if (cds->RowDeleted(row))
            continue;
        for (size_t c = 0; c < columns.size(); ++c)
            values[c] = store.GetValue(row, columns[c]);
        if (wanted.contains(compositeText(values)))
            cached.push_back(TBookmark(row));
    }
    return cached;
}

namespace {
// One term of the statement's ORDER BY read as a column of the cached rows.
struct TOrderTerm {
    int Column;
    TColumnKind Kind;
    bool Descending;
};

// The terms of an ORDER BY that names columns of the cached rows, bare or
// qualified by the shell's alias; empty when a term is anything else (an
// expression, a position, another table's column), which cannot be ordered
// here as the server orders it.
std::vector<TOrderTerm> orderTerms(const QString &orderBy, const TClientDataSet &cds, const QString &alias)
{
    static const QRegularExpression term(
        QStringLiteral(R"(^(?:`?(\w+)`?\s*\.\s*)?`?(\w+)`?(?:\s+(ASC|DESC))?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    std::vector<TOrderTerm> terms;
    QString bareAlias = alias;
    bareAlias.remove(u'.');
    for (const QString &part : orderBy.split(u',')) {
        const QRegularExpressionMatch m = term.match(part.trimmed());
        if (!m.hasMatch())
            return {};
        if (!m.captured(1).isEmpty() && m.captured(1).compare(bareAlias.trimmed(), Qt::CaseInsensitive) != 0)
            return {};
        const TField *field = cds.FindField(m.captured(2));
        const int column = field && field->FieldKind() == fkData ? TStoreColumn::Of(field) : -1;
        if (column < 0)
            return {};
        const TColumnKind kind = cds.Records().Kind(column);
        if (kind == TColumnKind::Bytes || kind == TColumnKind::Variant)
            return {};
        terms.push_back({column, kind, m.captured(3).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    return terms;
}

template <typename T> int threeWay(T a, T b) { return a < b ? -1 : b < a ? 1 : 0; }

// Two cached rows compared by one term as the server orders them: Null
// first, texts by the Polish collation without regard to case.
int compareRows(const TRecordStore &store, int a, int b, const TOrderTerm &t)
{
    const bool nullA = store.IsNull(a, t.Column), nullB = store.IsNull(b, t.Column);
    if (nullA || nullB)
        return nullA == nullB ? 0 : nullA ? -1 : 1;
    switch (t.Kind) {
    case TColumnKind::Int32: return threeWay(store.GetInt32(a, t.Column), store.GetInt32(b, t.Column));
    case TColumnKind::Int64:
    case TColumnKind::Currency: return threeWay(store.GetInt64(a, t.Column), store.GetInt64(b, t.Column));
    case TColumnKind::Double:
    case TColumnKind::DateTime: return threeWay(store.GetDouble(a, t.Column), store.GetDouble(b, t.Column));
    case TColumnKind::Boolean: return threeWay(store.GetBool(a, t.Column), store.GetBool(b, t.Column));
    case TColumnKind::String:
        return PolishCompare(store.GetStringView(a, t.Column), store.GetStringView(b, t.Column), true);
    default: return 0;
    }
}
}   // namespace

std::function<bool(int, int)> TClientDataSetBrowseShell::MergedRowsOrder(const QString &sql) const
{
    TClientDataSet *cds = GetClientDataSet();
    TSelectParts parts;
    if (!cds || !SplitSelect(sql, SQLTextDialect, parts) || parts.OrderByPart.trimmed().isEmpty())
        return {};
    // The statement's comments (the refresh cycle's among them) are no part
    // of its order.
    static const QRegularExpression comments(QStringLiteral(R"(/\*.*?\*/|--[^\n]*|#[^\n]*)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const std::vector<TOrderTerm> terms =
        orderTerms(QString(parts.OrderByPart).remove(comments).trimmed(), *cds, TableAlias);
    if (terms.empty())
        return {};
    return [&store = cds->Records(), terms](int a, int b) {
        for (const TOrderTerm &t : terms)
            if (const int c = compareRows(store, a, b, t); c != 0)
                return t.Descending ? c > 0 : c < 0;
        return false;
    };
}

bool TClientDataSetBrowseShell::DropRowsNotInStatement(const QString &sql)
{
    TClientDataSet *cds = GetClientDataSet();
    const TField *keyField = cds && IsSingleKey() ? cds->FindField(KeyFieldName) : nullptr;
    const int column = keyField && keyField->FieldKind() == fkData ? TStoreColumn::Of(keyField) : -1;
    TSelectParts parts;
    if (column < 0 || !SplitSelect(sql, SQLTextDialect, parts) || !parts.GroupByPart.trimmed().isEmpty() ||
        !parts.HavingPart.trimmed().isEmpty() || !parts.WindowPart.trimmed().isEmpty() ||
        !parts.LimitPart.trimmed().isEmpty())
        return false;
    parts.SelectList = QStringLiteral(" %1%2 ").arg(GetAliasPrefix(), KeyFieldName.trimmed());
    parts.OrderByPart.clear();
    parts.Tail.clear();
    std::unique_ptr<TSQLResult> result;
    try {
        ExecuteOnDataSetConnection(JoinSelect(parts), nullptr, &result);
    } catch (const ESQLError &) {
        LogIgnoredError(lcShells(), QStringLiteral("Odczyt kluczy zestawu"));
        return false;
    }
    if (!result)
        return false;
    TKeySet present(cds->Records(), column);
    for (int row = 0; row < result->RowCount(); ++row)
        present.Add(result->Value(row, 0));
    // Rows inserted here and not applied yet are on no server.
    std::unordered_set<int> inserted;
    if (cds->ChangeCount() > 0)
        for (const TDeltaRecord &record : cds->DeltaRecords())
            if (record.Kind() == ukInsert)
                inserted.insert(record.RecordRow());
    std::vector<TBookmark> gone;
    for (const int32_t row : cds->StoredRows())
        if (!cds->RowDeleted(row) && !present.Contains(row) && inserted.count(row) == 0)
            gone.push_back(TBookmark(row));
    const TControlsDisabled disabled(cds);
    cds->DropRecords(gone);
    return true;
}

void TClientDataSetBrowseShell::MergeFetchedRows(const std::vector<TBookmark> &cached, int fetched,
                                                 const std::function<bool(int, int)> &order)
{
    TClientDataSet *cds = GetClientDataSet();
    // The key's store columns; without them every copy is dropped.
    std::vector<int> columns;
    for (const QString &name : KeyFieldName.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const TField *field = cds->FindField(name.trimmed());
        if (!field || field->FieldKind() != fkData) {
            columns.clear();
            break;
        }
        columns.push_back(TStoreColumn::Of(field));
    }
    const TRecordStore &store = cds->Records();
    auto keyOf = [&](int row) {
        QString text;
        for (const int column : columns)
            text += keyText(store.GetValue(row, column)) + QChar(0x1F);
        return text;
    };
    // Copies by key, each taken by the first fetched row of its key.
    QHash<QString, std::vector<TBookmark>> copies;
    if (!columns.empty())
        for (const TBookmark &b : cached)
            copies[keyOf(b.Id())].push_back(b);
    const std::span<const int32_t> stored = cds->StoredRows();
    fetched = std::clamp(fetched, 0, int(stored.size()));
    std::vector<std::pair<TBookmark, int>> replaced;
    for (size_t i = stored.size() - size_t(fetched); i < stored.size() && !copies.isEmpty(); ++i) {
        const int row = stored[i];
        const auto found = copies.find(keyOf(row));
        if (found == copies.end() || found->empty())
            continue;
        replaced.emplace_back(found->front(), row);
        found->erase(found->begin());
    }
    std::vector<TBookmark> dropped;
    for (const std::vector<TBookmark> &left : std::as_const(copies))
        dropped.insert(dropped.end(), left.begin(), left.end());
    if (columns.empty())
        dropped = cached;
    cds->MergeLoadedRecords(replaced, dropped, fetched, order);
}

QString TClientDataSetBrowseShell::KeysCondition(const TSQLResult &keys) const
{
    TSQLDataSet *inner = GetSQLDataSet();
    TSQLConnection *connection = inner ? inner->SQLConnection() : nullptr;
    if (!connection || !IsSingleKey() || keys.RowCount() == 0)
        return QString();
    QString list;
    for (int row = 0; row < keys.RowCount(); ++row)
        if (const Variant key = keys.Value(row, 0); key.HasValue())
            list += (list.isEmpty() ? QString() : QStringLiteral(",")) + connection->SqlLiteral(key);
    if (list.isEmpty())
        return QStringLiteral("1=0");
    return QStringLiteral("%1%2 IN (%3)").arg(GetAliasPrefix(), KeyFieldName.trimmed(), list);
}

void TClientDataSetBrowseShell::MergeChangedKeys(const QString &sql, const QString &condition, const TSQLResult *keys,
                                                 const std::vector<Variant> &deletedKeys, bool byKeys)
{
    TClientDataSet *cds = GetClientDataSet();
    if (!cds)
        return;
    const Variant current = GetKeyValue();
    const TControlsDisabled disabled(cds);
    const TScreenCursorPush wait(crkSQLWait);
    // The cached copies are found first. A few changed rows are fetched
    // after them, and a copy whose place in the statement's order its row
    // keeps takes the row's values where it stands (a refresh of a few rows
    // then moves no other record); any other copy is dropped and its row
    // placed. Many changed rows go as before: their copies are dropped
    // together first, so the fetch reuses the freed store rows, and the rows
    // are placed after (copying each pair costs more there).
    const std::vector<TBookmark> cached =
        keys || !deletedKeys.empty() ? CachedRowsOfKeys(keys, deletedKeys) : std::vector<TBookmark>();
    const size_t changed = (keys ? size_t(keys->RowCount()) : 0) + deletedKeys.size();
    const bool inPlace = changed * InPlaceMergeShare <= cds->StoredRows().size();
    if (!inPlace)
        cds->DropRecords(cached);
    if (keys && keys->RowCount() > 0) {
        // Without one snapshot of the reads the rows are fetched by the keys
        // read, so that a row changed since cannot come beside its copy.
        const QString keysCondition = byKeys ? KeysCondition(*keys) : QString();
        int fetched = 0;
        try {
            fetched = FetchRowsOf(AddSQLWhere(sql, keysCondition.isEmpty() ? condition : keysCondition, oaAND), sql);
        } catch (const Exception &) {
            LogIgnoredError(lcShells(), QStringLiteral("Odczyt zmienionych wierszy"));
            if (inPlace)
                cds->DropRecords(cached);
            fetched = -1;
        }
        if (fetched >= 0 && inPlace)
            MergeFetchedRows(cached, fetched, MergedRowsOrder(sql));
        else if (fetched > 0)
            if (const std::function<bool(int, int)> order = MergedRowsOrder(sql))
                cds->PlaceLastRecords(fetched, order);
    } else if (inPlace && !cached.empty()) {
        cds->DropRecords(cached);
    }
    if (current.HasValue())
        Locate(KeyFieldName, current);
}
