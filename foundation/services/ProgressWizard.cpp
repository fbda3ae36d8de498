#include "services/ProgressWizard.h"

namespace {
std::unique_ptr<IProgressWizard> &shared()
{
    static std::unique_ptr<IProgressWizard> s;
    return s;
}
}   // namespace

TProgressWizardFactory &ProgressWizardFactory()
{
    static TProgressWizardFactory factory;
    return factory;
}

IProgressWizard *ProgressWizard()
{
    if (!shared() && ProgressWizardFactory())
        shared() = ProgressWizardFactory()();
    return shared().get();
}

void ResetProgressWizard() { shared().reset(); }
