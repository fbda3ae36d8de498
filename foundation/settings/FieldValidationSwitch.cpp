/*
 * Keeps one process-wide flag that is read without touching the settings store; a refresh with no
 * store available turns it off.
 */
#include "settings/FieldValidationSwitch.h"
#include "settings/RegKelt.h"

namespace {
bool g_fieldValidation = false;
}

bool FieldValidationEnabled() { return g_fieldValidation; }

void SetFieldValidationEnabled(bool on) { g_fieldValidation = on; }

bool RefreshFieldValidationSwitch(IRegKelt *store)
{
    if (!store)
        store = RegKelt();
    g_fieldValidation = store && store->ReadBool(FieldValidationSettingKey, false);
    return g_fieldValidation;
}
