#pragma once
// Mailing the program's reports to its support: the error report the user
// sends from an error box (TApplicationSupport_Sorvan::SendErrorReport), the
// diagnostic report of the about window (SendDiagnosticReport) and the
// screen capture of the main window (SendScreenCaptureToSupport). All go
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

// A picture of the whole screen mailed to "System_raport_mail" with the
// subject "Automatyczny Zrzut ekranu " and the body "Patrz zalacznik", from
// the company's own address (else the account's). Nothing is sent while the
// address is empty; that, a picture that cannot be taken and a refused mail
// are each shown, and success is confirmed. Answers the error text (empty
// when the picture went).
inline const QString ScreenCaptureSubject = QStringLiteral("Automatyczny Zrzut ekranu ");
inline const QString ScreenCaptureBody = QStringLiteral("Patrz zalacznik");
QString SendScreenCaptureToSupport();

// The file of the screen picture the user saves: "zrzut_ekranu.jpg" in the
// user's pictures folder (the home folder when the desktop names none).
QString ScreenCaptureFileName();
// Saves the whole screen there, replacing the last picture, and offers to
// open its folder; a failure is shown. True when the picture was saved.
bool SaveScreenCaptureFile();
