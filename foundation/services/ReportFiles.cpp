/*
 * Finds a report template by its bare file name and returns the path to open. ResolveReportFile
 * can first record the template in the system_files table, then searches the program data folders,
 * then the delivered reports, and last the folder of new templates, from which it copies the file
 * into Reports. The recorded type also decides the order of the search.
 */
#include "services/ReportFiles.h"

#include "services/SystemInfo.h"
#include "connection/ConnectSupport.h"
#include "core/Logging.h"
#include "services/ScreenApplication.h"

#include "db/ClientDataSet.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <memory>

Q_LOGGING_CATEGORY(lcReports, "tarnik.reports")

namespace {

const QString reports = QStringLiteral("/Reports");
const QString reportsPL = QStringLiteral("/Reports/PL");
const QString reportsZelto = QStringLiteral("/Reports/Zelto");
const QString newTemplates = QStringLiteral("/New");

// A new row for the name, or the time of its use on the existing one. The
// name goes to the server as a bound value, never as statement text.
void registerTemplate(const QString &name, const QString &type)
{
    // Without a live connection the registration is skipped and the file search still goes on.
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection() || !work->GetConnection()->Connected())
        return;
    try {
        TParams byName;
        byName.CreateParam(ftString, QStringLiteral("FileName")).SetValue(name);
        std::unique_ptr<TSQLResult> found;
        work->ExecuteWithParams(QStringLiteral("SELECT idn FROM system_files WHERE FileName = ?"), &byName, &found);
        if (!found || found->RowCount() == 0) {
            TParams row;
            row.CreateParam(ftString, QStringLiteral("GUID")).SetValue(name);
            row.CreateParam(ftString, QStringLiteral("FileName")).SetValue(name);
            row.CreateParam(ftString, QStringLiteral("Type")).SetValue(type);
            work->ExecuteWithParams(QStringLiteral("INSERT INTO system_files SET GUID = ?, FileName = ?, Type = ?"),
                                    &row);
        } else {
            // The markers are positional, so the parameters must be created in the order of the
            // statement: GUID, FileName, then the name to match.
            TParams row;
            row.CreateParam(ftString, QStringLiteral("GUID")).SetValue(name);
            row.CreateParam(ftString, QStringLiteral("FileName")).SetValue(name);
            row.CreateParam(ftString, QStringLiteral("Where")).SetValue(name);
            work->ExecuteWithParams(
                QStringLiteral("UPDATE system_files SET GUID = ?, Last_Use = NOW(), FileName = ? WHERE FileName = ?"),
                &row);
        }
    } catch (const std::exception &) {
        // A database error ends here in the log, so it cannot stop the template from being found.
        LogIgnoredError(lcReports(), QStringLiteral("Rejestracja szablonu %1 nie powiodła się").arg(name));
    }
}

}   // namespace

QString ReportFileType(const QString &FileName)
{
    // Only the text after the last dot counts, in any case: "Faktura.v2.FR3" gives "fr3" and so
    // PRN.
    const QString ext = QFileInfo(FileName).suffix().toLower();
    if (ext == u"fr3")
        return QStringLiteral("PRN");
    if (ext == u"frf")
        return QStringLiteral("FRF");
    if (ext == u"xml")
        return QStringLiteral("XML");
    if (ext == u"rtf")
        return QStringLiteral("RTF");
    if (ext == u"jpg")
        return QStringLiteral("jpg");
    if (ext == u"bmp")
        return QStringLiteral("bmp");
    return QStringLiteral("???");
}

QString ResolveReportFile(const QString &FileName, bool ShowMissing, bool RegisterFile)
{
    // Any folder in the argument is dropped, so the search stays within the known folders.
    const QString name = QFileInfo(FileName).fileName();
    const QString root = ProgramDataFolder();
    // This path is also the answer when nothing is found, so a returned path does not prove that
    // the file exists.
    QString result = root + u'/' + name;
    if (name.isEmpty())
        return result;
    for (const QString &folder : {reports, reportsPL, reportsZelto})
        QDir().mkpath(root + folder);

    // The type stays empty unless RegisterFile is set, and that changes the search below.
    QString type;
    if (RegisterFile) {
        type = ReportFileType(name);
        registerTemplate(name, type);
    }

    // The first match wins. "Faktura.fr3" with RegisterFile has type PRN and is sought in
    // Reports/PL first and in the root last; without RegisterFile the root comes first.
    const QStringList order = type == u"RTF" || type == u"PRN"
        ? QStringList{reportsPL, reportsZelto, reports, QString()}
        : QStringList{QString(), reportsPL, reportsZelto, reports};
    for (const QString &folder : order) {
        const QString path = root + folder + u'/' + name;
        if (QFileInfo(path).isFile())
            return path;
    }
    if (QString delivered = DeliveredReportFile(name); !delivered.isEmpty())
        return delivered;

    const QString fresh = root + newTemplates + u'/' + name;
    if (QFileInfo(fresh).isFile()) {
        const QString copy = root + reports + u'/' + name;
        // QFile::copy does not overwrite, so the target name must be free.
        QFile::remove(copy);
        if (QFile::copy(fresh, copy))
            return copy;
        return result;
    }
    if (ShowMissing) {
        ScreenMessage(QStringLiteral("Nie odnaleziono pliku raportu: ") + name);
    }
    return result;
}

QString DeliveredReportFile(const QString &FileName)
{
    const QString name = QFileInfo(FileName).fileName();
    if (name.isEmpty())
        return {};
    // The two parts are joined without a separator, so the folder constant must end with one.
    const QString path = DeliveredReportsFolder + name;
    return QFileInfo(path).isFile() ? path : QString();
}

// Tests only the prefix; the file itself need not exist.
bool IsDeliveredReportFile(const QString &Path) { return Path.startsWith(DeliveredReportsFolder); }
