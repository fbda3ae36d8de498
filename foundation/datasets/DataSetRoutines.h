#pragma once
// Free routines over any dataset: state tests, edit and post, the status-bar
// texts and unique values. Each accepts a missing dataset (nullptr) and then
// does nothing, or answers false, nullptr or 0.

#include "Variant.h"

#include <QString>

class TDataSet;
class TField;

bool DataSetHasData(const TDataSet *dataSet);
bool DataSetIsEmpty(const TDataSet *dataSet);
bool DataSetIsEditing(const TDataSet *dataSet);
// 0 no dataset, 1 closed, 2 open and empty, 3 open with rows.
int DataSetDataState(const TDataSet *dataSet);
void DataSetEnsureEdit(TDataSet *dataSet);
void DataSetCancelEdit(TDataSet *dataSet);
TDataSet *DataSetPostEdit(TDataSet *dataSet);
// The text before the first ";" (the whole text without one).
QString FirstSemicolonItem(const QString &text);

// " Pozycja 3 z 10" (with ", ... zaznacz.: n" for checked rows) or
// " Pozycji 10" when only the count is asked, " (Brak pozycji)" without
// rows; the filter text " Kartoteka filtrowana" for a filtered dataset.
void DataSetPositionText(const TDataSet *dataSet, bool countOnly, int checkedCount, QString &positionText,
                         QString &filterText);
// The position texts and the text of the dataset's state; the texts are
// left as they were without a dataset.
void DataSetStatusTexts(const TDataSet *dataSet, bool countOnly, int checkedCount, QString &positionText,
                        QString &filterText, QString &stateText);

// A value "base(n)" of a string field, n = 1, 2 ..., that no row holds; false,
// leaving the value unchanged, once a candidate is longer than the field.
bool MakeUniqueFieldValue(TDataSet *dataSet, TField *field, const QString &baseText, QString &value);

// Whether a name is in a ";" list: it occurs, ignoring case, followed by
// ";" or by the end of the list (so "ID" is in "GUID;").
bool NameInExcludedList(const QString &name, const QString &list);
// Copies the source's current record into a new (append) or the current
// record of the target: fields the target has, not read-only, not
// auto-increment and not in the excluded list. Nothing is posted.
void CopyRecordValues(TDataSet *source, TDataSet *target, const QString &excluded, bool append);
