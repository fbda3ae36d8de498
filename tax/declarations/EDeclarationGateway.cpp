/*
 * Stands in for a remote gateway by keeping documents as files in a spool folder. Send_Document
 * derives a reference number from the content and writes the file; request_UPO turns the number
 * back into a path and builds a receipt from what it reads there. The files are the only link
 * between the two, so a receipt can still be asked for after a restart. Scripted answers are used
 * up in order, one per call. The process-wide gateway is held at the end of the file and made on
 * first demand.
 */
#include "tax/declarations/EDeclarationGateway.h"

#include "core/Exceptions.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

TLocalEDeclarationGateway::TLocalEDeclarationGateway(QString SpoolDir) : m_spool(std::move(SpoolDir))
{
    if (m_spool.isEmpty())
        m_spool = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                  QStringLiteral("/bramka-e-deklaracji");
}

// Creates the folder if needed, so asking has a side effect; mkpath also succeeds when the folder
// already exists.
bool TLocalEDeclarationGateway::Available(QString &Problem) const
{
    if (QDir().mkpath(m_spool))
        return true;
    Problem = QStringLiteral("Nie można utworzyć folderu kolejki lokalnej bramki: \"%1\"").arg(m_spool);
    return false;
}

// An empty result means the number is not one of this gateway's. The pattern admits no path
// separators, so a number typed by a user cannot point outside the folder.
QString TLocalEDeclarationGateway::pathOf(const QString &RefId) const
{
    // Only numbers this gateway makes name a file of its folder.
    static const QRegularExpression own(QStringLiteral("^LOKALNA-[0-9A-F]{32}$"));
    return own.match(RefId).hasMatch() ? m_spool + u'/' + RefId + QStringLiteral(".xml") : QString();
}

TStatusData TLocalEDeclarationGateway::Send_Document(const QString &Document)
{
    TStatusData answer;
    // A scripted failure is used up and raised before anything is written, so the document is not
    // spooled and the next send goes on with the following entry.
    if (!m_sends.empty() && m_sends.front().first == -1) {
        m_sends.pop_front();
        throw Exception(QStringLiteral("Brak połączenia z bramką."));
    }
    const QByteArray bytes = Document.toUtf8();
    // Half of the 64 hexadecimal digits is kept, in upper case, because pathOf accepts exactly
    // that form.
    answer.RefId = QStringLiteral("LOKALNA-") +
                   QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(32)).toUpper();
    QString problem;
    if (!Available(problem))
        throw Exception(problem);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier copy of
    // the same document intact.
    QSaveFile file(pathOf(answer.RefId));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Nie można zapisać dokumentu w folderze kolejki lokalnej bramki."));
    answer.Status = 301;
    answer.Description = QStringLiteral("Dokument w trakcie przetwarzania. ") + LocalNote;
    // The script replaces only the status and description: the document is already spooled and
    // RefId stays, so its receipt can be requested later.
    if (!m_sends.empty()) {
        std::tie(answer.Status, answer.Description) = m_sends.front();
        m_sends.pop_front();
    }
    return answer;
}

TUPOData TLocalEDeclarationGateway::request_UPO(const QString &RefId)
{
    TUPOData answer;
    // Spaces around a pasted number are dropped. A foreign number gives an empty path and gets the
    // same 300 as a number with no file.
    const QString path = pathOf(RefId.trimmed());
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        answer.Status = 300;
        answer.Description = QStringLiteral("Brak dokumentu o numerze \"%1\" w kolejce lokalnej bramki.").arg(RefId);
    } else {
        const QByteArray doc = file.readAll();
        // The file's modification time serves as the time of receipt, so sending the same document
        // again moves it forward.
        const QString spooled = QFileInfo(file).lastModified().toString(Qt::ISODate);
        answer.Status = 200;
        answer.Description = QStringLiteral("Przetwarzanie dokumentu zakończone. ") + LocalNote;
        answer.UPOText =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                           "<PotwierdzenieLokalne>\r\n"
                           "  <Uwaga>To nie jest urzędowe poświadczenie odbioru: potwierdzenie wystawiła lokalna bramka "
                           "programu, a dokument nie został wysłany do urzędu skarbowego.</Uwaga>\r\n"
                           "  <NumerReferencyjny>%1</NumerReferencyjny>\r\n"
                           "  <SkrotDokumentu algorytm=\"SHA-256\">%2</SkrotDokumentu>\r\n"
                           "  <DataPrzyjecia>%3</DataPrzyjecia>\r\n"
                           "</PotwierdzenieLokalne>\r\n")
                .arg(RefId.trimmed(),
                     QString::fromLatin1(QCryptographicHash::hash(doc, QCryptographicHash::Sha256).toBase64()), spooled);
    }
    // The script has the last word over the lookup; the receipt text survives only with status
    // 200.
    if (!m_receipts.empty()) {
        std::tie(answer.Status, answer.Description) = m_receipts.front();
        m_receipts.pop_front();
        if (answer.Status != 200)
            answer.UPOText.clear();
    }
    return answer;
}

namespace {
// A function-local static is built on first use, so the order in which source files are
// initialized does not matter.
std::shared_ptr<IEDeclarationGateway> &gateway()
{
    static std::shared_ptr<IEDeclarationGateway> g;
    return g;
}
}   // namespace

// The caller gets a plain pointer without ownership, valid while that gateway stays installed.
// After a null gateway has been set, the next call makes a new local one.
IEDeclarationGateway *EDeclarationGateway()
{
    if (!gateway())
        gateway() = std::make_shared<TLocalEDeclarationGateway>();
    return gateway().get();
}

// Releases the process's hold on the former gateway, so a pointer obtained from
// EDeclarationGateway() should not be kept across this call.
void SetEDeclarationGateway(std::shared_ptr<IEDeclarationGateway> Gateway) { gateway() = std::move(Gateway); }
