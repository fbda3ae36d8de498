/*
 * Construction names the module DMailContents, and the accessor finds it by that same string.
 */
#include "devices/D_MailContents.h"

#include "appmodules/ModuleClasses.h"

TDMailContents::TDMailContents(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DMailContents")); }

TDMailContents *DMailContents() { return ModuleReference<TDMailContents>(QStringLiteral("DMailContents")); }
