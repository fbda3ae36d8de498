#pragma once
// The logging category of the stored area.

#include "core/Logging.h"

TARNIK_LOGGING_CATEGORY(lcStored, "tarnik.stored")
