#pragma once
// The logging category of the dictionaries area.

#include "core/Logging.h"

TARNIK_LOGGING_CATEGORY(lcDictionaries, "tarnik.dictionaries")
