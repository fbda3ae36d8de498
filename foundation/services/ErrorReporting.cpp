#include "services/ErrorReporting.h"

#include "services/ScreenApplication.h"

#include "core/Exceptions.h"

#include <QtGlobal>

void ShowErrorReport(const Exception &Error)
{
    if (TScreenApplication *screen = ScreenApplication())
        screen->Errors().ShowError(Error.Message(), &Error);
    else
        qWarning("%s", Error.what());
}

void ShowErrorText(const QString &Text, const QString &Second)
{
    if (TScreenApplication *screen = ScreenApplication())
        screen->Messages().ShowMessageKind(Text, Second, mbkError);
    else
        qWarning("%s\n%s", qUtf8Printable(Text), qUtf8Printable(Second));
}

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
        if (TScreenApplication *screen = ScreenApplication())
            screen->Errors().ShowException(e);
        else
            qWarning("%s", e.what());
        return TWorkEnd::Failed;
    }
}
