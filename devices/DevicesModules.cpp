/*
 * Makes the mail contents module known by its class name.
 */
#include "devices/DevicesModules.h"

#include "devices/D_MailContents.h"

#include "appmodules/ModuleClasses.h"

void RegisterDevicesModules()
{
    RegisterModuleClass<TDMailContents>(QStringLiteral("TDMailContents"));
}
