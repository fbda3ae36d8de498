/*
 * Declares the log category that c_User60.cpp writes its ignored errors under.
 */
#pragma once
#include "core/Logging.h"

TARNIK_LOGGING_CATEGORY(lcUser, "tarnik.user")
