/*
 * Asks the registry on every call, holding no editor itself.
 */
#include "services/FiltersEditor.h"

IFiltersEditor *GlobalFiltersEditor() { return Services::Get<IFiltersEditor>(); }
