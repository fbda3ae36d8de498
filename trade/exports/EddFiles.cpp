/*
 * Has the server prepare EDD documents, writes their XML to files and asks the server to apply the
 * result. Prepare returns the rows, Generate writes a file for those with the status StatusOk and
 * records the outcome in the same status field, and Apply returns the server's message.
 */
#include "trade/exports/EddFiles.h"

#include "trade/exports/DocumentExports.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

IConnectSupport *eddWork()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return work;
}

}   // namespace

std::unique_ptr<TClientDataSet> TEddFiles::Prepare()
{
    IConnectSupport *work = eddWork();
    // The procedure has to run before the select, which reads the rows of t_opng_edd.
    work->ExecSQL(u"CALL zelto_EDD_tools ('invoice.to.EDD.prepare.checked','','','','','','')"_s);
    return work->OpenQueryOwned(u"select * from t_opng_edd "_s);
}

bool TEddFiles::SafeFileName(const QString &Name)
{
    static const QRegularExpression bad(uR"([/\\:\x00-\x1f*?"<>|])"_s);
    // "a.xml" passes; "a/b.xml", ".a.xml" and " a.xml" do not. Refusing separators and a leading
    // dot also rules out "..", so a name cannot point outside the folder.
    return !Name.isEmpty() && Name.size() <= 200 && !Name.startsWith(u'.') && !Name.contains(bad) &&
           Name.trimmed() == Name;
}

int TEddFiles::Generate(TDataSet *Rows, const QString &Folder)
{
    if (!Rows || !Rows->Active())
        return 0;
    const QString folder = TDocumentExports::ExportFolder(Folder);
    int written = 0;
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
        TField *status = Rows->FieldByName(u"Status_xml"_s);
        // Rows with another status are passed over and keep it.
        if (status->AsString() != StatusOk)
            continue;
        const QString name = Rows->FieldByName(u"Nazwa_pliku"_s)->AsString();
        QString result;
        if (name.isEmpty()) {
            result = StatusNoName;
        } else if (!SafeFileName(name) || folder.isEmpty()) {
            // An empty folder ends here too, since the path would otherwise start at the root as
            // "/name".
            result = StatusBadName;
        } else {
            const QString path = folder + u'/' + name;
            QFile file(path);
            // The folder has to exist already, as it is not created here. A file that cannot be
            // opened ends the whole run: earlier rows keep their new status, and this row and the
            // later ones stay unchanged.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw Exception(u"Nie można zapisać pliku %1: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString()));
            file.write(Rows->FieldByName(u"edd_xml"_s)->AsString().toUtf8());
            file.close();
            const bool exists = QFileInfo::exists(path);
            result = exists ? StatusCreated : StatusFailed;
            written += exists ? 1 : 0;
        }
        Rows->Edit();
        status->SetAsString(result);
        Rows->Post();
    }
    // The cursor is left on the first row and not past the end, where the loop stopped.
    Rows->First();
    return written;
}

QString TEddFiles::Apply()
{
    std::unique_ptr<TClientDataSet> row =
        eddWork()->OpenQueryOwned(u"CALL zelto_EDD_tools ('invoice.to.EDD.apply.checked','','','','','','')"_s);
    // An empty text means that the server gave no row, or that its message was itself empty.
    if (!row || !row->Active() || row->IsEmpty())
        return QString();
    return row->FieldByName(u"Msg"_s)->AsString();
}
