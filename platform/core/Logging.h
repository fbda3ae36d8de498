#pragma once
// Logging of the program: one Qt logging category per area, named
// "tarnik.<area>", and the one routine that logs an error the behaviour
// tells the code to ignore, so that no error disappears without a trace.

#include <QLoggingCategory>
#include <QString>

// Defines an area's category in a header of the area. Inline, so every file
// of the area shares the one category object.
#define TARNIK_LOGGING_CATEGORY(name, text) inline Q_LOGGING_CATEGORY(name, text)

TARNIK_LOGGING_CATEGORY(lcCore, "tarnik.core")

// Logs, as a warning on the area's category, an error that the caller
// swallows on purpose: "<context>: <class>: <message>". Call it inside the
// catch block; the error in flight gives the class and the message. Never
// raises.
void LogIgnoredError(const QLoggingCategory &category, const QString &context) noexcept;
