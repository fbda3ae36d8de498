#pragma once
// The filter dialog of the analyses area, as the browse shells call it: edit
// one filter container and answer whether the user accepted. The analyses
// area installs the global editor at its start; a shell may name its own.

#include "services/ServiceRegistry.h"
#include <memory>

class TFilterConteners;

class IFiltersEditor {
public:
    virtual ~IFiltersEditor() = default;
    // True when the user accepted the dialog, false when cancelled.
    virtual bool EditFilters(TFilterConteners *Filters) = 0;
};

// nullptr while none is installed.
IFiltersEditor *GlobalFiltersEditor();
