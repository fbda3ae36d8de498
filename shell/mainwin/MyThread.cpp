#include "mainwin/MyThread.h"

#include "services/SessionProof.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "stored/JDBIntf.h"
#include "user/IUser60.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {
Q_LOGGING_CATEGORY(lcWorker, "tarnik.shell.worker")
const QString DefaultOwner = QStringLiteral("ALL");
}   // namespace

const QString TMyThread::AddressKey = QStringLiteral("urlRuvex_NipStatus");
const QString TMyThread::FixedTaxNumber = QStringLiteral("1234567890");

QString TMyThread::RequestAddress(const QString &Pattern, const QString &Owner, const QString &SessionName)
{
    if (Pattern.trimmed().isEmpty())
        return QString();
    QString address = Pattern.trimmed();
    // Each value fills one "%s", encoded so that it stays a query value.
    for (const QString &value : {FixedTaxNumber, Owner.isEmpty() ? DefaultOwner : Owner, SessionName}) {
        const qsizetype at = address.indexOf(QLatin1String("%s"));
        if (at < 0)
            break;
        address.replace(at, 2, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

TMyThread::TMyThread(QString Address, QObject *parent) : QThread(parent), m_address(std::move(Address)) {}

TMyThread *TMyThread::StartStatusRequest(QObject *parent)
{
    QString pattern;
    if (IRegKelt *reg = RegKelt()) {
        try {
            pattern = reg->ReadString(AddressKey, QString());
        } catch (const std::exception &e) {
            qCWarning(lcWorker) << "the status service address could not be read:" << e.what();
        }
    }
    QString owner;
    if (const auto *user = dynamic_cast<const TIUser60 *>(CurrentUser()))
        if (TDBSessionPersist *session = user->GetSessionObject())
            owner = session->Registration()->SystemOwner;
    const QString address = RequestAddress(pattern, owner, SessionHandle(SessionKey()));
    if (address.isEmpty())
        return nullptr;
    auto *thread = new TMyThread(address, parent);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

void TMyThread::run()
{
    if (m_address.isEmpty())
        return;
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(m_address)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    request.setRawHeader("Accept", "text/html, */*");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(TimeoutMs);
    QNetworkReply *reply = manager.post(request, QByteArray());
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // The answer is not read; a failure is only logged.
    if (reply->error() != QNetworkReply::NoError)
        qCInfo(lcWorker) << "the status request failed:" << reply->errorString();
    delete reply;
}
