// The refresh of the rows changed on the server since the last read.
//
// Each row of the table carries its change time (a TIMESTAMP column updated
// by the server on every change); LastMaxTime is the time up to which the
// cached rows are known to be current. A refresh reads the keys of the rows
// changed since then, only when it will merge them, in one statement with
// the server's time and the deletion log (for a table known to log its
// deletions, a plain statement asks first whether there are rows to merge,
// so that nothing changed or more than the bound costs what a reopen's
// first statement costs and the walk of the changed rows' change times):
// few are merged (their cached
// copies, found through the key index kept between refreshes, are replaced
// by the statement re-read for them alone); more than a merge pays for
// (MergeBound) make the whole statement be read again.
//
// What keeps the cached rows equal to the statement's rows on the server:
// - every read of one refresh sees the tables at one moment (a read-only
//   transaction with a consistent snapshot), so a row another user changes
//   between the reading of the keys and the fetching of the rows is either
//   in both or in neither, and never comes in beside its cached copy; on a
//   connection inside its own transaction the rows are fetched by the keys
//   read, for the same reason;
// - LastMaxTime never passes the second before the server's clock at the
//   moment the rows were read (the keys' statement's time less the time
//   since the snapshot began, else ReadServerStartTime): a row changed
//   later in that second carries the same time and is read again next
//   time instead of being taken for one read already;
// - rows deleted from the table leave no change time: a table that logs its
//   deletions (sys_deleted_rows) tells the keys deleted since LastMaxTime,
//   and their cached copies are dropped; for any other table the rows the
//   statement returns on the server are counted and compared with the
//   cached rows that are on the server, and a difference reads the whole
//   statement again.
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/ShellsLogging_p.h"

#include "services/ApplicationSupport.h"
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
#include <chrono>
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
// snapshot, when the session is not inside a transaction already (its own
// isolation then decides what is seen). The transaction is started by the
// refresh's first statement itself (ReadChanges), which also ends it when
// nothing more is read in it (a reopen follows, or nothing changed), so
// beginning costs no statement of its own; the server tells whether one is
// open with its answer to every statement. Ended before anything that may
// write (a reopen, the work object's stability call).
class TRefreshSnapshot {
public:
    explicit TRefreshSnapshot(TSQLConnection *connection) : m_session(connection) {}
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

    // Whether the next statement is to start the snapshot: wanted, and not
    // inside a transaction of the session's own. The time since it began is
    // counted from here.
    bool Begin(bool wanted = true)
    {
        m_began = std::chrono::steady_clock::now();
        TSQLConnection *connection = m_session;
        m_ownTransaction = connection && (connection->InTransaction() || connection->SessionInTransaction());
        if (!connection || m_ownTransaction || !wanted)
            return false;
        m_connection = connection;
        return true;
    }
    // The session was inside a transaction of its own at Begin.
    [[nodiscard]] bool OwnTransaction() const { return m_ownTransaction; }
    // The snapshot is still open (the first statement did not end it).
    [[nodiscard]] bool Active() const { return m_connection && m_connection->SessionInTransaction(); }
    // Days since Begin, at least what passed on the server between the start
    // of the snapshot and a statement answered now.
    [[nodiscard]] double DaysSinceBegin() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_began).count() / SecsPerDay;
    }
    // Any transaction open now is the snapshot's: the session had none.
    void End()
    {
        if (TSQLConnection *connection = std::exchange(m_connection, nullptr);
            connection && connection->SessionInTransaction())
            connection->ExecuteDirect(QStringLiteral("COMMIT"));
    }

private:
    TSQLConnection *const m_session;
    TSQLConnection *m_connection = nullptr;
    bool m_ownTransaction = false;
    std::chrono::steady_clock::time_point m_began = std::chrono::steady_clock::now();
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
        ScreenMessage(QStringLiteral("Err RefreshWithMaxTime: ") + e.Message());
    }
}

void TClientDataSetBrowseShell::FullReopen()
{
    const QScopedValueRollback guard(RefreshingChangedRows, true);
    // A start read for this reopen is not left to a later one.
    const TFinally forget([this] {
        NextOpenStartTime = 0;
        NextOpenLatestChange = 0;
    });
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

void TClientDataSetBrowseShell::RefreshChangedRows()
{
    if (RefreshingChangedRows || !IsActive() || !HasChangeTimeField())
        return;
    TClientDataSet *cds = GetClientDataSet();
    if (!cds)
        return;
    // Rows still read in the background are taken first, so the merge
    // sees every row rather than reopening.
    cds->FetchAll();
    // The refresh's time, for the costs of its roads (RefreshCosts).
    const double began = RefreshClockNow();
    const int recNo = cds->RecNo();
    const Variant key = GetKeyValue();
    const TFinally position([&] {
        // Still on its record, the cursor stays; else it goes to the key.
        if (key.IsNull() || !IsActive() || GetKeyValue() == key || Locate(KeyFieldName, key))
            return;
        if (cds->RecNo() > recNo)
            cds->SetRecNo(recNo);
        else
            cds->Last();
    });

    const QString condition = ChangedSinceCondition();
    QString sql;
    GetSQL(sql);
    KeepRefreshCostsOf(sql);
    const QString table = TableOfStatement();

    // Rows not fetched yet would be lost by reading others in their place.
    bool reopen = !cds->ProviderEOF();
    TDateTime start = 0;
    // The latest change time of the changed rows read, when they were all
    // read (0 when none changed): the table's latest then, without asking.
    std::optional<TDateTime> latestChange;
    // The table's latest change time, when the plain question read it.
    TDateTime latestInTable = 0;
    // The refresh asked the server what changed; the changed rows it merged
    // (their keys read) into the cached rows it had.
    const bool asked = !reopen;
    int64_t merged = 0;
    const int64_t cachedRows = int64_t(cds->StoredRowCount());
    if (!reopen) {
        TSQLDataSet *inner = GetSQLDataSet();
        TRefreshSnapshot snapshot(inner ? inner->SQLConnection() : nullptr);
        // The keys of the changed rows, read only when no more than the
        // bound changed; more, and the whole statement is read again.
        const int64_t bound = MergeBound(cachedRows);
        QString mainTable = table;
        if (mainTable.isEmpty())
            GetTableNameOf(sql, mainTable);
        const QString tableName = bareTableName(mainTable).toLower();
        // A table that logged its deletions at the last refresh is asked
        // first, in one plain statement (one moment of its own), whether
        // rows to merge changed: when none did, that statement tells the
        // deletions (the refresh ends there), and when more than the bound
        // did, its time is the reopen's start, so that the refresh then
        // costs a reopen and the walk of the changed rows' change times;
        // the block below would cost about a millisecond more (a stored
        // program made, a transaction begun and ended). Rows to merge are
        // read in the block's snapshot, which then reads their keys without
        // walking the change times to the bound once more: rows changed
        // since the question only make more keys come, and more than the
        // bound still reopen. After a refresh that merged rows, rows are
        // likely to change a few at a time: the block is sent at once.
        std::optional<TChangesRead> plain;
        bool toMerge = false;
        // Begun without a snapshot: whether the session is inside a
        // transaction of its own, and the time from here.
        snapshot.Begin(false);
        if (IsSingleKey() && !m_deletionLogMissing && !tableName.isEmpty() && m_loggedDeletionsTable == tableName &&
            !snapshot.OwnTransaction() && !m_lastRefreshMerged) {
            plain = ReadChanges(sql, condition, table, bound, false, false);
            toMerge = plain->ToMerge && plain->Deleted.Logged;
            if (plain->ToMerge || !plain->Deleted.Logged || !plain->KeysRead)
                plain.reset();
        }
        const bool inSnapshot = !plain && snapshot.Begin();
        const TChangesRead read =
            plain ? std::move(*plain) : ReadChanges(sql, condition, table, toMerge ? -1 : bound, inSnapshot);
        latestInTable = read.LatestInTable;
        m_loggedDeletionsTable = read.Deleted.Logged ? tableName : QString();
        // The server's time before anything was read, so that no row changed
        // while the rows are read is taken for one read already: the time of
        // the statement less what passed since the snapshot began, in whole
        // seconds as the change times hold them.
        start = read.ServerTime > 0
            ? std::floor((read.ServerTime - snapshot.DaysSinceBegin()) * SecsPerDay + 1e-6) / SecsPerDay
            : ReadServerStartTime();
        // Inside a transaction of the session's own the rows are read as it
        // sees them, from a moment that may lie long before this cycle: the
        // read counts as begun no later than the last one, so that what
        // others changed or deleted since comes at the next cycle.
        if (snapshot.OwnTransaction() && start > 0) {
            const TDateTime previous = RowsReadAt > 0 ? RowsReadAt : LastMaxTime;
            if (previous > 0 && previous < start)
                start = previous;
        }
        reopen = read.KeysRead && read.Changed > bound;
        m_lastRefreshMerged = !reopen && read.KeysRead && read.Keys.Count() > 0;
        if (read.KeysRead && !reopen)
            latestChange = read.LatestChange;
        // A log purged past the cached rows' time cannot tell their deletions.
        reopen = reopen || (read.Deleted.Logged && !read.Deleted.Complete);
        if (!reopen && cds->Provider() && inner) {
            // Without one snapshot of the reads the rows are fetched by the
            // keys read, so that a row changed since cannot come beside its
            // copy. Few rows of many are fetched by their keys anyway: the
            // server finds them through the key, where the change time's
            // condition may have it read the statement's range whole. As
            // measured, the range costs about 0.3 µs a cached row, a key
            // about 1.5 µs more than the condition and the list of keys as
            // much as 400 cached rows (2 000 changed rows of 50 000 cost a
            // third so).
            const bool byKeys = !snapshot.Active() ||
                (read.KeysRead && size_t(read.Keys.Count()) * 5 + 400 <= cds->StoredRowCount());
            MergeChangedKeys(sql, condition, read.KeysRead ? &read.Keys : nullptr, read.Deleted.Keys, byKeys);
            merged = read.KeysRead ? read.Keys.Count() : 0;
            // Without the log a row deleted from the table leaves nothing
            // behind it but a count that differs; then the rows whose keys
            // the statement no longer returns are dropped (the pending
            // changes stay), else the statement is read again, but never
            // over pending changes.
            if (!read.Deleted.Logged) {
                const int64_t cached = CachedServerRows();
                const int64_t rows = cached < 0 ? -1 : CountStatementRows(sql);
                reopen = rows >= 0 && rows != cached && !DropRowsNotInStatement(sql) && cds->ChangeCount() == 0;
            }
        }
        snapshot.End();
    }
    if (reopen) {
        // The rows are read after the start taken here: the reopen needs no
        // statement of its own for the server's time, nor, after the plain
        // question, for the table's latest change time.
        NextOpenStartTime = start;
        NextOpenLatestChange = start > 0 ? latestInTable : 0;
        // What the refresh's reopen costs beyond the read: its question.
        if (asked && merged == 0)
            m_refreshCosts.AddQuestion(cachedRows, RefreshClockNow() - began);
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
    m_refreshCosts.AddMerge(merged, cachedRows, RefreshClockNow() - began);
}

double TClientDataSetBrowseShell::RefreshClockNow() const
{
    if (RefreshClock)
        return RefreshClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int TClientDataSetBrowseShell::KeyColumnCount() const
{
    QStringList fields;
    SplitFieldList(KeyFieldName, fields);
    return int(fields.size());
}

int64_t TClientDataSetBrowseShell::MergeBound(int64_t cachedRows) const
{
    // A reopen costs its statements and about 0.7-1.4 us for each cached
    // row, a merge its statements, 5-6 us for each changed row (its key
    // read, its copy found and dropped, its row fetched and placed) and a
    // little for each cached row (the rows' order kept), as the browse
    // benchmark measured; each moves with the machine's load and the
    // register's row width, and the break-even with them by 3-5 points of
    // the cached rows between runs. The shell's own measures place it.
    return m_refreshCosts.Bound(cachedRows);
}

TClientDataSetBrowseShell::TChangesRead TClientDataSetBrowseShell::ReadChanges(const QString &sql,
                                                                               const QString &condition,
                                                                               const QString &table, int64_t bound,
                                                                               bool startSnapshot, bool withKeys)
{
    TChangesRead read;
    TSQLDataSet *inner = GetSQLDataSet();
    TSQLConnection *connection = inner ? inner->SQLConnection() : nullptr;
    QString mainTable = table;
    if (mainTable.isEmpty())
        GetTableNameOf(sql, mainTable);
    // The keys with their change time, marked 'C'.
    const QString keyList = PrefixFieldList(KeyFieldName, TableAlias);
    const QString head = QStringLiteral("SELECT ") + keyList + QStringLiteral(" FROM ");
    QString keysSql = BuildSelectFromTable(mainTable, KeyFieldName, TableAlias, condition, false);
    if (!connection || !keysSql.startsWith(head))
        return read;
    // The table and condition of the changed rows: "<table> <alias> WHERE ...".
    const QString changedFrom = keysSql.mid(head.size());
    const QString changedRows = QStringLiteral("SELECT 1 FROM ") + changedFrom;
    const QString changeTime =
        ChangeTimeFieldName.contains(u'.') ? ChangeTimeColumn() : GetAliasPrefix() + ChangeTimeColumn();
    keysSql.replace(0, head.size(), QStringLiteral("SELECT 'C', %1, %2, NULL, NULL FROM ").arg(keyList, changeTime));
    // The keys come only when they will be merged, none are read to be
    // thrown away: the keys' part asks first whether the row after the
    // bound's changed rows exists (a walk of at most bound + 1 entries of
    // the change times' index, evaluated once), and the server's row tells
    // whether any row changed at all. Changed rows without keys are more
    // than the bound.
    const QString few = bound >= 0 ? QStringLiteral("(%1 LIMIT %2, 1) IS NULL").arg(changedRows).arg(bound)
                                   : QStringLiteral("TRUE");
    const QString any = QStringLiteral("EXISTS(%1)").arg(changedRows);
    // In the statement that starts the snapshot both are asked once inside
    // it, before the rows are read, as the block's own variables (names no
    // column of a register has: a variable would hide a column of its name).
    const QString fewVariable = QStringLiteral("_refresh_few_changed");
    const QString anyVariable = QStringLiteral("_refresh_any_changed");
    keysSql = AddSQLWhere(keysSql, startSnapshot ? fewVariable : few, oaAND);
    const int keyCount = KeyColumnCount();
    const QString noKey = QStringLiteral("NULL, ").repeated(keyCount);
    const QString name = connection->QuotedString(bareTableName(mainTable));
    // The server's time and whether any row changed ('S'). The log: the
    // table's key column and whether the log reaches back to the rows' read
    // ('L', no row when the table does not log its deletions), the keys
    // deleted since ('D'); rows deleted before the cached rows were read are
    // not cached, and the log must have been kept since the read began, a
    // second after that time (TIMESTAMP columns hold whole seconds).
    auto rowsStatement = [&](bool withLog) {
        // Without the keys the server's row tells whether no more than
        // the bound changed instead.
        QString text = QStringLiteral("(SELECT 'S' AS part, %1NOW(3) - INTERVAL 1 SECOND AS change_time,"
                                      " %3 AS info, %2 AS complete)")
                           .arg(noKey, startSnapshot ? anyVariable : any, withKeys ? QStringLiteral("NULL") : few);
        if (withLog) {
            const QString since = connection->QuotedString(
                FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), RowsReadAt > 0 ? RowsReadAt : LastMaxTime));
            text += QStringLiteral(" UNION ALL (SELECT 'L', %1NULL, t.key_column, t.kept_since <= %3 + INTERVAL 1 SECOND"
                                   " FROM sys_deleted_rows_tables t WHERE t.table_name = %2)"
                                   " UNION ALL (SELECT 'D', %1NULL, d.key_value, NULL FROM sys_deleted_rows d"
                                   " WHERE d.table_name = %2 AND d.deleted_at > %3)")
                        .arg(noKey, name, since);
        }
        if (withKeys)
            return text + QStringLiteral(" UNION ALL (") + keysSql + u')';
        // Without the keys, the latest change time of the changed rows
        // ('M'), which is the table's latest when any changed: a reopen that
        // follows needs no statement for it (it caps it at its start, as an
        // open does the time it reads).
        return text + QStringLiteral(" UNION ALL (SELECT 'M', %1MAX(%2), NULL, NULL FROM %3)")
                          .arg(noKey, changeTime, changedFrom);
    };
    // Outside a transaction of the session's own the statement is a block
    // that starts the refresh's snapshot (its isolation set for it alone: a
    // session that reads committed rows would see every statement at its
    // own moment), reads the rows, and ends the snapshot when nothing more
    // is read in it: more rows changed than are merged (a reopen follows),
    // or none changed and the log tells the deletions. A refresh over the
    // bound then costs the reopen and this one statement, and one that
    // finds nothing to fetch costs this statement alone.
    // The block's own reads go into its variables by SELECT ... INTO: a
    // subquery of SET or IF would read with shared locks, and hold them
    // against other sessions' inserts until the snapshot ends.
    auto statement = [&](bool withLog) {
        if (!startSnapshot)
            return rowsStatement(withLog);
        const QString logged = withLog ? QStringLiteral("EXISTS(SELECT 1 FROM sys_deleted_rows_tables t"
                                                        " WHERE t.table_name = %1 AND t.key_column = %2)")
                                             .arg(name, connection->QuotedString(KeyFieldName.trimmed()))
                                       : QStringLiteral("FALSE");
        return QStringLiteral("BEGIN NOT ATOMIC DECLARE %1, %2, _refresh_deletions_logged BOOL;"
                              " SET TRANSACTION ISOLATION LEVEL REPEATABLE READ;"
                              " START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY;"
                              " SELECT %3, %4, %5 INTO %1, %2, _refresh_deletions_logged;"
                              " %6;"
                              " IF NOT %2 OR (NOT %1 AND _refresh_deletions_logged) THEN COMMIT; END IF;"
                              " END")
            .arg(anyVariable, fewVariable, any, few, logged, rowsStatement(withLog));
    };
    std::unique_ptr<TSQLCursor> rows;
    const bool withLog = IsSingleKey() && !m_deletionLogMissing;
    try {
        rows = connection->ExecuteCursor(statement(withLog));
    } catch (const ESQLError &) {
        if (!withLog)
            throw;
        // The block stopped inside the snapshot it started (an error tells
        // no transaction state): it begins anew.
        if (startSnapshot)
            connection->ExecuteDirect(QStringLiteral("ROLLBACK"));
        // A database without the log: counted as before, until the next open.
        rows = connection->ExecuteCursor(statement(false));
        m_deletionLogMissing = true;
        LogIgnoredError(lcShells(), QStringLiteral("Odczyt usuniętych wierszy"));
    }
    if (!rows)
        return read;
    // The rows are read where the client library keeps them: the keys as
    // values, the change times as texts (a text of the server's date format
    // orders as its time), of which only the latest is read as a time.
    read.KeysRead = true;
    read.Keys.Width = keyCount;
    const int time = keyCount + 1, info = keyCount + 2, complete = keyCount + 3;
    QByteArray latest;
    std::vector<Variant> deleted;
    int64_t anyChanged = -1;
    while (rows->Next()) {
        const char kind = rows->IsNull(0) || rows->Length(0) == 0 ? '\0' : rows->Data(0)[0];
        if (kind == 'C') {
            for (int column = 1; column <= keyCount; ++column)
                read.Keys.Cells.push_back(rows->Value(column));
            if (!rows->IsNull(time)) {
                const QByteArrayView text(rows->Data(time), qsizetype(rows->Length(time)));
                if (text.compare(latest) > 0)
                    latest = text.toByteArray();
            }
        } else if (kind == 'S') {
            if (const Variant now = rows->Value(time); now.HasValue())
                read.ServerTime = now.ToDateTime();
            anyChanged = rows->IsNull(complete) ? -1 : rows->Value(complete).ToInt64();
            read.ToMerge = !withKeys && anyChanged > 0 && !rows->IsNull(info) && rows->Length(info) > 0 &&
                rows->Data(info)[0] == '1';
        } else if (kind == 'M') {
            if (const Variant latestInTable = rows->Value(time); latestInTable.HasValue())
                read.LatestInTable = latestInTable.ToDateTime();
        } else if (kind == 'L') {
            if (rows->Value(info).ToString().compare(KeyFieldName.trimmed(), Qt::CaseInsensitive) == 0) {
                read.Deleted.Logged = true;
                read.Deleted.Complete = rows->Value(complete).ToInt64() != 0;
            }
        } else if (kind == 'D') {
            if (const Variant key = rows->Value(info); key.HasValue())
                deleted.push_back(key);
        }
    }
    // Rows changed but no key came: more than the bound changed.
    read.Changed = read.Keys.Count() == 0 && anyChanged > 0 ? bound + 1 : read.Keys.Count();
    if (!latest.isEmpty())
        TSQLCursor::ReadDateTime(latest.constData(), (unsigned long)latest.size(), ftDateTime, TZeroDateRule::Null,
                                 read.LatestChange);
    if (read.Deleted.Logged)
        read.Deleted.Keys = std::move(deleted);
    return read;
}

namespace {
// A key as the hash of cached keys holds it: numbers by value whatever their
// kind, texts by the collation's key, as the server compares them (case,
// foreign accents and trailing blanks aside), marked apart from numbers.
QString keyText(const Variant &value)
{
    if (value.IsText())
        return u'\x01' + QString::fromLatin1(PolishKey(value.ToString()));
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
        // A key of another kind that comes as text (the deletion log's) is
        // read as the column's number.
        if (!m_whole && m_kind != TColumnKind::String && key.IsText()) {
            bool ok = false;
            const double d = key.ToString().trimmed().toDouble(&ok);
            if (ok) {
                m_texts.insert(keyText(Variant(d)));
                return;
            }
        }
        m_texts.insert(keyText(key));
    }
    [[nodiscard]] bool Empty() const { return m_numbers.empty() && m_texts.isEmpty(); }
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
}   // namespace

std::vector<TBookmark> TClientDataSetBrowseShell::CachedRowsOfKeys(const TChangedKeys *keys,
                                                                   const std::vector<Variant> &moreKeys)
{
    TClientDataSet *cds = GetClientDataSet();
    std::vector<TBookmark> cached;
    const TField *keyField = IsSingleKey() ? cds->FindField(KeyFieldName) : nullptr;
    const int column = keyField && keyField->FieldKind() == fkData ? TStoreColumn::Of(keyField) : -1;
    // Every stored row is searched, those a local filter hides too: a hidden
    // old copy would show beside its new one once the filter goes.
    if (column >= 0 && TCachedKeyIndex::Indexes(cds->Records().Kind(column))) {
        // The index kept over the cached rows: the cost follows the keys.
        m_keyIndex.Sync(*cds, column);
        std::vector<int32_t> rows;
        for (int row = 0; keys && row < keys->Count(); ++row)
            m_keyIndex.RowsOf(keys->At(row, 0), rows);
        for (const Variant &key : moreKeys)
            m_keyIndex.RowsOf(key, rows);
        // A key both changed and deleted (deleted, then inserted again)
        // finds its row twice.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        cached.reserve(rows.size());
        for (const int32_t row : rows)
            cached.push_back(TBookmark(row));
        return cached;
    }
    if (column >= 0) {
        // One pass over the cached rows against a hash of the keys.
        TKeySet set(cds->Records(), column);
        for (int row = 0; keys && row < keys->Count(); ++row) {
            ApplicationSupport()->ProcessMessages();
            set.Add(keys->At(row, 0));
        }
        for (const Variant &key : moreKeys)
            set.Add(key);
        if (set.Empty())
            return cached;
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
    for (int row = 0; keys && row < keys->Count(); ++row) {
        ApplicationSupport()->ProcessMessages();
        std::vector<Variant> values;
        for (int c = 0; c < int(columns.size()) && c < keys->Width; ++c)
            values.push_back(keys->At(row, c));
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
    const size_t stored = cds->StoredRowCount();
    fetched = std::clamp(fetched, 0, int(stored));
    std::vector<std::pair<TBookmark, int>> replaced;
    for (size_t i = stored - size_t(fetched); i < stored && !copies.isEmpty(); ++i) {
        const int row = cds->StoredRowAt(i);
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

QString TClientDataSetBrowseShell::KeysCondition(const TChangedKeys &keys) const
{
    TSQLDataSet *inner = GetSQLDataSet();
    TSQLConnection *connection = inner ? inner->SQLConnection() : nullptr;
    if (!connection || !IsSingleKey() || keys.Count() == 0)
        return QString();
    QString list;
    list.reserve(keys.Count() * 8);
    for (int row = 0; row < keys.Count(); ++row) {
        const Variant &key = keys.At(row, 0);
        if (!key.HasValue())
            continue;
        if (!list.isEmpty())
            list += u',';
        list += key.IsOrdinal() ? QString::number(key.ToInt64()) : connection->SqlLiteral(key);
    }
    if (list.isEmpty())
        return QStringLiteral("1=0");
    return QStringLiteral("%1%2 IN (%3)").arg(GetAliasPrefix(), KeyFieldName.trimmed(), list);
}

void TClientDataSetBrowseShell::MergeChangedKeys(const QString &sql, const QString &condition,
                                                 const TChangedKeys *keys, const std::vector<Variant> &deletedKeys,
                                                 bool byKeys)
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
    const int changedKeys = keys ? keys->Count() : 0;
    const std::vector<TBookmark> cached =
        changedKeys > 0 || !deletedKeys.empty() ? CachedRowsOfKeys(keys, deletedKeys) : std::vector<TBookmark>();
    // The key index forgets the copies while they still hold their keys and
    // takes, after the merge, whichever of the copies and the fetched rows
    // are records then: those hold the changed keys.
    std::vector<int32_t> touched;
    touched.reserve(cached.size() + size_t(changedKeys));
    for (const TBookmark &b : cached) {
        m_keyIndex.Forget(b.Id());
        touched.push_back(b.Id());
    }
    bool indexKept = true;
    const size_t changed = size_t(changedKeys) + deletedKeys.size();
    const bool inPlace = changed * InPlaceMergeShare <= cds->StoredRowCount();
    if (!inPlace)
        cds->DropRecords(cached);
    if (changedKeys > 0) {
        // By the keys read (a key of one field), else by the condition.
        const QString keysCondition = byKeys ? KeysCondition(*keys) : QString();
        int fetched = 0;
        try {
            fetched = FetchRowsOf(AddSQLWhere(sql, keysCondition.isEmpty() ? condition : keysCondition, oaAND), sql);
        } catch (const Exception &) {
            LogIgnoredError(lcShells(), QStringLiteral("Odczyt zmienionych wierszy"));
            if (inPlace)
                cds->DropRecords(cached);
            fetched = -1;
            // Rows of the packets read before the error are not known here:
            // the index is made again at the next refresh.
            indexKept = false;
        }
        for (size_t i = cds->StoredRowCount() - size_t(std::max(fetched, 0)); i < cds->StoredRowCount(); ++i)
            touched.push_back(cds->StoredRowAt(i));
        if (fetched >= 0 && inPlace)
            MergeFetchedRows(cached, fetched, MergedRowsOrder(sql));
        else if (fetched > 0)
            if (const std::function<bool(int, int)> order = MergedRowsOrder(sql))
                cds->PlaceLastRecords(fetched, order);
    } else if (inPlace && !cached.empty()) {
        cds->DropRecords(cached);
    }
    for (const int32_t row : touched)
        m_keyIndex.Add(row);
    if (indexKept)
        m_keyIndex.Stamp();
    // The cursor stays on its record unless the record went.
    if (current.HasValue() && GetKeyValue() != current)
        Locate(KeyFieldName, current);
}
