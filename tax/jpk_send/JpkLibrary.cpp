/*
 * Keeps a queue of checked files in memory, turns the queue into a numbered session, and writes
 * the session's files to disk only when it is waited for. The order is add, then SignSendJPK, then
 * WaitForEnd; the finish callback runs inside WaitForEnd, on the caller's thread. Saving and
 * receipts meet only through the file name made from the reference number, so a receipt can still
 * be given by a later run that uses the same spool folder.
 */
#include "tax/jpk_send/JpkLibrary.h"

#include "tax/XmlSchemaCheck.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

TLocalJpkLibrary::TLocalJpkLibrary(QString SpoolDir) : m_spool(std::move(SpoolDir))
{
    if (m_spool.isEmpty())
        m_spool = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/bramka-jpk");
}

QString TLocalJpkLibrary::SpoolDir(bool Test) const { return m_spool + (Test ? QStringLiteral("/test") : QString()); }

// Gives an empty path for a number not of the local form. The number becomes part of a file name,
// so the pattern also keeps path separators out of it.
QString TLocalJpkLibrary::pathOf(bool test, const QString &ref) const
{
    static const QRegularExpression own(QStringLiteral("^LOKALNA-JPK-[0-9A-F]{32}$"));
    return own.match(ref).hasMatch() ? SpoolDir(test) + u'/' + ref + QStringLiteral(".xml") : QString();
}

// The pair stays until the next failure; a later success does not reset it.
void TLocalJpkLibrary::fail(int code, const QString &text)
{
    m_errorCode = code;
    m_errorText = text;
}

int TLocalJpkLibrary::JPKGetLastError(QString &Text)
{
    Text = m_errorText;
    return m_errorCode;
}

int TLocalJpkLibrary::AddXMLJPK(const QByteArray &Xml, std::uint8_t, const QString &FileName)
{
    // An empty text adds nothing (the session then has no documents).
    if (Xml.isEmpty())
        return 0;
    // Every non-zero result refuses the file, whether it is an unknown form or a count of errors.
    // Refused files leave the queue as it was.
    QString report;
    if (XMLValidate(Xml, report) != 0) {
        fail(-2, QStringLiteral("Plik %1 jest niezgodny ze schematem:\r\n%2").arg(FileName, report));
        return -2;
    }
    m_pending.push_back({Xml, FileName});
    // The result is the file's position in the queue: 0 for the first, 1 for the second.
    return int(m_pending.size()) - 1;
}

int TLocalJpkLibrary::AddXMLJPKFile(const QString &FileName, std::uint8_t Kind)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(-3, QStringLiteral("Nie można odczytać pliku %1").arg(FileName));
        return -3;
    }
    return AddXMLJPK(file.readAll(), Kind, QFileInfo(FileName).fileName());
}

int TLocalJpkLibrary::SignSendJPK(bool TestMode, int, TJPKFinishCallback Finish, bool)
{
    if (m_pending.empty()) {
        fail(-10, QStringLiteral("Brak dokumentów XML"));
        return 0;
    }
    // Numbers start at 1, which leaves 0 free to mean that no session started.
    const int session = m_nextSession++;
    m_sessions[session] = TSession{std::move(m_pending), TestMode, std::move(Finish)};
    m_pending.clear();
    return session;
}

void TLocalJpkLibrary::WaitForEnd(int Session, int *)
{
    auto it = m_sessions.find(Session);
    if (it == m_sessions.end())
        return;
    // The session is taken out of the map before any callback runs, so a callback may start or
    // wait for other sessions, and a second wait for this number reports nothing.
    TSession session = std::move(it->second);
    m_sessions.erase(it);
    QDir().mkpath(SpoolDir(session.Test));
    int reports = int(session.Files.size()) + ExtraReports;
    ExtraReports = 0;
    for (int i = 0; i < reports; ++i) {
        // Extra reports repeat the last file: two files and one extra give the files 0, 1, 1.
        // SignSendJPK refuses an empty queue, so the size is at least 1 here.
        const TFile &file = session.Files.at(std::min<size_t>(i, session.Files.size() - 1));
        // The first 32 of the 64 hex digits, in upper case as pathOf demands. The same content
        // gives the same number and replaces the same spool file.
        const QString ref = QStringLiteral("LOKALNA-JPK-") +
                            QString::fromLatin1(QCryptographicHash::hash(file.Xml, QCryptographicHash::Sha256).toHex().left(32)).toUpper();
        QSaveFile out(pathOf(session.Test, ref));
        int status = 120;
        QString descr = QStringLiteral("Plik przyjęty. ") + LocalNote;
        QString error;
        int code = 0;
        if (!out.open(QIODevice::WriteOnly) || out.write(file.Xml) != file.Xml.size() || !out.commit()) {
            code = -4;
            error = QStringLiteral("Nie można zapisać pliku w folderze kolejki lokalnej bramki.");
        }
        // A scripted answer replaces the status and description only; the error text and code of
        // the save are still reported.
        if (!m_sends.empty()) {
            std::tie(status, descr) = m_sends.front();
            m_sends.pop_front();
        }
        if (session.Finish)
            session.Finish(Session, ref, status, error, code, true, 0, descr);
    }
}

bool TLocalJpkLibrary::GetUPO(bool TestMode, const QString &ReferenceNumber, QString &UPO, int &Status,
                              QString &StatusDescription)
{
    ++GetUPOCalls;
    if (OnGetUPO)
        OnGetUPO();
    const QString path = pathOf(TestMode, ReferenceNumber.trimmed());
    if (path.isEmpty()) {
        fail(-5, QStringLiteral("Nieznany numer referencyjny \"%1\".").arg(ReferenceNumber));
        return false;
    }
    QFile file(path);
    // A well-formed number without a file is an answer, 404 with an empty receipt, and not a
    // failure; only a malformed number returns false.
    if (!file.open(QIODevice::ReadOnly)) {
        Status = 404;
        StatusDescription = QStringLiteral("Brak pliku o numerze \"%1\" w kolejce lokalnej bramki.").arg(ReferenceNumber);
        UPO.clear();
    } else {
        const QByteArray doc = file.readAll();
        Status = 200;
        StatusDescription = QStringLiteral("Przetwarzanie zakończone. ") + LocalNote;
        UPO = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<PotwierdzenieLokalne>\r\n"
                             "  <Uwaga>To nie jest urzędowe poświadczenie odbioru: potwierdzenie wystawiła lokalna bramka "
                             "programu, a plik nie został wysłany do Ministerstwa Finansów.</Uwaga>\r\n"
                             "  <NumerReferencyjny>%1</NumerReferencyjny>\r\n"
                             "  <BramkaTestowa>%2</BramkaTestowa>\r\n"
                             "  <SkrotDokumentu algorytm=\"SHA-256\">%3</SkrotDokumentu>\r\n"
                             "  <DataPrzyjecia>%4</DataPrzyjecia>\r\n"
                             "</PotwierdzenieLokalne>\r\n")
                  .arg(ReferenceNumber.trimmed(), TestMode ? QStringLiteral("tak") : QStringLiteral("nie"),
                       QString::fromLatin1(QCryptographicHash::hash(doc, QCryptographicHash::Sha256).toBase64()),
                       QFileInfo(file).lastModified().toString(Qt::ISODate));
    }
    // A scripted status other than 200 also drops the receipt built above. A malformed number
    // returns earlier and uses up no scripted answer.
    if (!m_receipts.empty()) {
        std::tie(Status, StatusDescription) = m_receipts.front();
        m_receipts.pop_front();
        if (Status != 200)
            UPO.clear();
    }
    return true;
}

int TLocalJpkLibrary::XMLValidate(const QByteArray &Xml, QString &Report)
{
    const QString form = TXmlSchemaCheck::JpkV7FormOf(Xml);
    if (form.isEmpty()) {
        Report = QStringLiteral("Nie rozpoznano struktury pliku: lokalna bramka sprawdza pliki JPK_V7M i JPK_V7K.");
        return 1;
    }
    TXmlSchemaCheck check(form);
    const QStringList errors = check.Check(Xml);
    if (errors.isEmpty()) {
        Report = QStringLiteral("Plik jest zgodny ze schematem %1.").arg(form);
        return 0;
    }
    Report = QStringLiteral("Plik jest niezgodny ze schematem %1:\r\n").arg(form) + errors.join(QStringLiteral("\r\n"));
    return int(errors.size());
}

namespace {
std::shared_ptr<IJpkLibrary> &library()
{
    static std::shared_ptr<IJpkLibrary> l;
    return l;
}
}   // namespace

IJpkLibrary *JpkLibrary()
{
    // Built on first use, and again after SetJpkLibrary was given null. The shared pointer here
    // keeps ownership; callers get a plain pointer.
    if (!library())
        library() = std::make_shared<TLocalJpkLibrary>();
    return library().get();
}

void SetJpkLibrary(std::shared_ptr<IJpkLibrary> Library) { library() = std::move(Library); }
