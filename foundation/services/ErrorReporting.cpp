/*
 * Runs work and turns the way it ended into a TWorkEnd, showing at most one error. EAbort is
 * caught ahead of the wider type, so a silent abort never reaches the display calls.
 */
#include "services/ErrorReporting.h"

#include "services/ScreenApplication.h"

#include "core/Exceptions.h"

#include <QtGlobal>

void ShowErrorReport(const Exception &Error) { ScreenErrorReport(Error.Message(), &Error); }

void ShowErrorText(const QString &Text, const QString &Second) { ScreenMessageBox(Text, Second, mbkError); }

TWorkEnd RunShowingErrorReport(const std::function<void()> &Work)
{
    try {
        Work();
        return TWorkEnd::Done;
    } catch (const EAbort &) {
        return TWorkEnd::Aborted;
    } catch (const Exception &e) {
        ShowErrorReport(e);
        return TWorkEnd::Failed;
    }
}

TWorkEnd RunShowingException(const std::function<void()> &Work)
{
    try {
        Work();
        return TWorkEnd::Done;
    } catch (const EAbort &) {
        return TWorkEnd::Aborted;
    } catch (const std::exception &e) {
        // Catching std::exception also takes standard library errors, which RunShowingErrorReport
        // lets through.
        Screen().Errors().ShowException(e);
        return TWorkEnd::Failed;
    }
}
