#pragma once
// The scripted form of the error reports: keeps the error context in the
// script and records "ShowError:text|error" and "Exception:message".

#include "services/screen/ErrorReports.h"
#include "services/screen/ScreenScript.h"

class TScriptedErrorReports : public IErrorReports {
public:
    explicit TScriptedErrorReports(TScreenScript &Script) : m_script(Script) {}

    void SetErrorContext(const QString &Process, QObject *Module) override;
    void ClearErrorContext() override;
    void ShowException(const std::exception &Error) override;
    void ShowComponentError(const QString &Text, QObject *Component) override;
    void ShowError(const QString &Text, const Exception *Error) override;
    void ShowCurrentException() override;

private:
    TScreenScript &m_script;
};
