#pragma once
// Free routines over any dataset: state tests, edit and post, the status-bar
// texts, detail datasets and refreshing, bookmarks, statements through a
// dataset, copying values, lookups that copy fields, searching, unique values
// and field creation. Each accepts a missing dataset or field (nullptr) and
// then does nothing, or answers false, nullptr or 0.
//
// DataSetRoutines.cpp: state, editing, status texts, dates, unique values.
// DataSetRefresh.cpp: detail datasets, refreshing, filters, bookmarks.
// DataSetStatements.cpp: statements through a dataset and server lookups.
// DataSetCopy.cpp: copying values and field settings.
// DataSetSearch.cpp: searching rows. DataSetFields.cpp: making fields.

#include "db/DBTypes.h"
#include "core/DateTime.h"
#include "db/Field.h"
#include "core/Variant.h"

#include <QString>
#include <vector>

class TDataSet;
class TClientDataSet;
class TComponent;
class TAggregateField;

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

// When the field is Null or holds 0: the current date and time, or the value.
void SetDateFieldNow(TField *field);
void SetDateFieldIfEmpty(TField *field, TDateTime value);

// --- Detail datasets and refreshing ----------------------------------------

// Adds each detail dataset of the dataset to the list, in order, when it is
// open (else a nullptr entry), then sets its active state to the flag.
void CloseDetailDataSets(TDataSet *dataSet, bool active, std::vector<TDataSet *> &list);
void SetDetailDataSetsActive(TDataSet *dataSet, bool active);
// Opens each detail dataset whose entry at its own position in the list is
// that same dataset.
void ReopenDetailDataSets(TDataSet *dataSet, const std::vector<TDataSet *> &list);
// With the controls disabled (the disable count is the same afterwards): a
// dataset that runs its own SQL is closed and opened again; any other is
// refreshed when open, else opened.
void RefreshDataSet(TDataSet *dataSet);
// A filtered dataset filtered again (Filtered off and on), and Filtered
// inverted, staying on the current record while it is still visible.
void RefreshDataSetFilter(TDataSet *dataSet);
void ToggleDataSetFiltered(TDataSet *dataSet);

// --- Bookmarks ---------------------------------------------------------------

// Disables the controls (with suspendCalcFields also AutoCalcFields, which
// the caller restores) and gives the current record's bookmark text.
void DataSetDisableAndBookmark(TDataSet *dataSet, bool suspendCalcFields, QString &bookmark);
// Goes back to the bookmark when it is still valid; when it is not (the
// record is gone or hidden) or going back fails, goes to the first record and
// answers false. The controls are enabled again in every case.
bool DataSetRestoreAndEnable(TDataSet *dataSet, const QString &bookmark);
// Not empty and a record of the open dataset.
bool IsDataSetBookmarkValid(const TDataSet *dataSet, const QString &bookmark);

// --- Statements through a dataset --------------------------------------------

// The dataset takes the statement as its command text and runs it (rows
// affected), opens it (closed first), or opens it and gives the value of the
// named field (Null when the result has no such field).
int ExecuteDataSetSQL(TDataSet *dataSet, const QString &sql);
void OpenDataSetSQL(TDataSet *dataSet, const QString &sql);
void GetDataSetSQLValue(TDataSet *dataSet, const QString &sql, const QString &fieldName, Variant &value);
// Whether the statement, with "alias.field = 'value'" as its WHERE clause,
// gives a row whose field holds the value. The dataset (or, without one, a
// dataset of the work object freed at the end) is left on that row.
bool ValueExistsInSQL(TDataSet *dataSet, const QString &sql, const QString &fieldName, const Variant &value,
                      const QString &tableAlias);
// The row of the table whose field holds the value: when there is one, the
// target goes into edit and gets the listed fields of that row (";" lists of
// source and target names, pair by pair). Without a dataset the work object
// gives one for the lookup.
bool LookupAndCopyFields(TDataSet *dataSet, TDataSet *target, const QString &table, const Variant &value,
                         const QString &tableAlias, const QString &fieldName, const QString &sourceFields,
                         const QString &targetFields);
// Mapping: "lookupField=targetField" pairs on lines or separated by ";";
// pairs naming a field either side lacks are left out. The values come from
// the lookup dataset's Lookup on the keys (useLookup) or its current record;
// when they have a value, the target goes into edit and takes them, and the
// extra field of the target (when named and present) the lookup row's key.
// Answers whether the lookup dataset has data.
bool CopyLookupResult(TDataSet *lookup, TDataSet *target, bool useLookup, const QString &extraField,
                      const QString &keyFields, const QString &mapping, const Variant &keyValues);
// The statement with "keyField = 'keyValue'" added to its WHERE clause, opened
// through the work object, then CopyLookupResult on its current record.
bool LookupBySQLAndCopy(const QString &sql, const QString &keyField, TDataSet *target, const QString &extraField,
                        const QString &mapping, const Variant &keyValue);

// --- Copying values ------------------------------------------------------------

// When the source is open, the field's dataset goes into edit and the field
// takes the source's named field value.
void AssignFieldFromDataSet(TField *target, const QString &fieldName, TDataSet *source);
// Locates the field's value in the named field of the open dataset.
bool LocateByFieldValue(TField *field, const QString &fieldName, TDataSet *dataSet);
void CopyFieldValue(const TField *source, TField *target);
// Pair by pair, when both ";" lists name the same number of fields (> 0).
void CopyFieldsByLists(TDataSet *source, TDataSet *target, const QString &sourceFields, const QString &targetFields);
// For each field of fieldList, the target's field of that name takes the
// source's (when both have it); with zeroForNullNumbers a Null number of the
// source becomes 0.
void CopyMatchingFieldValues(TDataSet *target, TDataSet *source, TDataSet *fieldList, bool zeroForNullNumbers);
void CopyMatchingFieldValuesDefault(TDataSet *target, TDataSet *source, TDataSet *fieldList);
// Appends to the target one record for each run of equal values of the field
// in the source (walked from the first row), with the source's display text
// in the target's display field when one is named; the target's field then
// shows its text as the source's does (OnGetText).
void AppendDistinctValues(TDataSet *source, TDataSet *target, const QString &fieldName,
                          const QString &displayFieldName);
// Deletes every row whose field value equals that of the row kept before it.
void DeleteConsecutiveDuplicates(TDataSet *dataSet, const QString &fieldName);
// Every visible record gets the value in the field (edit, set, post); the
// cursor goes back to where it was.
void SetFieldValueOnAllRecords(TDataSet *dataSet, const QString &fieldName, const Variant &value);
// For each source field the target has by name: label, visibility, width
// and, between numeric fields, the display and edit formats.
void CopyFieldDisplaySettings(TDataSet *source, TDataSet *target);
// The lookup dataset, cache, lookup key fields, result field and key fields.
void CopyLookupSettings(const TField *source, TField *target);
// For each data field of the source the target has by name: provider flags,
// read-only, (target closed) generated value, size and lookup settings,
// (withFormats) display format, default expression, lookup flag, alignment,
// label and width. A failure stops the copy quietly (it is logged).
void CopyFieldProperties(TDataSet *source, TDataSet *target, bool withFormats);

// --- Searching -------------------------------------------------------------------

// From the current row (or the next one, skipCurrent) towards the end
// (forward) or the beginning: the first string or memo field of a row whose
// text is the value (loPartialKey: contains it; loCaseInsensitive: ignoring
// case). nullptr when none matches; the cursor then stays where it was.
TField *FindNextMatchingRecord(TDataSet *dataSet, bool forward, bool skipCurrent, const QString &value,
                               TLocateOptions options);
// A binary search in a dataset sorted by the field (string, number or date):
// the first row whose text starts with the text; foundText is that row's
// whole text. An empty text is found at the first row. Not found: the cursor
// stays where it was.
bool LocateTextSorted(TDataSet *dataSet, const QString &text, const QString &fieldName, QString &foundText,
                      bool caseInsensitive);
// The same with the flag's sense reversed: caseSensitive.
bool LocateTextSortedCI(TDataSet *dataSet, const QString &text, const QString &fieldName, QString &foundText,
                        bool caseSensitive);

// --- Unique values --------------------------------------------------------------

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

// --- Field creation ----------------------------------------------------------------

// A field of the class owned by the dataset's owner (the dataset without
// one), named dataset name + field name, at the end of the closed dataset's
// fields.
TField *CreateDataSetField(TFieldClass fieldClass, TDataSet *dataSet, const QString &fieldName,
                           TProviderFlags providerFlags = DefaultProviderFlags, TFieldKind fieldKind = fkData,
                           const QString &displayLabel = QString());
// The dataset's field of that name, or a new one as above.
TField *FindOrCreateField(TFieldClass fieldClass, TDataSet *dataSet, const QString &fieldName,
                          TProviderFlags providerFlags = DefaultProviderFlags, TFieldKind fieldKind = fkData,
                          const QString &displayLabel = QString());
// An aggregate field of the dataset with the expression (not yet active).
TAggregateField *CreateAggregateField(TDataSet *dataSet, const QString &fieldName, const QString &displayLabel,
                                      const QString &expression);
// With clear the fields go first; a dataset then without fields gets one for
// each field definition of a known, non-object type that is not hidden
// (unless the definitions want hidden fields). The dataset must be closed.
void CreatePersistentFields(TClientDataSet *dataSet, bool clear);
// The target's fields become copies of the source's data fields (same
// class, owned by owner, settings and lookup settings); calculated and lookup
// fields are left out. The target must be closed.
void CloneFieldDefinitions(TComponent *owner, TDataSet *source, TDataSet *target);
