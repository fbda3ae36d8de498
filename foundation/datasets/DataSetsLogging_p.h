#pragma once
// The logging category of the datasets area.

#include "core/Logging.h"

TARNIK_LOGGING_CATEGORY(lcDataSets, "tarnik.datasets")
