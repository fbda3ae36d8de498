/*
 * Passes reference counting up the chain of owners, so the count that matters is that of the
 * topmost component, and only when it was made as counted.
 */
#include "objects/VqInterfacedComponent.h"

TVqInterfacedComponent::TVqInterfacedComponent(TComponent *owner) : TComponent(owner) {}

TVqInterfacedComponent *TVqInterfacedComponent::OwnerInterface() const
{
    return qobject_cast<TVqInterfacedComponent *>(Owner());
}

int TVqInterfacedComponent::_AddRef()
{
    if (Owner()) {
        if (TVqInterfacedComponent *o = OwnerInterface())
            return o->_AddRef();
        return -1;
    }
    if (m_refCounted)
        return ++m_refCount;
    return -1;
}

int TVqInterfacedComponent::_Release()
{
    if (Owner()) {
        if (TVqInterfacedComponent *o = OwnerInterface())
            return o->_Release();
        return -1;
    }
    if (m_refCounted) {
        // The count is kept in n because no member may be read after the delete.
        const int n = --m_refCount;
        if (n == 0)
            delete this;
        return n;
    }
    return -1;
}
