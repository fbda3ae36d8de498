// The refresh of the rows changed on the server since the last read.
//
// Each row of the table carries its change time (a TIMESTAMP column updated
// by the server on every change); LastMaxTime is the time up to which the
// cached rows are known to be current. A refresh counts the rows changed
// since then: few are merged (their cached copies dropped, the statement
// re-read for them alone), many make the whole statement be read again.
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
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"
#include "services/ScreenCursor.h"
#include "sql/SQLText.h"
#include "sql/SelectParts.h"

#include <QScopedValueRollback>
#include <algorithm>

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
    if (!reopen) {
        std::unique_ptr<TSQLResult> counted;
        ExecuteOnDataSetConnection(BuildSelectFromTable(table, QString(), TableAlias, condition, true), nullptr,
                                   &counted);
        const int64_t changed = firstCount(counted.get());
        reopen = changed > std::min<int64_t>(MaxMergedRows, cds->RecordCount() / 3);
    }
    if (!reopen && (cds->Provider() && GetSQLDataSet())) {
        MergeChangedRows(sql, condition, table);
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

void TClientDataSetBrowseShell::MergeChangedRows(const QString &sql, const QString &condition, const QString &table)
{
    TClientDataSet *cds = GetClientDataSet();
    if (!cds)
        return;
    const Variant current = GetKeyValue();
    QString mainTable = table;
    if (mainTable.isEmpty())
        GetTableNameOf(sql, mainTable);
    std::unique_ptr<TSQLResult> keys;
    ExecuteOnDataSetConnection(BuildSelectFromTable(mainTable, KeyFieldName, TableAlias, condition, false), nullptr,
                               &keys);

    const TControlsDisabled disabled(cds);
    const TScreenCursorPush wait(crkSQLWait);
    if (keys) {
        const QString savedName = cds->IndexName();
        const QString savedFields = cds->IndexFieldNames();
        const bool single = IsSingleKey();
        const TFinally restore([&] {
            if (!savedName.isEmpty())
                cds->SetIndexName(savedName);
            else
                cds->SetIndexFieldNames(savedFields);
        });
        // Key searches go through an index over the key.
        if (single && savedFields.compare(KeyFieldName, Qt::CaseInsensitive) != 0) {
            if (cds->IndexDefs().IndexOf(KeyFieldName) < 0)
                cds->AddIndex(KeyFieldName, KeyFieldName, ixCaseInsensitive);
            cds->SetIndexName(KeyFieldName);
        }
        // The cached copies are found first and dropped together: one by one
        // each delete would move the rows after it.
        std::vector<TBookmark> cached;
        cached.reserve(size_t(keys->RowCount()));
        for (int row = 0; row < keys->RowCount(); ++row) {
            ApplicationSupport()->ProcessMessages();
            bool found = false;
            if (single) {
                found = cds->FindKey({keys->Value(row, 0)});
            } else {
                std::vector<Variant> values;
                for (int c = 0; c < keys->ColumnCount(); ++c)
                    values.push_back(keys->Value(row, c));
                found = cds->Locate(KeyFieldName, Variant::FromArray(std::move(values)));
            }
            if (found)
                cached.push_back(cds->GetBookmark());
        }
        cds->DropRecords(cached);
    }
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
