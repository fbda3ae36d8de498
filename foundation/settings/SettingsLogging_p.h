#pragma once
// The logging category of the settings area.

#include "core/Logging.h"

TARNIK_LOGGING_CATEGORY(lcSettings, "tarnik.settings")
