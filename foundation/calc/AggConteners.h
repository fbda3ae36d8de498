#pragma once
// TAggConteners binds a collection of aggregates to a data source: it hands
// the collection the source's dataset, recomputes it on Recalc or when made
// Active and, with AutoRecalc, when the dataset opens or closes or a field of
// the current record changes. Check marks set through the shell's tag tool
// reach the collection as data events and update the checked results without
// a full recalculation.

#include "calc/AggCollection.h"
#include "core/Component.h"
#include "db/DataSource.h"

#include <memory>

class TAggConteners;

// The container's link to its data source.
class TAggDataLink : public TDataLink {
public:
    explicit TAggDataLink(TAggConteners *container) : m_container(container) {}

protected:
    // Check-mark events go to the collection.
    void DataEvent(TDataEvent event, intptr_t info) override;
    void ActiveChanged() override;
    // A changed field recomputes with AutoRecalc, unless it is the check
    // field, whose changes the check-mark events already counted; while the
    // record is edited, once it is posted or cancelled.
    void RecordChanged(TField *field) override;

private:
    TAggConteners *m_container;
    bool m_pending = false;
};

class TAggConteners : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TAggCollection *AggCollection READ AggCollection WRITE SetAggCollection)
    Q_PROPERTY(TDataSource *DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(bool AutoRecalc READ AutoRecalc WRITE SetAutoRecalc)
    Q_PROPERTY(TMethod OnCalcEvent READ OnCalcEventMethod WRITE SetOnCalcEventMethod)
    Q_PROPERTY(bool OnlyChecked READ OnlyChecked WRITE SetOnlyChecked)
public:
    explicit TAggConteners(TComponent *owner = nullptr);
    ~TAggConteners() override;

    // Owned by the container.
    TAggCollection *AggCollection() const { return m_collection.get(); }
    // Copies the items of the given collection.
    void SetAggCollection(TAggCollection *collection);
    // Not owned; cleared when it is freed.
    TDataSource *DataSource() const { return m_link.DataSource(); }
    void SetDataSource(TDataSource *source);
    // True only when set and the collection has items.
    bool Active() const;
    // Stores the new value (true only with items) and recomputes.
    void SetActive(bool on);
    bool AutoRecalc() const { return m_collection->AutoRecalc; }
    void SetAutoRecalc(bool on) { m_collection->AutoRecalc = on; }
    TMethod OnCalcEventMethod() const { return m_collection->OnCalcEvent.Method(); }
    void SetOnCalcEventMethod(const TMethod &m) { m_collection->OnCalcEvent.SetMethod(m); }
    bool OnlyChecked() const { return m_onlyChecked; }
    void SetOnlyChecked(bool on);

    // With a data source and Active: the collection takes the source's
    // dataset and is recomputed.
    void Recalc();
    void RecalcIfAuto();

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    void setCollectionDataSet(TDataSet *dataSet);

    std::unique_ptr<TAggCollection> m_collection;
    TAggDataLink m_link;
    bool m_active = false;
    bool m_onlyChecked = false;
};
