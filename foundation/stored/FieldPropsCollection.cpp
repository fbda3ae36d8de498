/*
 * Keeps per-field settings as collection items that can be read from a dataset's fields and
 * written back to them. The collections choose the fields and pair them with items by name,
 * ignoring case; the items copy the values in ReadFromField and ApplyToField. The aggregate
 * variant adds expression, active state and a link to another field, carried by the aggregate's
 * Tag as that field's index plus one. Expressions and active states reach an aggregate only while
 * its dataset is closed, and CreateAggregates has the same condition.
 */
#include "stored/FieldPropsCollection.h"

#include "datasets/ControlsDisabled.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/FieldFormats.h"
#include "db/AggregateField.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <vector>

namespace {
// Removes the apostrophe in front of ó, so "Wart'ość" becomes "Wartość". The copy is needed
// because replace changes the string it is called on.
QString unescapeLabel(const QString &label)
{
    QString text = label;
    return text.replace(QStringLiteral("'ó"), QStringLiteral("ó"));
}


// The result is a separate list of pointers, so callers may reorder or remove the dataset's fields
// while they loop over it.
std::vector<TAggregateField *> aggregatesOf(TDataSet *dataSet)
{
    std::vector<TAggregateField *> result;
    for (TField *f : dataSet->Fields())
        if (auto *a = qobject_cast<TAggregateField *>(f))
            result.push_back(a);
    return result;
}
}   // namespace

bool HasDisplayFormat(const TField *field)
{
    return qobject_cast<const TNumericField *>(field) || qobject_cast<const TDateTimeField *>(field);
}

// ---------------------------------------------------------------- TFieldPropsItem

void TFieldPropsItem::SetFieldIndex(int value)
{
    if (value == m_fieldIndex)
        return;
    // The index is remembered even when the collection is too short for it; the item itself moves
    // only to a position that exists. With three items, index 5 is stored and the item stays put.
    m_fieldIndex = value;
    if (Collection() && value >= 0 && value <= Collection()->Count() - 1)
        SetIndex(value);
}

void TFieldPropsItem::SetDisplayLabel(const QString &value) { m_displayLabel = unescapeLabel(value); }

void TFieldPropsItem::Assign(const TPersistent *source)
{
    const auto *o = qobject_cast<const TFieldPropsItem *>(source);
    // A source of another type is left to the base class.
    if (!o) {
        TCollectionItem::Assign(source);
        return;
    }
    const TCollectionUpdate update(Collection());
    FieldName = o->FieldName;
    SetFieldIndex(o->m_fieldIndex);
    Alignment = o->Alignment;
    m_displayLabel = o->m_displayLabel;
    DisplayFormat = o->DisplayFormat;
    DisplayWidth = o->DisplayWidth;
    Size = o->Size;
    ReadOnly = o->ReadOnly;
    Visible = o->Visible;
}

bool TFieldPropsItem::IsListedKind(const TField *field)
{
    switch (field->FieldKind()) {
    case fkData:
    case fkCalculated:
    case fkLookup:
    case fkInternalCalc:
    case fkAggregate: return true;
    }
    return false;
}

void TFieldPropsItem::ReadFromField(const TField *field)
{
    // A null field or an unlisted kind leaves the item unchanged, as it leaves the field unchanged
    // in ApplyToField.
    if (!field || !IsListedKind(field))
        return;
    FieldName = field->FieldName();
    ReadOnly = field->ReadOnly();
    Visible = field->Visible();
    Size = field->Size();
    // This can also move the item within its collection, so positions noted before the call may no
    // longer hold.
    SetFieldIndex(field->Index());
    Alignment = TFieldEnums::TAlignment(field->Alignment());
    SetDisplayLabel(field->DisplayLabel());
    if (HasDisplayFormat(field))
        GetFieldDisplayFormat(field, DisplayFormat);
    DisplayWidth = field->DisplayWidth();
    Tag = field->Tag();
    IsNumeric = qobject_cast<const TNumericField *>(field) != nullptr;
}

void TFieldPropsItem::ApplyToField(TField *field) const
{
    if (!field || !IsListedKind(field))
        return;
    field->SetReadOnly(ReadOnly);
    field->SetVisible(Visible);
    // Moves the field within the dataset, which shifts its neighbours. Callers therefore find
    // fields by name and not by position.
    field->SetIndex(m_fieldIndex);
    field->SetAlignment(::TAlignment(Alignment));
    field->SetDisplayLabel(unescapeLabel(m_displayLabel));
    field->SetDisplayWidth(DisplayWidth);
    if (HasDisplayFormat(field))
        SetFieldDisplayFormat(field, DisplayFormat);
    field->SetTag(Tag);
}

// ---------------------------------------------------------------- TAggFieldPropsItem

void TAggFieldPropsItem::Assign(const TPersistent *source)
{
    // Only an aggregate source has these three values. The base call then copies the common part,
    // so an ordinary field item is accepted as a source as well.
    if (const auto *o = qobject_cast<const TAggFieldPropsItem *>(source)) {
        const TCollectionUpdate update(Collection());
        AggActive = o->AggActive;
        AggExpression = o->AggExpression;
        LinkedFieldName = o->LinkedFieldName;
    }
    TFieldPropsItem::Assign(source);
}

void TAggFieldPropsItem::ReadFromField(const TField *field)
{
    TFieldPropsItem::ReadFromField(field);
    const auto *agg = qobject_cast<const TAggregateField *>(field);
    if (!agg)
        return;
    AggExpression = agg->Expression();
    AggActive = agg->Active();
    // Read directly from the aggregate and set after the base call, so it replaces whatever format
    // that call left.
    DisplayFormat = agg->DisplayFormat();
    const TDataSet *ds = agg->DataSet();
    const int t = agg->Tag();
    // The tag counts from 1, so 3 means the field at index 2. A tag of 0 or one beyond the field
    // count names no field and leaves LinkedFieldName as it was.
    if (ds && t >= 1 && t <= ds->Fields().Count())
        LinkedFieldName = ds->Fields()[t - 1]->FieldName();
}

void TAggFieldPropsItem::ApplyToField(TField *field) const
{
    TFieldPropsItem::ApplyToField(field);
    auto *agg = qobject_cast<TAggregateField *>(field);
    // The common settings above are applied to an open dataset too; the rest needs a closed one,
    // or an aggregate without a dataset.
    if (!agg || (agg->DataSet() && agg->DataSet()->Active()))
        return;
    agg->SetExpression(AggExpression);
    const auto *owner = qobject_cast<const TPersistFieldPropsCollection *>(Collection());
    // The active state is passed on only when the owning collection asks for it through
    // ApplyAggActive.
    if (owner && owner->ApplyAggActive)
        agg->SetActive(AggActive);
    agg->SetDisplayFormat(DisplayFormat);
}

// ---------------------------------------------------------------- collections

TPersistFieldPropsCollection::TPersistFieldPropsCollection(const QMetaObject *itemClass, ItemFactory factory,
                                                           TPersistent *owner)
    : TCustomOwnedCollection(itemClass, std::move(factory), owner)
{}

// Returns the first match, or -1 when there is none.
int TPersistFieldPropsCollection::IndexOfField(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TFieldPropsItem *TPersistFieldPropsCollection::FindField(const QString &name) const
{
    const int i = IndexOfField(name);
    return i < 0 ? nullptr : GetItem(i);
}

void TPersistFieldPropsCollection::ReadFromFields(const TFields &fields)
{
    // Appends without clearing, so callers empty the collection first.
    for (TField *field : fields)
        if (TFieldPropsItem *item = NewItem())
            item->ReadFromField(field);
}

void TPersistFieldPropsCollection::ApplyToFields(const TFields &fields)
{
    const TControlsDisabled disabled(fields.DataSet());
    // Items whose field is not found are passed over. The lookup by name still works after
    // ApplyToField has changed the field order.
    for (int i = Count() - 1; i >= 0; --i)
        if (TField *field = fields.FindField(GetItem(i)->FieldName))
            GetItem(i)->ApplyToField(field);
}

TFieldPropsCollection::TFieldPropsCollection(TPersistent *owner)
    : TPersistFieldPropsCollection(&TFieldPropsItem::staticMetaObject, FactoryOf<TFieldPropsItem>(), owner)
{}

TFieldPropsCollection::TFieldPropsCollection(TPersistent *owner, const QMetaObject *itemClass, ItemFactory factory)
    : TPersistFieldPropsCollection(itemClass, std::move(factory), owner)
{}

void TFieldPropsCollection::ReadFromDataSet(TDataSet *dataSet)
{
    // A null dataset empties this collection, whereas the aggregate version returns before
    // clearing and keeps its items.
    Clear();
    if (dataSet)
        ReadFromFields(dataSet->Fields());
}

void TFieldPropsCollection::ApplyToDataSet(TDataSet *dataSet)
{
    if (dataSet)
        ApplyToFields(dataSet->Fields());
}

TAggFieldPropsCollection::TAggFieldPropsCollection(TPersistent *owner)
    : TPersistFieldPropsCollection(&TAggFieldPropsItem::staticMetaObject, FactoryOf<TAggFieldPropsItem>(), owner)
{}

void TAggFieldPropsCollection::ReadFromDataSet(TDataSet *dataSet)
{
    if (!dataSet)
        return;
    // Each aggregate finds its linked field again through its tag.
    for (int i = 0; i < Count(); ++i) {
        TAggFieldPropsItem *item = GetItem(i);
        const TField *linked = dataSet->Fields().FindField(item->LinkedFieldName);
        if (item->LinkedFieldName.isEmpty() || !linked)
            continue;
        // The link is refreshed from the name, because the linked field may have moved since the
        // tag was set. If it is now at index 4, the aggregate's tag becomes 5, and ReadFromField
        // below finds the same field at index 4 again.
        item->Tag = linked->Index();
        if (TField *own = dataSet->Fields().FindField(item->FieldName))
            own->SetTag(item->Tag + 1);
    }
    // Must follow the loop above: the linked names exist only in the old items, and the new ones
    // recover them from the tags.
    Clear();
    for (TAggregateField *agg : aggregatesOf(dataSet))
        if (TFieldPropsItem *item = NewItem())
            item->ReadFromField(agg);
}

void TAggFieldPropsCollection::ApplyToDataSet(TDataSet *dataSet)
{
    if (!dataSet)
        return;
    const TControlsDisabled disabled(dataSet);
    // The aggregates are listed anew for each item, so a move made by ApplyToField does not upset
    // the next round.
    for (int i = Count() - 1; i >= 0; --i)
        for (TAggregateField *agg : aggregatesOf(dataSet))
            if (agg->FieldName().compare(GetItem(i)->FieldName, Qt::CaseInsensitive) == 0)
                GetItem(i)->ApplyToField(agg);
}

void TAggFieldPropsCollection::CreateAggregates(TDataSet *dataSet)
{
    // Does nothing on an open dataset. On a closed one all existing aggregate fields are replaced,
    // including those without an item here, so pointers to them become invalid.
    if (!dataSet || dataSet->Active())
        return;
    for (TAggregateField *agg : aggregatesOf(dataSet)) {
        // Taken out of the field list before deletion, so the list keeps no pointer to a deleted
        // field.
        dataSet->Fields().Remove(agg);
        delete agg;
    }
    for (int i = 0; i < Count(); ++i) {
        const TAggFieldPropsItem *item = GetItem(i);
        if (item->FieldName.isEmpty())
            continue;
        if (TAggregateField *agg =
                CreateAggregateField(dataSet, item->FieldName, item->GetDisplayLabel(), item->AggExpression))
            agg->SetActive(true);
    }
}
