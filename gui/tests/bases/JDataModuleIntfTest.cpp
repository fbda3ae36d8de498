#include "bases/JDataModuleIntf.h"

namespace {
struct Trace {
    int destroyed = 0;
};

class CountedModule : public TDataModuleIntf {
public:
    CountedModule(TComponent *owner, Trace *trace, bool raise = false)
        : TDataModuleIntf(owner),
          m_trace(trace),
          m_raise(raise)
    {}
    ~CountedModule() override { ++m_trace->destroyed; }

protected:
    void BeforeDestruction() override
    {
        if (m_raise)
            throw EDatabaseError(QStringLiteral("Nie można zamknąć zbioru"));
    }

private:
    Trace *m_trace;
    bool m_raise;
};

// A module that counts for the modules it owns.
class OwnerModule : public TDataModuleIntf {
public:
    using TDataModuleIntf::TDataModuleIntf;
};

}   // namespace

// Two references to a self-counted module: it dies exactly at the second release.
TEST(InterfaceCounting, SelfCountedModuleDiesAtLastRelease)
{
    Trace trace;
    TIntfRef<CountedModule> first = TDataModuleIntf::CreateRefCounted<CountedModule>(&trace);
    EXPECT_TRUE(first->CountsItself());
    TIntfRef<IDataModuleIntf> second(first.get());
    EXPECT_EQ(first->RefCount(), 2);
    first.reset();
    EXPECT_EQ(trace.destroyed, 0);
    second.reset();
    EXPECT_EQ(trace.destroyed, 1);
}

// A destructor step that raises: the release still answers 0, the caller
// sees nothing and the module is gone.
TEST(InterfaceCounting, ModuleErrorAtLastReleaseIsDropped)
{
    Trace trace;
    TIntfRef<CountedModule> ref = TDataModuleIntf::CreateRefCounted<CountedModule>(&trace, true);
    CountedModule *m = ref.get();
    m->_AddRef();
    ref.reset();   // the count is 1 now: the raw pointer holds the last reference
    int answer = -2;
    EXPECT_NO_THROW(answer = m->_Release());
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(trace.destroyed, 1);
}

// Owned and plain modules: releases never free them.
TEST(InterfaceCounting, OwnedAndPlainModulesLiveOn)
{
    Trace trace;
    {
        TComponent plainOwner;
        auto *owned = new CountedModule(&plainOwner, &trace);
        EXPECT_EQ(owned->_AddRef(), -1);
        EXPECT_EQ(owned->_Release(), -1);
        EXPECT_EQ(trace.destroyed, 0);

        // Counting goes to an owner that counts.
        TIntfRef<OwnerModule> owner = TDataModuleIntf::CreateRefCounted<OwnerModule>();
        auto *inner = new CountedModule(owner.get(), &trace);
        EXPECT_EQ(inner->_AddRef(), 2);
        EXPECT_EQ(owner->RefCount(), 2);
        EXPECT_EQ(inner->_Release(), 1);
        EXPECT_EQ(trace.destroyed, 0);
        owner.reset();   // the owner frees what it owns
        EXPECT_EQ(trace.destroyed, 1);
    }
    EXPECT_EQ(trace.destroyed, 2);

    CountedModule plain(nullptr, &trace);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(plain._Release(), -1);
    EXPECT_EQ(trace.destroyed, 2);
}

