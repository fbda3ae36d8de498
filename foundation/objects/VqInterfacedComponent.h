#pragma once
// A component that can also be held through interface references. Made with
// an owner (or plainly) it lives as a component and the owner decides its
// lifetime; made with CreateRefCounted and no owner it destroys itself when
// its last reference goes.

#include "core/Component.h"

#include <atomic>
#include <utility>

class TVqInterfacedComponent : public TComponent {
    Q_OBJECT
public:
    explicit TVqInterfacedComponent(TComponent *owner = nullptr);

    // A reference-counted instance of T (a descendant) with the given owner.
    template <class T, class... Args> static T *CreateRefCounted(TComponent *owner, Args &&...args)
    {
        T *obj = new T(owner, std::forward<Args>(args)...);
        obj->m_refCounted = true;
        return obj;
    }

    // With an owner the call goes to the owner (a plain owner does not count);
    // else a counted component counts, and an uncounted one answers -1.
    int _AddRef();
    // As _AddRef; a counted component without owner destroys itself at 0.
    int _Release();

    bool RefCounted() const { return m_refCounted; }
    int RefCount() const { return m_refCount.load(); }
    // The owner's counting, when the owner is itself such a component.
    TVqInterfacedComponent *OwnerInterface() const;

private:
    std::atomic<int> m_refCount{0};
    bool m_refCounted = false;
};

// An interface reference to such a component: counts while it holds it.
template <class T> class TIntfRef {
public:
    TIntfRef() = default;
    TIntfRef(T *p) : m_p(p)
    {
        if (m_p)
            m_p->_AddRef();
    }
    TIntfRef(const TIntfRef &o) : m_p(o.m_p)
    {
        if (m_p)
            m_p->_AddRef();
    }
    TIntfRef(TIntfRef &&o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~TIntfRef() { reset(); }
    TIntfRef &operator=(TIntfRef o)
    {
        std::swap(m_p, o.m_p);
        return *this;
    }
    void reset()
    {
        if (T *p = std::exchange(m_p, nullptr))
            p->_Release();
    }
    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T *m_p = nullptr;
};
