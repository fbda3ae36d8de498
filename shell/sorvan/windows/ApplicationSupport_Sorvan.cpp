#include "sorvan/windows/ApplicationSupport_Sorvan.h"

#include "sorvan/OwnerApp.h"
#include "sorvan/ReportMail.h"
#include "sorvan/VersionCheck.h"

#include "connection/ConnectSupport.h"
#include "db/SqlConnection.h"
#include "mail/ApplicationMailSender.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "services/ShellServices.h"
#include "user/IUser60.h"

#include <QCoreApplication>
#include <QPrinterInfo>

QString TApplicationSupport_Sorvan::GetDiagnosticText(const QString &, const QString &)
{
    TDiagnosticSources s;
    s.ProgramFile = QCoreApplication::applicationFilePath();
    if (auto *user = dynamic_cast<TIUser60 *>(CurrentUser())) {
        s.UserFullName = user->GetUserName();
        s.UserLogin = user->GetLogin();
    }
    if (IConnectSupport *work = ConnectSupport())
        if (TSQLConnection *conn = work->GetConnection()) {
            s.ConnectionName = conn->ConnectionName();
            s.DataBase = conn->ParamValue(QStringLiteral("Database"));
            s.HostName = conn->ParamValue(QStringLiteral("HostName"));
            if (s.HostName.isEmpty())
                s.HostName = conn->ParamValue(QStringLiteral("Socket"));
            s.DriverName = conn->DriverName();
            if (conn->Connected())
                s.DatabaseVersion = GetDatabaseVersion(*conn);
        }
    s.ReportsFolder = ReportsFolder();
    s.PrinterNames = [] { return QPrinterInfo::availablePrinterNames(); };
    return BuildDiagnosticReport(QString(), s);
}

int TApplicationSupport_Sorvan::SendErrorReport(const QString &DiagnosticText, const QString &Text,
                                                const QString &Title)
{
    QString comment;
    if (!Screen().ValueDialogs().ExecuteEditMemo(
            comment, QStringLiteral("Prosimy opisać czynności poprzedzajace błąd (Anulowanie=nie wysyłaj)")))
        return 0;
    IRegKelt *settings = RegKelt();
    // The mode is checked before the screenshot, so that a report that cannot
    // go leaves no picture behind.
    if (settings->ReadInteger(MailModeKey, 0, MailSettingsPath) != MailModeSend) {
        ScreenMessageBox(
            QStringLiteral("Bieżący tryb wysyłania wiadomości e-mail uniemożliwia wykonanie tej operacji.\r\n"
                           "Prosimy zmienić tryb w programie %1.\r\n"
                           "Klucz w rejestrze %1: \"Tryb wydruku\", wymagana wartość: 1\r\n"
                           "Kod błędu: IREG_Mail_Tryb_wydruku")
                .arg(GetTitle()),
            QString(), mbkInformation);
        return 0;
    }
    const QString recipient = settings->ReadString(ReportMailKey, QString(), MailSettingsPath).trimmed();
    IApplicationMailSender *sender = ApplicationMailSender();
    QString error;
    if (recipient.isEmpty())
        error = NoReportAddressText();
    else if (!sender)
        error = QStringLiteral("Wysyłanie poczty nie jest jeszcze dostępne; raport nie został wysłany.");
    if (!error.isEmpty()) {
        ScreenMessageBox(error, QString(), mbkError);
        return 0;
    }
    ProcessMessages();
    QString screenshot;
    if (settings->ReadBool(ReportAttachmentKey, true, MailSettingsPath) &&
        !TakeScreenshot(0, QString(), false, screenshot))
        screenshot.clear();

    TMAIL_GUI_ManagerPersist *manager = sender->GetManager();
    manager->Clear();
    manager->SetSenderMode(QStringLiteral("ORG;"));
    // The company's own address sends when it has one, else the account's.
    if (!OwnerApp().Mail.trimmed().isEmpty())
        manager->From = OwnerApp().Mail.trimmed();
    manager->Subject = QStringLiteral("ERROR firmie %1").arg(GetClientSymbol());
    manager->Body = ErrorReportBody(Text, Title, comment, DiagnosticText);
    manager->Attachments = screenshot;
    manager->ToAddresses = recipient;
    manager->SerialMode = smOneMessage;
    manager->ChooseRecipientsFirst = false;
    manager->EditBeforeSend = false;
    if (!sender->SendSilent(error)) {
        ScreenMessageBox(error, QString(), mbkError);
        return 0;
    }
    return 1;
}
