#pragma once
// Mailing the program's reports to its support: the error report the user
// sends from an error box (TApplicationSupport_Sorvan::SendErrorReport) and
// the diagnostic report of the about window (SendDiagnosticReport). Both go
// through the application's mail service with the station's account; the
// support's address is the setting "System_raport_mail" (section "Mail"),
// empty until the firm sets it, and nothing is sent without it.

#include <QString>

// Settings of section "Mail" read here.
inline const QString MailSettingsPath = QStringLiteral("Mail");
inline const QString ReportMailKey = QStringLiteral("System_raport_mail");
inline const QString ReportAttachmentKey = QStringLiteral("System_raport_zalacznik");
inline const QString MailModeKey = QStringLiteral("Tryb wydruku");
// The only mail mode that lets the error report go.
constexpr int MailModeSend = 1;

// What an empty "System_raport_mail" says.
QString NoReportAddressText();

// The error report's body: a line of 72 "_", the error, the title, a line of
// 72 ".", "Komentarz użytkonika", a line of dots, the comment, a line of
// underscores and the diagnostic text; lines end with "\r\n".
QString ErrorReportBody(const QString &Text, const QString &Title, const QString &Comment,
                        const QString &DiagnosticText);

// The diagnostic report, prepared in the progress window step by step and
// mailed silently to "System_raport_mail" with the subject "Informacje o
// systemie <title> w firmie <client>". A failure is shown in a message box;
// answers the error text (empty when the report went).
QString SendDiagnosticReport();
