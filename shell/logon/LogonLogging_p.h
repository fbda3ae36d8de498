/*
 * Gives the logon code its logging category, named tarnik.logon.
 */
#pragma once
#include "core/Logging.h"

TARNIK_LOGGING_CATEGORY(lcLogon, "tarnik.logon")
