/*
 * Turns configured address patterns into requests to company data services and sorts out what
 * comes back. Address picks the pattern for the mode, fills in the values and gives an empty
 * string when the service is not configured or its address is not acceptable; Post takes an empty
 * address as nothing to send. The requests carry their data in the address and are waited for in a
 * nested event loop. The installation identifier is shared by the whole process behind a mutex,
 * and the remaining helpers are plain text functions without state.
 */
#include "companydata/CompanyDataService.h"

#include "connection/ConnectSupport.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "stored/JDBIntf.h"
#include "user/IUser60.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QStringEncoder>
#include <QUrl>

namespace {

Q_LOGGING_CATEGORY(lcCompanyData, "tarnik.foundation.companydata")

QMutex installationMutex;
QString installationId;
// Kept apart from the identifier, because an empty identifier is also a valid result of the read.
bool installationRead = false;

bool isLoopbackHost(const QString &Host)
{
    if (Host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(Host);
    return !address.isNull() && address.isLoopback();
}

// Loading the system's certificate authorities is slow: once per run.
const QSslConfiguration &verifyingTls()
{
    static const QSslConfiguration tls = [] {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setProtocol(QSsl::TlsV1_2OrLater);
        c.setPeerVerifyMode(QSslSocket::VerifyPeer);
        c.setCaCertificates(QSslConfiguration::systemCaCertificates());
        return c;
    }();
    return tls;
}

}   // namespace

QString TCompanyDataService::SettingKey(TCompanyDataMode Mode)
{
    switch (Mode) {
    case TCompanyDataMode::KontrahInfo: return KeyKontrahInfo;
    case TCompanyDataMode::NipStatus: return KeyNipStatus;
    case TCompanyDataMode::VIESData: return KeyVIESData;
    case TCompanyDataMode::KontrahInfoFullToDB: return KeyFullInfo;
    case TCompanyDataMode::IBANStatus: return KeyIBANStatus;
    }
    return QString();
}

QString TCompanyDataService::AddressPattern(TCompanyDataMode Mode)
{
    // Missing settings and a failed read both give an empty pattern, which the callers treat as a
    // service that is not configured.
    IRegKelt *reg = RegKelt();
    if (!reg)
        return QString();
    try {
        return reg->ReadString(SettingKey(Mode), QString());
    } catch (const std::exception &e) {
        qCWarning(lcCompanyData) << "the service address could not be read:" << e.what();
        return QString();
    }
}

QString TCompanyDataService::RequestAddress(const QString &Pattern, const QStringList &Values)
{
    QString address = Pattern.trimmed();
    if (address.isEmpty())
        return QString();
    qsizetype from = 0;
    for (const QString &value : Values) {
        // Placeholders are filled by position. With "a=%s&b=%s" and the values "1 2" and "X", the
        // first step gives "a=1%202&b=%s" and the search goes on from 7, just past the inserted
        // text. Values beyond the last placeholder are ignored.
        const qsizetype at = address.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(value));
        address.replace(at, 2, encoded);
        from = at + encoded.size();
    }
    // Strict parsing also rejects a placeholder left unfilled, since "%s" is not a valid percent
    // escape.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    // Encrypted addresses may lead anywhere, plain http only to this machine. QUrl lowers the
    // scheme's case, so "HTTPS" in a pattern matches too.
    const bool secure = url.scheme() == QLatin1String("https");
    const bool local = url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
    return secure || local ? url.toString(QUrl::FullyEncoded) : QString();
}

QString TCompanyDataService::Address(TCompanyDataMode Mode, const QString &Nip, const QString &Iban,
                                     const QString &Date)
{
    const QString pattern = AddressPattern(Mode);
    // Checked before the values are gathered, so an unconfigured service causes no database query
    // for the identifier.
    if (pattern.trimmed().isEmpty())
        return QString();
    // The order of the values is the order of the pattern's placeholders: five for the account
    // check, three for the other modes.
    if (Mode == TCompanyDataMode::IBANStatus)
        return RequestAddress(pattern, {Nip, OwnerApp(), Iban, Date, InstallationId()});
    return RequestAddress(pattern, {Nip, OwnerApp(), InstallationId()});
}

QString TCompanyDataService::OwnerApp()
{
    if (const auto *user = dynamic_cast<const TIUser60 *>(CurrentUser()))
        if (TDBSessionPersist *session = user->GetSessionObject())
            if (!session->Registration()->SystemOwner.isEmpty())
                return session->Registration()->SystemOwner;
    // Reached when the user is of another kind, has no session, or the registration names no
    // owner.
    return DefaultOwner;
}

QString TCompanyDataService::InstallationId()
{
    QMutexLocker lock(&installationMutex);
    if (!installationRead) {
        // Set before the read, so a failed query or an absent connection is not tried again and
        // the identifier stays empty until SetInstallationId is called. The lock is held
        // throughout, so other threads wait for this one attempt.
        installationRead = true;
        if (IConnectSupport *connect = ConnectSupport()) {
            try {
                connect->GetString(QStringLiteral("select `Value` from _db_globals where `Key` = 'InstallationId'"),
                                   QStringLiteral("Value"), installationId);
            } catch (const std::exception &e) {
                qCWarning(lcCompanyData) << "the installation identifier could not be read:" << e.what();
            }
        }
    }
    return installationId;
}

void TCompanyDataService::SetInstallationId(const QString &Id)
{
    QMutexLocker lock(&installationMutex);
    installationId = Id;
    installationRead = true;
}

QNetworkRequest TCompanyDataService::NewRequest(const QString &Address, TCompanyDataHeaders Headers, bool FullData,
                                                int TimeoutMs)
{
    // The braces matter: with parentheses this line would declare a function.
    QNetworkRequest request{QUrl(Address)};
    if (Headers == TCompanyDataHeaders::Card) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain"));
        request.setRawHeader("Content-Encoding", "utf-8");
        request.setRawHeader("Accept", "text/html, */*");
        request.setRawHeader("Accept-Charset", "utf-8");
        if (FullData)
            request.setRawHeader("Content-Language", "pl-PL");
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
        request.setRawHeader("Accept", "text/html, */*");
    }
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Ends a transfer that has gone silent, which is what lets the waiting loop in Post finish
    // when a server does not answer.
    request.setTransferTimeout(TimeoutMs);
    request.setSslConfiguration(verifyingTls());
    return request;
}

TCompanyDataService::TAnswer TCompanyDataService::Post(const QString &Address, TCompanyDataHeaders Headers,
                                                       bool FullData, int TimeoutMs)
{
    TAnswer answer;
    if (Address.isEmpty())
        return answer;
    // Tells that a request was attempted; success shows in an empty Error.
    answer.Sent = true;
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.post(NewRequest(Address, Headers, FullData, TimeoutMs), QByteArray());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not signal again, and the loop would wait forever.
    // User input is held back meanwhile, but timers and other events still run, so other code can
    // be entered during the wait.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Error statuses from the server count as errors too, so their bodies are not passed on.
    if (reply->error() != QNetworkReply::NoError)
        answer.Error = reply->errorString();
    else
        answer.Body = reply->readAll();
    delete reply;
    return answer;
}

bool TCompanyDataService::IsErrorAnswer(const QByteArray &Body, QString &Text)
{
    // The answer's encoding is not known beforehand, so the prefix is compared as bytes in both
    // encodings, and the one that matches decodes the whole body. Text keeps the prefix and is
    // left untouched when the result is false.
    static const QByteArray utf8 = ErrorPrefix.toUtf8();
    static const QByteArray cp1250 = QStringEncoder("windows-1250").encode(ErrorPrefix);
    if (Body.startsWith(utf8)) {
        Text = QString::fromUtf8(Body);
        return true;
    }
    if (Body.startsWith(cp1250)) {
        auto decode = QStringDecoder("windows-1250");
        Text = decode(Body);
        return true;
    }
    return false;
}

QString TCompanyDataService::DecodeEntities(QString Text)
{
    Text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    Text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    Text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    Text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    // The ampersand comes last: "&amp;lt;" must become "&lt;", whereas decoding it first would go
    // on to produce "<".
    Text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return Text;
}

QString TCompanyDataService::WithoutNameFilter(const QString &Text)
{
    QString clean = Text;
    clean.remove(u'"').remove(u'\'');
    return clean;
}

QString TCompanyDataService::WithoutSymbolFilter(const QString &Text)
{
    // The leading space belongs to the set: "A. B-12/3" becomes "AB123".
    static const QString dropped = QStringLiteral(" !\"#$&'*,-./?@\\");
    QString clean;
    clean.reserve(Text.size());
    for (const QChar c : Text)
        if (!dropped.contains(c))
            clean.append(c);
    return clean;
}

TCompanyDataMode TCompanyDataService::VatMode(const QString &Nip)
{
    // A leading digit or "PL" selects the domestic check. "DE123", an empty number and a
    // lower-case "pl" all go to the other service, since the prefix is compared by case.
    if (!Nip.isEmpty() && (Nip.at(0).isDigit() || Nip.startsWith(QLatin1String("PL"))))
        return TCompanyDataMode::NipStatus;
    return TCompanyDataMode::VIESData;
}
