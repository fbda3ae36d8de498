#include "db/DataSetProvider.h"
#include "db/Params.h"
#include "db/SqlDataSet.h"
#include "db/TransactionGuard.h"

#include <QScopeGuard>
#include <mysql.h>

// ---------------------------------------------------------------- TDeltaRecord

TDeltaRecord::TDeltaRecord(std::shared_ptr<const std::vector<Column>> columns, TUpdateKind kind, int recordRow)
    : m_columns(std::move(columns)),
      m_kind(kind),
      m_recordRow(recordRow),
      m_old(m_columns->size()),
      m_new(m_columns->size())
{}

int TDeltaRecord::IndexOf(const QString &name) const
{
    for (size_t i = 0; i < m_columns->size(); ++i)
        if ((*m_columns)[i].Name.compare(name, Qt::CaseInsensitive) == 0)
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

void TDataSetProvider::OpenSource(const TParams *params)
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
    m_cursor = conn->ExecuteCursor(text);
    if (!m_cursor)
        throw EDatabaseError(QStringLiteral("Polecenie SQL nie zwróciło zbioru danych"));
    PrepareCursor(*m_cursor);
    m_columns = m_cursor->Columns();
    m_originNames = m_cursor->OriginNames();
    m_targets.clear();
    m_table.clear();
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
    for (int i = 0; i < delta.FieldCount(); ++i) {
        Target &t = m_targets[size_t(i)];
        const QString &name = delta.Field(i).Name;
        // The result column of the field; only columns of the table are written.
        int rc = -1;
        for (size_t c = 0; c < m_columns.size(); ++c)
            if (m_columns[c].Name.compare(name, Qt::CaseInsensitive) == 0) {
                rc = int(c);
                break;
            }
        if (rc < 0 || m_columns[size_t(rc)].TableName.compare(table, Qt::CaseInsensitive) != 0 ||
            m_originNames[rc].isEmpty())
            continue;
        const TSQLColumn &col = m_columns[size_t(rc)];
        t.column = m_originNames[rc];
        t.compare = compareOf(col);
        t.key = col.Flags & PRI_KEY_FLAG;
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
    QStringList where;
    auto addWhere = [&]() {
        for (int i = 0; i < delta.FieldCount(); ++i) {
            const Target &t = m_targets[size_t(i)];
            if (t.column.isEmpty())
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
            const QString name = quoteName(t.column);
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
                where.append(QStringLiteral("CAST(CONVERT(%1 USING cp1250) AS BINARY) = CAST(? AS BINARY)").arg(name));
                break;
            case TCompare::FloatText:
                // A FLOAT reads as its shortest text, which the double holds;
                // back to FLOAT, that double prints as the same text.
                where.append(QStringLiteral("CAST(%1 AS CHAR) = CAST(CAST(? AS FLOAT) AS CHAR)").arg(name));
                break;
            case TCompare::DecimalRounded:
                // Held as an amount: the column rounded as the amount was.
                where.append(QStringLiteral("ROUND(%1, 4) = ?").arg(name));
                break;
            default: where.append(name + QStringLiteral(" = ?")); break;
            }
            addParam(old, type);
        }
        if (where.isEmpty())
            throw EDatabaseError(QStringLiteral("Brak pól klucza do zapisu zmian w tabeli %1").arg(tableName()));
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
        addWhere();
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(table, sets.join(u", "), where.join(QStringLiteral(" AND ")));
    }
    case ukDelete:
        addWhere();
        return QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(QStringLiteral(" AND ")));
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
    const int64_t affected = conn->Execute(sql, &params);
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

[[noreturn]] void raiseTransactionEnded(const Exception &cause)
{
    const ESQLError *sqlError = dynamic_cast<const ESQLError *>(&cause);
    throw ESQLError(QStringLiteral("Zapis zmian został przerwany: serwer wycofał całą transakcję. Żadna zmiana nie "
                                   "została zapisana; wszystkie czekają na ponowny zapis.\r\n%1")
                        .arg(cause.Message()),
                    sqlError ? sqlError->ErrorCode() : 0);
}
}   // namespace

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
    m_targets.clear();
    // Until the commit, leaving this function leaves no record applied; the
    // transaction guard rolls back.
    auto unapplied = qScopeGuard([&delta] {
        for (TDeltaRecord &d : delta)
            d.Applied = false;
    });
    TTransactionGuard transaction(*conn);
    const bool inTransaction = conn->InTransaction();
    int errors = 0;
    bool abort = false;
    for (TDeltaRecord &d : delta) {
        if (d.Applied)
            continue;
        d.Failed = false;
        const TUpdateKind kind = d.Kind();
        try {
            if ((kind == ukInsert && (m_options & poDisableInserts)) ||
                (kind == ukModify && (m_options & poDisableEdits)) ||
                (kind == ukDelete && (m_options & poDisableDeletes)))
                throw EDatabaseError(QStringLiteral("Dostawca %1 nie pozwala na ten rodzaj zmian").arg(Name()));
            bool applied = false;
            DoBeforeUpdateRecord(m_dataSet.data(), d, kind, applied);
            if (!applied)
                resolveRecord(d);
            d.Applied = true;
            if (AfterUpdateRecord)
                AfterUpdateRecord(this, m_dataSet.data(), d, kind);
        } catch (EAbort &) {
            throw;
        } catch (Exception &e) {
            if (transactionEnded(*conn, inTransaction))
                raiseTransactionEnded(e);
            const ESQLError *sqlError = dynamic_cast<const ESQLError *>(&e);
            EUpdateError ue(e.Message(), sqlError ? int(sqlError->ErrorCode()) : 0);
            TResolverResponse response = rrSkip;
            if (OnUpdateError)
                OnUpdateError(this, d, ue, kind, response);
            if (response == rrIgnore || response == rrMerge || response == rrApply) {
                d.Applied = true;
                continue;
            }
            d.Failed = true;
            d.ErrorMessage = ue.Message();
            d.ErrorCode = ue.ErrorCode();
            ++errors;
            if (response == rrAbort || (maxErrors >= 0 && errors > maxErrors)) {
                abort = true;
                break;
            }
        }
    }
    if (abort) {
        // Too many errors: nothing is written, the refused records are reported.
        transaction.Rollback();
        return errors;
    }
    transaction.Commit();
    unapplied.dismiss();
    return errors;
}
