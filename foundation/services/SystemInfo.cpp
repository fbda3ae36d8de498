#include "services/SystemInfo.h"

#include "services/ScreenApplication.h"

#include "core/Exceptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <cstring>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString &hostNameOverride()
{
    static QString name;
    return name;
}

// The system host name, at most 128 characters; empty when unknown.
QString systemHostName()
{
    if (!hostNameOverride().isNull())
        return hostNameOverride();
    char buf[129] = {};
    if (gethostname(buf, sizeof buf - 1) != 0)
        return QString();
    return QString::fromLocal8Bit(buf);
}

// Looks the name up: its official name and its first IPv4 address.
bool lookUp(const QString &host, QString &official, QString &ip)
{
    if (host.isEmpty())
        return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_flags = AI_CANONNAME;
    addrinfo *res = nullptr;
    if (getaddrinfo(host.toLocal8Bit().constData(), nullptr, &hints, &res) != 0 || !res)
        return false;
    official = res->ai_canonname ? QString::fromLocal8Bit(res->ai_canonname) : host;
    char text[INET_ADDRSTRLEN] = {};
    const auto *in = reinterpret_cast<const sockaddr_in *>(res->ai_addr);
    ip = inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) ? QString::fromLatin1(text) : QString();
    freeaddrinfo(res);
    return true;
}

QHash<int, QString> &systemStrings()
{
    // Our own texts in place of the operating system's, one path placeholder each.
    static QHash<int, QString> texts = {
        {stCreateFolderQuestion, QStringLiteral("Folder %1 nie istnieje.\r\nCzy chcesz go utworzyć?")},
        {stDeviceNotReady, QStringLiteral("Urządzenie %1 nie jest gotowe.")},
    };
    return texts;
}

QString &dataFolderOverride()
{
    static QString folder;
    return folder;
}

}   // namespace

// --- Network identity ------------------------------------------------------------

void SetSystemHostNameOverride(const QString &name) { hostNameOverride() = name; }

QString GetLocalHostName()
{
    QString name, ip;
    return lookUp(systemHostName(), name, ip) ? name : QStringLiteral("Nieznany");
}

void GetLocalHostNameAndIP(QString &Name, QString &IP)
{
    Name = GetLocalHostName();
    QString official;
    if (!lookUp(systemHostName(), official, IP))
        IP.clear();
}

QString GetLocalIPAddress()
{
    QString name, ip;
    GetLocalHostNameAndIP(name, ip);
    return ip;
}

QString GetLocalComputerNameText() { return systemHostName().section(u'.', 0, 0).left(15); }

QString GetFirstMACAddress(const QString &Machine)
{
    if (!Machine.isEmpty())
        return QString();
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return QString();
    QString result;
    for (ifaddrs *a = list; a && result.isEmpty(); a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto *ll = reinterpret_cast<const sockaddr_ll *>(a->ifa_addr);
        if (ll->sll_halen != 6)
            continue;
        const unsigned char *m = ll->sll_addr;
        if (!(m[0] | m[1] | m[2] | m[3] | m[4] | m[5]))
            continue;
        result = QString::asprintf("%2.2x-%2.2x-%2.2x-%2.2x-%2.2x-%2.2x", m[0], m[1], m[2], m[3], m[4], m[5]);
    }
    freeifaddrs(list);
    return result;
}

QString GetMACAddressText(const QString &Machine) { return GetFirstMACAddress(Machine); }

void GetHostNameAndIP(QString &Name, QString &IP)
{
    if (!lookUp(systemHostName(), Name, IP)) {
        Name = QStringLiteral("nieznany");
        IP = QStringLiteral("nieznany");
    }
}

QString GetHostNameText()
{
    QString name, ip;
    GetHostNameAndIP(name, ip);
    return name;
}

QString GetHostIPText()
{
    QString name, ip;
    GetHostNameAndIP(name, ip);
    return ip;
}

QString GetHostAliasText()
{
    QString name, ip;
    GetHostNameAndIP(name, ip);
    return QStringLiteral("IP: [%1], alias:\"%2\"").arg(ip, name);
}

// --- Programs -------------------------------------------------------------------------

void RunAndWait(const QString &FileName, const QString &Parameters)
{
    const QFileInfo info(FileName);
    if (info.isFile() && info.isExecutable())
        RunProgramAndWait(FileName, QProcess::splitCommand(Parameters));
    else   // A document goes to the desktop's opener, which hands it on.
        RunProgramAndWait(QStringLiteral("xdg-open"), {FileName});
}

int RunProgramAndWait(const QString &Program, const QStringList &Arguments, const QString &Folder)
{
    QProcess process;
    if (!Folder.isEmpty())
        process.setWorkingDirectory(Folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(Program, Arguments);
    if (!process.waitForStarted())
        return -1;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        process.waitForFinished(-1);
    } else if (process.state() != QProcess::NotRunning && !QCoreApplication::closingDown()) {
        // Waits on the process's signal; windows repaint meanwhile, but keys
        // and clicks wait until the program ends, so no second command starts
        // inside the one that runs the program.
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        QObject::connect(app, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
        // A program still running when the application quits ends with it.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (process.state() != QProcess::NotRunning)
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void RepaintMainAndActiveForm()
{
    // Inside work, events are processed only through the busy window's guard.
    Screen().Busy().ProcessMessages();
}

// --- System texts and messages ---------------------------------------------------------

QString GetSystemString(int Number)
{
    QString text = systemStrings().value(Number);
    const qsizetype at = text.indexOf(u'%');
    if (at >= 0 && at + 1 < text.size() && text[at + 1].isDigit())
        text[at + 1] = u's';
    return text;
}

void SetSystemString(int Number, const QString &Text) { systemStrings().insert(Number, Text); }

QString MessageCaption()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Tarnik") : name;
}

int ShowSystemMessage(const QString &Text, const QString &Detail, int Kind)
{
    return ScreenMessageBox(Text, Detail, Kind);
}

int ShowSystemError(const QString &Text, int ErrorCode, int Kind)
{
    return ShowSystemMessage(Text, QString::fromLocal8Bit(std::strerror(ErrorCode)), Kind);
}

// --- Files and folders ----------------------------------------------------------------------

QString SanitizeFileName(const QString &Path)
{
    static const QString unsafe = QStringLiteral("\t\n\r !#$%&'*/:;<>?\\|\"");
    qsizetype start = Path.lastIndexOf(u'/') + 1;
    QString result = Path;
    for (qsizetype i = start; i < result.size(); ++i)
        if (unsafe.contains(result[i]))
            result[i] = u'_';
    return result;
}

QString GetSpecialFolder(int FolderId)
{
    QStandardPaths::StandardLocation location;
    switch (FolderId) {
    case sfDesktop: location = QStandardPaths::DesktopLocation; break;
    case sfPersonal: location = QStandardPaths::DocumentsLocation; break;
    case sfMyMusic: location = QStandardPaths::MusicLocation; break;
    case sfMyVideo: location = QStandardPaths::MoviesLocation; break;
    case sfFonts: location = QStandardPaths::FontsLocation; break;
    case sfAppData: location = QStandardPaths::GenericConfigLocation; break;
    case sfLocalAppData: location = QStandardPaths::GenericDataLocation; break;
    case sfInternetCache: location = QStandardPaths::GenericCacheLocation; break;
    case sfMyPictures: location = QStandardPaths::PicturesLocation; break;
    case sfProfile: location = QStandardPaths::HomeLocation; break;
    default: return QString();
    }
    return QStandardPaths::writableLocation(location);
}

qint64 GetFileSizeByName(const QString &FileName)
{
    const QFileInfo info(FileName);
    return info.isFile() ? info.size() : -1;
}

TDateTime GetFileDateTime(const QString &FileName)
{
    const QFileInfo info(FileName);
    if (!info.exists())
        throw EConvertError(QStringLiteral("Plik %1 nie istnieje").arg(FileName));
    return QDateTimeToDateTime(info.lastModified());
}

QString FileNameWithoutExt(const QString &FileName) { return QFileInfo(FileName).fileName().section(u'.', 0, 0); }

bool CheckDriveReady(const QString &Path)
{
    if (!Path.startsWith(u'/') || Path.startsWith(QStringLiteral("//")))
        return false;
    return QFileInfo(QStringLiteral("/")).isDir();
}

bool CreateFolderOnReadyDrive(const QString &Folder) { return CheckDriveReady(Folder) && QDir().mkdir(Folder); }

bool EnsureFolderExists(const QString &Folder, bool Ask)
{
    if (!CheckDriveReady(Folder))
        return false;
    if (QFileInfo(Folder).isDir())
        return true;
    if (!Ask)
        return false;
    const QString question = GetSystemString(stCreateFolderQuestion).replace(QStringLiteral("%s"), Folder);
    if (ShowSystemMessage(question, QString(), mbkQuestion) != idYes)
        return false;
    return CreateFolderOnReadyDrive(Folder);
}

void ListFolderFiles(const QString &Folder, QStringList *List)
{
    if (!List)
        return;
    const QDir dir(Folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : names)
        List->append(Folder + name);
}

QString GetLongPathText(const QString &Path) { return Path; }

QString GetTempSubfolder(const QString &Subfolder)
{
    QString folder = QDir::tempPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    folder += Subfolder;
    QDir().mkpath(folder);
    return folder;
}

void ClearTempSubfolder(const QString &Subfolder)
{
    QStringList files;
    ListFolderFiles(GetTempSubfolder(Subfolder), &files);
    for (const QString &f : files)
        if (QFileInfo(f).isFile() || QFileInfo(f).isSymLink())
            QFile::remove(f);
}

// --- The program's folders ----------------------------------------------------------------

QString ProgramFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString ProgramDataFolder()
{
    if (!dataFolderOverride().isEmpty())
        return dataFolderOverride();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share/tarnik");
    return QDir::cleanPath(folder);
}

void SetProgramDataFolder(const QString &Folder) { dataFolderOverride() = QDir::cleanPath(Folder); }
