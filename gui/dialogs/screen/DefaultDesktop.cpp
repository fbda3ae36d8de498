#include "dialogs/screen/DefaultDesktop.h"
#include "dialogs/TimerEx.h"

#include "services/ApplicationSupport.h"
#include "services/SystemInfo.h"
#include "services/screen/ScreenMessages.h"
#include "ui/DataModule.h"
#include "ui/Form.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QUrl>

QWidget *TDefaultDesktop::GetActiveControl() { return QApplication::focusWidget(); }

QPoint TDefaultDesktop::ActiveControlToScreen(const QPoint &Point)
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->mapToGlobal(Point) : Point;
}

QObject *TDefaultDesktop::GetApplication() { return QCoreApplication::instance(); }

QObject *TDefaultDesktop::FindComponentByName(const QString &Name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if ((qobject_cast<TForm *>(w) || qobject_cast<TDialogForm *>(w)) &&
            w->objectName().compare(Name, Qt::CaseInsensitive) == 0)
            return w;
    for (TDataModule *m : TDataModule::DataModules())
        if (m->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return m;
    return nullptr;
}

int TDefaultDesktop::RunAndWait(const QString &File, const QString &Parameters, int, const QString &Folder)
{
    // The arguments are split as a command line splits them; no shell runs.
    return RunProgramAndWait(File, QProcess::splitCommand(Parameters), Folder);
}

bool TDefaultDesktop::ShellOpen(const QString &File, const QString &, const QString &Folder)
{
    const QString path = QFileInfo(File).isRelative() && !Folder.isEmpty() ? QDir(Folder).filePath(File) : File;
    // An address with a scheme ("https:", "mailto:", "tel:") goes to the
    // desktop as it stands; a one-letter scheme is a drive, not an address.
    const QUrl address(File, QUrl::StrictMode);
    if (address.isValid() && address.scheme().size() > 1 && !QFileInfo::exists(path))
        return QDesktopServices::openUrl(address);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool TDefaultDesktop::SaveScreenshot(const QString &FileName, QString &SavedName, int Height, int Width, int Top,
                                     int Left, bool AskOpen)
{
    QString name = FileName;
    if (name.isEmpty()) {
        QDir folder(QDir::temp().filePath(QStringLiteral("Kelt_Prn")));
        folder.mkpath(QStringLiteral("."));
        for (const QString &f : folder.entryList(QDir::Files))
            folder.remove(f);
        name = folder.filePath(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
                               QStringLiteral(".jpg"));
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const bool whole = Left <= 0 || Top <= 0 || Width <= 0 || Height <= 0;
    const QPixmap shot = whole ? screen->grabWindow(0) : screen->grabWindow(0, Left, Top, Width, Height);
    if (shot.isNull() || !shot.save(name, "JPG", 40))
        return false;
    SavedName = name;
    if (AskOpen &&
        m_messages.Ask(
            QStringLiteral("Zrzut ekranu zapisano w %1\rCzy chcesz teraz otworzyć katalog z plikiem ?").arg(name),
            true))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(name).absolutePath()));
    return true;
}

QString TDefaultDesktop::GetRegistryKey()
{
    QString key = QStringLiteral("Software\\");
    if (!CompanyFolder.isEmpty())
        key += CompanyFolder + QLatin1Char('\\');
    const QString title = ApplicationSupport()->GetTitle();
    return key +
        (UseTitleInRegistryKey && !title.isEmpty()
             ? title
             : QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

QString TDefaultDesktop::GetIniFileName()
{
    if (IniFileNameHook)
        return IniFileNameHook();
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini");
}

std::shared_ptr<ITimer> TDefaultDesktop::CreateTimer() { return std::make_shared<TTimerEx>(); }
