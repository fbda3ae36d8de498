#include "sorvan/ReportMail.h"

#include "sorvan/VersionCheck.h"

#include "services/ApplicationSupport.h"
#include "mail/ApplicationMailSender.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QScopeGuard>

namespace {

constexpr int ReportLineWidth = 72;

// Shows the error unless it is too short to say anything.
void ShowSendError(const QString &Error)
{
    constexpr int MeaningfulErrorLength = 2;
    if (Error.size() > MeaningfulErrorLength)
        if (TScreenApplication *screen = ScreenApplication())
            screen->Messages().ShowMessageKind(Error, QString(), mbkError);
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
    const QString underscores(ReportLineWidth, QLatin1Char('_'));
    const QString dots(ReportLineWidth, QLatin1Char('.'));
    return QStringList{underscores, Text, Title, dots, QStringLiteral("Komentarz użytkonika"), dots, Comment,
                       underscores, DiagnosticText}
        .join(QStringLiteral("\r\n"));
}

QString SendDiagnosticReport()
{
    std::unique_ptr<IProgressWizard> progress;
    if (ProgressWizardFactory())
        progress = ProgressWizardFactory()();
    auto step = [&progress](const QString &Text) {
        if (progress)
            progress->AddStep(Text);
    };
    if (progress)
        progress->Start(false, false, QStringLiteral("Przygotowanie raportu diagnostycznego"),
                        QStringLiteral("Przygotowanie danych startowych"));

    // Each section once: the report of the support object holds them all.
    step(QStringLiteral("Zebranie danych programowych"));
    step(QStringLiteral("Zebranie danych związanych ze stanowiskiem (pamięć, zasoby, ...)"));
    step(QStringLiteral("Zebranie danych związanych z typem łączenia"));
    step(QStringLiteral("Analiza szablonów wydruków"));
    step(QStringLiteral("Zbieranie informacji podrzędnych"));
    IApplicationSupport *support = ApplicationSupport();
    const QString body = support ? support->GetDiagnosticText(QString(), QString()) : QString();
    const QString title = support ? support->GetTitle() : QString();

    step(QStringLiteral("Przygotowanie wiadomości e-mail"));
    QString error;
    const QString recipient = RegKelt()->ReadString(ReportMailKey, QString(), MailSettingsPath).trimmed();
    IApplicationMailSender *sender = ApplicationMailSender();
    if (recipient.isEmpty()) {
        error = NoReportAddressText();
    } else if (!sender) {
        error = QStringLiteral("Wysyłanie poczty nie jest jeszcze dostępne; raport nie został wysłany.");
    } else {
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
    ShowSendError(error);
    if (progress)
        progress->FinishInfo(QStringLiteral("Proces zakończono"));
    return error;
}
