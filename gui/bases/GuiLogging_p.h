#pragma once
// The logging category of the window framework.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcGui)
