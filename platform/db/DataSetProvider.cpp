#include "db/DataSetProvider.h"
#include "db/NameIndex.h"
#include "db/Params.h"
#include "db/SqlDataSet.h"
#include "db/SqlLiteralText.h"
#include "db/TransactionGuard.h"

#include <QHash>
#include <QScopeGuard>
#include <mysql.h>
#include <utility>

// ---------------------------------------------------------------- TDeltaRecord

TDeltaRecord::TDeltaRecord(std::shared_ptr<const TDeltaFields> fields, TUpdateKind kind, int recordRow)
    : m_fields(std::move(fields)),
      m_values(std::make_unique<std::vector<Variant>>(2 * m_fields->Columns.size())),
      m_recordRow(recordRow),
      m_kind(kind)
{}

TDeltaRecord::TDeltaRecord(std::shared_ptr<const TDeltaFields> fields, TUpdateKind kind, int recordRow, int oldRow,
                           int newRow)
    : m_fields(std::move(fields)),
      m_recordRow(recordRow),
      m_oldRow(oldRow),
      m_newRow(newRow),
      m_kind(kind)
{}

void TDeltaRecord::SetError(const QString &message, int code)
{
    m_error = std::make_unique<TError>(TError{message, code});
}

void TDeltaRecord::ownValues()
{
    if (m_values)
        return;
    const int n = FieldCount();
    auto own = std::make_unique<std::vector<Variant>>(2 * size_t(n));
    for (int i = 0; i < n; ++i) {
        (*own)[size_t(i)] = OldValue(i);
        (*own)[size_t(n + i)] = NewValue(i);
    }
    m_values = std::move(own);
}

int TDeltaRecord::IndexOf(const QString &name) const
{
    for (size_t i = 0; i < m_fields->Columns.size(); ++i)
        if (m_fields->Columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// ---------------------------------------------------------------- TDataSetProvider

TDataSetProvider::TDataSetProvider(TComponent *owner) : TComponent(owner) {}

TDataSetProvider::~TDataSetProvider() = default;

void TDataSetProvider::SetDataSet(TSQLDataSet *dataSet)
{
    if (m_dataSet.data() == dataSet)
        return;
    CloseSource();
    m_dataSet = dataSet;
}

void TDataSetProvider::SetCommandText(const QString &text)
{
    if (!m_dataSet)
        throw EDatabaseError(QStringLiteral("Brak zbioru danych dostawcy %1").arg(Name()));
    if (text.isEmpty() || text == m_dataSet->CommandText())
        return;
    if (!(m_options & poAllowCommandText))
        throw EDatabaseError(QStringLiteral("Dostawca %1 nie przyjmuje polecenia SQL klienta").arg(Name()));
    m_dataSet->SetCommandText(text);
}

void TDataSetProvider::PrepareCursor(TSQLCursor &) {}

void TDataSetProvider::OpenSource(const TParams *params, bool streamed)
{
    CloseSource();
    if (!m_dataSet)
        throw EDatabaseError(QStringLiteral("Brak zbioru danych dostawcy %1").arg(Name()));
    TSQLConnection *conn = m_dataSet->SQLConnection();
    if (!conn)
        throw EDatabaseError(QStringLiteral("Brak połączenia SQL dla zbioru danych %1").arg(m_dataSet->Name()));
    const QString &sql = m_dataSet->CommandText();
    if (sql.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Brak polecenia SQL dla zbioru danych %1").arg(m_dataSet->Name()));
    if (!conn->Connected())
        conn->Open();
    // The client's parameters take the place of the source's own by name.
    if (params)
        m_dataSet->Params().AssignValues(*params);
    QString text = sql;
    if (m_dataSet->ParamCheck()) {
        TParams bound;
        const QString marked = BindSQLParamsByName(sql, m_dataSet->Params(), bound);
        if (bound.Count() > 0)
            text = conn->BindParams(marked, bound);
    }
    m_cursor = conn->ExecuteCursor(text, streamed);
    if (!m_cursor)
        throw EDatabaseError(QStringLiteral("Polecenie SQL nie zwróciło zbioru danych"));
    PrepareCursor(*m_cursor);
    m_columns = m_cursor->Columns();
    m_originNames = m_cursor->OriginNames();
    m_targets.clear();
    m_table.clear();
    m_takesBatches = -1;
    // The source's field definitions describe the result.
    DefineResultFields(m_dataSet->FieldDefs(), m_columns, true);
}

void TDataSetProvider::CloseSource() { m_cursor.reset(); }

// ---------------------------------------------------------------- resolving

QString TDataSetProvider::tableName()
{
    if (!m_table.isEmpty())
        return m_table;
    QString name;
    for (const TSQLColumn &c : m_columns)
        if (!c.TableName.isEmpty()) {
            name = c.TableName;
            break;
        }
    if (OnGetTableName)
        OnGetTableName(this, m_dataSet.data(), name);
    if (name.isEmpty())
        throw EDatabaseError(QStringLiteral("Nie można ustalić tabeli do zapisu zmian (dostawca %1)").arg(Name()));
    m_table = name;
    return name;
}

TDataSetProvider::TCompare TDataSetProvider::compareOf(const TSQLColumn &column)
{
    if (column.ServerType == MYSQL_TYPE_GEOMETRY)
        return TCompare::None;
    if (column.ServerType == MYSQL_TYPE_FLOAT)
        return TCompare::FloatText;
    if (column.FieldType == ftFMTBcd)
        return TCompare::DecimalRounded;
    if (IsBinaryFieldType(column.FieldType))
        return TCompare::Binary;
    switch (column.FieldType) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
    case ftFmtMemo:
    case ftGuid: return TCompare::Text;
    default: return TCompare::Plain;
    }
}

void TDataSetProvider::resolveTargets(const TDeltaRecord &delta)
{
    const QString table = tableName();
    m_targets.assign(size_t(delta.FieldCount()), Target());
    bool anyKeyFlag = false;
    // The result's columns by name (a header has hundreds of them).
    TNameIndex columns;
    const auto columnName = [this](int c) -> const QString & { return m_columns[size_t(c)].Name; };
    for (int i = 0; i < delta.FieldCount(); ++i) {
        Target &t = m_targets[size_t(i)];
        const QString &name = delta.Field(i).Name;
        // The result column of the field; only columns of the table are written.
        const int rc = columns.Find(name, int(m_columns.size()), columnName);
        if (rc < 0 || m_columns[size_t(rc)].TableName.compare(table, Qt::CaseInsensitive) != 0 ||
            m_originNames[rc].isEmpty())
            continue;
        const TSQLColumn &col = m_columns[size_t(rc)];
        t.column = m_originNames[rc];
        t.compare = compareOf(col);
        t.key = col.Flags & PRI_KEY_FLAG;
        t.primary = t.key;
        t.autoIncrement = col.Flags & AUTO_INCREMENT_FLAG;
        if (m_dataSet)
            if (TField *f = m_dataSet->FindField(name))
                t.flags = f->ProviderFlags();
        anyKeyFlag = anyKeyFlag || (t.flags & pfInKey);
    }
    // Fields flagged in-key are the key; without any, the table's primary key.
    if (anyKeyFlag)
        for (Target &t : m_targets)
            t.key = t.flags & pfInKey;
}

namespace {
QString quoteName(const QString &name)
{
    QString q = name;
    q.replace(u'`', QStringLiteral("``"));
    return u'`' + q + u'`';
}

TFieldType paramType(TFieldType t) { return t == ftTimeStamp ? ftDateTime : t; }
}   // namespace

QStringList TDataSetProvider::whereConditions(const TDeltaRecord &delta, const QString &qualifier,
                                              const std::function<QString(const Variant &, TFieldType)> &value)
{
    QStringList where;
    // Keys first: the server finds the row by them, and a condition that
    // fails on the key fails at once.
    for (const bool keys : {true, false}) {
        for (int i = 0; i < delta.FieldCount(); ++i) {
            const Target &t = m_targets[size_t(i)];
            if (t.column.isEmpty() || t.key != keys)
                continue;
            const bool compared = (t.flags & pfInWhere) && t.compare != TCompare::None;
            bool use = false;
            switch (m_updateMode) {
            case upWhereAll: use = t.key || compared; break;
            case upWhereChanged: use = t.key || (compared && delta.Changed(i)); break;
            case upWhereKeyOnly: use = t.key; break;
            }
            if (!use)
                continue;
            const Variant &old = delta.OldValue(i);
            const TFieldType type = delta.Field(i).DataType;
            const QString name = qualifier + quoteName(t.column);
            if (old.HasValue() && (type == ftDate || type == ftDateTime || type == ftTimeStamp) &&
                (old.ToDouble() == 0.0 || (type == ftTimeStamp && old.ToDouble() == 0.1))) {
                // A zero date as read under the native rule: the server's zero date.
                where.append(
                    name +
                    (type == ftDate ? QStringLiteral(" = '0000-00-00'") : QStringLiteral(" = '0000-00-00 00:00:00'")));
                continue;
            }
            if (!old.HasValue()) {
                where.append(name + QStringLiteral(" IS NULL"));
                continue;
            }
            // A key is found through its index; other columns compare exactly.
            switch (t.key ? TCompare::Plain : t.compare) {
            case TCompare::Text:
                // The session's code page on both sides, compared as bytes:
                // the collation would take "ab", "AB" and "ab " for one text.
                where.append(QStringLiteral("CAST(CONVERT(%1 USING cp1250) AS BINARY) = CAST(%2 AS BINARY)")
                                 .arg(name, value(old, type)));
                break;
            case TCompare::FloatText:
                // A FLOAT reads as its shortest text, which the double holds;
                // back to FLOAT, that double prints as the same text.
                where.append(
                    QStringLiteral("CAST(%1 AS CHAR) = CAST(CAST(%2 AS FLOAT) AS CHAR)").arg(name, value(old, type)));
                break;
            case TCompare::DecimalRounded:
                // Held exactly (an exact decimal): plainly; a value read as
                // an amount: the column rounded as the amount was.
                if (old.Type() == varFMTBcd)
                    where.append(name + QStringLiteral(" = ") + value(old, type));
                else
                    where.append(QStringLiteral("ROUND(%1, 4) = %2").arg(name, value(old, type)));
                break;
            default: where.append(name + QStringLiteral(" = ") + value(old, type)); break;
            }
        }
    }
    if (where.isEmpty())
        throw EDatabaseError(QStringLiteral("Brak pól klucza do zapisu zmian w tabeli %1").arg(tableName()));
    return where;
}

QString TDataSetProvider::UpdateSQL(const TDeltaRecord &delta, TParams &params)
{
    if (m_targets.size() != size_t(delta.FieldCount()))
        resolveTargets(delta);
    const QString table = quoteName(tableName());
    params.Clear();
    auto addParam = [&](const Variant &v, TFieldType type) {
        TParam p;
        p.SetDataType(paramType(type));
        p.SetValue(v);
        params.AddParam(p);
    };
    auto marker = [&](const Variant &v, TFieldType type) {
        addParam(v, type);
        return QStringLiteral("?");
    };
    switch (delta.Kind()) {
    case ukInsert: {
        QStringList cols, marks;
        for (int i = 0; i < delta.FieldCount(); ++i) {
            const Target &t = m_targets[size_t(i)];
            // Columns without a value take the server's default.
            if (t.column.isEmpty() || !(t.flags & pfInUpdate) || !delta.NewValue(i).HasValue())
                continue;
            cols.append(quoteName(t.column));
            marks.append(QStringLiteral("?"));
            addParam(delta.NewValue(i), delta.Field(i).DataType);
        }
        if (cols.isEmpty())
            return QStringLiteral("INSERT INTO %1 () VALUES ()").arg(table);
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u", "), marks.join(u", "));
    }
    case ukModify: {
        QStringList sets;
        for (int i = 0; i < delta.FieldCount(); ++i) {
            const Target &t = m_targets[size_t(i)];
            if (t.column.isEmpty() || !(t.flags & pfInUpdate) || !delta.Changed(i))
                continue;
            sets.append(quoteName(t.column) + QStringLiteral(" = ?"));
            addParam(delta.NewValue(i).IsNull() ? Variant::Null() : delta.NewValue(i), delta.Field(i).DataType);
        }
        if (sets.isEmpty())
            return QString();
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(table, sets.join(u", "), whereConditions(delta, QString(), marker).join(QStringLiteral(" AND ")));
    }
    case ukDelete:
        return QStringLiteral("DELETE FROM %1 WHERE %2")
            .arg(table, whereConditions(delta, QString(), marker).join(QStringLiteral(" AND ")));
    }
    return QString();
}

void TDataSetProvider::DoBeforeUpdateRecord(TDataSet *sourceDS, TDeltaRecord &delta, TUpdateKind kind, bool &applied)
{
    if (BeforeUpdateRecord)
        BeforeUpdateRecord(this, sourceDS, delta, kind, applied);
}

void TDataSetProvider::resolveRecord(TDeltaRecord &delta)
{
    TSQLConnection *conn = m_dataSet ? m_dataSet->SQLConnection() : nullptr;
    if (!conn)
        throw EDatabaseError(QStringLiteral("Brak połączenia SQL dla dostawcy %1").arg(Name()));
    TParams params;
    const QString sql = UpdateSQL(delta, params);
    if (sql.isEmpty())
        return;   // nothing of the table changed
    const int numbered = serverNumberedField(delta);
    const int64_t affected = conn->Execute(sql, &params);
    if (delta.Kind() == ukInsert && affected > 0)
        readServerValues(*conn, delta, numbered, numbered >= 0 ? conn->LastInsertId() : 0);
    int64_t found = affected;
    if (delta.Kind() == ukModify) {
        const int64_t matched = conn->LastRowsMatched();
        if (matched >= 0)
            found = matched;
    }
    if (found < 1)
        throw EDatabaseError(QStringLiteral("Rekord nie został znaleziony albo zmienił go inny użytkownik"));
    if (found > 1 && delta.Kind() != ukInsert && !(m_options & poAllowMultiRecordUpdates))
        throw EDatabaseError(QStringLiteral("Zmiana dotyczyłaby więcej niż jednego rekordu"));
}

int TDataSetProvider::serverNumberedField(const TDeltaRecord &delta) const
{
    if (delta.Kind() != ukInsert || m_targets.size() != size_t(delta.FieldCount()))
        return -1;
    for (int i = 0; i < delta.FieldCount(); ++i) {
        if (!m_targets[size_t(i)].autoIncrement)
            continue;
        const Variant v = delta.NewValue(i);
        const bool omitted = m_targets[size_t(i)].column.isEmpty() || !(m_targets[size_t(i)].flags & pfInUpdate);
        if (omitted || !v.HasValue() || (IsNumericFieldType(delta.Field(i).DataType) && v.ToDouble() == 0.0))
            return i;
    }
    return -1;
}

void TDataSetProvider::readServerValues(TSQLConnection &conn, TDeltaRecord &delta, int numbered, uint64_t key)
{
    if (numbered >= 0 && key == 0)
        return;
    // The fields the server filled: the numbered key and the table's
    // columns the insert left out.
    std::vector<int> filled;
    for (int i = 0; i < delta.FieldCount(); ++i) {
        const Target &t = m_targets[size_t(i)];
        if (!t.column.isEmpty() && (i == numbered || !(t.flags & pfInUpdate) || !delta.NewValue(i).HasValue()))
            filled.push_back(i);
    }
    if (filled.empty())
        return;
    QStringList columns, where;
    for (int i : filled)
        columns.append(quoteName(m_targets[size_t(i)].column));
    TParams params;
    for (int i = 0; i < delta.FieldCount(); ++i) {
        const Target &t = m_targets[size_t(i)];
        if (t.column.isEmpty() || !t.primary)
            continue;
        const Variant v = i == numbered ? Variant(int64_t(key)) : delta.NewValue(i);
        if (!v.HasValue())
            return;   // the row cannot be told apart
        TParam p;
        p.SetDataType(paramType(delta.Field(i).DataType));
        p.SetValue(v);
        params.AddParam(p);
        where.append(quoteName(t.column) + QStringLiteral(" = ?"));
    }
    if (where.isEmpty())
        return;
    std::unique_ptr<TSQLResult> row;
    conn.Execute(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                     .arg(columns.join(u", "), quoteName(tableName()), where.join(QStringLiteral(" AND "))),
                 &params, &row);
    if (!row || row->RowCount() != 1)
        return;
    for (size_t c = 0; c < filled.size(); ++c) {
        delta.SetNewValue(filled[c], row->Value(0, int(c)));
        m_serverValues.push_back({&delta, filled[c]});
    }
}

namespace {
// Which columns of the table an insert that leaves them out may find filled
// by the server: all of them when a trigger runs before inserts, else those
// with a default other than Null, numbered or computed. The server shows a
// default of Null as the word NULL, no default (a NOT NULL column it fills
// with its type's zero) as Null, a text default quoted. One statement, the
// schema and table named as constants (the server opens that one table's
// definition, not the schema's).
struct TInsertFilled {
    bool trigger = false;
    QStringList columns;   // in lower case
    bool Filled(const QString &column) const { return trigger || columns.contains(column.toLower()); }
};

TInsertFilled insertFilled(TSQLConnection &conn, const QString &table)
{
    const QString name = conn.QuotedString(table);
    std::unique_ptr<TSQLResult> r;
    conn.Execute(QStringLiteral("SELECT 0, NULL FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = DATABASE()"
                                " AND EVENT_OBJECT_TABLE = %1 AND EVENT_MANIPULATION = 'INSERT' AND ACTION_TIMING = 'BEFORE'"
                                " UNION ALL SELECT 1, COLUMN_NAME FROM information_schema.COLUMNS"
                                " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = %1"
                                " AND (COLUMN_DEFAULT IS NULL OR COLUMN_DEFAULT <> 'NULL' OR EXTRA <> '')")
                     .arg(name),
                 nullptr, &r);
    TInsertFilled filled;
    for (int i = 0; r && i < r->RowCount(); ++i) {
        if (r->Value(i, 0).ToInt() == 0)
            filled.trigger = true;
        else
            filled.columns.append(r->Value(i, 1).ToString().toLower());
    }
    return filled;
}

// Asked once per apply and table: each apply counts itself here, so a table
// changed between two applies is asked again.
thread_local uint64_t t_applyRun = 0;
struct TInsertFilledAsked {
    uint64_t run = 0;
    const TSQLConnection *conn = nullptr;
    QString table;
    TInsertFilled filled;
};
thread_local TInsertFilledAsked t_insertFilled;

const TInsertFilled &insertFilledOfApply(TSQLConnection &conn, const QString &table)
{
    TInsertFilledAsked &asked = t_insertFilled;
    if (asked.run != t_applyRun || asked.conn != &conn || asked.table != table) {
        asked.filled = insertFilled(conn, table);
        asked.run = t_applyRun;
        asked.conn = &conn;
        asked.table = table;
    }
    return asked.filled;
}
}   // namespace

void TDataSetProvider::readBatchServerValues(TSQLConnection &conn, const std::vector<TDeltaRecord *> &batch)
{
    // The rows of one batch write the same columns, so the server filled the
    // same ones in each: read them back in one statement by the keys given.
    // A column left out that has no default, no number or formula of the
    // server and no trigger before inserts stays Null, as the record holds
    // it: it is not read.
    const TDeltaRecord &first = *batch.front();
    const TInsertFilled &server = insertFilledOfApply(conn, tableName());
    std::vector<int> filled, keys;
    for (int i = 0; i < first.FieldCount(); ++i) {
        const Target &t = m_targets[size_t(i)];
        if (t.column.isEmpty())
            continue;
        if (t.primary && !(t.flags & pfInUpdate))
            return;   // a key the insert did not write cannot find its row
        if (t.primary)
            keys.push_back(i);
        else if ((!(t.flags & pfInUpdate) || !first.NewValue(i).HasValue()) && server.Filled(t.column))
            filled.push_back(i);
    }
    if (filled.empty() || keys.empty())
        return;
    const TSqlTextEscapes escapes = SessionTextEscapes(conn);
    QString sql = QStringLiteral("SELECT ");
    for (size_t c = 0; c < keys.size() + filled.size(); ++c)
        sql += (c ? QStringLiteral(", ") : QString()) +
            quoteName(m_targets[size_t(c < keys.size() ? keys[c] : filled[c - keys.size()])].column);
    sql += QStringLiteral(" FROM ") + quoteName(tableName()) + QStringLiteral(" WHERE (");
    for (size_t k = 0; k < keys.size(); ++k)
        sql += (k ? QStringLiteral(", ") : QString()) + quoteName(m_targets[size_t(keys[k])].column);
    sql += QStringLiteral(") IN (");
    // A record is found again by its key values as text.
    const auto keyText = [&](const std::function<Variant(size_t)> &value) {
        QString text;
        for (size_t k = 0; k < keys.size(); ++k)
            text += value(k).ToString() + QChar(0x1f);
        return text;
    };
    QHash<QString, TDeltaRecord *> byKey;
    bool firstRow = true;
    for (TDeltaRecord *d : batch) {
        bool whole = true;
        for (int k : keys)
            whole = whole && d->NewValue(k).HasValue();
        if (!whole)
            continue;
        byKey.insert(keyText([&](size_t k) { return d->NewValue(keys[k]); }), d);
        sql += firstRow ? QStringLiteral("(") : QStringLiteral(", (");
        firstRow = false;
        for (size_t k = 0; k < keys.size(); ++k) {
            if (k)
                sql += QStringLiteral(", ");
            AppendSqlLiteral(sql, conn, d->NewValue(keys[k]), paramType(d->Field(keys[k]).DataType), escapes);
        }
        sql += u')';
    }
    if (byKey.isEmpty())
        return;
    sql += u')';
    std::unique_ptr<TSQLResult> rows;
    conn.Execute(sql, nullptr, &rows);
    if (!rows)
        return;
    for (int r = 0; r < rows->RowCount(); ++r) {
        TDeltaRecord *d = byKey.value(keyText([&](size_t k) { return rows->Value(r, int(k)); }));
        if (!d)
            continue;
        for (size_t c = 0; c < filled.size(); ++c) {
            d->SetNewValue(filled[c], rows->Value(r, int(keys.size() + c)));
            m_serverValues.push_back({d, filled[c]});
        }
    }
}

namespace {
// Texts the code page cannot hold are refused before anything is written.
void checkNewTexts(const std::vector<TDeltaRecord> &delta)
{
    for (const TDeltaRecord &d : delta) {
        if (d.Applied || d.Kind() == ukDelete)
            continue;
        for (int i = 0; i < d.FieldCount(); ++i) {
            const Variant &v = d.NewValue(i);
            if (v.IsText() && !IsBinaryFieldType(d.Field(i).DataType))
                TSQLConnection::CheckWireText(v.ToString());
        }
    }
}

// The server ended the transaction: the session is gone, or it rolled back.
bool transactionEnded(const TSQLConnection &conn, bool wasInTransaction)
{
    return !conn.Connected() || (wasInTransaction && !conn.InTransaction());
}

// The server's error for a transaction chosen as a deadlock's victim.
constexpr unsigned DeadlockError = 1213;

[[noreturn]] void raiseTransactionEnded(const Exception &cause)
{
    const ESQLError *sqlError = dynamic_cast<const ESQLError *>(&cause);
    throw ESQLError(QStringLiteral("Zapis zmian został przerwany: serwer wycofał całą transakcję. Żadna zmiana nie "
                                   "została zapisana; wszystkie czekają na ponowny zapis.\r\n%1")
                        .arg(cause.Message()),
                    sqlError ? sqlError->ErrorCode() : 0);
}
}   // namespace

// ---------------------------------------------------------------- batches

namespace {
// Rows per batch statement. Outside key-only mode each row of a batch is
// checked against its record's own conditions, found by a CASE that the
// server walks in order, so those batches stay smaller.
constexpr size_t KeyBatchRows = 1000;
constexpr size_t WhereBatchRows = 200;
// A batch's statement is kept under this many characters (one byte each on
// the wire), far below the server's usual packet limit (16 MB by default): a
// statement over that limit is refused and the server closes the session,
// and rows of long texts (memos) reach it in far fewer than 1 000 rows.
constexpr qsizetype BatchTextLimit = qsizetype(1) << 20;
const QString BatchAlias = QStringLiteral("tarnik_batch");
}   // namespace

bool TDataSetProvider::tableTakesBatches(TSQLConnection &conn)
{
    if (m_takesBatches >= 0)
        return m_takesBatches == 1;
    m_takesBatches = 0;
    int primary = 0;
    for (const Target &t : m_targets) {
        // A key that is not the primary key may find several rows.
        if (t.key && !t.primary)
            return false;
        primary += t.primary && t.key ? 1 : 0;
    }
    if (primary == 0)
        return false;
    const TSQLConnection::TTableFacts facts = conn.TableFacts(tableName());
    const bool transactional = facts.Exists && facts.Transactional;
    const bool wholeKey = facts.PrimaryKeyColumns == primary;
    m_takesBatches = transactional && wholeKey ? 1 : 0;
    m_consecutiveNumbers = facts.ConsecutiveAutoIncrement;
    return m_takesBatches == 1;
}

bool TDataSetProvider::numberedInsertBatches(TSQLConnection &conn, const TDeltaRecord &delta, int numbered)
{
    if (!(m_options & poBatchNumberedInserts) || !tableTakesBatches(conn) || !m_consecutiveNumbers)
        return false;
    // Only a key the insert leaves out: a 0 written would be stored as 0
    // under NO_AUTO_VALUE_ON_ZERO, and a key given is no number of the server's.
    const Target &t = m_targets[size_t(numbered)];
    return t.primary && (t.column.isEmpty() || !(t.flags & pfInUpdate) || !delta.NewValue(numbered).HasValue());
}

void TDataSetProvider::readNumberedBatchValues(TSQLConnection &conn, const std::vector<TDeltaRecord *> &batch,
                                               int numbered, uint64_t first)
{
    // The fields the server filled, the same for every row of the batch (its
    // rows write the same columns): the numbered key first.
    const TDeltaRecord &model = *batch.front();
    std::vector<int> filled{numbered};
    for (int i = 0; i < model.FieldCount(); ++i) {
        const Target &t = m_targets[size_t(i)];
        if (i != numbered && !t.column.isEmpty() && (!(t.flags & pfInUpdate) || !model.NewValue(i).HasValue()))
            filled.push_back(i);
    }
    // The statement's rows hold the numbers first, first + step, ... (the
    // session's step, read where the rows are read), one per row in the
    // order the rows were written; no other row can hold one of them.
    const QString key = quoteName(m_targets[size_t(numbered)].column);
    QStringList columns;
    for (int i : filled)
        columns.append(quoteName(m_targets[size_t(i)].column));
    const QString from = QString::number(first);
    std::unique_ptr<TSQLResult> rows;
    conn.Execute(QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN %4 AND %4 + %5 * @@auto_increment_increment AND "
                                "MOD(%3 - %4, @@auto_increment_increment) = 0 ORDER BY %3")
                     .arg(columns.join(u", "), quoteName(tableName()), key, from)
                     .arg(batch.size() - 1),
                 nullptr, &rows);
    if (!rows || size_t(rows->RowCount()) != batch.size())
        throw EDatabaseError(QStringLiteral("Serwer nie nadał nowym wierszom tabeli %1 kolejnych numerów; zapis "
                                            "został przerwany.")
                                 .arg(tableName()));
    for (size_t r = 0; r < batch.size(); ++r)
        for (size_t c = 0; c < filled.size(); ++c) {
            batch[r]->SetNewValue(filled[c], rows->Value(int(r), int(c)));
            m_serverValues.push_back({batch[r], filled[c]});
        }
}

namespace {
bool isDateType(TFieldType type) { return type == ftDate || type == ftDateTime || type == ftTimeStamp; }
}   // namespace

bool TDataSetProvider::keyJoinable(const TDeltaRecord &delta, bool textKeys) const
{
    for (int i = 0; i < delta.FieldCount(); ++i) {
        const Target &t = m_targets[size_t(i)];
        if (t.column.isEmpty() || !t.key)
            continue;
        // The batch finds its rows by the old key values: a key that changes
        // goes alone, and so does one that is Null or a zero date (its
        // condition is not an equality) or, where the batch joins a table of
        // keys, a text (the join would compare it in another collation).
        const Variant &old = delta.OldValue(i);
        if (delta.Changed(i) || !old.HasValue() || (isDateType(delta.Field(i).DataType) && old.ToDouble() < 1.0))
            return false;
        if (!textKeys && (t.compare == TCompare::Text || t.compare == TCompare::Binary))
            return false;
    }
    return true;
}

QString TDataSetProvider::batchGroup(const TDeltaRecord &delta)
{
    if (m_targets.size() != size_t(delta.FieldCount()))
        resolveTargets(delta);
    // The kind's letter and one character per field written (its number
    // plus one): compared for every record, so made without number texts.
    QString group;
    group.reserve(delta.FieldCount() + 1);
    const auto field = [&group](int i) { group += QChar(char16_t(i + 1)); };
    switch (delta.Kind()) {
    case ukInsert:
        group += u'I';
        for (int i = 0; i < delta.FieldCount(); ++i) {
            const Target &t = m_targets[size_t(i)];
            if (!t.column.isEmpty() && (t.flags & pfInUpdate) && delta.NewValue(i).HasValue())
                field(i);
        }
        return group;
    case ukModify:
        if (!keyJoinable(delta, false))
            return QString();
        group += u'M';
        for (int i = 0; i < delta.FieldCount(); ++i) {
            const Target &t = m_targets[size_t(i)];
            if (t.column.isEmpty() || t.key || !(t.flags & pfInUpdate) || !delta.Changed(i))
                continue;
            // Clearing a field goes alone: the server treats a Null written
            // to a NOT NULL column differently in a statement of many rows.
            if (delta.NewValue(i).IsNull())
                return QString();
            field(i);
        }
        // Nothing of the table changed: no statement at all.
        return group.size() > 1 ? group : QString();
    case ukDelete: return keyJoinable(delta, keyListDeletes()) ? QStringLiteral("D") : QString();
    }
    return QString();
}

bool TDataSetProvider::keyListDeletes() const
{
    int keys = 0;
    for (const Target &t : m_targets)
        keys += !t.column.isEmpty() && t.key ? 1 : 0;
    return m_updateMode == upWhereKeyOnly && keys == 1;
}

QString TDataSetProvider::batchSQL(TSQLConnection &conn, const std::vector<TDeltaRecord *> &batch,
                                   const QString &into)
{
    const QString table = quoteName(into.isEmpty() ? tableName() : into);
    const TDeltaRecord &first = *batch.front();
    // Every literal goes straight into the statement: a batch writes
    // thousands of them.
    const TSqlTextEscapes escapes = SessionTextEscapes(conn);
    QString sql;
    const auto value = [&](const Variant &v, TFieldType type) {
        AppendSqlLiteral(sql, conn, v, paramType(type), escapes);
    };
    std::vector<int> written, keys;
    for (int i = 0; i < first.FieldCount(); ++i) {
        const Target &t = m_targets[size_t(i)];
        if (t.column.isEmpty())
            continue;
        if (t.key)
            keys.push_back(i);
        if (first.Kind() == ukInsert ? (t.flags & pfInUpdate) && first.NewValue(i).HasValue()
                                     : (t.flags & pfInUpdate) && first.Changed(i) && !t.key)
            written.push_back(i);
    }
    if (first.Kind() == ukInsert) {
        QStringList cols;
        for (int i : written)
            cols.append(quoteName(m_targets[size_t(i)].column));
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, cols.join(u", "));
        for (size_t r = 0; r < batch.size(); ++r) {
            sql += r ? QStringLiteral(", (") : QStringLiteral("(");
            for (size_t c = 0; c < written.size(); ++c) {
                if (c)
                    sql += QStringLiteral(", ");
                value(batch[r]->NewValue(written[c]), batch[r]->Field(written[c]).DataType);
            }
            sql += u')';
        }
        return sql;
    }
    if (first.Kind() == ukDelete && keyListDeletes()) {
        sql = QStringLiteral("DELETE FROM %1 WHERE %2 IN (").arg(table, quoteName(m_targets[size_t(keys[0])].column));
        for (size_t r = 0; r < batch.size(); ++r) {
            if (r)
                sql += QStringLiteral(", ");
            value(batch[r]->OldValue(keys[0]), batch[r]->Field(keys[0]).DataType);
        }
        return sql + u')';
    }
    // A table of the batch's rows (number, old keys, new values) joined on
    // the key. Its first row names the columns, the others follow as a list
    // of values, which the server reads far faster than a SELECT per row:
    // (SELECT 0 AS n, key AS k0, value AS v0 UNION ALL VALUES (1, ...), ...) AS tarnik_batch
    const bool ownConditions = m_updateMode != upWhereKeyOnly;
    const bool modify = first.Kind() == ukModify;
    sql = modify ? QStringLiteral("UPDATE ") + table
                 : QStringLiteral("DELETE ") + table + QStringLiteral(" FROM ") + table;
    sql += QStringLiteral(" JOIN (SELECT ");
    for (size_t r = 0; r < batch.size(); ++r) {
        const TDeltaRecord &d = *batch[r];
        if (r)
            sql += r == 1 ? QStringLiteral(" UNION ALL VALUES (") : QStringLiteral(", (");
        bool firstCell = true;
        const auto cell = [&] {
            if (!firstCell)
                sql += QStringLiteral(", ");
            firstCell = false;
        };
        if (ownConditions) {
            cell();
            sql += QString::number(r);
            if (r == 0)
                sql += QStringLiteral(" AS n");
        }
        for (size_t k = 0; k < keys.size(); ++k) {
            cell();
            value(d.OldValue(keys[k]), d.Field(keys[k]).DataType);
            if (r == 0)
                sql += QStringLiteral(" AS k") + QString::number(k);
        }
        if (modify)
            for (size_t w = 0; w < written.size(); ++w) {
                cell();
                value(d.NewValue(written[w]), d.Field(written[w]).DataType);
                if (r == 0)
                    sql += QStringLiteral(" AS v") + QString::number(w);
            }
        if (r)
            sql += u')';
    }
    sql += QStringLiteral(") AS ") + BatchAlias + QStringLiteral(" ON ");
    for (size_t k = 0; k < keys.size(); ++k)
        sql += (k ? QStringLiteral(" AND ") : QString()) + table + u'.' + quoteName(m_targets[size_t(keys[k])].column) +
            QStringLiteral(" = ") + BatchAlias + QStringLiteral(".k") + QString::number(k);
    if (modify) {
        sql += QStringLiteral(" SET ");
        for (size_t w = 0; w < written.size(); ++w)
            sql += (w ? QStringLiteral(", ") : QString()) + table + u'.' +
                quoteName(m_targets[size_t(written[w])].column) + QStringLiteral(" = ") + BatchAlias +
                QStringLiteral(".v") + QString::number(w);
    }
    if (ownConditions) {
        // Each row meets its own record's conditions. A CASE on the row's
        // number keeps them apart from the optimizer, which would otherwise
        // analyse every OR-ed condition for ranges.
        auto literal = [&conn](const Variant &v, TFieldType type) { return conn.SqlLiteral(v, paramType(type)); };
        sql += QStringLiteral(" WHERE CASE %1.n").arg(BatchAlias);
        for (size_t r = 0; r < batch.size(); ++r)
            sql += QStringLiteral(" WHEN %1 THEN ").arg(r) + u'(' +
                whereConditions(*batch[r], table + u'.', literal).join(QStringLiteral(" AND ")) + u')';
        sql += QStringLiteral(" END");
    }
    return sql;
}

namespace {
// Sends one batch statement of count records; true when every record found
// its row. Otherwise nothing of it stays written: a multi-row INSERT either
// writes every row or, refused, none (the server rolls a refused statement
// back by itself), so only the other kinds, which can find fewer rows than
// they have records, need a savepoint to go back to.
bool sendBatchStatement(TSQLConnection &conn, const QString &sql, TUpdateKind kind, size_t count)
{
    const bool insert = kind == ukInsert;
    try {
        if (!insert)
            conn.ExecuteDirect(QStringLiteral("SAVEPOINT tarnik_batch"));
        int64_t found = -1;
        try {
            found = conn.ExecuteDirect(sql);
            if (insert)
                return true;
            if (kind == ukModify)
                found = conn.LastRowsMatched();
        } catch (const ESQLError &) {
            // Refused as a whole: the records go one by one, unless the
            // server ended the transaction with it.
            if (transactionEnded(conn, true))
                throw;
            if (insert)
                return false;
        }
        if (found == int64_t(count))
            return true;
        // Short (a record changed or removed meanwhile) or refused: nothing
        // of the batch stays, and each record is written on its own.
        conn.ExecuteDirect(QStringLiteral("ROLLBACK TO SAVEPOINT tarnik_batch"));
        return false;
    } catch (const ESQLError &e) {
        if (transactionEnded(conn, true))
            raiseTransactionEnded(e);
        throw;
    }
}
}   // namespace

bool TDataSetProvider::writeStagedBatch(TSQLConnection &conn, const std::vector<TDeltaRecord *> &batch,
                                        uint64_t &first)
{
    try {
        if (m_stagedRun != t_applyRun) {
            conn.ExecuteDirect(m_staged.Create);
            m_stagedRun = t_applyRun;
        }
    } catch (const ESQLError &e) {
        if (transactionEnded(conn, true))
            raiseTransactionEnded(e);
        throw;
    }
    if (!sendBatchStatement(conn, batchSQL(conn, batch, m_staged.Stage), ukInsert, batch.size()))
        return false;
    std::unique_ptr<TSQLResult> moved;
    try {
        conn.Execute(QStringLiteral("CALL %1()").arg(quoteName(m_staged.Routine)), nullptr, &moved);
    } catch (const ESQLError &e) {
        // Refused whole (the routine took its work back and emptied the
        // stage): the records go one by one, unless the transaction ended.
        if (transactionEnded(conn, true))
            raiseTransactionEnded(e);
        return false;
    }
    if (!moved || moved->RowCount() != 1 || !moved->Value(0, 1).HasValue() ||
        moved->Value(0, 1).ToInt64() != int64_t(batch.size()))
        throw EDatabaseError(
            QStringLiteral("Serwer nie przeniósł nowych wierszy tabeli %1; zapis został przerwany.").arg(tableName()));
    first = uint64_t(moved->Value(0, 0).ToInt64());
    return true;
}

bool TDataSetProvider::writeBatch(TSQLConnection &conn, const std::vector<TDeltaRecord *> &batch,
                                  std::vector<std::pair<size_t, uint64_t>> *firstNumbers)
{
    const TUpdateKind kind = batch.front()->Kind();
    const bool staged = kind == ukInsert && firstNumbers && !m_staged.Routine.isEmpty() &&
        batch.size() >= m_staged.MinRows && tableName().compare(m_staged.Table, Qt::CaseInsensitive) == 0;
    const QString into = staged ? m_staged.Stage : QString();
    // One statement of part, starting at the batch's record from.
    const auto send = [&](const QString &sql, const std::vector<TDeltaRecord *> &part, size_t from) {
        if (staged) {
            uint64_t first = 0;
            if (!writeStagedBatch(conn, part, first))
                return false;
            firstNumbers->emplace_back(from, first);
            return true;
        }
        if (!sendBatchStatement(conn, sql, kind, part.size()))
            return false;
        if (firstNumbers)
            firstNumbers->emplace_back(from, conn.LastInsertId());
        return true;
    };
    QString sql = batchSQL(conn, batch, into);
    if (sql.size() <= BatchTextLimit)
        return send(sql, batch, 0);
    // Too long for one statement: consecutive parts of about the limit's
    // length (by the rows' average, smaller again while a part is still too
    // long), all written or none.
    const double charsPerRecord = double(sql.size()) / double(batch.size());
    sql.clear();
    const auto savepoint = [&conn](const QString &statement) {
        try {
            conn.ExecuteDirect(statement);
        } catch (const ESQLError &e) {
            if (transactionEnded(conn, true))
                raiseTransactionEnded(e);
            throw;
        }
    };
    savepoint(QStringLiteral("SAVEPOINT tarnik_batches"));
    std::vector<TDeltaRecord *> part;
    for (size_t from = 0; from < batch.size(); from += part.size()) {
        size_t count =
            std::min(batch.size() - from, std::max<size_t>(1, size_t(double(BatchTextLimit) / charsPerRecord)));
        for (;;) {
            part.assign(batch.begin() + qsizetype(from), batch.begin() + qsizetype(from + count));
            sql = batchSQL(conn, part, into);
            if (sql.size() <= BatchTextLimit || count == 1)
                break;
            count = std::max<size_t>(1, size_t(double(count) * double(BatchTextLimit) / double(sql.size())));
        }
        if (!send(sql, part, from)) {
            savepoint(QStringLiteral("ROLLBACK TO SAVEPOINT tarnik_batches"));
            if (firstNumbers)
                firstNumbers->clear();
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- applying

int TDataSetProvider::ApplyUpdates(std::vector<TDeltaRecord> &delta, int maxErrors)
{
    if (m_options & poReadOnly)
        throw EDatabaseError(QStringLiteral("Dostawca %1 nie pozwala na zmiany").arg(Name()));
    TSQLConnection *conn = m_dataSet ? m_dataSet->SQLConnection() : nullptr;
    if (!conn)
        throw EDatabaseError(QStringLiteral("Brak połączenia SQL dla dostawcy %1").arg(Name()));
    checkNewTexts(delta);
    if (!conn->Connected())
        conn->Open();
    // A deadlock victim's transaction is rolled back whole by the server, so
    // when the apply owns its transaction, running it once more from the
    // start writes nothing twice; two transactions that crossed over the
    // same rows usually pass the second time. A transaction of the caller's
    // is gone with its earlier work, so that apply only raises.
    const bool ownTransaction = !conn->InTransaction();
    try {
        return applyOnce(*conn, delta, maxErrors);
    } catch (const ESQLError &e) {
        if (!ownTransaction || e.ErrorCode() != DeadlockError || !conn->Connected() || conn->InTransaction())
            throw;
    }
    return applyOnce(*conn, delta, maxErrors);
}

int TDataSetProvider::applyOnce(TSQLConnection &conn, std::vector<TDeltaRecord> &delta, int maxErrors)
{
    ++t_applyRun;
    m_targets.clear();
    m_serverValues.clear();
    // Until the commit, leaving this function leaves no record applied; the
    // transaction guard rolls back.
    auto unapplied = qScopeGuard([&delta] {
        for (TDeltaRecord &d : delta)
            d.Applied = false;
    });
    TTransactionGuard transaction(conn);
    const bool inTransaction = conn.InTransaction();
    int errors = 0;

    auto applied = [&](TDeltaRecord &d) {
        d.Applied = true;
        if (AfterUpdateRecord)
            AfterUpdateRecord(this, m_dataSet.data(), d, d.Kind());
    };
    // A refused record goes to OnUpdateError; true when the apply stops.
    auto refused = [&](TDeltaRecord &d, Exception &e) {
        if (transactionEnded(conn, inTransaction))
            raiseTransactionEnded(e);
        const ESQLError *sqlError = dynamic_cast<const ESQLError *>(&e);
        EUpdateError ue(e.Message(), sqlError ? int(sqlError->ErrorCode()) : 0);
        TResolverResponse response = rrSkip;
        if (OnUpdateError)
            OnUpdateError(this, d, ue, d.Kind(), response);
        if (response == rrIgnore || response == rrMerge || response == rrApply) {
            d.Applied = true;
            return false;
        }
        d.Failed = true;
        d.SetError(ue.Message(), ue.ErrorCode());
        ++errors;
        return response == rrAbort || (maxErrors >= 0 && errors > maxErrors);
    };
    auto writeAlone = [&](TDeltaRecord &d) {
        try {
            resolveRecord(d);
        } catch (EAbort &) {
            throw;
        } catch (Exception &e) {
            return refused(d, e);
        }
        applied(d);
        return false;
    };
    // Records waiting to be written as one statement, in the order given.
    std::vector<TDeltaRecord *> batch;
    QString batchGroupKey;
    // The field the server numbers in the waiting batch's rows, or -1.
    int batchNumbered = -1;
    auto flush = [&]() {
        std::vector<TDeltaRecord *> records;
        records.swap(batch);
        batchGroupKey.clear();
        const int numbered = std::exchange(batchNumbered, -1);
        std::vector<std::pair<size_t, uint64_t>> firstNumbers;
        if (records.size() > 1 && writeBatch(conn, records, numbered >= 0 ? &firstNumbers : nullptr)) {
            if (numbered >= 0) {
                // Each statement's rows by the numbers it was given.
                for (size_t part = 0; part < firstNumbers.size(); ++part) {
                    const size_t from = firstNumbers[part].first;
                    const size_t to = part + 1 < firstNumbers.size() ? firstNumbers[part + 1].first : records.size();
                    const std::vector<TDeltaRecord *> rows(records.begin() + qsizetype(from),
                                                           records.begin() + qsizetype(to));
                    readNumberedBatchValues(conn, rows, numbered, firstNumbers[part].second);
                }
            } else if (records.front()->Kind() == ukInsert)
                readBatchServerValues(conn, records);
            for (TDeltaRecord *d : records)
                applied(*d);
            return false;
        }
        for (TDeltaRecord *d : records)
            if (writeAlone(*d))
                return true;
        return false;
    };

    bool abort = false;
    for (TDeltaRecord &d : delta) {
        if (d.Applied)
            continue;
        d.Failed = false;
        const TUpdateKind kind = d.Kind();
        QString group;
        int numbered = -1;
        try {
            if ((kind == ukInsert && (m_options & poDisableInserts)) ||
                (kind == ukModify && (m_options & poDisableEdits)) ||
                (kind == ukDelete && (m_options & poDisableDeletes)))
                throw EDatabaseError(QStringLiteral("Dostawca %1 nie pozwala na ten rodzaj zmian").arg(Name()));
            bool hookApplied = false;
            DoBeforeUpdateRecord(m_dataSet.data(), d, kind, hookApplied);
            if (hookApplied) {
                applied(d);
                continue;
            }
            group = batchGroup(d);
            // A row whose key the server numbers goes alone, so that the
            // number it was given is known, unless the server numbers a
            // statement's rows consecutively and the dataset asks for it.
            numbered = group.isEmpty() ? -1 : serverNumberedField(d);
            if (!group.isEmpty() && (!tableTakesBatches(conn) ||
                                     (numbered >= 0 && !numberedInsertBatches(conn, d, numbered))))
                group.clear();
            if (!group.isEmpty() && numbered >= 0)
                group += u'#';
        } catch (EAbort &) {
            throw;
        } catch (Exception &e) {
            // The records before it are written first, so errors count in order.
            if (flush() || refused(d, e)) {
                abort = true;
                break;
            }
            continue;
        }
        const size_t limit = kind == ukInsert || m_updateMode == upWhereKeyOnly ? KeyBatchRows : WhereBatchRows;
        if (group.isEmpty() || group != batchGroupKey || batch.size() >= limit) {
            if (flush()) {
                abort = true;
                break;
            }
        }
        if (group.isEmpty()) {
            if (writeAlone(d)) {
                abort = true;
                break;
            }
            continue;
        }
        batchGroupKey = group;
        batchNumbered = numbered;
        batch.push_back(&d);
    }
    if (!abort && flush())
        abort = true;
    if (abort) {
        // Too many errors: nothing is written, the refused records are reported.
        transaction.Rollback();
        return errors;
    }
    transaction.Commit();
    unapplied.dismiss();
    return errors;
}
