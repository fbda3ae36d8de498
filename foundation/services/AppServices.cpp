/*
 * Gives access to the shared splash and catalogue, translates print codes, builds help addresses
 * and runs small checks that tell the user what is missing. The service functions keep nothing
 * here and go to the Services registry. The help functions share one endpoint text, and an empty
 * one means that no browser is started. The checks show a message box on failure and answer false,
 * so a caller can simply return.
 */
#include "services/AppServices.h"
#include "services/ScreenApplication.h"

#include "db/DataSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

std::shared_ptr<ISplashScreen> SplashScreen() { return Services::Shared<ISplashScreen>(); }

void DropSplashScreen() { Services::Install<ISplashScreen>(nullptr); }

std::shared_ptr<ICoresCatalogue> CoresCatalogue() { return Services::Shared<ICoresCatalogue>(); }

void ReleaseGlobalServices()
{
    DropSplashScreen();
    Services::Install<ICoresCatalogue>(nullptr);
    Services::Install<TScreenApplication>(nullptr);
}

// The kinds are not the enum's own numbers, so a cast would not do: kind 4 is pmMail, whose value
// is 8, while the value 4 is pmHTML.
TPresentMode PrintKindToPresentMode(int Kind)
{
    switch (Kind) {
    case 1: return pmPrint;
    case 2: return pmPreview;
    case 3: return pmPict;
    case 4: return pmMail;
    default: return pmNone;
    }
}

// Any action that is not a preview gives 1, even one that prints nothing; IsPrintAction tells
// those apart.
int PrintActionToPrintMode(int Action) { return Action == daPreview ? 2 : 1; }

bool IsPrintAction(int Action) { return Action == daPrint || Action == daPreview; }

namespace {
QString &helpWikiEndpoint()
{
    // The environment is read once, at the first use; a later change reaches the program only
    // through SetHelpWikiEndpoint, which writes into this same text.
    static QString endpoint = qEnvironmentVariable("TARNIK_HELP_WIKI");
    return endpoint;
}
} // namespace

QString HelpWikiEndpoint() { return helpWikiEndpoint(); }

void SetHelpWikiEndpoint(const QString &Endpoint) { helpWikiEndpoint() = Endpoint; }

// With no endpoint set the result is a bare path, so OpenHelpPage tests the endpoint first. The
// title "A&B c" goes in as "A%26B%20c".
QString HelpPageUrl(const QString &Title)
{
    // The title is one query value: '&', '#', '+' or a space in it must not
    // start another parameter or a fragment, nor be read as something else.
    return HelpWikiEndpoint()
        + QStringLiteral("/wiki/index.php?title=%1").arg(QString::fromLatin1(QUrl::toPercentEncoding(Title)));
}

bool OpenHelpPage(const QString &Title)
{
    // The browser gets the address as one argument, never through a shell.
    if (!HelpWikiEndpoint().isEmpty())
        QProcess::startDetached(QStringLiteral("xdg-open"), {HelpPageUrl(Title)});
    // True also when no address is set or the browser did not start; OpenHelpWiki does report
    // both.
    return true;
}

bool OpenHelpWiki()
{
    if (HelpWikiEndpoint().isEmpty())
        return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {HelpWikiEndpoint() + QStringLiteral("/wiki/")});
}

QString ProgramFolderFile(const QString &FileName, const QString &Dir)
{
    const QString folder = Dir.isEmpty() ? QCoreApplication::applicationDirPath() : Dir;
    // Folders in FileName are cut off: "../conf/a.xml" with Dir "/opt/app" gives "/opt/app/a.xml".
    return QDir(folder).filePath(QFileInfo(FileName).fileName());
}

bool CheckFileExists(const QString &FileName)
{
    // A folder of that name passes too, and a relative name is looked up from the current
    // directory, not the program's folder.
    if (QFileInfo::exists(FileName))
        return true;
    ScreenMessageBox(QStringLiteral("Nie odnaleziono pliku \r\n\"%1\"").arg(FileName), QString(), mbkInformation);
    return false;
}

bool CheckObjectAssigned(const void *Obj, const QString &ObjName)
{
    if (Obj)
        return true;
    ScreenMessageBox(QStringLiteral("Nie zainicjowano obiektu \r\n\"%1\"").arg(ObjName), QString(), mbkInformation);
    return false;
}

bool CheckDataSetNotEmpty(TDataSet *DataSet)
{
    // The order matters: the pointer is tested before it is used, and IsEmpty is asked only of an
    // open dataset. Null, closed and empty all end in the same message.
    if (DataSet && DataSet->Active() && !DataSet->IsEmpty())
        return true;
    ScreenMessageBox(QStringLiteral("Obiekt nie zawiera danych"), QString(), mbkInformation);
    return false;
}
