/*
 * The module takes the name DArea_Nodes, which the accessor hands to ModuleReference.
 */
#include "dictionaries/D_Area_Nodes.h"

#include "appmodules/ModuleClasses.h"

TDArea_Nodes::TDArea_Nodes(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DArea_Nodes")); }

TDArea_Nodes *DArea_Nodes() { return ModuleReference<TDArea_Nodes>(QStringLiteral("DArea_Nodes")); }
