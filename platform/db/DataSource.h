#pragma once
// TDataSource and TDataLink: how controls and detail datasets hear of a
// dataset's changes. A data source joins one dataset to any number of links;
// while the dataset's controls are disabled, links hear nothing, and when
// they are enabled again they hear one data-set change.

#include "db/DBTypes.h"

#include "core/Component.h"
#include <functional>
#include <vector>

class TDataSource;

class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink &) = delete;
    TDataLink &operator=(const TDataLink &) = delete;

    TDataSource *DataSource() const { return m_dataSource; }
    void SetDataSource(TDataSource *ds);
    TDataSet *DataSet() const;
    bool Active() const { return m_active; }
    bool Editing() const { return m_editing; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    // Puts the control's value into the record before a post.
    void UpdateRecord();
    bool Edit();   // starts editing when it may; true when editing

protected:
    friend class TDataSource;
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int distance) { DataSetChanged(); }
    virtual void RecordChanged(TField *field) {}
    virtual void EditingChanged() {}
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void UpdateData() {}
    virtual void CheckBrowseMode() {}
    virtual void FocusControl(TField *) {}
    // Every event reaches here first; the default dispatches to the above.
    virtual void DataEvent(TDataEvent event, intptr_t info);

private:
    void setActive(bool on);
    void updateState();

    TDataSource *m_dataSource = nullptr;
    bool m_active = false;
    bool m_editing = false;
    bool m_readOnly = false;
    bool m_updating = false;
};

using TDataChangeEvent = std::function<void(TDataSource *, TField *)>;
using TDataSourceNotifyEvent = std::function<void(TDataSource *)>;

class TDataSource : public TComponent {
    Q_OBJECT
public:
    explicit TDataSource(TComponent *owner = nullptr);
    ~TDataSource() override;

    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *ds);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    bool AutoEdit() const { return m_autoEdit; }
    void SetAutoEdit(bool on) { m_autoEdit = on; }
    TDataSetState State() const { return m_state; }
    void Edit();   // starts editing when AutoEdit allows
    bool IsLinkedTo(TDataSet *ds) const;
    const std::vector<TDataLink *> &DataLinks() const { return m_links; }

    TDataChangeEvent OnDataChange;
    TDataSourceNotifyEvent OnStateChange;
    TDataSourceNotifyEvent OnUpdateData;

private:
    friend class TDataSet;
    friend class TDataLink;
    void dataEvent(TDataEvent event, intptr_t info);
    void notifyLinks(TDataEvent event, intptr_t info);
    void updateState();
    void dataSetDestroyed();

    TDataSet *m_dataSet = nullptr;
    bool m_enabled = true;
    bool m_autoEdit = true;
    TDataSetState m_state = dsInactive;
    std::vector<TDataLink *> m_links;
};
