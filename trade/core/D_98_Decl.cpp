#include "trade/core/D_98_Decl.h"

#include "trade/core/OPNGInfo.h"
#include "trade/core/OperKindsSync.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "settings/RegKelt.h"

TD98_Decl::TD98_Decl(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("D98_Decl"));
    // Without a connection (a window opened on its own in a test) there is
    // nothing to bring in line; the built-in kinds and default settings stay.
    if (ConnectSupport())
        SyncKinds();
    OPNGInfo().LoadDocumentSettings(RegKelt());
}

int TD98_Decl::SyncKinds() { return SyncOperKinds(ConnectSupport(), skfDataModule); }

TD98_Decl *D98_Decl() { return ModuleReference<TD98_Decl>(QStringLiteral("D98_Decl")); }
