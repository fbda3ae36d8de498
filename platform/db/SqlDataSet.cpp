/*
 * Runs a dataset's SQL statement over its connection and loads the returned rows into the record
 * store. ExecSQL, PSExecuteStatement and OpenCursor all reach the server through RunStatement.
 * OpenCursor keeps the result in m_result, from which InternalInitFieldDefs takes the columns and
 * LoadRecords the rows before dropping it. The field definitions must stay in result column order,
 * because LoadRecords uses their index to find a column.
 */
#include "db/SqlDataSet.h"

#include "db/SqlCursor.h"

#include <mysql.h>

TCustomSQLDataSet::TCustomSQLDataSet(TComponent *owner) : TDataSet(owner) { SetReadOnly(true); }

TCustomSQLDataSet::~TCustomSQLDataSet() = default;

void TCustomSQLDataSet::SetSQLConnection(TSQLConnection *connection)
{
    if (m_connection.data() == connection)
        return;
    // The loaded rows belong to the old connection, so the dataset is closed before the switch.
    // Setting the same connection again leaves it open.
    if (Active())
        Close();
    m_connection = connection;
}

void TCustomSQLDataSet::SetStatementText(const QString &text)
{
    if (text == m_commandText)
        return;
    if (Active())
        Close();
    m_commandText = text;
    // With parameter checking off, m_params stays as it was.
    if (m_paramCheck)
        m_params.ReparseSQL(text);
}

std::unique_ptr<TSQLResult> TCustomSQLDataSet::RunStatement(bool direct, bool wantResult, int64_t *rowsAffected)
{
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("Brak połączenia SQL dla zbioru danych %1").arg(Name()));
    if (m_commandText.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Brak polecenia SQL dla zbioru danych %1").arg(Name()));
    // A closed connection is opened on demand, so callers need not connect first.
    if (!m_connection->Connected())
        m_connection->Open();
    std::unique_ptr<TSQLResult> result;
    int64_t affected = 0;
    // Here the text goes out unchanged and m_params is ignored, either at the caller's wish or
    // because parameter checking is off.
    if (direct || !m_paramCheck) {
        affected = m_connection->Execute(m_commandText, nullptr, wantResult ? &result : nullptr);
    } else {
        // Execute gets this list by address, so it has to live until the call returns.
        TParams bound;
        const QString text = BindSQLParamsByName(m_commandText, m_params, bound);
        affected = m_connection->Execute(text, &bound, wantResult ? &result : nullptr);
    }
    if (rowsAffected)
        *rowsAffected = affected;
    return result;
}

int TCustomSQLDataSet::ExecSQL(bool ExecDirect)
{
    CheckInactive();
    int64_t affected = 0;
    RunStatement(ExecDirect, false, &affected);
    m_rowsAffected = int(affected);
    return m_rowsAffected;
}

int TCustomSQLDataSet::PSExecuteStatement(const QString &sql, const TParams *params)
{
    // Through RunStatement, so that the query classes' failure path sees it;
    // the dataset's own statement and parameters are given back afterwards.
    struct Restore {
        QString &text;
        QString saved;
        TParams &params;
        TParams savedParams;
        bool check;
        bool &paramCheck;
        bool swapped = false;
        // This also runs when the statement throws, so the dataset gets its own text and flag back
        // either way. The parameters are copied back only if they were replaced.
        ~Restore()
        {
            text = std::move(saved);
            if (swapped)
                params = savedParams;
            paramCheck = check;
        }
    } restore{m_commandText, m_commandText, m_params, TParams(), m_paramCheck, m_paramCheck};
    const bool withParams = params && params->Count() > 0;
    if (withParams) {
        restore.savedParams = m_params;
        restore.swapped = true;
        m_params = *params;
        // RunStatement binds parameters only with this flag on, so it is set for the call whatever
        // the dataset's own setting.
        m_paramCheck = true;
    }
    m_commandText = sql;
    int64_t affected = 0;
    // Without parameters the statement runs direct, which keeps the dataset's own m_params out of
    // a foreign text.
    RunStatement(!withParams, false, &affected);
    m_rowsAffected = int(affected);
    return m_rowsAffected;
}

void TCustomSQLDataSet::OpenCursor(bool infoQuery)
{
    m_result.reset();
    m_noResult = false;
    std::unique_ptr<TSQLResult> r = RunStatement(false, true, nullptr);
    // A missing result is an error unless m_noResult has been set by the time RunStatement
    // returns.
    if (!r && !m_noResult)
        throw EDatabaseError(QStringLiteral("Polecenie SQL nie zwróciło zbioru danych"));
    m_result = std::move(r);
    TDataSet::OpenCursor(infoQuery);
}

namespace {
bool IsDateTimeColumn(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp;
}
}   // namespace

// Adds exactly one definition per column, in order, so a definition's index is also its result
// column.
void DefineResultFields(TFieldDefs &defs, const std::vector<TSQLColumn> &columns, bool required)
{
    defs.Clear();
    for (const TSQLColumn &c : columns) {
        // A name the result repeats gets a number, as field names must differ.
        QString name = c.Name;
        // Three columns named ID become ID, ID_1 and ID_2: the third finds ID and ID_1 taken and
        // stops at n = 2.
        for (int n = 1; defs.FindDef(name); ++n)
            name = c.Name + u'_' + QString::number(n);
        TFieldDef &d = defs.Add(name, c.FieldType, c.Size, required && c.Required);
        if (c.FieldType == ftBCD || c.FieldType == ftFMTBcd)
            d.SetPrecision(int(c.Length));
        // A FLOAT holds seven digits; its field compares as the float it is.
        if (c.ServerType == MYSQL_TYPE_FLOAT)
            d.SetPrecision(FloatColumnPrecision);
    }
}

void TCustomSQLDataSet::InternalInitFieldDefs()
{
    if (m_result)
        DefineResultFields(FieldDefs(), m_result->Columns(), false);
    else
        FieldDefs().Clear();
}

void TCustomSQLDataSet::LoadRecords()
{
    if (!m_result)
        return;
    // Each data field takes the result column of its name.
    std::vector<std::pair<int, int>> map;   // store column, result column
    for (TField *f : Fields()) {
        if (f->FieldKind() != fkData)
            continue;
        const int col = FieldStoreColumn(f);
        if (col < 0)
            continue;
        int rc = m_result->IndexOf(f->FieldName());
        // The definition's index wins over the name lookup, because a numbered name does not exist
        // in the result. With two ID columns, the field ID_1 has definition index 1 and so reads
        // the second column.
        if (const TFieldDef *d = FieldDefs().FindDef(f->FieldName()))
            rc = d->Index();
        if (rc >= 0 && rc < m_result->ColumnCount())
            map.emplace_back(col, rc);
    }
    BeginLoad(m_result->RowCount());
    TRecordStore &store = LoadStore();
    for (int r = 0; r < m_result->RowCount(); ++r) {
        const int row = AppendLoadedRow();
        for (const auto &[col, rc] : map) {
            // A NULL cell is skipped, leaving the store column as AppendLoadedRow made it.
            const TSQLResult::Cell &cell = m_result->Raw(r, rc);
            if (!cell)
                continue;
            Currency amount;
            TDateTime date;
            const TSQLColumn &column = m_result->Columns()[size_t(rc)];
            // The branches test the store's kind first and the column's type second. A cell that
            // fits no direct form, such as an amount ParseCurrency refuses, goes through Value and
            // SetValue.
            if (store.Kind(col) == TColumnKind::DateTime && IsDateTimeColumn(column.FieldType)) {
                // Zero dates as every dataset reads them (TZeroDateRule::Native).
                if (TSQLCursor::ReadDateTime(cell->constData(), size_t(cell->size()), column.FieldType,
                                             TZeroDateRule::Native, date))
                    store.SetDouble(row, col, date);
            } else if (store.Kind(col) == TColumnKind::Bytes)
                store.SetBytes(row, col, *cell);
            else if (store.Kind(col) == TColumnKind::Currency &&
                     IsNumericFieldType(m_result->Columns()[size_t(rc)].FieldType) &&
                     TSQLResult::ParseCurrency(cell->constData(), size_t(cell->size()), amount))
                store.SetInt64(row, col, amount.Raw());
            else
                store.SetValue(row, col, m_result->Value(r, rc));
        }
    }
    EndLoad();
    // The rows are in the store now, so the raw result is released rather than held while the
    // dataset is open.
    m_result.reset();
}

void TCustomSQLDataSet::InternalClose()
{
    // Covers a result that was fetched but never loaded; after LoadRecords there is nothing left
    // to free.
    m_result.reset();
    TDataSet::InternalClose();
}
