/*
 * Gives the persons sources one shared logging category for their messages.
 */
#pragma once

#include "core/Logging.h"

TARNIK_LOGGING_CATEGORY(lcPersons, "tarnik.parties.persons")
