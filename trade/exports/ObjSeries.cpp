/*
 * Passes the series wizard's actions to the server and carries document files between disk folders
 * and the attachment table. In a usual run LoadDocuments sends the checked documents,
 * ProduceDocument fills a folder, StoreFiles puts that folder's files into the table, the Write
 * functions bring them out again and StoreSignedFiles puts changed files back over their rows. The
 * folder is the hand-over point: the storing steps take the files lying directly in it, so it must
 * hold one document's files when StoreFiles runs. Kind is the one value an object keeps; the file
 * functions are static and work without it.
 */
#include "trade/exports/ObjSeries.h"
#include "trade/exports/EdiInvoice.h"
#include "trade/documents/ServerMarks.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/PresentRep.h"
#include "services/ServiceRegistry.h"
#include "settings/RegKelt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// The connection is looked up again at each call and its absence raises, so callers use the result
// without a test.
IConnectSupport *seriesWork()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return work;
}

// The parameters are created in the order of the routine's arguments. The call with question marks
// depends on that order, the one with :a, :v1, :v2, :k on the names, so a change here must suit
// both.
TParams seriesParams(const QString &Action, const QString &Value1, const QString &Value2, const QString &Kind)
{
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"v1"_s).SetValue(Value1);
    p.CreateParam(ftString, u"v2"_s).SetValue(Value2);
    p.CreateParam(ftString, u"k"_s).SetValue(Kind);
    return p;
}

// The statement text for ExecuteWithParams (positional) and for a query
// opened with named parameters.
const QString SeriesRunCall = u"CALL dbobj_series_tools(?, ?, ?, ?, '', '', '')"_s;
const QString SeriesOpenCall = u"CALL dbobj_series_tools(:a, :v1, :v2, :k, '', '', '')"_s;

// Writes the attachments of the statement's rows (FileName, Content) into
// Folder; the names written.
QStringList seriesWriteAttachments(const QString &Sql, const TParams &Params, const QString &Folder,
                                   QStringList *Skipped)
{
    std::unique_ptr<TClientDataSet> rows = seriesWork()->OpenQueryOwned(Sql, &Params);
    QStringList written;
    if (!rows || !rows->Active())
        return written;
    // The folder is made only after the rows were opened, so a failed query leaves no new folder
    // behind.
    QDir().mkpath(Folder);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        QString name = rows->FieldByName(u"FileName"_s)->AsString();
        // StoreFiles keeps full paths, so only the part after the last separator of either kind is
        // used. In "C:\a\b.pdf" the last one is at 4 and mid(5) gives "b.pdf"; with no separator
        // lastIndexOf is -1 and mid(0) keeps the whole name.
        name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
        // A name can still fail here, for example when the stored one ends in a separator and
        // nothing is left. Skipped gets the name as stored, not the shortened one.
        if (!TObjSeries::SafeFileName(name)) {
            if (Skipped)
                Skipped->append(rows->FieldByName(u"FileName"_s)->AsString());
            continue;
        }
        const QString path = QDir(Folder).filePath(name);
        QFile file(path);
        // A file of the same name already in the folder is replaced. A failure raises and ends the
        // loop; files written before it stay.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(rows->FieldByName(u"Content"_s)->AsBytes()) < 0)
            throw Exception(u"Nie można zapisać pliku %1: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString()));
        written << name;
    }
    return written;
}

}   // namespace

void TObjSeries::Run(const QString &Action, const QString &Value1, const QString &Value2) const
{
    const TParams p = seriesParams(Action, Value1, Value2, Kind);
    seriesWork()->ExecuteWithParams(SeriesRunCall, &p);
}

std::unique_ptr<TClientDataSet> TObjSeries::Open(const QString &Action) const
{
    const TParams p = seriesParams(Action, QString(), QString(), Kind);
    return seriesWork()->OpenQueryOwned(SeriesOpenCall, &p);
}

int TObjSeries::LoadDocuments(TDataSet *Rows, const QString &CheckField)
{
    // Set before the rows are tested, so later calls carry "FV" even when no document is sent.
    Kind = u"FV"_s;
    if (!Rows || !Rows->Active() || Rows->IsEmpty())
        return 0;
    // A list without one of the two columns counts as having nothing to send and raises no error.
    TField *check = Rows->FindField(CheckField);
    TField *guid = Rows->FindField(u"GUID"_s);
    if (!check || !guid)
        return 0;
    const TBookmark mark = Rows->GetBookmark();
    int count = 0;
    try {
        for (Rows->First(); !Rows->Eof(); Rows->Next()) {
            if (check->AsInteger() != 1)
                continue;
            Run(u"Insert.doc"_s, guid->AsString(), u"opng"_s);
            ++count;
        }
    } catch (...) {
        // The user's row is restored before the error goes on. Documents sent ahead of the failing
        // row have already reached the server.
        Rows->GotoBookmark(mark);
        throw;
    }
    Rows->GotoBookmark(mark);
    return count;
}

void TObjSeries::WriteChecks(TDataSet *List, bool OnlyChecked) const
{
    if (!List || !List->Active())
        return;
    // A bookmark is taken only when there is a row to return to; the same test guards the return
    // at the end.
    const TBookmark mark = List->IsEmpty() ? TBookmark() : List->GetBookmark();
    for (List->First(); !List->Eof(); List->Next()) {
        // For Checked values 1, 0 and 2, OnlyChecked sends "1" for the first and third rows.
        // Without it all three go with their own values, so the server also learns which rows are
        // unchecked.
        const int checked = List->FieldByName(u"Checked"_s)->AsInteger();
        if (OnlyChecked && checked <= 0)
            continue;
        Run(u"Insert.Chcek"_s, List->FieldByName(u"idn"_s)->AsString(),
            OnlyChecked ? u"1"_s : QString::number(checked));
    }
    if (!List->IsEmpty())
        List->GotoBookmark(mark);
}

int TObjSeries::StoreFiles(int Idn, const QString &Folder)
{
    const QStringList files = FolderFiles(Folder);
    if (files.isEmpty())
        return 0;
    QStringList rows;
    TParams p;
    int n = 0;
    for (const QString &path : files) {
        QFile file(path);
        // Files are read before the statement is sent, so one that can't be opened raises while
        // nothing is stored yet. The contents of all of them are in memory together until then.
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(u"Nie można odczytać pliku %1: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString()));
        const QByteArray bytes = file.readAll();
        const QFileInfo info(path);
        // The number makes the names unique within the one parameter list: i0, n0, s0, d0, c0 for
        // the first file, i1 and so on for the second. Their order must follow the question marks
        // of each group.
        const QString tag = QString::number(n++);
        p.CreateParam(ftInteger, u"i"_s + tag).SetValue(Idn);
        p.CreateParam(ftString, u"n"_s + tag).SetValue(QDir::toNativeSeparators(info.absoluteFilePath()));
        p.CreateParam(ftInteger, u"s"_s + tag).SetValue(int(bytes.size()));
        p.CreateParam(ftString, u"d"_s + tag).SetValue(info.lastModified().toString(u"yyyy-MM-dd hh:mm:ss"_s));
        // The bytes as a binary value: the statement carries them as a hex literal.
        p.CreateParam(ftBlob, u"c"_s + tag).SetValue(QString::fromLatin1(bytes));
        rows << u"(?, ?, ?, ?, '', '', ?)"_s;
    }
    // One statement: the document's files are stored together or not at all.
    seriesWork()->ExecuteWithParams(
        u"INSERT INTO dbobj_series_attach (idnNg, FileName, Size, DateFile, Status, Descr, Content) VALUES "_s +
            rows.join(u", "_s),
        &p);
    return int(files.size());
}

QStringList TObjSeries::WriteDocumentFiles(const QString &DocumentGuid, const QString &Folder, QStringList *Skipped)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(DocumentGuid);
    // A document standing in several series rows gets the attachments of all of them, in the order
    // they are numbered.
    return seriesWriteAttachments(u"select da.* from dbobj_series_attach da join dbobj_series d on da.idnNg = d.idn "
                                  "where d.GUIDdoc = :g order by da.idn"_s,
                                  p, Folder, Skipped);
}

QStringList TObjSeries::WriteRowFiles(int Idn, const QString &Folder, QStringList *Skipped)
{
    TParams p;
    p.CreateParam(ftInteger, u"i"_s).SetValue(Idn);
    return seriesWriteAttachments(u"select * from dbobj_series_attach where idnNg = :i order by idn"_s, p, Folder,
                                  Skipped);
}

QStringList TObjSeries::StoreSignedFiles(const QList<int> &Idns, const QString &Folder)
{
    QStringList replaced;
    // An empty list would give "IN ()", which the server can't parse.
    if (Idns.isEmpty())
        return replaced;
    QStringList keys;
    // These keys are joined into the statement's text instead of being bound; being integers, they
    // can bring in no other text.
    for (int idn : Idns)
        keys << QString::number(idn);
    IConnectSupport *work = seriesWork();
    for (const QString &path : FolderFiles(Folder)) {
        const QFileInfo info(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(u"Nie można odczytać pliku %1: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString()));
        const QByteArray bytes = file.readAll();
        // The attachment whose own file name is this one: its stored name
        // ends in a separator and the name, or is the name alone.
        TParams find;
        find.CreateParam(ftString, u"n"_s).SetValue(info.fileName());
        // The separator is part of the compared ending, so "FV_1.pdf" finds "C:\x\FV_1.pdf" by its
        // last 9 characters "\FV_1.pdf" but not "C:\x\AFV_1.pdf". RIGHT compares plain text, where
        // LIKE would take the "_" as a wildcard. Each ending is bound twice, once for its length
        // and once for the comparison.
        find.CreateParam(ftString, u"w1"_s).SetValue(u"\\"_s + info.fileName());
        find.CreateParam(ftString, u"w2"_s).SetValue(u"\\"_s + info.fileName());
        find.CreateParam(ftString, u"u1"_s).SetValue(u"/"_s + info.fileName());
        find.CreateParam(ftString, u"u2"_s).SetValue(u"/"_s + info.fileName());
        std::unique_ptr<TClientDataSet> found = work->OpenQueryOwned(
            u"SELECT idn FROM dbobj_series_attach WHERE idnNg IN (%1) AND (FileName = :n OR "
            "RIGHT(FileName, CHAR_LENGTH(:w1)) = :w2 OR RIGHT(FileName, CHAR_LENGTH(:u1)) = :u2) ORDER BY idn LIMIT 1"_s
                .arg(keys.join(u',')),
            &find);
        if (!found || !found->Active() || found->IsEmpty())
            continue;
        TParams p;
        // Latin-1 turns each byte into the one character of the same code, so no byte of the
        // content is changed or lost on the way into the string.
        p.CreateParam(ftBlob, u"c"_s).SetValue(QString::fromLatin1(bytes));
        // The stored path becomes that of the signed file. Its last part is the same as before, so
        // a later search by file name still finds the row.
        p.CreateParam(ftString, u"n"_s).SetValue(QDir::toNativeSeparators(info.absoluteFilePath()));
        p.CreateParam(ftInteger, u"s"_s).SetValue(int(bytes.size()));
        p.CreateParam(ftString, u"d"_s).SetValue(info.lastModified().toString(u"yyyy-MM-dd hh:mm:ss"_s));
        p.CreateParam(ftString, u"st"_s).SetValue(SignedStatus);
        p.CreateParam(ftInteger, u"i"_s).SetValue(found->FieldByName(u"idn"_s)->AsInteger());
        work->ExecuteWithParams(u"UPDATE dbobj_series_attach SET Content = ?, FileName = ?, Size = ?, "
                                "DateFile = ?, Status = ? WHERE idn = ?"_s,
                                &p);
        replaced << info.fileName();
    }
    return replaced;
}

bool TObjSeries::ProduceDocument(const QString &DocumentGuid, bool Pdf, bool Edi, const QString &Folder,
                                 QString &Error)
{
    Error.clear();
    QDir().mkpath(Folder);
    // Files left from the document before would otherwise be taken as this one's by the next
    // StoreFiles.
    EmptyFolder(Folder);
    bool produced = false;
    if (Pdf) {
        std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
        // Without a presenter the function ends here with an empty Error, and the EDI file isn't
        // tried either.
        if (!presenter)
            return false;
        // 666: the print was asked by the series of electronic documents.
        presenter->SetRequestTag(666);
        // The bracketed part goes to the presenter as it stands; nothing here fills it in.
        const QString output = QDir(Folder).filePath(u"FV_[nrdokfin]"_s);
        produced = presenter->PresentForGUID(QString(), DocumentGuid, pmPDF, Variant(output), Variant(u"NoDialog"_s),
                                             u"PrintMode=PDF;OutputPath="_s + output);
        if (!produced)
            Error = u"Nie utworzono pliku PDF dokumentu."_s;
    }
    if (Edi) {
        // An installed writer takes the place of the program's own.
        TEdiInvoiceWriter own;
        IEdiInvoiceWriter *writer = Services::Get<IEdiInvoiceWriter>();
        if (!writer)
            writer = &own;
        // This replaces the PDF's result. When both are asked for and only the EDI file fails, the
        // answer is false although the PDF is in the folder. With neither asked for it is false
        // too.
        produced = writer->WriteInvoice(DocumentGuid, QDir(Folder).absolutePath() + u'/', Error);
        if (produced) {
            try {
                // Without settings the status is 1, the same as the default of the setting itself.
                SetDocumentMarkOnServer(u"EDI"_s, DocumentGuid,
                                        RegKelt() ? RegKelt()->ReadInteger(EdiStatusKey, 1) : 1);
            } catch (const Exception &) {
                // The status is a mark for the register: the file stands without it.
            }
        }
    }
    return produced;
}

QString TObjSeries::TargetFolder(const QString &Template, const TObjSeriesFolderValues &Values)
{
    // A template of blanks only counts as empty.
    if (Template.trimmed().isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u"/Kelt_EXPORT"_s;
    static const QRegularExpression pathCharacters(u"[\"'\\-./\\\\{}:]"_s);
    QString path = Template;
    path.replace(u'\\', u'/');
    const std::pair<QString, QString> macros[] = {{u"%u"_s, Values.Login},
                                                  {u"%k"_s, Values.KontrIdn},
                                                  {u"%K"_s, Values.KontrSymbol},
                                                  {u"%m"_s, Values.MagIdn},
                                                  {u"%M"_s, Values.MagSymbol}};
    // Each macro's first occurrence, found in the template as typed (a value
    // put in never counts as a macro).
    QList<std::pair<qsizetype, std::pair<qsizetype, QString>>> places;
    for (const auto &[macro, value] : macros) {
        // The search minds letter case, which keeps %k and %K apart. All places are found before
        // the first replacement.
        const qsizetype at = path.indexOf(macro);
        if (at >= 0)
            places.append({at, {macro.size(), QString(value).remove(pathCharacters)}});
    }
    // Replacing from the last place to the first keeps the earlier positions true. In "D:/%k/%M"
    // the macros are at 3 and 6; with "12" and "A/1", position 6 becomes "A1" first, then position
    // 3 becomes "12", giving "D:/12/A1".
    std::sort(places.begin(), places.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[at, what] : places)
        path.replace(at, what.first, what.second);
    return path;
}

QString TObjSeries::WorkFolder(const QString &Name)
{
    // The process number keeps two copies of the program running at once out of each other's
    // files.
    const QString folder =
        QDir::tempPath() + u"/Kelt_Series_%1/%2"_s.arg(QCoreApplication::applicationPid()).arg(Name);
    QDir().mkpath(folder);
    return folder;
}

void TObjSeries::EmptyFolder(const QString &Folder)
{
    // Subfolders and what is in them stay, because only files directly in the folder are listed.
    for (const QString &path : FolderFiles(Folder))
        QFile::remove(path);
}

QStringList TObjSeries::FolderFiles(const QString &Folder)
{
    QStringList files;
    const QDir dir(Folder);
    // A missing folder reads as an empty one, so StoreFiles stores nothing and returns 0.
    if (!dir.exists())
        return files;
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        files << f.absoluteFilePath();
    return files;
}

bool TObjSeries::SafeFileName(const QString &Name)
{
    // Refusing a leading full stop covers "." and "..", and refusing the colon covers "C:". Full
    // stops inside a name are allowed: without a separator "a..b.pdf" can't lead out of the
    // folder.
    static const QRegularExpression bad(u"[/\\\\:\\x00-\\x1f]"_s);
    return !Name.isEmpty() && !Name.startsWith(u'.') && !Name.contains(bad) && Name.size() <= 255;
}
