/*
 * Gives the category declared in GuiLogging_p.h its one definition.
 */
#include "bases/GuiLogging_p.h"

Q_LOGGING_CATEGORY(lcGui, "tarnik.gui")
