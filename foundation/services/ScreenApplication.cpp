#include "services/ScreenApplication.h"

#include "core/Exceptions.h"

#include <QtGlobal>

TScreenApplication::TScreenApplication() = default;

TScreenApplication::~TScreenApplication() = default;

namespace {
std::shared_ptr<TScreenApplication> &screenApplicationSlot()
{
    static std::shared_ptr<TScreenApplication> s;
    return s;
}
}   // namespace

TScreenApplication *ScreenApplication() { return screenApplicationSlot().get(); }

void SetScreenApplication(std::shared_ptr<TScreenApplication> screen) { screenApplicationSlot() = std::move(screen); }

void ScreenMessage(const QString &Text)
{
    if (TScreenApplication *s = ScreenApplication())
        s->Messages().ShowMessage(Text);
    else
        qInfo("%s", qUtf8Printable(Text));
}

void ScreenWarning(const QString &Text)
{
    if (TScreenApplication *s = ScreenApplication())
        s->Messages().Warning(Text, QString());
    else
        qWarning("%s", qUtf8Printable(Text));
}

bool ScreenQuestion(const QString &Text, bool DefaultYes)
{
    if (TScreenApplication *s = ScreenApplication())
        return s->Messages().Question(Text, DefaultYes);
    qWarning("%s", qUtf8Printable(Text));
    return DefaultYes;
}

int ScreenMessageBox(const QString &Text, const QString &Detail, int Kind)
{
    if (TScreenApplication *s = ScreenApplication())
        return s->Messages().MessageBox(Text, Detail, Kind);
    qWarning("%s\n%s", qUtf8Printable(Text), qUtf8Printable(Detail));
    return Kind == mbkQuestion || Kind == mbkQuestionCancel || Kind == mbkErrorYesNo ? idYes : idOK;
}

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
