#pragma once
// The application's support object: the window framework's, whose
// diagnostic text is the program's diagnostic report (every section once):
// the program, the station, the connection with the database's version,
// the report templates waiting in "New", the screen and the printers.
// Its error report goes to the support's address by mail (sorvan/ReportMail.h).

#include "dialogs/ApplicationSupport_.h"

class TApplicationSupport_Sorvan : public TApplicationSupport_ {
public:
    using TApplicationSupport_::TApplicationSupport_;
    QString GetDiagnosticText(const QString &Text, const QString &Title) override;
    // Asks the user what preceded the error (Cancel sends nothing) and mails
    // the error, the comment and the diagnostic text to "System_raport_mail",
    // with a screenshot when "System_raport_zalacznik" is on, when the mail
    // mode "Tryb wydruku" is 1; any other mode only says which setting it
    // needs. 1 when the report went, else 0; a failure is shown.
    int SendErrorReport(const QString &DiagnosticText, const QString &Text, const QString &Title) override;
};
