#pragma once
// TDBSortAgent: sorts a dataset by one field or a list of fields and reads
// its current sort. It reaches the dataset's IndexDefs, IndexName and
// IndexFieldNames as published properties by name, so it works on any
// dataset class that publishes them.
//
// A sort is an index definition named "CURRENT_SORT_<n>" made the current
// index; at most four of them stay on a dataset, the oldest going first.
// The sort as read is a list of lines "<field>=0" (ascending) or
// "<field>=1" (descending). A direction is 0 ascending, 1 descending, -1 not
// sorted or not readable.
//
// Every framework client dataset and dataset shell owns an agent pointed at
// its dataset; the global SortAgent() serves the rest (main thread only, set
// its DataSet before each use).

#include "core/Persistent.h"

#include <QPointer>
#include <QStringList>

class TDataSet;
class TField;
class TIndexDef;
class TIndexDefs;

class TDBSortAgent : public TPersistent {
    Q_OBJECT
public:
    static constexpr int sdAscending = 0;
    static constexpr int sdDescending = 1;
    static constexpr int sdNone = -1;

    explicit TDBSortAgent(TDataSet *dataSet = nullptr);
    ~TDBSortAgent() override;

    // Out of line: the guarded pointer needs the complete dataset.
    TDataSet *DataSet() const;
    void SetDataSet(TDataSet *dataSet);
    // The sort as last read by ReadCurrentSort.
    const QStringList &SortList() const { return m_sortList; }
    const QStringList &AscendingFields() const { return m_ascendingFields; }
    const QStringList &DescendingFields() const { return m_descendingFields; }

    // The name to sort by: a lookup field's key fields, an existing field's
    // own name; for a name the dataset lacks, its first field (when it has
    // fields) or else the name itself.
    QString ResolveSortFieldName(const QString &name) const;

    // The dataset's published properties; reading answers empty text and
    // writing does nothing when the dataset lacks the property.
    QString GetIndexFieldNames() const;
    void SetIndexFieldNames(const QString &text);
    QString GetIndexName() const;
    void SetIndexName(const QString &text);
    // nullptr when the dataset has none or reading them fails.
    TIndexDefs *GetIndexDefs() const;
    // The definition of that name in defs (the dataset's when nullptr).
    TIndexDef *FindIndexDef(const QString &name, TIndexDefs *defs = nullptr) const;
    // The definition named by IndexName; nullptr when none.
    TIndexDef *GetCurrentIndexDef() const;

    // Fills the three lists; true when a sort was found.
    bool ReadCurrentSort();
    // One line of a list: false outside the list. "A=1" gives A and 1 (-1
    // for a value that is no number); a line without "=" is all name,
    // ascending.
    static bool GetSortEntry(const QStringList &list, int position, int &direction, QString &fieldName);
    bool GetSortEntryOf(int position, QString &fieldName, int &direction) const;
    int GetFieldSortDirection(const QString &fieldName, bool reRead);
    int GetFieldDirection(const TField *field, bool reRead);
    // The first sort field's name; false (and empty text) when unsorted.
    bool GetSortText(QString &text);
    // GetSortText, or IndexFieldNames when there is no sort.
    bool GetSortTextOrIndexFields(QString &text);
    bool GetSortField(QString &fieldName, int &direction);
    // The first entry of the sort as last read is ascending.
    bool IsAscending() const;
    void SetAscending(bool ascending);

    // Sorts by a ";" list of fields in the direction asked. One field: with
    // toggle, a field already sorted by turns round; a field not sorted by
    // yet is sorted ascending; a field already sorted the way asked is left.
    void SortByField(const QString &fieldList, int direction, bool toggle);
    // Sorts by a ";" list whose entries may carry "=0" or "=1"; an empty
    // list clears the sort.
    void SortByFieldList(const QString &fieldList);
    void ClearSort();
    // Adds a sort definition for the lines ("<field>=<direction>") and makes
    // it current; the oldest of more than three earlier ones goes.
    void ApplySortList(const QStringList &lines);
    // Deletes the definition (and a client dataset's index) of that name,
    // clearing IndexName first when it is current. False when there was none.
    bool RemoveSortIndex(const QString &name, TIndexDefs *defs = nullptr);
    // The first definition over exactly these fields (ignoring case).
    TIndexDef *FindIndexDefByFields(const QString &fieldList, TIndexDefs *defs = nullptr) const;

    static const QString CurrentSortPrefix;   // "CURRENT_SORT_"

private:
    QString readText(const char *property) const;
    void writeText(const char *property, const QString &text);
    void clearLists();

    QPointer<TDataSet> m_dataSet;
    QStringList m_sortList;
    QStringList m_ascendingFields;
    QStringList m_descendingFields;
};

// The global agent (main thread only); point it at a dataset before use.
TDBSortAgent &SortAgent();

void SortDataSetByFields(TDataSet *dataSet, const QString &fieldList);
void SortDataSetByField(TDataSet *dataSet, const QString &fieldName);
void SortDataSetByFieldDir(TDataSet *dataSet, const QString &fieldName, bool ascending);
TIndexDefs *GetDataSetIndexDefs(TDataSet *dataSet);
void GetDataSetIndexName(TDataSet *dataSet, QString &text);
void GetDataSetIndexFieldNames(TDataSet *dataSet, QString &text);
void SetDataSetIndexFieldNames(TDataSet *dataSet, const QString &text);
void ClearDataSetIndexFieldNames(TDataSet *dataSet);
TIndexDef *FindDataSetIndexDefByFields(TIndexDefs *defs, const QString &fieldList);
// The text before the first ";" (all of it when there is none).
QString FirstFieldName(const QString &fieldList);
// True for nullptr or a definition without the descending option.
bool IsAscendingIndexDef(const TIndexDef *def);
// Kind: 0 ascending, 1 descending, 2 either.
TIndexDef *FindIndexDefForField(TIndexDefs *defs, const QString &fieldName, int kind);
// An index for every field of an indexable type: an existing definition over
// exactly the field loses its options, else "IDX_<component name>" is added.
void CreateFieldIndexes(TIndexDefs *defs, TDataSet *dataSet);
