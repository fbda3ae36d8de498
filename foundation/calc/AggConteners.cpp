/*
 * Turns changes seen through a data source into updates of the aggregates, by two routes. A check
 * mark goes straight to the collection, which adjusts its checked results; an opened or closed
 * dataset or a changed field goes through RecalcIfAuto to Recalc, which recomputes from the whole
 * dataset. Recalc is the common gate: without a source, the active flag or items it leaves the
 * results as they are.
 */
#include "calc/AggConteners.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "shells/PersistentDataSetShell.h"

void TAggDataLink::DataEvent(TDataEvent event, intptr_t info)
{
    if (event == deCheckMark && info > 0)
        m_container->AggCollection()->HandleDataEvent(DataSet(), event, info);
    TDataLink::DataEvent(event, info);
}

void TAggDataLink::ActiveChanged() { m_container->RecalcIfAuto(); }

void TAggDataLink::RecordChanged(TField *field)
{
    const TDataSet *ds = DataSet();
    const bool editing = ds && (ds->State() == dsEdit || ds->State() == dsInsert);
    if (!field) {
        // The changed record was posted or cancelled.
        if (m_pending && !editing) {
            // Cleared before the recalculation, so a record notification raised while that moves
            // through the rows finds nothing pending and cannot start another.
            m_pending = false;
            m_container->RecalcIfAuto();
        }
        return;
    }
    const TAggCollection *c = m_container->AggCollection();
    const QString &name = field->FieldName();
    auto isCheckField = [&name](const QString &checkField) {
        return !checkField.isEmpty() && name.compare(checkField, Qt::CaseInsensitive) == 0;
    };
    // The collection takes the check field's name only when it recalculates, so before the first
    // time the shell has to be asked.
    if (isCheckField(c->CheckFieldName) || (c->Shell && isCheckField(c->Shell->CheckFieldName)))
        return;
    // Walking the records would post the record being edited: the
    // recalculation waits for the post.
    if (editing)
        m_pending = true;
    else
        m_container->RecalcIfAuto();
}

TAggConteners::TAggConteners(TComponent *owner)
    : TComponent(owner),
      m_collection(new TAggCollection(this)),
      m_link(this)
{
    m_collection->OnlyChecked = false;
}

// The link is detached while the collection still exists, since its callbacks reach into it.
TAggConteners::~TAggConteners() { m_link.SetDataSource(nullptr); }

void TAggConteners::SetAggCollection(TAggCollection *collection)
{
    if (collection && collection != m_collection.get())
        m_collection->Assign(collection);
}

void TAggConteners::SetDataSource(TDataSource *source)
{
    if (source == DataSource())
        return;
    if (DataSource())
        DataSource()->RemoveFreeNotification(this);
    m_link.SetDataSource(source);
    if (source)
        source->FreeNotification(this);
    setCollectionDataSet(source ? source->DataSet() : nullptr);
}

bool TAggConteners::Active() const { return m_active && m_collection->Count() > 0; }

void TAggConteners::SetActive(bool on)
{
    if (on == m_active)
        return;
    // Switching on with no items stores false, so items added later do not activate it by
    // themselves.
    m_active = on && m_collection->Count() > 0;
    Recalc();
}

void TAggConteners::SetOnlyChecked(bool on)
{
    m_onlyChecked = on;
    m_collection->OnlyChecked = on;
}

void TAggConteners::Recalc()
{
    if (!DataSource() || !Active())
        return;
    // The source may have been given another dataset since SetDataSource, so it is asked again
    // each time.
    setCollectionDataSet(DataSource()->DataSet());
    m_collection->Recalculate();
}

void TAggConteners::setCollectionDataSet(TDataSet *dataSet)
{
    // Told when the dataset goes, so that the collection lets go of it.
    if (dataSet)
        dataSet->FreeNotification(this);
    m_collection->SetDataSet(dataSet);
}

void TAggConteners::RecalcIfAuto()
{
    if (AutoRecalc())
        Recalc();
}

void TAggConteners::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == DataSource()) {
        m_link.SetDataSource(nullptr);
        m_collection->SetDataSet(nullptr);
    }
    m_collection->Notification(component, operation);
}
