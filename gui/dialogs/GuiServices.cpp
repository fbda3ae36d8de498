/*
 * Installs the window framework's implementations in the service registry and takes them out
 * again. InitGuiServices registers the screen service first; DoneGuiServices removes it after the
 * other services it clears. The window list is kept here instead of in the registry, in a
 * function-local static that both functions and WindowList share.
 */
#include "dialogs/GuiServices.h"

#include "bases/Places.h"
#include "profiles/E_Profil.h"
#include "profiles/E_Upodobania.h"
#include "dialogs/ApplicationSupport_.h"
#include "dialogs/DBScreenCursor.h"
#include "dialogs/DbGuiSupport.h"
#include "dialogs/FProgressWizard.h"
#include "dialogs/DefaultDBScreenApplication.h"
#include "dialogs/WndList.h"

#include "services/AppServices.h"
#include "core/Conversions.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "services/ScreenCursor.h"
#include "services/ServiceRegistry.h"

#include <memory>

namespace {
std::unique_ptr<TWndList> &windowList()
{
    static std::unique_ptr<TWndList> list;
    return list;
}
}   // namespace

TWndList *WindowList() { return windowList().get(); }

void InitGuiServices()
{
    Services::Install<TScreenApplication>(std::make_shared<TDefaultDBScreenApplication>());
    Services::Install<IDBScreenCursor>(std::make_shared<TDBScreenCursor>());
    InstallDbGuiServices();
    InstallProgressWizards();
    InstallPlacesBus();
    windowList() = std::make_unique<TWndList>(true);
    auto support = std::make_shared<TApplicationSupport_>();
    const TProgramVersionInfo &info = support->VersionInfo();
    // Without a product name the title is left as it is.
    if (!info.ProductName.isEmpty())
        support->SetTitle(info.ProductName);
    // With an invalid file date the text simply ends after "wersja z dnia: ".
    SetProgramVersionText(info.InternalName + QStringLiteral(" wersja z dnia: ") +
                          (info.FileDate.isValid() ? DateTimeToStr(QDateTimeToDateTime(info.FileDate)) : QString()));
    // The move empties support, so the title and version text are set before it.
    Services::Install<IApplicationSupport>(std::move(support));
    InstallProfileDialogs();
    InstallPreferencesEditor();
}

void DoneGuiServices()
{
    // The list goes first, while the services are still installed.
    windowList().reset();
    ResetProgressWizard();
    Services::Install<IProgressWizards>(nullptr);
    Services::Install<IPlacesBus>(nullptr);
    RemoveDbGuiServices();
    Services::Install<IDBScreenCursor>(nullptr);
    Services::Install<TScreenApplication>(nullptr);
    DropSplashScreen();
}
