// Statements through a dataset's own SQL support, and server lookups whose
// rows are copied into a target dataset.
#include "datasets/DataSetRoutines.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "objects/VariantRoutines.h"
#include "connection/ConnectSupport.h"
#include "connection/VqSQLQuery.h"
#include "sql/SQLText.h"

#include <QRegularExpression>
#include <memory>

int ExecuteDataSetSQL(TDataSet *dataSet, const QString &sql)
{
    if (!dataSet)
        return 0;
    // The statement stays behind as the dataset's command text after it has run.
    dataSet->PSSetCommandText(sql);
    return dataSet->PSExecuteStatement(sql);
}

void OpenDataSetSQL(TDataSet *dataSet, const QString &sql)
{
    if (!dataSet)
        return;
    // An open dataset would keep the rows of its former statement.
    dataSet->Close();
    dataSet->PSSetCommandText(sql);
    dataSet->Open();
}

void GetDataSetSQLValue(TDataSet *dataSet, const QString &sql, const QString &fieldName, Variant &value)
{
    if (!dataSet)
        return;
    OpenDataSetSQL(dataSet, sql);
    const TField *f = dataSet->FindField(fieldName);
    // A missing field overwrites the value with Null, while a missing dataset leaves it as it was.
    // The dataset stays open afterwards.
    value = f ? f->Value() : Variant::Null();
}

namespace {

// The dataset's value equals the searched one; a value that cannot be read
// as the field's kind is not equal.
bool sameValue(const Variant &fieldValue, const Variant &value)
{
    try {
        return VariantsEqual(fieldValue, value, true);
    } catch (Exception &) {
        // Answering false instead of passing the exception on lets findValueRow go on to the next
        // row.
        return false;
    }
}

// Walks from the first row to the first row whose field holds the value.
bool findValueRow(TDataSet *dataSet, const QString &fieldName, const Variant &value)
{
    // The field is looked up once and reads whichever row is current as the cursor moves. On
    // success the cursor stays on the matching row, which LookupAndCopyFields relies on when it
    // copies.
    const TField *f = dataSet->FindField(fieldName);
    if (!f)
        return false;
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
        if (sameValue(f->Value(), value))
            return true;
    return false;
}

QString valueWhereStatement(const QString &sql, const QString &fieldName, const Variant &value,
                            const QString &tableAlias)
{
    // With the alias t, the field CODE and the value A1 the condition is t.CODE = 'A1'.
    // SetSQLWhere makes it the WHERE clause, unlike the AddSQLWhere used by LookupBySQLAndCopy.
    const QString condition =
        MakeSQLCondition(Variant(AliasPrefix(tableAlias) + fieldName), value, QStringLiteral("="), u'\'');
    return SetSQLWhere(sql, condition);
}

// Gives a dataset back to the work object it was opened through. The work object is asked for at
// the moment of freeing, so a dataset that outlives it is deleted directly.
struct FreeThroughWork {
    void operator()(TDataSet *ds) const
    {
        if (IConnectSupport *cs = ConnectSupport())
            cs->FreeDataSet(ds);
        else
            delete ds;
    }
};
using OwnedDataSet = std::unique_ptr<TDataSet, FreeThroughWork>;

// Opens the statement in the caller's dataset, or in one of the work object
// (given back in owned) when there is none; the dataset that holds the rows.
TDataSet *openLookup(TDataSet *dataSet, const QString &sql, OwnedDataSet &owned)
{
    IConnectSupport *cs = ConnectSupport();
    if (!dataSet) {
        if (!cs)
            return nullptr;
        owned.reset(cs->OpenQuery(sql));
        // The pointer is valid only as long as the caller's owned lives, so callers declare owned
        // in the scope that reads the rows.
        return owned.get();
    }
    // Closed before the new command text is set and opened after it, so the rows belong to the new
    // statement. The dataset remains the caller's and is not put in owned.
    dataSet->Close();
    if (cs)
        cs->SetCommandText(dataSet, sql);
    else
        dataSet->PSSetCommandText(sql);
    dataSet->Open();
    return dataSet;
}

}   // namespace

bool ValueExistsInSQL(TDataSet *dataSet, const QString &sql, const QString &fieldName, const Variant &value,
                      const QString &tableAlias)
{
    OwnedDataSet owned;
    TDataSet *rows = openLookup(dataSet, valueWhereStatement(sql, fieldName, value, tableAlias), owned);
    // No rows pointer means there was nothing to run the statement with, or the query gave no
    // dataset; both answer false.
    return rows && findValueRow(rows, fieldName, value);
}

bool LookupAndCopyFields(TDataSet *dataSet, TDataSet *target, const QString &table, const Variant &value,
                         const QString &tableAlias, const QString &fieldName, const QString &sourceFields,
                         const QString &targetFields)
{
    const QString sql =
        valueWhereStatement(QStringLiteral("SELECT * FROM %1 ").arg(table), fieldName, value, tableAlias);
    // Without a dataset of the caller the rows stay open until they are copied.
    OwnedDataSet owned;
    TDataSet *rows = openLookup(dataSet, sql, owned);
    if (!rows || !findValueRow(rows, fieldName, value))
        return false;
    // The target goes into edit only once a row has been found, so a failed lookup leaves it
    // untouched. Without a target the call is just a test for existence. Nothing is posted.
    if (target) {
        DataSetEnsureEdit(target);
        CopyFieldsByLists(rows, target, sourceFields, targetFields);
    }
    return true;
}

bool CopyLookupResult(TDataSet *lookup, TDataSet *target, bool useLookup, const QString &extraField,
                      const QString &keyFields, const QString &mapping, const Variant &keyValues)
{
    // From here on the answer is true even when nothing gets copied: it tells that the lookup has
    // data, not that the target changed.
    if (!DataSetHasData(lookup))
        return false;
    if (!target)
        return true;
    static const QRegularExpression separators(QStringLiteral("[\\r\\n;]"));
    QStringList lookupNames, targetNames;
    for (const QString &pair : mapping.split(separators, Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString from = pair.left(eq).trimmed();
        const QString to = pair.mid(eq + 1).trimmed();
        // Both names are added or neither, so the two lists stay equally long and the same index
        // means the same pair. For "A=X;B;C=Y" the part "B" has no "=" and is dropped, leaving A,
        // C and X, Y.
        if (from.isEmpty() || to.isEmpty() || !lookup->FindField(from) || !target->FindField(to))
            continue;
        lookupNames << from;
        targetNames << to;
    }
    if (lookupNames.isEmpty())
        return true;
    const QString resultFields = lookupNames.join(u';');
    const Variant values =
        useLookup ? lookup->Lookup(keyFields, keyValues, resultFields) : lookup->FieldValues(resultFields);
    // Leaves before DataSetEnsureEdit, so a lookup without a result does not put the target into
    // edit.
    if (!values.HasValue())
        return true;
    DataSetEnsureEdit(target);
    for (qsizetype i = 0; i < targetNames.size(); ++i) {
        // One result field gives a plain value, several give an array in the order of the names.
        // Its lower bound is added because it need not be 0.
        const Variant v = lookupNames.size() == 1 ? values : values[values.ArrayLow() + int(i)];
        target->FieldByName(targetNames[i])->SetValue(v);
    }
    if (!extraField.isEmpty())
        if (TField *extra = target->FindField(extraField))
            extra->SetValue(useLookup || keyFields.isEmpty() ? keyValues : lookup->FieldValues(keyFields));
    return true;
}

bool LookupBySQLAndCopy(const QString &sql, const QString &keyField, TDataSet *target, const QString &extraField,
                        const QString &mapping, const Variant &keyValue)
{
    IConnectSupport *cs = ConnectSupport();
    if (!cs)
        return false;
    const QString statement =
        AddSQLWhere(sql, MakeSQLCondition(Variant(keyField), keyValue, QStringLiteral("="), u'\''));
    // Held until the function returns, so the rows are still open while CopyLookupResult reads
    // them. A null query is handled there and answers false.
    OwnedDataSet query(cs->OpenSQLQuery(statement));
    return CopyLookupResult(query.get(), target, false, extraField, keyField, mapping, keyValue);
}
