#include "dialogs/screen/DefaultErrorReports.h"
#include "dialogs/MessageForm.h"
#include "dialogs/screen/DefaultScreenMessages.h"

#include "services/ApplicationSupport.h"
#include "core/Exceptions.h"

namespace {
const QString Underscores = QString(57, QLatin1Char('_'));

QString nameOf(const QObject *o) { return o ? o->objectName() : QString(); }
}   // namespace

QString TDefaultErrorReports::ErrorReportText(const QString &Text, const QString &ErrorText, const QString &Module,
                                              const QString &Process)
{
    const QString moduleLine = Module.isEmpty() ? QString() : QStringLiteral("Zgłasza moduł: \"%1\"\r\n").arg(Module);
    const QString processLine =
        Process.isEmpty() ? QString() : QStringLiteral("Podczas procesu: \"%1\"\r\n").arg(Process);
    QString error = ErrorText, text = Text;
    if (error.isEmpty()) {
        error = Text;
        text.clear();
    }
    QString msg = moduleLine + processLine + QStringLiteral("wystąpił błąd...\r\n") + Underscores +
        QStringLiteral("\r\n\r\n") + error + QStringLiteral("\r\n") + Underscores + QStringLiteral("\r\n") + text;
    if (!msg.endsWith(QLatin1Char('.')))
        msg += QLatin1Char('.');
    return msg;
}

void TDefaultErrorReports::SetErrorContext(const QString &Process, QObject *Module)
{
    if (!Process.isEmpty())
        m_process = Process;
    m_module = Module;
}

void TDefaultErrorReports::ClearErrorContext()
{
    m_process.clear();
    m_module = nullptr;
}

void TDefaultErrorReports::ShowException(const std::exception &Error)
{
    QString msg = ExceptionMessage(Error);
    if (!msg.isEmpty() && msg.back() > QLatin1Char('.'))
        msg += QLatin1Char('.');
    TMessageForm::FromFlags(msg, mbfIconError | mbfOK, ApplicationSupport()->GetTitle())->Execute();
}

void TDefaultErrorReports::ShowComponentError(const QString &Text, QObject *Component)
{
    const QString text = Component ? QStringLiteral("%1\r\nKomponent: \"%2\"\r\n").arg(Text, nameOf(Component)) : Text;
    ShowError(text, nullptr);
}

void TDefaultErrorReports::ShowError(const QString &Text, const Exception *Error)
{
    const QString error = Error ? Error->Message() : CurrentExceptionMessage();
    const QString msg = ErrorReportText(Text, error, nameOf(m_module), m_process);
    TMessageForm::FromFlags(msg, mbfIconError | mbfOK, TDefaultScreenMessages::MessageCaption())->Execute();
}

void TDefaultErrorReports::ShowCurrentException()
{
    try {
        throw;
    } catch (const std::exception &e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception(QStringLiteral("Nieznany błąd")));
    }
}
