/*
 * Passes a dataset's events on to the links that depend on it. A TDataSource caches the dataset's
 * state, and dataEvent sends each event through notifyLinks to TDataLink::DataEvent, which calls
 * the virtual hook that fits. Each link keeps its own active and editing flags and works them out
 * again on deUpdateState. Link and source point at each other, so both sides of the tie change
 * together in TDataLink::SetDataSource.
 */
#include "db/DataSource.h"
#include "db/DataSet.h"

#include <QScopedValueRollback>

#include <algorithm>

// ---------------------------------------------------------------- TDataLink

TDataLink::~TDataLink() { SetDataSource(nullptr); }

void TDataLink::SetDataSource(TDataSource *ds)
{
    if (ds == m_dataSource)
        return;
    if (m_dataSource) {
        auto &links = m_dataSource->m_links;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    // The pointer and the list entry must be in place before updateState, which reads the dataset
    // through the new source.
    m_dataSource = ds;
    if (ds)
        ds->m_links.push_back(this);
    updateState();
}

TDataSet *TDataLink::DataSet() const { return m_dataSource ? m_dataSource->DataSet() : nullptr; }

void TDataLink::setActive(bool on)
{
    if (m_active == on)
        return;
    m_active = on;
    ActiveChanged();
}

void TDataLink::updateState()
{
    TDataSet *ds = DataSet();
    bool active = m_dataSource && m_dataSource->Enabled() && ds && ds->Active();
    setActive(active);
    // State() is read only when active holds, which also proves ds is not null. A read-only link
    // never counts as editing.
    bool editing = active && (ds->State() == dsEdit || ds->State() == dsInsert) && !m_readOnly;
    if (editing != m_editing) {
        m_editing = editing;
        EditingChanged();
    }
}

void TDataLink::UpdateRecord()
{
    // While UpdateData writes into the record, the field changes it causes must not come back as
    // RecordChanged. The rollback restores the old flag even on an exception.
    QScopedValueRollback<bool> updating(m_updating, true);
    UpdateData();
}

bool TDataLink::Edit()
{
    if (!m_readOnly && m_dataSource)
        m_dataSource->Edit();
    // m_editing changes only in updateState, so this is true only once the new state has reached
    // the link.
    return m_editing;
}

void TDataLink::DataEvent(TDataEvent event, intptr_t info)
{
    // State comes before the active test below, so an inactive link can still become active.
    switch (event) {
    case deUpdateState: updateState(); break;
    default: break;
    }
    if (!m_active)
        return;
    switch (event) {
    case deFieldChange:
    case deRecordChange:
        if (!m_updating)
            RecordChanged(reinterpret_cast<TField *>(info));
        break;
    case deDataSetChange: DataSetChanged(); break;
    case deDataSetScroll: DataSetScrolled(int(info)); break;
    case deLayoutChange: LayoutChanged(); break;
    case deUpdateRecord: UpdateRecord(); break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- TDataSource

TDataSource::TDataSource(TComponent *owner) : TComponent(owner) {}

TDataSource::~TDataSource()
{
    SetDataSet(nullptr);
    // Walks a copy, because SetDataSource(nullptr) erases the link from m_links.
    for (TDataLink *l : std::vector<TDataLink *>(m_links))
        l->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet *ds)
{
    if (ds == m_dataSet)
        return;
    // The links see the old data set go before the new one comes: a link
    // holding the old one's fields lets them go even when both are open.
    if (m_dataSet && ds)
        SetDataSet(nullptr);
    if (m_dataSet)
        m_dataSet->removeDataSource(this);
    m_dataSet = ds;
    if (ds)
        ds->addDataSource(this);
    // The cached state is renewed first, so State() is current when links react.
    updateState();
    notifyLinks(deUpdateState, 0);
}

void TDataSource::SetEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    updateState();
    notifyLinks(deUpdateState, 0);
}

void TDataSource::Edit()
{
    if (m_autoEdit && m_dataSet && m_dataSet->State() == dsBrowse)
        m_dataSet->Edit();
}

bool TDataSource::IsLinkedTo(TDataSet *ds) const { return ds && ds == m_dataSet; }

void TDataSource::updateState()
{
    TDataSetState s = (m_enabled && m_dataSet) ? m_dataSet->State() : dsInactive;
    if (s == m_state)
        return;
    m_state = s;
    if (OnStateChange)
        OnStateChange(this);
}

void TDataSource::notifyLinks(TDataEvent event, intptr_t info)
{
    // A hook may detach or destroy other links. The copy keeps the loop valid, and the search
    // skips links that have left since.
    for (TDataLink *l : std::vector<TDataLink *>(m_links))
        if (std::find(m_links.begin(), m_links.end(), l) != m_links.end())
            l->DataEvent(event, info);
}

void TDataSource::dataEvent(TDataEvent event, intptr_t info)
{
    if (event == deUpdateState)
        updateState();
    else if (m_state == dsInactive)
        return;
    if (event == deUpdateRecord && OnUpdateData)
        OnUpdateData(this);
    notifyLinks(event, info);
    if (OnDataChange) {
        switch (event) {
        case deFieldChange: OnDataChange(this, reinterpret_cast<TField *>(info)); break;
        case deRecordChange:
        case deDataSetChange:
        case deDataSetScroll:
        case deLayoutChange: OnDataChange(this, nullptr); break;
        default: break;
        }
    }
}

void TDataSource::dataSetDestroyed()
{
    // Unlike SetDataSet, this does not call back into the dataset to unregister.
    m_dataSet = nullptr;
    updateState();
    notifyLinks(deUpdateState, 0);
}
