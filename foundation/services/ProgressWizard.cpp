/*
 * Makes progress windows through the installed maker and keeps one shared window.
 */
#include "services/ProgressWizard.h"

#include "services/ServiceRegistry.h"

namespace {
std::unique_ptr<IProgressWizard> &shared()
{
    static std::unique_ptr<IProgressWizard> s;
    return s;
}
}   // namespace

std::unique_ptr<IProgressWizard> NewProgressWizard()
{
    IProgressWizards *maker = Services::Get<IProgressWizards>();
    return maker ? maker->Make() : nullptr;
}

IProgressWizard *ProgressWizard()
{
    // Without a maker the pointer stays empty, so a later call tries again.
    if (!shared())
        shared() = NewProgressWizard();
    return shared().get();
}

// Pointers handed out earlier dangle after this.
void ResetProgressWizard() { shared().reset(); }
