/*
 * Sorts a dataset by adding an index definition for the wanted fields and making it the current
 * index, and reads the present sort back from those definitions. IndexDefs, IndexName and
 * IndexFieldNames are reached as Qt properties by name, so a dataset class without them gives
 * empty answers and stays unchanged. SortByField and SortByFieldList both end in ApplySortList,
 * which takes lines such as "Name=0" or "Name=1". The free functions that need an agent share one,
 * and each such call replaces its dataset.
 */
#include "datasets/DBSortAgent.h"
#include "datasets/DataSetsLogging_p.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/IndexDefs.h"
#include "sql/SQLText.h"

#include <QMetaProperty>

// Marks the indexes made by ApplySortList, which adds a running number, so they can be told from
// the dataset's other indexes when old ones are removed.
const QString TDBSortAgent::CurrentSortPrefix = QStringLiteral("CURRENT_SORT_");

namespace {

const char *const IndexDefsProperty = "IndexDefs";
const char *const IndexNameProperty = "IndexName";
const char *const IndexFieldNamesProperty = "IndexFieldNames";

QMetaProperty findProperty(const QObject *obj, const char *name)
{
    // A null object and an unknown name both give an invalid property, so callers need a single
    // isValid test.
    if (!obj)
        return QMetaProperty();
    const QMetaObject *mo = obj->metaObject();
    const int i = mo->indexOfProperty(name);
    return i < 0 ? QMetaProperty() : mo->property(i);
}

QStringList splitFieldList(const QString &fieldList)
{
    QStringList names;
    SplitFieldList(fieldList, names);
    return names;
}

QString directionSuffix(int direction)
{
    // Any direction other than sdDescending, sdNone included, is written as ascending.
    return direction == TDBSortAgent::sdDescending ? QStringLiteral("=1") : QStringLiteral("=0");
}

}   // namespace

TDBSortAgent::TDBSortAgent(TDataSet *dataSet) : m_dataSet(dataSet) {}

TDBSortAgent::~TDBSortAgent() = default;

TDataSet *TDBSortAgent::DataSet() const { return m_dataSet.data(); }

// The sort lists are not touched here: they describe the earlier dataset until ReadCurrentSort
// runs again.
void TDBSortAgent::SetDataSet(TDataSet *dataSet) { m_dataSet = dataSet; }

// ------------------------------------------------------------- properties

QString TDBSortAgent::readText(const char *property) const
{
    const QMetaProperty p = findProperty(DataSet(), property);
    if (!p.isValid() || !p.isReadable())
        return QString();
    return p.read(DataSet()).toString();
}

void TDBSortAgent::writeText(const char *property, const QString &text)
{
    // A missing or read-only property is passed over silently, so setting a sort on such a dataset
    // has no effect and raises nothing.
    const QMetaProperty p = findProperty(DataSet(), property);
    if (p.isValid() && p.isWritable())
        p.write(DataSet(), text);
}

QString TDBSortAgent::GetIndexFieldNames() const { return readText(IndexFieldNamesProperty); }

void TDBSortAgent::SetIndexFieldNames(const QString &text) { writeText(IndexFieldNamesProperty, text); }

QString TDBSortAgent::GetIndexName() const { return readText(IndexNameProperty); }

void TDBSortAgent::SetIndexName(const QString &text) { writeText(IndexNameProperty, text); }

TIndexDefs *TDBSortAgent::GetIndexDefs() const
{
    try {
        const QMetaProperty p = findProperty(DataSet(), IndexDefsProperty);
        if (!p.isValid() || !p.isReadable())
            return nullptr;
        const QVariant v = p.read(DataSet());
        // The variant's bytes are read as a QObject pointer below, which is valid just for a type
        // flagged as one. The qobject_cast then turns an object of another class into null.
        if (!(v.metaType().flags() & QMetaType::PointerToQObject))
            return nullptr;
        return qobject_cast<TIndexDefs *>(*static_cast<QObject *const *>(v.constData()));
    } catch (const std::exception &) {
        LogIgnoredError(lcDataSets(), QStringLiteral("Odczyt definicji indeksów"));
        return nullptr;
    }
}

TIndexDef *TDBSortAgent::FindIndexDef(const QString &name, TIndexDefs *defs) const
{
    if (!defs)
        defs = GetIndexDefs();
    if (!defs)
        return nullptr;
    // Brings the definitions up to date before the search; FindIndexDefByFields searches them as
    // they stand.
    defs->Update();
    return defs->FindIndexDef(name);
}

TIndexDef *TDBSortAgent::GetCurrentIndexDef() const
{
    const QString name = GetIndexName();
    return name.isEmpty() ? nullptr : FindIndexDef(name);
}

TIndexDef *TDBSortAgent::FindIndexDefByFields(const QString &fieldList, TIndexDefs *defs) const
{
    if (!defs)
        defs = GetIndexDefs();
    if (!defs)
        return nullptr;
    // The whole list is compared as text without regard to case, so "A;B" matches "a;b" but not
    // "B;A".
    for (int i = 0; i < defs->Count(); ++i)
        if (defs->Items(i)->Fields().compare(fieldList, Qt::CaseInsensitive) == 0)
            return defs->Items(i);
    return nullptr;
}

QString TDBSortAgent::ResolveSortFieldName(const QString &name) const
{
    const TDataSet *ds = DataSet();
    if (!ds)
        return name;
    // A lookup field has no stored data to index, so its key fields take its place, possibly
    // several as "K1;K2". An unknown name falls back to the dataset's first field, and without a
    // dataset or fields the name comes back unchanged.
    if (const TField *f = ds->FindField(name))
        return f->Lookup() ? f->KeyFields() : name;
    if (ds->FieldCount() > 0)
        return ds->Fields().Fields(0)->FieldName();
    return name;
}

// ---------------------------------------------------------- reading a sort

void TDBSortAgent::clearLists()
{
    m_sortList.clear();
    m_ascendingFields.clear();
    m_descendingFields.clear();
}

bool TDBSortAgent::ReadCurrentSort()
{
    clearLists();
    if (!DataSet())
        return false;
    // Fills the line list and one of the two direction lists together, so that they stay in step.
    auto add = [this](const QString &name, bool descending) {
        m_sortList << name + directionSuffix(descending ? sdDescending : sdAscending);
        (descending ? m_descendingFields : m_ascendingFields) << name;
    };
    // With index definitions the current index alone decides, and no current index means no sort;
    // IndexFieldNames is consulted just for datasets without definitions.
    if (GetIndexDefs()) {
        const TIndexDef *def = GetCurrentIndexDef();
        if (!def)
            return false;
        const QStringList fields = splitFieldList(def->Fields());
        const QStringList descFields = splitFieldList(def->DescFields());
        if (!fields.isEmpty()) {
            // ixDescending turns every field round, otherwise DescFields picks them: Fields "A;B"
            // with DescFields "B" reads as "A=0" and "B=1".
            const bool allDescending = def->Options() & ixDescending;
            for (const QString &f : fields)
                add(f, allDescending || descFields.contains(f, Qt::CaseInsensitive));
        } else if (!descFields.isEmpty()) {
            // An index that names its fields in DescFields alone is still read, each field as
            // descending.
            for (const QString &f : descFields)
                add(f, true);
        } else {
            return false;
        }
        return true;
    }
    if (!findProperty(DataSet(), IndexFieldNamesProperty).isValid())
        return false;
    const QString fieldNames = GetIndexFieldNames();
    if (fieldNames.isEmpty())
        return false;
    // The text goes in as one ascending entry even when it names several fields: "A;B" becomes
    // "A;B=0".
    add(fieldNames, false);
    return true;
}

bool TDBSortAgent::GetSortEntry(const QStringList &list, int position, int &direction, QString &fieldName)
{
    // Outside the list the outputs keep their values and the answer is false.
    if (position < 0 || position >= list.size())
        return false;
    const QString &line = list.at(position);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) {
        fieldName = line;
        direction = sdAscending;
        return true;
    }
    fieldName = line.left(eq);
    bool ok = false;
    // "Name" alone counts as ascending, "Name=1" gives 1, and "Name=x" gives sdNone but still
    // answers true, since the field name is usable.
    direction = line.mid(eq + 1).trimmed().toInt(&ok);
    if (!ok)
        direction = sdNone;
    return true;
}

bool TDBSortAgent::GetSortEntryOf(int position, QString &fieldName, int &direction) const
{
    return GetSortEntry(m_sortList, position, direction, fieldName);
}

int TDBSortAgent::GetFieldSortDirection(const QString &fieldName, bool reRead)
{
    if (reRead)
        ReadCurrentSort();
    // Whole lines are compared, so the name must match in full. Without reRead the answer rests on
    // the last ReadCurrentSort.
    if (m_sortList.contains(fieldName + directionSuffix(sdAscending), Qt::CaseInsensitive))
        return sdAscending;
    if (m_sortList.contains(fieldName + directionSuffix(sdDescending), Qt::CaseInsensitive))
        return sdDescending;
    return sdNone;
}

int TDBSortAgent::GetFieldDirection(const TField *field, bool reRead)
{
    return field ? GetFieldSortDirection(field->FieldName(), reRead) : sdNone;
}

bool TDBSortAgent::GetSortText(QString &text)
{
    int direction = sdNone;
    return GetSortField(text, direction);
}

bool TDBSortAgent::GetSortTextOrIndexFields(QString &text)
{
    // The result can be ignored, because GetSortField clears the text before it looks for an
    // entry.
    GetSortText(text);
    if (text.isEmpty())
        text = GetIndexFieldNames();
    return !text.isEmpty();
}

bool TDBSortAgent::GetSortField(QString &fieldName, int &direction)
{
    // Reads the sort afresh and reports its first entry; for a sort on several fields the others
    // are not seen here.
    ReadCurrentSort();
    fieldName.clear();
    direction = sdNone;
    return GetSortEntryOf(0, fieldName, direction) && !fieldName.isEmpty();
}

bool TDBSortAgent::IsAscending() const
{
    QString name;
    int direction = sdNone;
    // Uses the lists as last read, unlike SetAscending, so after a change of sort or dataset
    // ReadCurrentSort has to come first.
    return GetSortEntryOf(0, name, direction) && direction == sdAscending;
}

void TDBSortAgent::SetAscending(bool ascending)
{
    QString name;
    int direction = sdNone;
    if (!GetSortField(name, direction))
        return;
    const int wanted = ascending ? sdAscending : sdDescending;
    // Sorting again in the wanted direction would only add another index. SortByField gets the
    // first field alone, so a sort on several fields becomes one on that field.
    if (direction != wanted)
        SortByField(name, wanted, false);
}

// ---------------------------------------------------------------- sorting

void TDBSortAgent::SortByField(const QString &fieldList, int direction, bool toggle)
{
    const QStringList fields = splitFieldList(fieldList);
    if (fields.isEmpty())
        return;
    QString suffix = directionSuffix(direction);
    // Refreshes the lists that the direction query below uses without reading them again.
    ReadCurrentSort();
    QStringList lines;
    if (fields.size() > 1) {
        // Several fields all take the requested direction, and toggle plays no part.
        for (const QString &f : fields)
            lines << f + suffix;
    } else {
        // A lookup column is sorted by its key fields: ask their direction,
        // or toggling it would never turn the order round.
        const int current = GetFieldSortDirection(FirstFieldName(ResolveSortFieldName(fields.first())), false);
        // With toggle, a column sorted ascending turns descending and the other way round. Without
        // it, a request for the direction already in force returns before a new index is made.
        if (toggle && current != sdNone)
            direction = current == sdAscending ? sdDescending : sdAscending;
        else if (current == sdNone)
            direction = sdAscending;
        else if (current == direction)
            return;
        if (direction < 0)
            return;
        lines << fields.first() + directionSuffix(direction);
    }
    ApplySortList(lines);
}

void TDBSortAgent::SortByFieldList(const QString &fieldList)
{
    // An entry may carry its own direction: "A;B=1" sorts by A ascending and B descending. An
    // empty list clears the sort.
    const QStringList lines = splitFieldList(fieldList);
    if (lines.isEmpty()) {
        ClearSort();
        return;
    }
    ApplySortList(lines);
}

// Deselects the index but leaves its definition in place; ApplySortList thins out the old ones.
void TDBSortAgent::ClearSort() { SetIndexName(QString()); }

void TDBSortAgent::ApplySortList(const QStringList &lines)
{
    TIndexDefs *defs = GetIndexDefs();
    if (!defs)
        return;
    defs->Update();
    // Numbers of the earlier sort indexes in definition order, so the first is taken as the oldest
    // and the last as the newest. A name whose rest is not a number counts as 0.
    QList<int> numbers;
    for (int i = 0; i < defs->Count(); ++i) {
        const QString &name = defs->Items(i)->Name();
        if (!name.contains(CurrentSortPrefix))
            continue;
        bool ok = false;
        int n = name.mid(CurrentSortPrefix.size()).toInt(&ok);
        if (!ok)
            n = 0;
        if (!numbers.contains(n))
            numbers << n;
    }

    QString sortFields, descFields;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        int direction = sdNone;
        GetSortEntry(lines, i, direction, name);
        // The lines "A=0" and "B=1" give sortFields "A;B" and descFields "B". A lookup column can
        // bring in several key fields, and they then share its direction.
        name = ResolveSortFieldName(name);
        sortFields = sortFields.isEmpty() ? name : sortFields + QLatin1Char(';') + name;
        if (direction == sdDescending)
            descFields = descFields.isEmpty() ? name : descFields + QLatin1Char(';') + name;
    }
    // No lines, or just empty names, would make an index without fields, so the sort is cleared
    // instead.
    if (sortFields.isEmpty()) {
        ClearSort();
        return;
    }

    // The first sort is CURRENT_SORT_0, and after 0 to 3 comes CURRENT_SORT_4.
    QString newName = numbers.isEmpty() ? CurrentSortPrefix + QLatin1Char('0')
                                        : QStringLiteral("%1%2").arg(CurrentSortPrefix).arg(numbers.last() + 1);
    // A taken name grows by a digit per try: CURRENT_SORT_4, then CURRENT_SORT_40, then
    // CURRENT_SORT_401.
    for (int digit = 0; defs->FindIndexDef(newName); ++digit)
        newName += QString::number(digit);
    // The definition has to exist before its name is made current, and the oldest one goes last,
    // when the dataset no longer depends on it.
    defs->BatchUpdate([&] { defs->Add(newName, sortFields)->SetDescFields(descFields); });
    SetIndexName(newName);

    // The count was taken before the addition: with 0 to 3 present, 4 is added and 0 removed, so
    // four sort indexes remain.
    if (numbers.size() > 3)
        RemoveSortIndex(QStringLiteral("%1%2").arg(CurrentSortPrefix).arg(numbers.first()), defs);
}

bool TDBSortAgent::RemoveSortIndex(const QString &name, TIndexDefs *defs)
{
    if (!defs)
        defs = GetIndexDefs();
    // False means that no such index was found; a deletion that fails is logged and still answers
    // true.
    if (!defs || !FindIndexDef(name, defs))
        return false;
    try {
        // The current index is deselected first, so the dataset does not go on naming a deleted
        // one.
        if (GetIndexName().compare(name, Qt::CaseInsensitive) == 0)
            SetIndexName(QString());
        // Looked up again by name, because the position is not known from the search above and the
        // definition may have gone once the index was deselected.
        const int i = defs->IndexOf(name);
        if (i >= 0)
            defs->Delete(i);
        // A client dataset's index lives in its definitions, so it is
        // normally gone with them; one it still lists is deleted too.
        auto *cds = qobject_cast<TClientDataSet *>(DataSet());
        if (cds && name != CurrentSortPrefix + QLatin1Char('0')) {
            QStringList names;
            cds->GetIndexNames(names);
            if (names.contains(name, Qt::CaseInsensitive))
                cds->DeleteIndex(name);
        }
    } catch (const std::exception &) {
        // An old sort that cannot be deleted only stays behind.
        LogIgnoredError(lcDataSets(), QStringLiteral("Usuwanie sortowania %1").arg(name));
    }
    return true;
}

// -------------------------------------------------------- global routines

TDBSortAgent &SortAgent()
{
    static TDBSortAgent agent;
    return agent;
}

namespace {

TDBSortAgent &agentFor(TDataSet *dataSet)
{
    TDBSortAgent &agent = SortAgent();
    // The agent keeps this dataset until the next call, so the reference is meant for immediate
    // use and not for keeping.
    agent.SetDataSet(dataSet);
    return agent;
}

}   // namespace

void SortDataSetByFields(TDataSet *dataSet, const QString &fieldList) { agentFor(dataSet).SortByFieldList(fieldList); }

void SortDataSetByField(TDataSet *dataSet, const QString &fieldName)
{
    agentFor(dataSet).SortByField(fieldName, TDBSortAgent::sdAscending, false);
}

void SortDataSetByFieldDir(TDataSet *dataSet, const QString &fieldName, bool ascending)
{
    agentFor(dataSet).SortByField(fieldName, ascending ? TDBSortAgent::sdAscending : TDBSortAgent::sdDescending, false);
}

TIndexDefs *GetDataSetIndexDefs(TDataSet *dataSet) { return agentFor(dataSet).GetIndexDefs(); }

void GetDataSetIndexName(TDataSet *dataSet, QString &text) { text = agentFor(dataSet).GetIndexName(); }

void GetDataSetIndexFieldNames(TDataSet *dataSet, QString &text) { text = agentFor(dataSet).GetIndexFieldNames(); }

void SetDataSetIndexFieldNames(TDataSet *dataSet, const QString &text) { agentFor(dataSet).SetIndexFieldNames(text); }

void ClearDataSetIndexFieldNames(TDataSet *dataSet) { agentFor(dataSet).SetIndexFieldNames(QString()); }

TIndexDef *FindDataSetIndexDefByFields(TIndexDefs *defs, const QString &fieldList)
{
    if (!defs)
        return nullptr;
    // The definitions are passed along, so the search does not depend on the owner being a
    // dataset. The shared agent is pointed at that owner, or at null, as a side effect.
    return agentFor(qobject_cast<TDataSet *>(defs->GetOwner())).FindIndexDefByFields(fieldList, defs);
}

QString FirstFieldName(const QString &fieldList) { return CutAtSemicolon(fieldList); }

// No index counts as ascending. The test looks at ixDescending alone, so an index with DescFields
// set also answers true.
bool IsAscendingIndexDef(const TIndexDef *def) { return !def || !(def->Options() & ixDescending); }

TIndexDef *FindIndexDefForField(TIndexDefs *defs, const QString &fieldName, int kind)
{
    if (!defs)
        return nullptr;
    // Kind 0 wants an ascending index, 1 a descending one and 2 takes either; the first match
    // wins. The whole field list must equal the name, so an index on "A;B" is not found for "A".
    for (int i = 0; i < defs->Count(); ++i) {
        TIndexDef *def = defs->Items(i);
        if (def->Fields().compare(fieldName, Qt::CaseInsensitive) != 0)
            continue;
        const bool ascending = IsAscendingIndexDef(def);
        if (kind == 2 || (kind == 0 && ascending) || (kind == 1 && !ascending))
            return def;
    }
    return nullptr;
}

void CreateFieldIndexes(TIndexDefs *defs, TDataSet *dataSet)
{
    if (!defs || !dataSet)
        return;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const TField *field = dataSet->Fields().Fields(i);
        // The listed types get an index; for other types the continue in the default case moves on
        // to the next field.
        switch (field->DataType()) {
        case ftString:
        case ftInteger:
        case ftFloat:
        case ftCurrency:
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp: break;
        default: continue;
        }
        if (TIndexDef *def = FindIndexDefForField(defs, field->FieldName(), 2)) {
            // An index on the field alone is reused with its options cleared, which also removes
            // ixDescending, and no second one is added.
            def->SetOptions(0);
            continue;
        }
        // Fields made from the data have no component name; their own name
        // keeps the index names apart.
        const QString component = field->Name().isEmpty() ? field->FieldName() : field->Name();
        const QString name = QStringLiteral("IDX_") + component;
        // A name already in use is left alone, so calling this again adds no duplicates.
        if (defs->IndexOf(name) < 0)
            defs->Add(name, field->FieldName());
    }
}
