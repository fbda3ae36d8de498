#pragma once
// TDetailSQLClientDataSet: an SQL client dataset that shows the detail rows
// of the current record of a master dataset. Its statement carries
// parameters named like the master's link fields ("WHERE k.kontrguid=:GUID");
// before every open they take the values and types of the master's fields of
// the same names. It stays closed while the master has no rows and opens by
// itself when the master gets rows again (WantActive remembers that it was
// asked to be open).
//
// Re-reading after a master move is direct (at once) or, with
// DelayedRefresh, delayed: a move only marks RefreshPending, and the window
// calls RefreshIfLinked when it is idle, so that any number of moves reads
// the detail once. With UseVisualControls the detail is read only while a
// grid list that shows it is registered.
//
// Setting the statement works out the types of its parameters from the
// columns of the main table they are compared with in the WHERE part
// (DetectParamTypes), unless SkipParamTypes is set.

#include "datasets/TervoSQLClientDataSet.h"
#include "db/MasterDataLink.h"
#include "db/Params.h"

#include <QStringList>
#include <memory>
#include <vector>

class TDetailSQLClientDataSet;

// The master link of the detail. It speaks to the detail also while the
// detail is closed but wanted open (WantActive, not being destroyed), so
// that the detail opens when its master opens or gets rows.
class TJMasterDataLink : public TMasterDataLink {
public:
    explicit TJMasterDataLink(TDetailSQLClientDataSet *detail);

protected:
    bool DetailListens() const override;

private:
    TDetailSQLClientDataSet *m_owner;
};

// A parameter list that knows, for each parameter in order, the column it
// is compared with (FieldNames: one entry per parameter, empty for a
// parameter compared with no column).
class TSQLCDSParams : public TParams {
public:
    // Parses the statement: the parameters of its ":name" markers, and the
    // columns compared with them in its WHERE part ("alias.column" gives
    // "column"; the first comparison of a marker counts). A statement with
    // a sub-select gets no parameters at all.
    void ParseStatement(const QString &sql);
    // The position of the parameter of that name, -1 when none.
    int IndexOf(const QString &name) const;
    QStringList FieldNames;
};

class TDetailSQLClientDataSet : public TJSQLClientDataSet {
    Q_OBJECT
    Q_PROPERTY(bool UseVisualControls READ UseVisualControls WRITE SetUseVisualControls)
    Q_PROPERTY(TDataSource *MasterLinkSource READ MasterLinkSource WRITE SetMasterLinkSource)
    Q_PROPERTY(QString MasterLinkFields READ MasterLinkFields WRITE SetMasterLinkFields)
    Q_CLASSINFO("Default.UseVisualControls", "true")
    Q_CLASSINFO("Default.MasterLinkFields", "GUID")

public:
    explicit TDetailSQLClientDataSet(TComponent *owner = nullptr);
    ~TDetailSQLClientDataSet() override;

    bool UseVisualControls() const { return m_useVisualControls; }
    void SetUseVisualControls(bool on) { m_useVisualControls = on; }
    // The master's data source (not owned; the link leaves it when it is freed).
    TDataSource *MasterLinkSource() const { return m_masterLink->DataSource(); }
    // Raises "Cykliczne powiązania danych są niedozwolone" for a source
    // linked to this dataset.
    void SetMasterLinkSource(TDataSource *source);
    // The master's link fields, ";"-separated.
    QString MasterLinkFields() const { return m_masterLink->FieldNames(); }
    void SetMasterLinkFields(const QString &names) { m_masterLink->SetFieldNames(names); }
    TJMasterDataLink *MasterLink() const { return m_masterLink.get(); }
    // The master's dataset, or nullptr.
    TDataSet *MasterDataSet() const;
    bool MasterHasRows() const;

    bool DelayedRefresh() const { return m_delayedRefresh; }
    void SetDelayedRefresh(bool on) { m_delayedRefresh = on; }
    bool RefreshPending() const { return m_refreshPending; }
    void SetRefreshPending(bool on) { m_refreshPending = on; }
    bool SkipParamTypes() const { return m_skipParamTypes; }
    void SetSkipParamTypes(bool on) { m_skipParamTypes = on; }
    // The last value given to Active (Open and Close included).
    bool WantActive() const { return m_wantActive; }

    // Fired in the delayed mode just before a pending refresh reopens the dataset.
    TDataSetNotifyEvent BeforeDelayedRefresh;

    // The statement; unless it is empty, there is no connection or
    // SkipParamTypes is set, the parameters are made from its markers with
    // the types DetectParamTypes finds.
    void SetCommandText(const QString &text) override;

    // The master's field values and types go to the parameters of the same
    // names (when the master is open); errors are logged and ignored.
    void AssignParamsFromMaster();
    // The reaction to a master move: see the class comment.
    virtual void MasterChanged();
    // Reads the detail again (nothing while IsRefreshSuppressed); raises
    // what the open raises. RefreshPending afterwards: whether it stayed closed.
    void RefreshFromMaster();
    // The idle call of the window: a pending refresh in the delayed mode.
    void RefreshIfLinked();
    // While the controls are disabled, or with UseVisualControls while no
    // grid list shows the dataset.
    bool IsRefreshSuppressed() const;
    // The grid lists that show the dataset (opaque, not owned: the grid list
    // unregisters itself before it goes). Only with UseVisualControls.
    // Registering reads a pending detail at once when the master is open.
    void RegisterGridList(const void *gridList);
    void UnregisterGridList(const void *gridList);
    int GridListCount() const { return int(m_gridLists.size()); }
    // The parameters get the types of the columns of the statement's main
    // table they are compared with; errors are logged and ignored.
    void DetectParamTypes(const QString &sql);

protected:
    // The parameters from the master, RefreshPending, then (unless the open
    // will be declined) the framework's before-open work and event.
    void DoBeforeOpen() override;
    // Nothing is pending once the detail is open.
    void DoAfterOpen() override;
    // Opens only when the master dataset exists and has rows.
    void OpenCursor(bool infoQuery = false) override;
    void CloseCursor() override;

private:
    std::unique_ptr<TJMasterDataLink> m_masterLink;
    bool m_useVisualControls = true;
    bool m_refreshPending = false;
    bool m_delayedRefresh = false;
    bool m_skipParamTypes = false;
    bool m_wantActive = false;
    bool m_opening = false;
    std::vector<const void *> m_gridLists;
};
