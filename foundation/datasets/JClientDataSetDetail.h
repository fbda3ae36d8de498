#pragma once
// TJClientDataSetDetail: an SQL client dataset that follows the current
// record of a master data source. Every re-read decides how the statement
// is made (the refresh mode): with the master closed the statement gets
// "0=1" so that the detail opens empty; with the master open the master
// link's fields go to the parameters of the same names, or, when the
// statement has no parameters, OnDetailNeedSQL writes the statement for the
// master's record. A master move re-reads the detail at once or, with the
// timer in use, 50 milliseconds after the last move; the master closing
// empties it.

#include "datasets/TervoSQLClientDataSet.h"
#include "core/Event.h"
#include "db/MasterDataLink.h"

#include <memory>

class ITimer;

// Sender, the master dataset, the statement (to be replaced).
using TDetailNeedSQL = TEvent<TDataSet *, TDataSet *, QString &>;

enum TDetailRefreshMode : int {
    drmUnset = 0,
    drmNoMaster = 1,   // "0=1" added: no rows
    drmByParams = 2,   // the master link's fields in the parameters
    drmByEvent = 3,    // OnDetailNeedSQL writes the statement
};

class TJClientDataSetDetail : public TJSQLClientDataSet {
    Q_OBJECT
    Q_PROPERTY(bool UseTimer READ UseTimer WRITE SetUseTimer)
    Q_PROPERTY(TDataSource *MasterDataSource READ MasterDataSource WRITE SetMasterDataSource)
    Q_PROPERTY(QString MasterFields READ MasterFields WRITE SetMasterFields)
    Q_PROPERTY(TMethod OnDetailNeedSQL READ OnDetailNeedSQLMethod WRITE SetOnDetailNeedSQLMethod)

public:
    explicit TJClientDataSetDetail(TComponent *owner = nullptr);
    ~TJClientDataSetDetail() override;

    bool UseTimer() const { return m_useTimer; }
    void SetUseTimer(bool on) { m_useTimer = on; }
    // The master's data source (not owned). Raises "Cykliczne powiązania
    // danych są niedozwolone" for a source linked to this dataset.
    TDataSource *MasterDataSource() const { return m_masterLink->DataSource(); }
    void SetMasterDataSource(TDataSource *source);
    // The master link's fields, ";"-separated (the detail's own link, apart
    // from the client dataset's master range).
    QString MasterFields() const { return m_masterLink->FieldNames(); }
    void SetMasterFields(const QString &names) { m_masterLink->SetFieldNames(names); }
    TDetailRefreshMode RefreshMode() const { return m_refreshMode; }

    TDetailNeedSQL OnDetailNeedSQL;
    TARNIK_EVENT_ACCESSORS(OnDetailNeedSQL)

    // The parameters of the statement's ":name" markers are made when it is
    // set (values of names that stay are kept).
    void SetCommandText(const QString &text) override;

    // The timer of the delayed re-read (shared): stopped, 50 milliseconds,
    // and its tick stops it and re-reads the detail. Used while UseTimer.
    void SetTimer(std::shared_ptr<ITimer> timer);

    // Re-reads an open detail with the refresh mode of the master's state.
    virtual void RefreshDetail();
    // The master moved (only while open): restarts the timer, or re-reads.
    virtual void MasterChanged();
    // The master closed: the detail's rows are emptied.
    virtual void MasterDisabled();

protected:
    // Makes the statement of the refresh mode for this open and puts the
    // command text back afterwards. An open before the first re-read takes
    // the mode of the master's state too, when a master is given.
    void OpenCursor(bool infoQuery = false) override;

private:
    TDetailRefreshMode currentMode();

    std::unique_ptr<TMasterDataLink> m_masterLink;
    bool m_useTimer = false;
    std::shared_ptr<ITimer> m_timer;
    TDetailRefreshMode m_refreshMode = drmUnset;
};
