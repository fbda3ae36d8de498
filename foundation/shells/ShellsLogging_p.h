#pragma once
// The logging category of the shells area.

#include "core/Logging.h"

TARNIK_LOGGING_CATEGORY(lcShells, "tarnik.shells")
