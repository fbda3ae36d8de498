#include "services/SessionProof.h"

#include "core/Cp1250.h"

#include <QCryptographicHash>
#include <atomic>

namespace {
// One counter for the whole run: the server takes a call only with a number
// above the last one of its session, and a new session starts from zero.
std::atomic<uint64_t> g_counter{0};
}   // namespace

QString Sha256Hex(const QString &Text)
{
    return QString::fromLatin1(QCryptographicHash::hash(Cp1250Encode(Text), QCryptographicHash::Sha256).toHex());
}

QString SessionHandle(const QString &Secret) { return Sha256Hex(Secret); }

uint64_t NextSessionCounter() { return ++g_counter; }

QString SessionProof(const QString &Secret, const QString &Action, uint64_t ConnectionId, uint64_t Counter,
                     const QString &Text)
{
    const QString n = QString::number(Counter);
    const QString proof =
        Sha256Hex(Secret + u'|' + Action + u'|' + QString::number(ConnectionId) + u'|' + n + u'|' + Text);
    return QStringLiteral("&N=%1&P#=%2").arg(n, proof);
}

QString SessionProof(const QString &Secret, const QString &Action, uint64_t ConnectionId, const QString &Text)
{
    return SessionProof(Secret, Action, ConnectionId, NextSessionCounter(), Text);
}
