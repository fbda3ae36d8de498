/*
 * Links components in two ways: an owner frees the components in its list, and free notifications
 * tell unrelated components when one of them goes away. Insertion and removal keep the owner's
 * list and m_owner in step and announce the change to the owner and the components it owns. Names
 * are checked by the owner, both on insertion and on renaming, so that lookup without regard to
 * case stays unambiguous.
 */
#include "core/Component.h"

TComponent::TComponent(TComponent *owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    m_state |= csDestroying;
    // Those holding references to this component drop them first.
    while (!m_freeNotifies.isEmpty()) {
        // Both halves of the pair are dropped before the call, so the other component keeps no
        // pointer to this one. Taking from the end until the list is empty also copes with a
        // Notification that changes the list.
        TComponent *other = m_freeNotifies.takeLast();
        other->m_freeNotifies.removeAll(this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (m_owner)
        m_owner->RemoveComponent(this);
}

TComponent *TComponent::Components(int index) const
{
    if (index < 0 || index >= m_components.size())
        throw EListError(QStringLiteral("Indeks listy poza zakresem (%1)").arg(index));
    return m_components.at(index);
}

int TComponent::ComponentIndex() const
{
    return m_owner ? int(m_owner->m_components.indexOf(const_cast<TComponent *>(this))) : -1;
}

TComponent *TComponent::FindComponent(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent *c : m_components)
        if (c->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent *component)
{
    if (!component || component->m_owner == this)
        return;
    if (component->m_owner)
        component->m_owner->RemoveComponent(component);
    // Checked before the list changes. The empty current name makes a named component be compared
    // with those already owned; an unnamed one passes.
    ValidateRename(component, QString(), component->m_name);
    m_components.append(component);
    component->m_owner = this;
    notifyAll(component, opInsert);
}

void TComponent::RemoveComponent(TComponent *component)
{
    if (!component || component->m_owner != this)
        return;
    // Announced while the component is still in the list and still has its owner.
    notifyAll(component, opRemove);
    m_components.removeOne(component);
    component->m_owner = nullptr;
}

void TComponent::DestroyComponents()
{
    while (!m_components.isEmpty()) {
        TComponent *c = m_components.last();
        // Detaching first clears m_owner, so the destructor does not call RemoveComponent a second
        // time.
        RemoveComponent(c);
        delete c;
    }
}

void TComponent::SetComponentState(int flags, bool on)
{
    if (on)
        m_state |= flags;
    else
        m_state &= ~flags;
}

void TComponent::FreeNotification(TComponent *component)
{
    if (!component || component == this)
        return;
    // The link is kept on both sides: whichever of the two is destroyed first, the other one is
    // told.
    if (!m_freeNotifies.contains(component))
        m_freeNotifies.append(component);
    if (!component->m_freeNotifies.contains(this))
        component->m_freeNotifies.append(this);
}

void TComponent::RemoveFreeNotification(TComponent *component)
{
    if (!component)
        return;
    m_freeNotifies.removeAll(component);
    component->m_freeNotifies.removeAll(this);
}

void TComponent::Loaded() { m_state &= ~csLoading; }

void TComponent::GetChildren(const std::function<void(TComponent *)> &, TComponent *) const {}

void TComponent::SetName(const QString &name)
{
    if (name == m_name)
        return;
    if (!name.isEmpty() && !IsValidIdent(name))
        throw EComponentError(QStringLiteral("\"%1\" nie jest prawidłową nazwą komponentu").arg(name));
    if (m_owner)
        m_owner->ValidateRename(this, m_name, name);
    m_name = name;
    setObjectName(name);
}

void TComponent::ValidateRename(TComponent *component, const QString &curName, const QString &newName)
{
    // A change of case alone passes, as does clearing the name.
    if (newName.isEmpty() || curName.compare(newName, Qt::CaseInsensitive) == 0)
        return;
    TComponent *found = FindComponent(newName);
    if (found && found != component)
        throw EComponentError(QStringLiteral("Komponent o nazwie %1 już istnieje").arg(newName));
}

void TComponent::Notification(TComponent *, TOperation) {}

void TComponent::notifyAll(TComponent *component, TOperation operation)
{
    Notification(component, operation);
    for (TComponent *c : std::as_const(m_components))
        if (c != component)
            c->Notification(component, operation);
}

bool TComponent::IsValidIdent(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const QChar ch = name.at(i);
        const bool letter = (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || ch == u'_';
        const bool digit = ch >= u'0' && ch <= u'9';
        // A digit may not come first: "Panel1" passes and "1Panel" does not. Letters outside
        // ASCII, Polish ones included, are refused.
        if (!(letter || (i > 0 && digit)))
            return false;
    }
    return true;
}
