/*
 * Gets presenters from the installed maker and prepares a mail folder for this process.
 */
#include "services/PresentRep.h"

#include "services/ServiceRegistry.h"

#include <QCoreApplication>
#include <QDir>

std::unique_ptr<IPresentRep> NewPresentRep(const QString &Kind)
{
    IPresentReps *maker = Services::Get<IPresentReps>();
    return maker ? maker->Make(Kind) : nullptr;
}

QString PresentMailFolder()
{
    // Process 4120 gets a folder ending in "/Kelt_Prn_4120/"; the closing slash lets a file name
    // be appended directly.
    const QString folder = QDir::tempPath() + QStringLiteral("/Kelt_Prn_%1/").arg(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    return folder;
}
