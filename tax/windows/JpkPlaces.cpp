#include "tax/windows/JpkPlaces.h"

#include "tax/windows/FDBC_JPK.h"
#include "tax/forms/BusinessResults.h"

#include "appmodules/ModuleClasses.h"
#include "mainwin/PlaceDispatcher.h"
#include "services/ScreenApplication.h"

#include <functional>

namespace {
constexpr int JpkSysId = 44019;
constexpr int FormsSysId = 44005;     // "Formularze finansowe IPS"
constexpr int ScriptsSysId = 5163;    // "Skrypty systemowe"

// The forms module is made the first time a forms node runs (it is not
// among the modules the program makes at start-up), and kept by the
// application's modules for the rest of the run.
void withForms(const std::function<void(TDBusinessResults &)> &run)
{
    TDBusinessResults *forms = DBusinessResults();
    if (!forms)
        ApplicationModules().Adopt(std::make_unique<TDBusinessResults>(), QStringLiteral("DBusinessResults"));
    if ((forms = DBusinessResults()))
        run(*forms);
    else
        ScreenInfo(QStringLiteral("Moduł formularzy urzędowych nie został uruchomiony."));
}
}

void RegisterJpkPlaces()
{
    TJpkStatement::JpkViewWindow() = [](TJpkView &view) { TFDBC_JPK::ShowView(view); };
    TPlaceDispatcher::PlaceActions()[JpkSysId] = [] { RunJPKStatement(); };
    TPlaceDispatcher::PlaceActions()[FormsSysId] = [] {
        withForms([](TDBusinessResults &forms) { forms.ChooseAndRunForm(nullptr); });
    };
    TPlaceDispatcher::PlaceActions()[ScriptsSysId] = [] {
        withForms([](TDBusinessResults &forms) { forms.RunFormOfGroup(QStringLiteral("SSH"), nullptr); });
    };
}

void ReleaseJpkPlaces()
{
    for (const int id : {JpkSysId, FormsSysId, ScriptsSysId})
        TPlaceDispatcher::PlaceActions().erase(id);
    TJpkStatement::JpkViewWindow() = nullptr;
}
