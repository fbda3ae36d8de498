#pragma once
// The default form of the error reports: the error report and the exception
// box in the framework's message window, under the program's title. Main
// thread only.

#include "services/screen/ErrorReports.h"

#include <QObject>
#include <QPointer>

class TDefaultErrorReports : public IErrorReports {
public:
    void SetErrorContext(const QString &Process, QObject *Module) override;
    void ClearErrorContext() override;
    void ShowException(const std::exception &Error) override;
    void ShowComponentError(const QString &Text, QObject *Component) override;
    void ShowError(const QString &Text, const Exception *Error) override;
    void ShowCurrentException() override;

    // The error report's text: module and process lines, "wystąpił błąd...",
    // the error text between two lines of 57 underscores, then the text; an
    // empty error text takes the text's place (which is then not repeated);
    // ended with ".".
    static QString ErrorReportText(const QString &Text, const QString &ErrorText, const QString &Module,
                                   const QString &Process);

private:
    QString m_process;
    QPointer<QObject> m_module;
};
