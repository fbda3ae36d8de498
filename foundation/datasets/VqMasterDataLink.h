#pragma once
// Master links: a data link that follows the key of a master data source's
// current record, and the listener through which the detail frames of a
// window hear that key. A frame registers with the window's listener and is
// told the new key (or that the master went away) through IMasterKeyListener;
// with Delayed, fast scrolling through the master reaches the frames once,
// after the key has stayed unchanged for a full timer interval.
//
//   auto *listener = CreateMasterDataListener(form, masterSource, "GUID", true, true);
//   listener->AddFrame(detailFrame);   // a QObject implementing IMasterKeyListener

#include "db/DataSource.h"

#include "core/Component.h"
#include "core/Event.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class ITimer;
class TField;
class TVqMasterDataListener;

// A data link that also tells of each scroll of its dataset.
class TVqDataLink : public TDataLink {
public:
    // Fired with the link after the platform's handling of a dataset scroll.
    TEvent<TVqDataLink *> OnScrolled;

protected:
    void DataSetScrolled(int distance) override;
    // Runs after every scroll the link hears; fires OnScrolled. Override to
    // act on a scroll, calling this one to keep the event.
    virtual void Scrolled();
};

// Follows the master field(s) named by FieldNames. While Enabled it keeps
// KeyValue (the text of the single master field; never changed when several
// fields are named) and Disabled (the master is closed, has none of the
// fields, or is going away), and fires OnMasterChange / OnMasterDisable.
// While not Enabled it ignores every notification.
class TVqMasterDataLink : public TVqDataLink {
public:
    TVqMasterDataLink();

    const QString &FieldNames() const { return m_fieldNames; }
    // When it differs: stores it and re-evaluates the master when the link
    // has a data source.
    void SetFieldNames(const QString &names);
    // FieldNames names one field (holds no ";").
    bool SingleField() const { return m_singleField; }
    // The master's fields found for FieldNames; empty while the master is
    // not usable. The fields belong to the master dataset.
    const std::vector<TField *> &Fields() const { return m_fields; }
    // The last key seen: a new GUID text at creation, so that the first real
    // key always counts as a change; empty while the master is not usable.
    const QString &KeyValue() const { return m_keyValue; }
    bool Disabled() const { return m_disabled; }
    bool Enabled() const { return m_enabled; }
    // When it changes: stores it and re-evaluates the master.
    void SetEnabled(bool on);

    // Re-evaluates the master: its fields, then MasterChanged or
    // MasterDisabled. A field name the master lacks raises the dataset's
    // error and leaves Fields empty.
    void ActiveChanged() override;

    TEvent<TVqMasterDataLink *> OnMasterChange;
    TEvent<TVqMasterDataLink *> OnMasterDisable;

protected:
    void LayoutChanged() override;
    // A change of the record or of one of Fields (not in set-key state).
    void RecordChanged(TField *field) override;
    void Scrolled() override;

    // The master is usable: Disabled false, the key updated, OnMasterChange.
    virtual void MasterChanged();
    // The master is not usable: Disabled true, the key emptied, OnMasterDisable.
    virtual void MasterDisabled();
    // Takes the key from the single master field; several fields give none.
    virtual void UpdateKeyValue();
    // Runs whenever KeyValue changes; does nothing here.
    virtual void KeyValueChanged() {}

    // Stores the text and runs KeyValueChanged when it differs from KeyValue.
    void SetKeyValue(const QString &value);

private:
    QString m_fieldNames;
    bool m_singleField = true;
    std::vector<TField *> m_fields;
    QString m_keyValue;
    bool m_disabled = false;
    bool m_enabled = false;
};

// The link of a listener: every change of its key reaches the listener.
class TVqMasterDataLinkListener : public TVqMasterDataLink {
public:
    // The listener is not owned; it clears itself here before it goes.
    explicit TVqMasterDataLinkListener(TVqMasterDataListener *listener) : m_listener(listener) {}
    TVqMasterDataListener *Listener() const { return m_listener; }
    void SetListener(TVqMasterDataListener *listener) { m_listener = listener; }

protected:
    void KeyValueChanged() override;

private:
    TVqMasterDataListener *m_listener;
};

// What a frame that follows a master implements: told the listener's key
// (empty with Disabled true when the master went away).
class IMasterKeyListener {
public:
    virtual ~IMasterKeyListener() = default;
    virtual void MasterKeyChanged(TVqMasterDataListener *Listener, const QString &KeyValue, bool Disabled) = 0;
};

// The master listener of a form, frame or dialog: owns its link, keeps the
// registered frames (not owned; a frame that is destroyed leaves the list)
// and tells them of key changes, at once or, with Delayed, after the key has
// stayed unchanged for DelayInterval milliseconds. A disabled master is told
// at once even when Delayed.
class TVqMasterDataListener : public TComponent {
    Q_OBJECT
public:
    static constexpr int DelayInterval = 290;

    explicit TVqMasterDataListener(TComponent *owner = nullptr);
    // Detaches the link first, so that nothing is told while the listener goes.
    ~TVqMasterDataListener() override;

    // Sets the link's data source, its field names, Delayed and the link's
    // Enabled, in this order.
    void Setup(TDataSource *dataSource, const QString &fieldNames, bool delayed, bool enabled);

    TVqMasterDataLinkListener *Link() const { return m_link.get(); }
    bool Delayed() const { return m_delayed; }
    // When it changes: stores it; when true and no timer exists yet, makes it.
    void SetDelayed(bool on);
    bool GetEnabled() const { return m_link->Enabled(); }
    void SetEnabled(bool on) { m_link->SetEnabled(on); }
    void SetFieldNames(const QString &names) { m_link->SetFieldNames(names); }
    void SetDataSource(TDataSource *dataSource) { m_link->SetDataSource(dataSource); }
    QString GetKeyValue() const { return m_link->KeyValue(); }
    bool GetDisabled() const { return m_link->Disabled(); }
    // The delay timer (owned); null until Delayed is first set, and without
    // a screen service (the notifications then go at once).
    ITimer *Timer() const { return m_timer.get(); }

    // Registers a frame that is not registered yet and re-evaluates the
    // master; the frames are told only when that changes the key. A frame
    // that does not implement IMasterKeyListener is kept but never told.
    void AddFrame(QObject *frame);
    // The registered frames in order of registration.
    QList<QObject *> Frames() const;
    // When the link is enabled: KeyChanged, as if the key had changed.
    void Refresh();

    TEvent<TVqMasterDataListener *> OnChange;
    TEvent<TVqMasterDataListener *> OnDisable;
    TEvent<TVqMasterDataListener *> OnKeyChange;

protected:
    friend class TVqMasterDataLinkListener;
    // The link's key changed: OnKeyChange, then DoDisable at once for a
    // disabled master, else a restart of the delay timer when Delayed, else
    // DoChange at once.
    virtual void KeyChanged();
    // OnDisable, then NotifyFrames.
    virtual void DoDisable();
    // OnChange, then NotifyFrames.
    virtual void DoChange();
    // Makes the delay timer through the screen service: stopped, the delay
    // interval, its tick stops it and tells the frames.
    virtual void CreateTimer();
    // Tells each registered frame that implements IMasterKeyListener the key
    // and Disabled, in order of registration.
    virtual void NotifyFrames();

private:
    std::unique_ptr<TVqMasterDataLinkListener> m_link;
    bool m_delayed = false;
    std::shared_ptr<ITimer> m_timer;
    QList<QPointer<QObject>> m_frames;
};

// A new listener owned by owner (the caller's when owner is null), set up
// with Setup.
TVqMasterDataListener *CreateMasterDataListener(TComponent *owner, TDataSource *dataSource, const QString &fieldNames,
                                                bool delayed, bool enabled);
