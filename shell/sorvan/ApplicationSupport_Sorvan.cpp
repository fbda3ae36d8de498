#include "sorvan/ApplicationSupport_Sorvan.h"

#include "sorvan/VersionCheck.h"

#include "connection/ConnectSupport.h"
#include "db/SqlConnection.h"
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
