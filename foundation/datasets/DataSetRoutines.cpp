/*
 * Answers questions about a dataset's state, moves it in and out of editing, builds status-bar
 * texts and copies or generates field values. The state tests accept a null pointer, and the other
 * routines lean on them instead of checking again. Nothing is kept between calls: results come
 * back through return values and reference parameters. DataSetStatusTexts builds on
 * DataSetPositionText, and CopyRecordValues uses DataSetEnsureEdit and NameInExcludedList.
 * CopyRecordValues leaves the target in editing, so the caller decides between DataSetPostEdit and
 * DataSetCancelEdit.
 */
#include "datasets/DataSetRoutines.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "core/Format.h"
#include "sql/SQLText.h"

#include <vector>

bool DataSetHasData(const TDataSet *dataSet) { return dataSet && dataSet->Active() && !dataSet->IsEmpty(); }

// The exact opposite of DataSetHasData, so a missing or closed dataset counts as empty.
bool DataSetIsEmpty(const TDataSet *dataSet) { return !dataSet || !dataSet->Active() || dataSet->IsEmpty(); }

bool DataSetIsEditing(const TDataSet *dataSet)
{
    return dataSet && (dataSet->State() == dsEdit || dataSet->State() == dsInsert);
}

int DataSetDataState(const TDataSet *dataSet)
{
    if (!dataSet)
        return 0;
    if (!dataSet->Active())
        return 1;
    return dataSet->IsEmpty() ? 2 : 3;
}

void DataSetEnsureEdit(TDataSet *dataSet)
{
    // A record being inserted counts as editing, so it is carried on with and Edit is not called
    // on it.
    if (dataSet && !DataSetIsEditing(dataSet))
        dataSet->Edit();
}

void DataSetCancelEdit(TDataSet *dataSet)
{
    if (DataSetIsEditing(dataSet))
        dataSet->Cancel();
}

TDataSet *DataSetPostEdit(TDataSet *dataSet)
{
    if (DataSetIsEditing(dataSet))
        dataSet->Post();
    // The same pointer comes back whether or not anything was posted, nullptr included, so calls
    // can be chained.
    return dataSet;
}

QString FirstSemicolonItem(const QString &text) { return CutAtSemicolon(text); }

void SetDateFieldNow(TField *field)
{
    if (field)
        SetDateFieldIfEmpty(field, Now());
}

void SetDateFieldIfEmpty(TField *field, TDateTime value)
{
    // A stored 0 counts as no date, just like Null; any other value is kept. The dataset is not
    // put into edit here, so that is up to the caller.
    if (field && (field->IsNull() || field->AsDateTime() == 0))
        field->SetAsDateTime(value);
}

void DataSetPositionText(const TDataSet *dataSet, bool countOnly, int checkedCount, QString &positionText,
                         QString &filterText)
{
    positionText.clear();
    filterText.clear();
    if (!DataSetHasData(dataSet)) {
        positionText = QStringLiteral(" (Brak pozycji)");
        return;
    }
    if (countOnly) {
        positionText = u' ' + Format(QStringLiteral("Pozycji %d"), {dataSet->RecordCount()});
    } else {
        // Row 3 of 10 with 2 checked gives " Pozycja 3 z 10, ... zaznacz.: 2". The count-only form
        // above ignores checkedCount.
        positionText = u' ' + Format(QStringLiteral("Pozycja %d z %d"), {dataSet->RecNo(), dataSet->RecordCount()});
        if (checkedCount > 0)
            positionText = Format(QStringLiteral("%s, ... zaznacz.: %d"), {positionText, checkedCount});
    }
    if (dataSet->Filtered())
        filterText = QStringLiteral(" Kartoteka filtrowana");
}

void DataSetStatusTexts(const TDataSet *dataSet, bool countOnly, int checkedCount, QString &positionText,
                        QString &filterText, QString &stateText)
{
    if (!dataSet)
        return;
    DataSetPositionText(dataSet, countOnly, checkedCount, positionText, filterText);
    switch (dataSet->State()) {
    case dsInactive: stateText = QStringLiteral(" Nie aktywna"); break;
    case dsEdit: stateText = QStringLiteral(" Modyfikacja aktualnej pozycji..."); break;
    case dsInsert: stateText = QStringLiteral(" Wstawiono nową pozycję..."); break;
    case dsSetKey: stateText = QStringLiteral(" Trawa szukanie ..."); break;
    case dsFilter: stateText = QStringLiteral(" Trawa filtrowanie ..."); break;
    case dsOpening: stateText = QStringLiteral(" Trawa otwieranie ..."); break;
    // Browsing ends up here, together with every state that has no text of its own.
    default: stateText = QStringLiteral(" Aktywna w oczekiwaniu"); break;
    }
    // A register still reading its rows in the background says so.
    if (const auto *client = qobject_cast<const TClientDataSet *>(dataSet); client && client->Fetching())
        stateText = QStringLiteral(" Trwa wczytywanie kolejnych pozycji ...");
}

bool MakeUniqueFieldValue(TDataSet *dataSet, TField *field, const QString &baseText, QString &value)
{
    if (!dataSet || !field || !IsStringFieldType(field->DataType()))
        return false;
    // The loop ends because the number keeps getting longer: with the base "Copy" and a size of 7,
    // "Copy(1)" to "Copy(9)" are tried, then "Copy(10)" has 8 characters and the answer is false.
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1(%2)").arg(baseText).arg(n);
        if (candidate.length() > field->Size())
            return false;
        if (!dataSet->Locate(field->FieldName(), Variant(candidate))) {
            value = candidate;
            return true;
        }
    }
}

bool NameInExcludedList(const QString &name, const QString &list)
{
    // An empty name would otherwise be found at the end of the list and so count as excluded
    // everywhere.
    if (name.isEmpty())
        return false;
    qsizetype from = 0;
    while (true) {
        const qsizetype i = list.indexOf(name, from, Qt::CaseInsensitive);
        if (i < 0)
            return false;
        // Only the character after the match is tested. For "ID" in "IDX;ID" the match at 0 is
        // followed by "X" and is passed over; the one at 4 ends at 6, the length of the list, and
        // counts.
        const qsizetype end = i + name.length();
        if (end == list.length() || list.at(end) == u';')
            return true;
        // One character on, not a whole name, so overlapping matches are seen: "AA" in "AAA;"
        // fails at 0 but is found at 1.
        from = i + 1;
    }
}

void CopyRecordValues(TDataSet *source, TDataSet *target, const QString &excluded, bool append)
{
    if (!source || !target || !source->Active())
        return;
    // All values are read before the target is touched. Source and target may be the same dataset,
    // and after Append its current record would be the new one, not the one to copy.
    std::vector<std::pair<QString, Variant>> values;
    for (int i = 0; i < source->FieldCount(); ++i) {
        const TField *f = source->Fields().Fields(i);
        values.emplace_back(f->FieldName(), f->Value());
    }
    if (append)
        target->Append();
    else
        DataSetEnsureEdit(target);
    for (const auto &[name, value] : values) {
        TField *t = target->FindField(name);
        if (!t || t->ReadOnly() || t->DataType() == ftAutoInc || NameInExcludedList(name, excluded))
            continue;
        t->SetValue(value);
    }
}
