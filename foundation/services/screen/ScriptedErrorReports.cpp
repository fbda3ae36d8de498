/*
 * Writes error reports to the script's Calls and keeps the current process and module in the
 * script. Component errors end in ShowError, so they are recorded in its form.
 */
#include "services/screen/ScriptedErrorReports.h"

#include "core/Exceptions.h"

void TScriptedErrorReports::SetErrorContext(const QString &Process, QObject *Module)
{
    // An empty process name keeps the earlier one, while the module is replaced each time, even by
    // null.
    if (!Process.isEmpty())
        m_script.ErrorProcess = Process;
    m_script.ErrorModule = Module;
}

void TScriptedErrorReports::ClearErrorContext()
{
    m_script.ErrorProcess.clear();
    m_script.ErrorModule = nullptr;
}

void TScriptedErrorReports::ShowException(const std::exception &Error)
{
    m_script.Calls.append(QStringLiteral("Exception:") + ExceptionMessage(Error));
}

void TScriptedErrorReports::ShowComponentError(const QString &Text, QObject *Component)
{
    QString text = Text;
    if (Component)
        text = QStringLiteral("%1\r\nKomponent: \"%2\"\r\n").arg(Text, Component->objectName());
    // The null error makes ShowError record the message of the current exception after the text,
    // which by now may include the component's name.
    ShowError(text, nullptr);
}

void TScriptedErrorReports::ShowError(const QString &Text, const Exception *Error)
{
    m_script.Calls.append(
        QStringLiteral("ShowError:%1|%2").arg(Text, Error ? Error->Message() : CurrentExceptionMessage()));
}

void TScriptedErrorReports::ShowCurrentException()
{
    m_script.Calls.append(QStringLiteral("Exception:") + CurrentExceptionMessage());
}
