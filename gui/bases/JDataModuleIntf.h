#pragma once
// Data modules that are handed out as interfaces: they count the references
// to their interfaces in one of three lifetimes, chosen when they are made.
// Windows are never counted: Qt frees a widget through its parent or
// deleteLater.
// - Owned (made with an owner): counting goes to the owner's interface, and
//   answers -1 when the owner counts nothing; the owner frees the object.
// - Self-counted (CreateRefCounted, no owner): the object counts and frees
//   itself when its last reference (TIntfRef) goes.
// - Plain (made without owner): nothing counts (-1); whoever made it frees it.
// Never hold an owned object through a reference as if it kept it alive, and
// never give a self-counted object a Qt parent as well.
//
// Tear-down work that may fail (saving settings, closing
// datasets) goes into BeforeDestruction, which runs before the C++
// destructor when the last reference frees the object: a module drops a
// platform error (Exception) raised there; the object is freed either way.

#include "objects/VqInterfacedComponent.h"
#include "ui/DataModule.h"

#include <atomic>

// The counting part of every counted interface.
class IInterface {
public:
    // Each answers the new count (-1 when nothing counts).
    virtual int _AddRef() = 0;
    virtual int _Release() = 0;

protected:
    ~IInterface() = default;
};

// The interface a data module gives of itself.
class IDataModuleIntf : public IInterface {
public:
    virtual void FreeSelf() = 0;

protected:
    ~IDataModuleIntf() = default;
};

// The counting of one object.
class TIntfCounter {
public:
    int AddRef();
    // Answers the new count; Dies is set when a self-counted object reached 0.
    int Release(bool &dies);

    IInterface *Controller = nullptr;   // the owner's counting; not owned
    std::atomic<int> RefCount{0};
    bool CountsItself = false;
};

class TDataModuleIntf : public TDataModule, public IDataModuleIntf {
    Q_OBJECT
public:
    explicit TDataModuleIntf(TComponent *owner = nullptr);

    // A self-counted module of class T (a descendant, constructed with no
    // owner and the further arguments), held by the reference answered.
    template <class T, class... Args> static TIntfRef<T> CreateRefCounted(Args &&...args)
    {
        T *obj = new T(nullptr, std::forward<Args>(args)...);
        obj->m_counter.CountsItself = true;
        obj->AfterConstruction();
        return TIntfRef<T>(obj);
    }

    int _AddRef() override { return m_counter.AddRef(); }
    // At 0 a self-counted module frees itself; an Exception raised while it
    // does is logged and dropped and the answer is still 0.
    int _Release() override;
    // Frees the module now: BeforeDestruction, then the destructor (which
    // runs even when BeforeDestruction raises).
    void FreeSelf() override;

    bool CountsItself() const { return m_counter.CountsItself; }
    int RefCount() const { return m_counter.RefCount; }

protected:
    // Runs after CreateRefCounted has set the lifetime; a descendant may switch
    // its counting with SetCountsItself here.
    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}
    void SetCountsItself(bool value) { m_counter.CountsItself = value; }

private:
    TIntfCounter m_counter;
};
