/*
 * Reduces the notifications of a master dataset to one key text and passes its changes to the
 * registered frames. Activation, record changes and scrolls lead to SetKeyValue; only a differing
 * text goes on to the listener's KeyChanged and from there, at once or through the timer, to
 * NotifyFrames. The link's m_enabled gates all of this, and m_disabled has to be set before the
 * key because KeyChanged reads it.
 */
#include "datasets/VqMasterDataLink.h"

#include "services/AppServices.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <algorithm>

namespace {

// A null component counts as not being destroyed.
bool destroying(const TComponent *component) { return component && (component->ComponentState() & csDestroying); }

}   // namespace

// ---------------------------------------------------------------- TVqDataLink

void TVqDataLink::DataSetScrolled(int distance)
{
    TDataLink::DataSetScrolled(distance);
    Scrolled();
}

void TVqDataLink::Scrolled() { OnScrolled(this); }

// ---------------------------------------------------------------- TVqMasterDataLink

TVqMasterDataLink::TVqMasterDataLink() : m_keyValue(NewGUIDString()) {}

void TVqMasterDataLink::SetFieldNames(const QString &names)
{
    if (names == m_fieldNames)
        return;
    m_fieldNames = names;
    // An empty text also counts as a single field here; UpdateKeyValue turns it away separately.
    m_singleField = !names.contains(QLatin1Char(';'));
    if (DataSource())
        ActiveChanged();
}

void TVqMasterDataLink::SetEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    // Switching off only stores the flag: ActiveChanged then returns at once, and fields, key and
    // m_disabled keep their last values.
    ActiveChanged();
}

void TVqMasterDataLink::ActiveChanged()
{
    if (!m_enabled)
        return;
    TDataSet *master = DataSet();
    if (!master || !master->Active() || destroying(DataSource())) {
        // Fields of a closed master may go with it: keep none.
        m_fields.clear();
        MasterDisabled();
        return;
    }
    m_fields.clear();
    if (Active())
        m_fields = master->GetFieldList(m_fieldNames);   // raises on a missing field, Fields stays empty
    if (master->Active() && !destroying(master) && !destroying(DataSource())) {
        // An open master for which no fields were found is reported just like a closed one.
        if (Active() && !m_fields.empty())
            MasterChanged();
        else
            MasterDisabled();
    }
}

void TVqMasterDataLink::LayoutChanged()
{
    if (m_enabled)
        ActiveChanged();
}

void TVqMasterDataLink::RecordChanged(TField *field)
{
    // In dsSetKey state the fields hold search values being entered, not those of the current
    // record.
    if (!m_enabled || DataSource()->State() == dsSetKey)
        return;
    TDataSet *master = DataSet();
    if (!master || !master->Active() || m_fields.empty())
        return;
    // A null field stands for the whole record. With FieldNames "GUID", an edit of some other
    // field ends here.
    if (!field || std::find(m_fields.begin(), m_fields.end(), field) != m_fields.end())
        MasterChanged();
}

void TVqMasterDataLink::Scrolled()
{
    if (!m_enabled)
        return;
    // The key is brought up to date first, so handlers of OnScrolled already see that of the new
    // record.
    UpdateKeyValue();
    TVqDataLink::Scrolled();
}

void TVqMasterDataLink::MasterChanged()
{
    if (!m_enabled)
        return;
    // Must precede the key update: with the flag still true, the key of a reopened master would
    // reach the frames as a disabled one.
    m_disabled = false;
    UpdateKeyValue();
    OnMasterChange(this);
}

void TVqMasterDataLink::MasterDisabled()
{
    if (!m_enabled)
        return;
    m_disabled = true;
    // If the key is already empty, nothing goes to the listener, so repeated calls tell the frames
    // once, while OnMasterDisable still fires each time.
    SetKeyValue(QString());
    OnMasterDisable(this);
}

void TVqMasterDataLink::UpdateKeyValue()
{
    if (m_fieldNames.isEmpty() || !m_singleField || m_fields.empty())
        return;
    SetKeyValue(m_fields.front()->AsString());
}

void TVqMasterDataLink::SetKeyValue(const QString &value)
{
    // This comparison keeps repeated notifications for the same key from reaching the frames.
    if (value == m_keyValue)
        return;
    // Stored before the call, because the listener reads the key back from the link.
    m_keyValue = value;
    KeyValueChanged();
}

// ---------------------------------------------------------------- TVqMasterDataLinkListener

void TVqMasterDataLinkListener::KeyValueChanged()
{
    TVqMasterDataLink::KeyValueChanged();
    if (m_listener)
        m_listener->KeyChanged();
}

// ---------------------------------------------------------------- TVqMasterDataListener

TVqMasterDataListener::TVqMasterDataListener(TComponent *owner)
    : TComponent(owner),
      m_link(std::make_unique<TVqMasterDataLinkListener>(this))
{}

TVqMasterDataListener::~TVqMasterDataListener()
{
    // Clearing the data source can still change the key; with the listener already null,
    // KeyValueChanged has nobody to call.
    m_link->SetListener(nullptr);
    m_link->SetDataSource(nullptr);
    if (m_timer) {
        // The timer is shared and its callback captures this, so it is stopped and emptied in case
        // someone else keeps it alive.
        m_timer->SetEnabled(false);
        m_timer->SetOnTimer({});
    }
}

void TVqMasterDataListener::Setup(TDataSource *dataSource, const QString &fieldNames, bool delayed, bool enabled)
{
    // On a new listener the link is still off during the first three calls. Enabling it last
    // evaluates the master once, with the source, names and delay all in place.
    m_link->SetDataSource(dataSource);
    m_link->SetFieldNames(fieldNames);
    SetDelayed(delayed);
    m_link->SetEnabled(enabled);
}

void TVqMasterDataListener::SetDelayed(bool on)
{
    if (on == m_delayed)
        return;
    m_delayed = on;
    // Turning the delay off keeps the timer for later use; KeyChanged checks m_delayed as well.
    if (on && !m_timer)
        CreateTimer();
}

void TVqMasterDataListener::AddFrame(QObject *frame)
{
    if (!frame || Frames().contains(frame))
        return;
    m_frames.append(frame);
    connect(frame, &QObject::destroyed, this, [this](QObject *gone) {
        // A QPointer may already read null when destroyed is emitted, so null entries are removed
        // along with a direct match.
        m_frames.removeIf([gone](const QPointer<QObject> &f) { return f.isNull() || f.data() == gone; });
    });
    // While the key stays the same the new frame hears nothing from this call; Refresh repeats the
    // current key to all frames.
    m_link->ActiveChanged();
}

QList<QObject *> TVqMasterDataListener::Frames() const
{
    QList<QObject *> frames;
    for (const QPointer<QObject> &f : m_frames)
        if (f)
            frames.append(f.data());
    return frames;
}

void TVqMasterDataListener::Refresh()
{
    if (m_link->Enabled())
        KeyChanged();
}

void TVqMasterDataListener::KeyChanged()
{
    OnKeyChange(this);
    if (m_link->Disabled()) {
        DoDisable();
    } else if (m_delayed && m_timer) {
        // Off and on again restarts the full interval. Keys arriving at 0, 100 and 200 ms lead to
        // one DoChange at about 490 ms.
        m_timer->SetEnabled(false);
        m_timer->SetEnabled(true);
    } else {
        DoChange();
    }
}

void TVqMasterDataListener::DoDisable()
{
    OnDisable(this);
    NotifyFrames();
}

void TVqMasterDataListener::DoChange()
{
    OnChange(this);
    NotifyFrames();
}

void TVqMasterDataListener::CreateTimer()
{
    m_timer = Screen().Desktop().CreateTimer();
    m_timer->SetEnabled(false);
    m_timer->SetInterval(DelayInterval);
    m_timer->SetOnTimer([this] {
        m_timer->SetEnabled(false);
        // The state is read at the tick, not when the timer was started, so a master that closed
        // during the delay is reported as disabled.
        if (m_link->Disabled())
            DoDisable();
        else
            DoChange();
    });
}

void TVqMasterDataListener::NotifyFrames()
{
    // Key and state are read once, so all frames of this round are told the same even if one of
    // them moves the master.
    const QString key = m_link->KeyValue();
    const bool disabled = m_link->Disabled();
    // A frame told may free another one: each is looked at when its turn comes.
    const QList<QPointer<QObject>> frames = m_frames;
    // Works on a copy of the list: frames added meanwhile wait for the next round, and a freed one
    // reads as null, which the cast passes on as null.
    for (const QPointer<QObject> &frame : frames)
        if (auto *target = dynamic_cast<IMasterKeyListener *>(frame.data()))
            target->MasterKeyChanged(this, key, disabled);
}

TVqMasterDataListener *CreateMasterDataListener(TComponent *owner, TDataSource *dataSource, const QString &fieldNames,
                                                bool delayed, bool enabled)
{
    // A failed set-up (a field the master lacks) frees the listener again.
    auto listener = std::make_unique<TVqMasterDataListener>(owner);
    // Field names are looked up only while the link is enabled, so with enabled false a missing
    // field raises no error here, but later when the link is switched on.
    listener->Setup(dataSource, fieldNames, delayed, enabled);
    return listener.release();
}
