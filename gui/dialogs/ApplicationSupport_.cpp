/*
 * Answers questions about the running program and its surroundings: version text, title, screen
 * size, report files, host name and shutdown. The version data is held in m_info from construction
 * on, while the title, screen and host are asked for at each call. Finding a report builds on the
 * two folder methods, one giving the user's working copies and the other the places new reports
 * come from.
 */
#include "dialogs/ApplicationSupport_.h"

#include "services/AppServices.h"
#include "core/Conversions.h"
#include "core/FormatDateTime.h"
#include "services/ScreenApplication.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

// A snapshot: application name, organization and version must be set before the call to appear in
// it. FileDate is the executable's last modification time.
TProgramVersionInfo TProgramVersionInfo::FromApplication()
{
    TProgramVersionInfo info;
    info.ProductName = QCoreApplication::applicationName();
    info.CompanyName = QCoreApplication::organizationName();
    info.FileVersion = QCoreApplication::applicationVersion();
    info.InternalName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    info.FileDate = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    return info;
}

TApplicationSupport_::TApplicationSupport_(TProgramVersionInfo info) : m_info(std::move(info)) {}

QObject *TApplicationSupport_::GetApplication() { return QCoreApplication::instance(); }

quintptr TApplicationSupport_::GetHandle()
{
    QWidget *w = QApplication::activeWindow();
    // winId() makes Qt create a native window if there is none yet; 0 means no window of the
    // program is active.
    return w ? quintptr(w->winId()) : 0;
}

void TApplicationSupport_::ProcessMessages()
{
    // Only the busy window's guarded processing runs inside work.
    Screen().Busy().ProcessMessages();
}

QString TApplicationSupport_::GetTitle() { return QGuiApplication::applicationDisplayName(); }

void TApplicationSupport_::SetTitle(const QString &Value) { QGuiApplication::setApplicationDisplayName(Value); }

QString TApplicationSupport_::GetExeName() { return QCoreApplication::applicationFilePath(); }

int TApplicationSupport_::GetScreenWidth()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int TApplicationSupport_::GetScreenHeight()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

QString TApplicationSupport_::GetVersionText(bool WithTime, const QString &Suffix)
{
    // Without a valid file date the stamp is left out: "1.2" and suffix "A" give "1.2-A". In these
    // formats n stands for minutes, as m is the month.
    const QString stamp = m_info.FileDate.isValid()
        ? FormatDateTime(QStringLiteral("-yymmdd-hhnn"), QDateTimeToDateTime(m_info.FileDate))
        : QString();
    const QString version = m_info.FileVersion + stamp + QLatin1Char('-') + Suffix;
    const QString time =
        WithTime ? QStringLiteral("   ") + FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), Now()) : QString();
    // The product is named by the program's title.
    return QStringLiteral(" (%1) Wydrukowano programem %2 %3 firmy %4 (wer.%5) %6")
        .arg(GetTitle(), m_info.ProductName, QString(), m_info.CompanyName, version, time);
}

QString TApplicationSupport_::ReportsFolder()
{
    QDir data(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Creates the folder on demand, so asking for the path has a side effect that LocateReportFile
    // has to allow for.
    data.mkpath(QStringLiteral("Reports"));
    return data.filePath(QStringLiteral("Reports"));
}

QStringList TApplicationSupport_::NewReportsFolders()
{
    QStringList folders;
    // The writable location comes first in this list, so a new report there wins over one in a
    // shared folder.
    for (const QString &d : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        folders << QDir(d).filePath(QStringLiteral("New"));
    return folders;
}

// Tries the path as given, then the bare name in the current folder, then Reports, and last copies
// the file there from a New folder. FileName is rewritten on the way and is left as the bare name
// when nothing is found.
bool TApplicationSupport_::LocateReportFile(QString &FileName, bool Warn)
{
    if (!QFileInfo::exists(FileName)) {
        const QString bare = QFileInfo(FileName).fileName();
        const QDir reportsParent(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        // Has to be asked before ReportsFolder(), which creates the folder.
        const bool reportsExisted = reportsParent.exists(QStringLiteral("Reports"));
        const QString reports = ReportsFolder();
        FileName = bare;
        if (QFileInfo::exists(bare)) {
            // Found in the current folder: the bare name stays.
        } else if (reportsExisted && QFileInfo::exists(QDir(reports).filePath(bare))) {
            FileName = QDir(reports).filePath(bare);
        } else {
            bool copied = false;
            for (const QString &folder : NewReportsFolders()) {
                const QString fresh = QDir(folder).filePath(bare);
                if (!QFileInfo::exists(fresh))
                    continue;
                const QString target = QDir(reports).filePath(bare);
                // QFile::copy() does not overwrite, so an existing target must go first.
                QFile::remove(target);
                if (QFile::copy(fresh, target))
                    FileName = target;
                // Marks that a New folder had the file, even if copying failed; the check at the
                // end decides the result.
                copied = true;
                break;
            }
            if (!copied)
                ScreenMessageBox(QStringLiteral("Nie odnaleziono pliku raportu: ") + bare, QString(), mbkInformation);
        }
    }
    const bool found = QFileInfo::exists(FileName);
    if (!found && Warn)
        CheckFileExists(FileName);
    return found;
}

QString TApplicationSupport_::GetDiagnosticText(const QString &, const QString &) { return QString(); }

int TApplicationSupport_::ReportError(const QString &Text, const QString &Title)
{
    return SendErrorReport(GetDiagnosticText(Text, Title), Text, Title);
}

int TApplicationSupport_::SendErrorReport(const QString &, const QString &, const QString &) { return 0; }

QString TApplicationSupport_::GetHostText(int Kind)
{
    const QString unknown = QStringLiteral("nieznany");
    QString name = QHostInfo::localHostName();
    if (name.isEmpty())
        name = unknown;
    QString ip = unknown;
    if (name != unknown) {
        // The lookup blocks until it is answered, and it runs for every Kind. The first IPv4
        // address is taken; with none, the text reads like IP: [nieznany], alias:"pc1".
        for (const QHostAddress &a : QHostInfo::fromName(name).addresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                ip = a.toString();
                break;
            }
    }
    switch (Kind) {
    case 0: return ip;
    case 1: return name;
    default: return QStringLiteral("IP: [%1], alias:\"%2\"").arg(ip, name);
    }
}

void TApplicationSupport_::BringToFront()
{
    if (QWidget *w = QApplication::activeWindow() ? QApplication::activeWindow() : nullptr) {
        w->raise();
        w->activateWindow();
    }
}

bool TApplicationSupport_::Terminated() { return ApplicationTerminated(); }

void TApplicationSupport_::Terminate()
{
    // Set first, so that code polling Terminated() sees it while the rest is shut down.
    SetApplicationTerminated(true);
    DropSplashScreen();
    // Only tells the event loop to end and then returns, so the popups below are still hidden.
    QCoreApplication::exit(0);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isWindow() && (w->windowFlags() & Qt::Popup) == Qt::Popup)
            w->hide();
}
