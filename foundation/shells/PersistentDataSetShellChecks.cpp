// Checked rows of a dataset shell: marks kept in the rows' check field or in
// the shell's value list, and the temporary tables that hand them to server
// statements.

#include "db/DataSet.h"
#include "db/Field.h"
#include "connection/ConnectSupport.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetShell.h"
#include "shells/ShellsLogging_p.h"
#include "shells/TagShellTool.h"
#include "sql/ArrayIN.h"

namespace {

// Rows for one table sent as multi-row INSERTs: one statement per
// RowsPerStatement rows instead of one per row, which is what makes filling
// a table with thousands of checked rows quick.
class TBatchedInsert {
public:
    static constexpr int RowsPerStatement = 1000;
    explicit TBatchedInsert(QString head) : m_head(std::move(head)) {}
    // A copy would hold the same pending rows and send them a second time.
    TBatchedInsert(const TBatchedInsert &) = delete;
    TBatchedInsert &operator=(const TBatchedInsert &) = delete;
    // The values of one row, each already a literal, without brackets.
    void Add(const QString &values)
    {
        if (m_rows > 0)
            m_sql += u',';
        m_sql += u'(' + values + u')';
        if (++m_rows == RowsPerStatement)
            Flush();
    }
    // The caller must call this after its last Add, since nothing else sends an incomplete batch:
    // of 2500 rows, Add sends 1000 twice and the last 500 wait for this call. With no rows pending
    // it does nothing, as an INSERT without values is not valid SQL.
    void Flush()
    {
        if (m_rows == 0)
            return;
        // The statement is put together and the batch emptied before sending, so a batch whose
        // statement throws is not sent again by a later Flush.
        const QString sql = m_head + m_sql;
        m_sql.clear();
        m_rows = 0;
        ConnectSupport()->ExecSQL(sql);
    }

private:
    QString m_head;
    QString m_sql;
    int m_rows = 0;
};

}   // namespace

// The value that stands for the current row in m_checkedKeys. ckmCheckField gets an empty Variant,
// because there the mark lies in the row itself.
Variant TPersistentDataSetShell::GetCheckValue(TCheckMode mode) const
{
    if (!m_dataSet)
        return Variant();
    if (mode == ckmKeyValue)
        return GetKeyValue();
    if (mode == ckmBookmark)
        return m_dataSet->Active() ? Variant(m_dataSet->GetBookmark().ToString()) : Variant();
    return Variant();
}

// Check field marks go to the tag tool, which is handed moveNext and does the whole job; the other
// two modes change m_checkedKeys and step to the next row here.
void TPersistentDataSetShell::markRow(MarkOp op, TCheckMode mode, bool moveNext)
{
    if (!m_dataSet)
        return;
    if (mode == ckmCheckField) {
        switch (op) {
        case MarkOp::Check: m_tagTool->CheckOne(moveNext); break;
        case MarkOp::Uncheck: m_tagTool->UncheckOne(moveNext); break;
        case MarkOp::Toggle: m_tagTool->ToggleOne(moveNext); break;
        }
        return;
    }
    if (mode != ckmKeyValue && mode != ckmBookmark)
        return;
    // Taken before any move: after Next it would be the value of the following row.
    const Variant value = GetCheckValue(mode);
    switch (op) {
    case MarkOp::Check: m_checkedKeys->AddValue(value); break;
    case MarkOp::Uncheck: m_checkedKeys->RemoveValue(value); break;
    case MarkOp::Toggle: m_checkedKeys->ToggleValue(value); break;
    }
    if (moveNext)
        m_dataSet->Next();
}

// The field name is ignored here, as in the other marking methods; only IsRowChecked looks a field
// up by it.
void TPersistentDataSetShell::CheckRow(TCheckMode mode, const QString &, bool moveNext)
{
    markRow(MarkOp::Check, mode, moveNext);
}

void TPersistentDataSetShell::UncheckRow(TCheckMode mode, const QString &, bool moveNext)
{
    markRow(MarkOp::Uncheck, mode, moveNext);
}

void TPersistentDataSetShell::ToggleCheckRow(TCheckMode mode, const QString &, bool moveNext)
{
    markRow(MarkOp::Toggle, mode, moveNext);
}

void TPersistentDataSetShell::markAllRows(bool check, TCheckMode mode)
{
    if (!m_dataSet)
        return;
    if (mode == ckmCheckField) {
        if (check)
            m_tagTool->CheckAll();
        else
            m_tagTool->UncheckAll();
        return;
    }
    // This test also keeps the loop below finite: for any other mode markRow returns without
    // moving, and Eof would not come.
    if (mode != ckmKeyValue && mode != ckmBookmark)
        return;
    KeepingBookmark(
        [&] {
            // The loop has no step of its own; markRow moves to the next row because its last
            // argument is true.
            for (m_dataSet->First(); !m_dataSet->Eof();)
                markRow(check ? MarkOp::Check : MarkOp::Uncheck, mode, true);
        },
        true);
}

void TPersistentDataSetShell::CheckAllRows(TCheckMode mode, const QString &) { markAllRows(true, mode); }

void TPersistentDataSetShell::UncheckAllRows(TCheckMode mode, const QString &) { markAllRows(false, mode); }

bool TPersistentDataSetShell::IsRowChecked(TCheckMode mode, const QString &fieldName) const
{
    if (!m_dataSet)
        return false;
    if (mode == ckmKeyValue || mode == ckmBookmark)
        return m_checkedKeys->Contains(GetCheckValue(mode));
    if (mode != ckmCheckField || !m_dataSet->Active())
        return false;
    const TField *field = m_dataSet->FindField(fieldName);
    // An empty field counts as unchecked before it is read as a number; any number but 0, a
    // negative one too, counts as checked.
    return field && !field->AsString().isEmpty() && field->AsInteger() != 0;
}

// A name already set wins; otherwise a table "orders" gives "temp_checked_orders". The methods
// below store the result in CheckedTableName, so the first derived name stays in use.
QString TPersistentDataSetShell::CheckedKeysTableName() const
{
    if (!CheckedTableName.isEmpty())
        return CheckedTableName;
    QString table;
    GetTableNameOf(QString(), table);
    return QStringLiteral("temp_checked_%1").arg(table);
}

// Fails if the table already exists on this connection, which is why RecreateCheckedTable drops it
// first. The unique key lets the INSERT IGNORE of FillCheckedTable pass over repeated keys.
void TPersistentDataSetShell::CreateCheckedTable()
{
    CheckedTableName = CheckedKeysTableName();
    ConnectSupport()->ExecSQL(
        QStringLiteral("create temporary table %1 (GUID varchar(38) NOT NULL  default '',UNIQUE KEY GUID (GUID));")
            .arg(CheckedTableName));
}

void TPersistentDataSetShell::DropCheckedTable()
{
    CheckedTableName = CheckedKeysTableName();
    ConnectSupport()->ExecSQL(QStringLiteral("DROP TABLE IF EXISTS %1").arg(CheckedTableName));
}

void TPersistentDataSetShell::RecreateCheckedTable()
{
    DropCheckedTable();
    CreateCheckedTable();
}

// Adds to the table without creating or emptying it, so it must exist beforehand.
void TPersistentDataSetShell::FillCheckedTable()
{
    if (CheckFieldName.isEmpty() || !m_dataSet)
        return;
    CheckedTableName = CheckedKeysTableName();
    bool found = false;
    TBatchedInsert insert(QStringLiteral("INSERT IGNORE INTO %1 (GUID) VALUES ").arg(CheckedTableName));
    KeepingBookmark([&] {
        const TField *check = m_dataSet->FieldByName(CheckFieldName);
        for (m_dataSet->First(); !m_dataSet->Eof(); m_dataSet->Next()) {
            if (check->AsInteger() == 0)
                continue;
            // Set before the key is tested: a checked row without a key is not inserted, yet it
            // keeps the "nothing checked" message away.
            found = true;
            const QString key = GetKeyValueText();
            if (!key.isEmpty())
                insert.Add(ConnectionQuotedText(key));
        }
    });
    insert.Flush();
    if (!found)
        ScreenMessage(QStringLiteral("Nie zaznaczono pozycji"));
}

namespace {

// A derived name is cut to 32 characters, "tb_" included, so at most 29 come from the table's
// name. Creating and dropping both go through here, so an empty name leads both to the same table.
QString tempTableName(TPersistentDataSetShell *shell, const QString &tableName)
{
    if (!tableName.isEmpty())
        return tableName;
    QString table;
    shell->GetTableNameOf(QString(), table);
    return (QStringLiteral("tb_") + table).left(32);
}

// "idn" stays a number; "GUID" goes in quotes, escaped by the connection.
QString rowValues(const TField *idn, const TField *guid)
{
    // The order, idn and then guid, must match the column names listed in CreateCheckedTempTable.
    QStringList values;
    if (idn)
        values << (idn->IsNull() ? QStringLiteral("-1") : QString::number(idn->AsLargeInt()));
    if (guid)
        values << ConnectionQuotedText(guid->AsString());
    return values.join(u',');
}

}   // namespace

void DropCheckedTempTable(TPersistentDataSetShell *shell, const QString &tableName)
{
    if (!shell)
        return;
    try {
        // The word "temporary" keeps the statement from dropping a permanent table of the same
        // name.
        ConnectSupport()->ExecSQL(
            QStringLiteral("drop temporary table IF EXISTS  %1 ").arg(tempTableName(shell, tableName)));
    } catch (const Exception &) {
        LogIgnoredError(lcShells(), QStringLiteral("Usuwanie tabeli zaznaczonych"));
    }
}

// Returns true only when the table holds at least one row at the end. Without checked rows,
// allWhenNone takes the whole dataset and currentWhenNone just the current row; allWhenNone wins
// if both are set.
bool CreateCheckedTempTable(TPersistentDataSetShell *shell, const QString &tableName, bool currentWhenNone,
                            bool allWhenNone)
{
    if (!shell)
        return false;
    const QString name = tempTableName(shell, tableName);
    // Dropped before the data test, so that an empty dataset does not leave the rows of an earlier
    // call behind.
    DropCheckedTempTable(shell, name);
    if (!shell->HasData())
        return false;
    TDataSet *ds = shell->GetDataSet();

    bool noneChecked = true;
    if (ds->FindField(QStringLiteral("checked"))) {
        shell->KeepingBookmark([&] {
            ds->SetFilter(QStringLiteral(" checked > 0 "));
            ds->SetFiltered(true);
            noneChecked = ds->IsEmpty();
            ds->SetFiltered(false);
        });
    }

    const TField *idn = ds->FindField(QStringLiteral("idn"));
    const TField *guid = ds->FindField(QStringLiteral("guid"));
    QStringList columns, names, keys;
    if (idn) {
        columns << QStringLiteral("idn int default -1 ");
        names << QStringLiteral("idn");
        keys << QStringLiteral(" UNIQUE idn (idn) ");
    }
    if (guid) {
        columns << QStringLiteral("GUID varchar(38) ");
        names << QStringLiteral("GUID");
        keys << QStringLiteral(" UNIQUE GUID (GUID) ");
    }
    // Past this point at least one of idn and guid is set; the lines below rely on it when they
    // use guid without a test.
    if (columns.isEmpty())
        return false;
    try {
        // lp numbers the rows in the order they are inserted, which is the dataset's order.
        ConnectSupport()->ExecSQL(
            QStringLiteral(
                "Create temporary table `%1` (lp int(11) NOT NULL AUTO_INCREMENT,%2,  PRIMARY KEY (`lp`), %3 ) ")
                .arg(name, columns.join(u','), keys.join(u',')));
    } catch (const Exception &) {
        LogIgnoredError(lcShells(), QStringLiteral("Zakładanie tabeli zaznaczonych %1").arg(name));
    }

    TBatchedInsert insert(QStringLiteral(" INSERT IGNORE INTO `%1` (%2)  VALUES  ").arg(name, names.join(u',')));
    auto write = [&] { insert.Add(rowValues(idn, guid)); };
    // Remembered before the loop moves the cursor, for the Locate after it.
    const Variant currentKey = idn ? idn->Value() : guid->Value();
    const TField *check = shell->CheckFieldName.isEmpty() ? nullptr : ds->FindField(shell->CheckFieldName);
    bool written = false;
    shell->SaveBookmark();
    {
        const TFinally finish([&] {
            ds->SetFilter(QString());
            ds->SetFiltered(false);
            shell->RestoreBookmark();
        });
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // Without a check field every row is taken, whatever the two flags say.
            const bool take = (allWhenNone && noneChecked) || !check || check->AsInteger() == 1;
            if (take) {
                write();
                written = true;
            }
        }
    }
    // Locate stands last, so the cursor moves only when the row is really needed; write then reads
    // the fields of the row found.
    if (currentWhenNone && !allWhenNone && noneChecked && !written &&
        ds->Locate(idn ? QStringLiteral("idn") : QStringLiteral("GUID"), currentKey))
        write();
    // Must come before the count, as up to 999 rows may still be waiting in memory.
    insert.Flush();

    // The server is asked because INSERT IGNORE may skip rows: three rows with the same idn leave
    // one.
    int count = 0;
    ConnectSupport()->GetInteger(QStringLiteral("select count(*) as ile from %1 ").arg(name), QStringLiteral("ile"),
                                 count);
    return count > 0;
}
