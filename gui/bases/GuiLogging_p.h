#pragma once
// The logging category of the window framework.

#include "core/Logging.h"

TARNIK_LOGGING_CATEGORY(lcGui, "tarnik.gui")
