#pragma once
// The logging category of the filters.

#include <QLoggingCategory>

inline Q_LOGGING_CATEGORY(lcFilters, "tarnik.filters")
