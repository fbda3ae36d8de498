/*
 * Gives the module its object name and asks ModuleReference for the module under that same name.
 */
#include "ledger/D_AutomatycznaDekretacja.h"

#include "appmodules/ModuleClasses.h"

TDAutomatycznaDekretacja::TDAutomatycznaDekretacja(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DAutomatycznaDekretacja")); }

TDAutomatycznaDekretacja *DAutomatycznaDekretacja() { return ModuleReference<TDAutomatycznaDekretacja>(QStringLiteral("DAutomatycznaDekretacja")); }
