#pragma once
// The program-wide switch of field validation. Validators check nothing while
// it is off (the default); the application's session refresh, also run at
// logon, sets it from the shared setting "walidacja_pol_aktywna".

#include <QString>

class IRegKelt;

inline const QString FieldValidationSettingKey = QStringLiteral("walidacja_pol_aktywna");

[[nodiscard]] bool FieldValidationEnabled();
void SetFieldValidationEnabled(bool on);
// Reads the Boolean setting (created false when missing) from the store, the
// run's store when none is given, into the switch; answers the new state.
bool RefreshFieldValidationSwitch(IRegKelt *store = nullptr);
