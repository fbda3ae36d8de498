/*
 * Keeps a detail dataset in step with its master. A master change closes and reopens the dataset,
 * at once or after a 50 ms timer, while a disabled master just empties it. RefreshDetail picks the
 * refresh mode and OpenCursor reads it to choose the statement or the parameter values for that
 * open.
 */
#include "datasets/JClientDataSetDetail.h"

#include "services/AppServices.h"
#include "datasets/ControlsDisabled.h"
#include "db/DataSource.h"
#include "sql/SQLText.h"

#include <QScopeGuard>

TJClientDataSetDetail::TJClientDataSetDetail(TComponent *owner)
    : TJSQLClientDataSet(owner),
      m_masterLink(std::make_unique<TMasterDataLink>(this))
{
    m_masterLink->OnMasterChange = [this] { MasterChanged(); };
    m_masterLink->OnMasterDisable = [this] { MasterDisabled(); };
}

TJClientDataSetDetail::~TJClientDataSetDetail()
{
    // The timer is shared and may outlive this object, so the handler that captures this has to
    // come off here.
    if (m_timer) {
        m_timer->SetEnabled(false);
        m_timer->SetOnTimer(nullptr);
    }
    m_masterLink->SetDataSource(nullptr);
}

void TJClientDataSetDetail::SetMasterDataSource(TDataSource *source)
{
    TMasterDataLink::CheckMasterSource(this, source);
    m_masterLink->SetDataSource(source);
}

void TJClientDataSetDetail::SetCommandText(const QString &text)
{
    TJSQLClientDataSet::SetCommandText(text);
    // OpenCursor sets its temporary statements through TClientDataSet directly, which bypasses
    // this reparse and leaves the parameters alone.
    Params().ReparseSQL(text);
}

void TJClientDataSetDetail::SetTimer(std::shared_ptr<ITimer> timer)
{
    if (m_timer && m_timer != timer)
        m_timer->SetOnTimer(nullptr);
    m_timer = std::move(timer);
    if (!m_timer)
        return;
    m_timer->SetEnabled(false);
    m_timer->SetInterval(50);
    m_timer->SetOnTimer([this] {
        // Switched off first, so one start gives one refresh.
        m_timer->SetEnabled(false);
        RefreshDetail();
    });
}

TDetailRefreshMode TJClientDataSetDetail::currentMode()
{
    const TDataSet *master = MasterDataSource() ? MasterDataSource()->DataSet() : nullptr;
    if (!master || !master->Active() || master->State() == dsSetKey)
        return drmNoMaster;
    return Params().Count() > 0 ? drmByParams : drmByEvent;
}

void TJClientDataSetDetail::RefreshDetail()
{
    if (!Active())
        return;
    const TControlsDisabled disabled(this);
    Close();
    // Worked out anew before each reopen, because OpenCursor does so only while the mode is still
    // drmUnset and would otherwise keep a stale one.
    m_refreshMode = currentMode();
    Open();
    CheckBrowseMode();
}

void TJClientDataSetDetail::MasterChanged()
{
    if (!Active())
        return;
    if (m_useTimer && m_timer) {
        // Off and on restarts the wait: master moves at 0, 30 and 60 ms give one refresh, at about
        // 110 ms.
        m_timer->SetEnabled(false);
        m_timer->SetEnabled(true);
    } else {
        RefreshDetail();
    }
}

void TJClientDataSetDetail::MasterDisabled()
{
    if (Active())
        EmptyDataSet();
}

void TJClientDataSetDetail::OpenCursor(bool infoQuery)
{
    if (infoQuery) {
        TJSQLClientDataSet::OpenCursor(infoQuery);
        return;
    }
    // The statement of this open only; the parameters stay as they are.
    const QString saved = CommandText();
    // Runs on a failed open too; otherwise the added "0=1" would stay in the command text and
    // later opens would give no rows.
    const auto restore = qScopeGuard([&] { TClientDataSet::SetCommandText(saved); });
    if (m_refreshMode == drmUnset && MasterDataSource())
        m_refreshMode = currentMode();
    TDetailRefreshMode mode = m_refreshMode;
    if (mode == drmUnset && saved.isEmpty())
        mode = drmByEvent;
    switch (mode) {
    case drmNoMaster:
        // No values to give: the markers read Null, and "0=1" gives no rows.
        for (int i = 0; i < Params().Count(); ++i)
            if (Params()[i].Value().IsEmpty())
                Params()[i].Clear();
        TClientDataSet::SetCommandText(AddSQLWhere(saved, QStringLiteral("0=1")));
        break;
    case drmByParams:
        // Matched by name: a master field without a parameter is skipped, and a parameter without
        // a master field keeps its value.
        for (TField *f : m_masterLink->Fields())
            if (TParam *p = Params().FindParam(f->FieldName())) {
                p->SetDataType(f->DataType());
                p->SetValue(f->Value());
            }
        break;
    case drmByEvent:
        if (OnDetailNeedSQL && MasterDataSource()) {
            QString sql = saved;
            OnDetailNeedSQL(this, MasterDataSource()->DataSet(), sql);
            TClientDataSet::SetCommandText(sql);
        }
        break;
    case drmUnset: break;
    }
    TJSQLClientDataSet::OpenCursor(infoQuery);
}
