/*
 * Fetches export texts built by server procedures and turns settings and document names into file
 * paths for them. For an e-invoice, CreateKsefXml gets the name and the XML, and WriteKsefFile
 * then stores them in the folder worked out by ExportFolder. OptimaExport only returns its text
 * and leaves the writing to the caller. The database calls raise an error at once when there is no
 * connection.
 */
#include "trade/exports/DocumentExports.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

IConnectSupport *exportsWork()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return work;
}

}   // namespace

TDocumentExports::TKsefXml TDocumentExports::CreateKsefXml(const QString &Guid)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    std::unique_ptr<TClientDataSet> row =
        exportsWork()->OpenQueryOwned(u"CALL zelto_ef_xml('create.ef.xml', :g, '', '', '', '', '', '', '', '')"_s, &p);
    // Without a row the defaults stand: Answered is false and Status is 1, so Made() is false.
    TKsefXml answer;
    if (!row || !row->Active() || row->IsEmpty())
        return answer;
    answer.Answered = true;
    answer.Status = row->FieldByName(u"status_xml"_s)->AsInteger();
    answer.Name = row->FieldByName(u"nazwa_xml"_s)->AsString();
    answer.Xml = row->FieldByName(u"_XML"_s)->AsString();
    return answer;
}

QString TDocumentExports::KsefFileName(const QString &Name)
{
    // Returned before the replacement below, which would turn the dot of "temp.xml" into an
    // underscore.
    if (Name.isEmpty())
        return KsefFallbackName;
    static const QRegularExpression replaced(uR"(["\-./:;\\\x00-\x1f\x7f])"_s);
    // "FV/12-2024" becomes "FV_12_2024" and gets ".xml" at the end. When the cut would fall inside
    // a surrogate pair, it is made one unit earlier, so that no half character is left in the
    // name.
    QString name = QString(Name).replace(replaced, u"_"_s);
    // A file name holds at most 255 bytes (UTF-8 up to three a character).
    if (name.size() > KsefFileNameLength)
        name.truncate(name[KsefFileNameLength - 1].isHighSurrogate() ? KsefFileNameLength - 1 : KsefFileNameLength);
    return name + u".xml"_s;
}

QString TDocumentExports::ExportFolder(const QString &Setting)
{
    QString folder = Setting.trimmed();
    if (folder.isEmpty())
        return folder;
    // Has to come before the drive test, which looks for "c:/" or a bare "c:". A text such as
    // "c:temp" does not count as a drive path.
    folder.replace(u'\\', u'/');
    static const QRegularExpression drive(u"^[A-Za-z]:(/|$)"_s);
    if (drive.match(folder).hasMatch())
        folder = QDir::homePath() + u'/' + folder.mid(2);
    // Also removes the doubled slash left by the drive step: "c:/temp/x" gives home + "/" +
    // "/temp/x".
    return QDir::cleanPath(folder);
}

QString TDocumentExports::WriteKsefFile(const QString &Folder, const QString &Name, const QString &Xml)
{
    const QString folder = ExportFolder(Folder);
    if (folder.isEmpty())
        throw Exception(u"Nie ustawiono katalogu plików e-faktur (ustawienie „%1”)."_s.arg(KsefFolderKey));
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        throw Exception(u"Nie można utworzyć katalogu %1."_s.arg(QDir::toNativeSeparators(folder)));
    const QString path = folder + u'/' + KsefFileName(Name);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an earlier file of that name intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Xml.toUtf8()) < 0 || !file.commit())
        throw Exception(u"Nie można zapisać pliku %1: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString()));
    return path;
}

QString TDocumentExports::OptimaExport(const QDate &First, const QDate &Last, int *Count)
{
    IConnectSupport *work = exportsWork();
    TParams p;
    p.CreateParam(ftString, u"od"_s).SetValue(First.toString(Qt::ISODate));
    p.CreateParam(ftString, u"do"_s).SetValue(Last.toString(Qt::ISODate));
    // The question marks take the parameters by position, so the first day has to be created
    // before the last. @tmp is a session variable: the calls here have to share one connection and
    // keep their order.
    work->ExecuteWithParams(u"CALL drux2optima('data.prepare', ?, ?, '', @tmp)"_s, &p);
    std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(u"CALL drux2optima('xml.create', '', '', '', @tmp)"_s);
    // Set before the XML answer is checked, so the caller gets a count even when the returned text
    // is empty.
    if (Count) {
        std::unique_ptr<TClientDataSet> n = work->OpenQueryOwned(u"SELECT @tmp AS ile"_s);
        *Count = n && n->Active() && !n->IsEmpty() ? n->FieldByName(u"ile"_s)->AsInteger() : 0;
    }
    if (!row || !row->Active() || row->IsEmpty())
        return QString();
    return row->FieldByName(u"_RepContent"_s)->AsString();
}

QString TDocumentExports::IndividualTransferTitle(const QString &Text, const QDate &Issued)
{
    // "Czynsz" issued on 5 March 2024 gives "Czynsz 03/2024".
    return Text + u' ' + Issued.toString(u"MM/yyyy"_s);
}
