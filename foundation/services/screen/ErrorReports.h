#pragma once
// IErrorReports: the screen service's error reports: the error context (the
// process and the module that report), the error report the user may send
// on, and the plain box of an exception. Its default form shows the
// framework's message windows; the scripted one (ScriptedErrorReports.h)
// records each call for tests.

#include <QString>
#include <exception>

class Exception;
class QObject;

class IErrorReports {
public:
    virtual ~IErrorReports() = default;

    // The process (kept when not empty) and the module named by ShowError.
    virtual void SetErrorContext(const QString &Process, QObject *Module) = 0;
    virtual void ClearErrorContext() = 0;
    virtual void ShowException(const std::exception &Error) = 0;
    // "<text>\r\nKomponent: "<name>"\r\n" with a component, then ShowError.
    virtual void ShowComponentError(const QString &Text, QObject *Component) = 0;
    // The error report: module and process lines, the error's message (of the
    // error being handled when none is given; the text when it has none), the
    // text, ended with "."; the user may send a report from it.
    virtual void ShowError(const QString &Text, const Exception *Error) = 0;
    // The standard box for the error being handled (call inside a catch block).
    virtual void ShowCurrentException() = 0;
};

// The message of an error (a platform error's own text, else what()), and of
// the error being handled (empty outside a catch block).
QString ExceptionMessage(const std::exception &Error);
QString CurrentExceptionMessage();
