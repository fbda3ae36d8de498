#pragma once
// One way to tell the user that a piece of work failed. The screen service
// shows an error two ways: the error report (the module, the process and the
// error's message; the user may send a report from it) and a plain error box
// with the message. Work run through RunShowingErrorReport or
// RunShowingException ends quietly on the silent abort (EAbort) and shows any
// other error one of the two ways. Without a screen service nothing shows and
// the message goes to the program's log.

#include <QString>
#include <functional>

class Exception;

// How a piece of work ended.
enum class TWorkEnd { Done, Aborted, Failed };

// The error report of a platform error (TScreenApplication::ShowError with
// the error's message).
void ShowErrorReport(const Exception &Error);
// A plain error box with the text and, below it, the second text
// (TScreenApplication::ShowMessageKind of kind mbkError).
void ShowErrorText(const QString &Text, const QString &Second = QString());

// Runs Work. A platform error other than EAbort is shown as the error report;
// exceptions of other families pass to the caller.
TWorkEnd RunShowingErrorReport(const std::function<void()> &Work);
// Runs Work. Any error other than EAbort is shown in a plain error box
// (TScreenApplication::ShowException).
TWorkEnd RunShowingException(const std::function<void()> &Work);
