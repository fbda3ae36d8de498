#include "services/ScreenApplication.h"

#include "core/Exceptions.h"
#include "services/ScriptedScreenApplication.h"
#include "services/screen/ScriptedErrorReports.h"
#include "services/screen/ScriptedScreenMessages.h"

#include <QtGlobal>

TScreenApplication::TScreenApplication() = default;

TScreenApplication::~TScreenApplication() = default;

namespace {

// The headless form's messages: each goes to the program's log; questions and
// message boxes answer what their box would preselect.
class THeadlessScreenMessages : public TScriptedScreenMessages {
public:
    using TScriptedScreenMessages::TScriptedScreenMessages;

    bool Ask(const QString &Question, bool DefaultYes) override
    {
        qWarning("%s", qUtf8Printable(Question));
        return DefaultYes;
    }
    void ShowMessage(const QString &Text) override { qInfo("%s", qUtf8Printable(Text)); }
    void ShowInfoOnlineHelp(const QString &Text, const QString &, int) override { qInfo("%s", qUtf8Printable(Text)); }
    void ShowErrorHelp(const QString &Text, const QString &) override { qWarning("%s", qUtf8Printable(Text)); }
    void ShowInfoHelp(const QString &Text, const QString &) override { qInfo("%s", qUtf8Printable(Text)); }
    void ShowWarningHelp(const QString &Text, const QString &) override { qWarning("%s", qUtf8Printable(Text)); }
    int ShowMessageKind(const QString &Text, const QString &Second, int Kind) override
    {
        qWarning("%s\n%s", qUtf8Printable(Text), qUtf8Printable(Second));
        const int kind = Kind & 0x7F;
        return kind == mbkQuestion || kind == mbkQuestionCancel || kind == mbkErrorYesNo ? idYes : idOK;
    }
    int ShowMessageFlags(const QString &Text, const QString &Second, int Flags) override
    {
        qWarning("%s\n%s", qUtf8Printable(Text), qUtf8Printable(Second));
        const int buttons = Flags & mbfButtonsMask;
        return buttons == mbfYesNo || buttons == mbfYesNoCancel ? idYes : idOK;
    }
};

// The headless form's error reports go to the program's log.
class THeadlessErrorReports : public TScriptedErrorReports {
public:
    using TScriptedErrorReports::TScriptedErrorReports;

    void ShowException(const std::exception &Error) override
    {
        qWarning("%s", qUtf8Printable(ExceptionMessage(Error)));
    }
    void ShowComponentError(const QString &Text, QObject *) override { qWarning("%s", qUtf8Printable(Text)); }
    void ShowError(const QString &Text, const Exception *Error) override
    {
        qWarning("%s %s", qUtf8Printable(Error ? Error->Message() : CurrentExceptionMessage()), qUtf8Printable(Text));
    }
    void ShowCurrentException() override { qWarning("%s", qUtf8Printable(CurrentExceptionMessage())); }
};

// The screen service while none is installed: the scripted roles with an
// empty script (dialogs cancelled, nothing run), messages and errors logged.
class THeadlessScreenApplication : public TScriptedScreenApplication {
public:
    THeadlessScreenApplication()
    {
        TScreenScript &script = *this;
        m_messages = std::make_unique<THeadlessScreenMessages>(script);
        m_errors = std::make_unique<THeadlessErrorReports>(script);
    }
};

}   // namespace

TScreenApplication &Screen()
{
    return *Services::Get<TScreenApplication>([] { return std::make_shared<THeadlessScreenApplication>(); });
}

TScreenApplication *ScreenApplication() { return &Screen(); }

void ScreenMessage(const QString &Text) { Screen().Messages().ShowMessage(Text); }

void ScreenWarning(const QString &Text, const QString &HelpKey) { Screen().Messages().ShowWarningHelp(Text, HelpKey); }

void ScreenError(const QString &Text, const QString &HelpKey) { Screen().Messages().ShowErrorHelp(Text, HelpKey); }

void ScreenInfo(const QString &Text, const QString &HelpKey) { Screen().Messages().ShowInfoHelp(Text, HelpKey); }

bool ScreenQuestion(const QString &Text, bool DefaultYes) { return Screen().Messages().Ask(Text, DefaultYes); }

int ScreenMessageBox(const QString &Text, const QString &Detail, int Kind)
{
    return Screen().Messages().ShowMessageKind(Text, Detail, Kind);
}

void ScreenErrorReport(const QString &Text, const Exception *Error) { Screen().Errors().ShowError(Text, Error); }

int MessageKindFlags(int Kind)
{
    switch (Kind & 0x7F) {
    case mbkInformation: return mbfIconInformation;
    case mbkQuestion: return mbfIconQuestion | mbfYesNo;
    case mbkQuestionCancel: return mbfIconQuestion | mbfYesNoCancel;
    case mbkErrorRetry:
    case mbkErrorRetry2: return mbfIconError | mbfRetryCancel;
    case mbkError: return mbfIconError;
    case mbkErrorYesNo: return mbfIconError | mbfYesNo;
    case mbkWarning: return mbfIconWarning;
    default: return 0;
    }
}

QString ExceptionMessage(const std::exception &Error)
{
    const auto *e = dynamic_cast<const Exception *>(&Error);
    return e ? e->Message() : QString::fromUtf8(Error.what());
}

QString CurrentExceptionMessage()
{
    if (!std::current_exception())
        return QString();
    try {
        throw;
    } catch (const std::exception &e) {
        return ExceptionMessage(e);
    } catch (...) {
        return QString();
    }
}
