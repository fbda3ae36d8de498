#pragma once
// The logging category of the connection area.

#include "core/Logging.h"

TARNIK_LOGGING_CATEGORY(lcConnection, "tarnik.connection")
