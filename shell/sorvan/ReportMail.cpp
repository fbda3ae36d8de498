/*
 * Words the program's reports and mails them to the support address from the settings, and saves
 * screen pictures to a file. Both senders read the address, ask for the mail sender and stop with
 * an error text if either is missing; otherwise they clear the mail manager, fill it and send
 * without a dialog. They show errors themselves and also return them, so a caller need not show
 * them again. Saving a picture to a file uses no mail.
 */
#include "sorvan/ReportMail.h"

#include "sorvan/OwnerApp.h"
#include "sorvan/VersionCheck.h"

#include "services/ApplicationSupport.h"
#include "mail/ApplicationMailSender.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

namespace {

constexpr int ReportLineWidth = 72;

// Shows the error unless it is too short to say anything.
void ShowSendError(const QString &Error)
{
    constexpr int MeaningfulErrorLength = 2;
    // A text of one or two characters is not shown, though SendDiagnosticReport still returns it.
    if (Error.size() > MeaningfulErrorLength)
        ScreenMessageBox(Error, QString(), mbkError);
}

}   // namespace

QString NoReportAddressText()
{
    return QStringLiteral("Nie podano adresu, na który wysyłane są raporty (ustawienie \"%1\" w sekcji \"%2\"); "
                          "raport nie został wysłany.")
        .arg(ReportMailKey, MailSettingsPath);
}

QString ErrorReportBody(const QString &Text, const QString &Title, const QString &Comment,
                        const QString &DiagnosticText)
{
    // The count and the character fill the line: 72 times the same sign.
    const QString underscores(ReportLineWidth, QLatin1Char('_'));
    const QString dots(ReportLineWidth, QLatin1Char('.'));
    // The parts are joined even when empty, so a missing comment leaves a blank line and the
    // layout stays the same. No line end follows the last part.
    return QStringList{underscores, Text, Title, dots, QStringLiteral("Komentarz użytkonika"), dots, Comment,
                       underscores, DiagnosticText}
        .join(QStringLiteral("\r\n"));
}

QString SendDiagnosticReport()
{
    // There may be no progress window; the helper below and the direct calls test for it, and the
    // report is sent just the same.
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    auto step = [&progress](const QString &Text) {
        if (progress)
            progress->AddStep(Text);
    };
    if (progress)
        progress->Start(false, false, QStringLiteral("Przygotowanie raportu diagnostycznego"),
                        QStringLiteral("Przygotowanie danych startowych"));

    // Each section once: the report of the support object holds them all.
    step(QStringLiteral("Zebranie danych programowych"));
    // These steps move the progress window on; the data itself is gathered by the single
    // GetDiagnosticText call after them.
    step(QStringLiteral("Zebranie danych związanych ze stanowiskiem (pamięć, zasoby, ...)"));
    step(QStringLiteral("Zebranie danych związanych z typem łączenia"));
    step(QStringLiteral("Analiza szablonów wydruków"));
    step(QStringLiteral("Zbieranie informacji podrzędnych"));
    IApplicationSupport *support = ApplicationSupport();
    const QString body = support ? support->GetDiagnosticText(QString(), QString()) : QString();
    const QString title = support ? support->GetTitle() : QString();

    step(QStringLiteral("Przygotowanie wiadomości e-mail"));
    QString error;
    // Trimmed, so that a setting of blanks counts as no address.
    const QString recipient = RegKelt()->ReadString(ReportMailKey, QString(), MailSettingsPath).trimmed();
    IApplicationMailSender *sender = ApplicationMailSender();
    // The address is tested before the sender, so when both are missing the user reads about the
    // setting, which he can mend.
    if (recipient.isEmpty()) {
        error = NoReportAddressText();
    } else if (!sender) {
        error = QStringLiteral("Wysyłanie poczty nie jest jeszcze dostępne; raport nie został wysłany.");
    } else {
        // Cleared before the fields are set, so that nothing from an earlier mail is carried into
        // this one.
        TMAIL_GUI_ManagerPersist *manager = sender->GetManager();
        manager->Clear();
        manager->SetSenderMode(QStringLiteral("ORG;"));
        manager->Subject = QStringLiteral("Informacje o systemie %1 w firmie %2").arg(title, GetClientSymbol());
        manager->Body = body;
        manager->Attachments.clear();
        manager->ToAddresses = recipient;
        manager->SerialMode = smPerRecipient;
        manager->ChooseRecipientsFirst = false;
        manager->EditBeforeSend = false;
        sender->SendSilent(error);
    }
    // Shown while the progress window still exists; the closing step after it is the same for
    // success and failure.
    ShowSendError(error);
    if (progress)
        progress->FinishInfo(QStringLiteral("Proces zakończono"));
    return error;
}

// An empty error is the leave to go on: address, sender and picture are tried in this order, and
// the first failure stops the rest.
QString SendScreenCaptureToSupport()
{
    auto show = [](const QString &Text, int Kind) { ScreenMessageBox(Text, QString(), Kind); };
    const QString recipient = RegKelt()->ReadString(ReportMailKey, QString(), MailSettingsPath).trimmed();
    IApplicationMailSender *sender = ApplicationMailSender();
    QString error;
    if (recipient.isEmpty())
        error = QStringLiteral("Nie podano adresu pomocy technicznej (ustawienie \"%1\" w sekcji \"%2\"); "
                               "zrzut ekranu nie został wysłany.")
                    .arg(ReportMailKey, MailSettingsPath);
    else if (!sender)
        error = QStringLiteral("Wysyłanie poczty nie jest jeszcze dostępne; zrzut ekranu nie został wysłany.");
    QString picture;
    // Taken after the address and the sender are known, so no picture is made that could not be
    // sent. The path comes back in picture and becomes the attachment.
    if (error.isEmpty() && !TakeScreenshot(0, QString(), false, picture))
        error = QStringLiteral("Nie udało się wykonać zrzutu ekranu; nic nie zostało wysłane.");
    // One exit for the three failures above; the mail manager has not been touched yet.
    if (!error.isEmpty()) {
        show(error, mbkError);
        return error;
    }
    TMAIL_GUI_ManagerPersist *manager = sender->GetManager();
    manager->Clear();
    manager->SetSenderMode(QStringLiteral("ORG;"));
    // Set after Clear and SetSenderMode so that neither can undo it. It relies on OwnerApp()
    // having been loaded; with a blank address From is left as those calls put it.
    if (!OwnerApp().Mail.trimmed().isEmpty())
        manager->From = OwnerApp().Mail.trimmed();
    manager->Subject = ScreenCaptureSubject;
    manager->Body = ScreenCaptureBody;
    manager->Attachments = picture;
    manager->ToAddresses = recipient;
    manager->SerialMode = smOneMessage;
    manager->ChooseRecipientsFirst = false;
    manager->EditBeforeSend = false;
    if (!sender->SendSilent(error)) {
        // The returned text must not be empty here, because callers read an empty answer as
        // success. An error "timeout" is put on a line of its own after the general sentence.
        if (error.isEmpty())
            error = QStringLiteral("Zrzut ekranu nie został wysłany.");
        else
            error = QStringLiteral("Zrzut ekranu nie został wysłany:\r") + error;
        show(error, mbkError);
        return error;
    }
    show(QStringLiteral("Zrzut ekranu został wysłany na adres %1.").arg(recipient), mbkInformation);
    return QString();
}

// Works out the path and creates nothing; SaveScreenCaptureFile makes the folder.
QString ScreenCaptureFileName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("zrzut_ekranu.jpg"));
}

bool SaveScreenCaptureFile()
{
    const QString name = ScreenCaptureFileName();
    QString saved;
    // The folder is created first, as it may not exist yet; mkpath also succeeds when it is
    // already there. If it fails, no picture is taken.
    if (QDir().mkpath(QFileInfo(name).absolutePath()) && TakeScreenshot(0, name, true, saved))
        return true;
    // Native separators are for the message; the file itself is addressed with Qt's "/".
    ScreenMessageBox(
        QStringLiteral("Nie udało się zapisać zrzutu ekranu w pliku %1.").arg(QDir::toNativeSeparators(name)),
        QString(), mbkError);
    return false;
}
