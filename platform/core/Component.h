#pragma once
// TComponent: a named persistent object that may own other components. The
// owner frees what it owns; a component freed alone leaves its owner's list.
// Ownership is kept apart from QObject parenthood, so that the owned list
// holds components only and the owner's destructor decides the order.

#include "core/Persistent.h"

#include <QList>
#include <functional>

TARNIK_EXCEPTION(EComponentError, Exception)

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag {
    csLoading = 0x01,
    csReading = 0x02,
    csWriting = 0x04,
    csDestroying = 0x08,
};

class TComponent : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName STORED false)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("Default.Tag", "0")
public:
    explicit TComponent(TComponent *owner = nullptr);
    ~TComponent() override;

    TComponent *Owner() const { return m_owner; }
    QString Name() const { return m_name; }
    // Raises EComponentError when the name is not an identifier or another
    // component of the same owner already has it (case-insensitive).
    virtual void SetName(const QString &name);
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    int ComponentCount() const { return int(m_components.size()); }
    TComponent *Components(int index) const;
    int ComponentIndex() const;
    TComponent *FindComponent(const QString &name) const;
    void InsertComponent(TComponent *component);
    void RemoveComponent(TComponent *component);
    void DestroyComponents();

    int ComponentState() const { return m_state; }
    bool IsLoading() const { return m_state & csLoading; }
    void SetComponentState(int flags, bool on);

    // Asks to be told (Notification with opRemove) when the other component
    // goes away, so that a reference to it can be cleared.
    void FreeNotification(TComponent *component);
    void RemoveFreeNotification(TComponent *component);

    // Called once the component has been read from an object text.
    virtual void Loaded();
    // The child objects written after the properties (none by default;
    // containers such as data modules give their owned components).
    virtual void GetChildren(const std::function<void(TComponent *)> &proc, TComponent *root) const;

    TPersistent *GetOwner() const override { return m_owner; }
    QString GetNamePath() const override { return m_name; }

    static bool IsValidIdent(const QString &name);

protected:
    virtual void Notification(TComponent *component, TOperation operation);
    virtual void ValidateRename(TComponent *component, const QString &curName, const QString &newName);

private:
    void notifyAll(TComponent *component, TOperation operation);

    TComponent *m_owner = nullptr;
    QList<TComponent *> m_components;
    QList<TComponent *> m_freeNotifies;
    QString m_name;
    int m_tag = 0;
    int m_state = 0;
};
