#pragma once
// TIbanStatusClient: the network side of TBankAccountVerifier, living in the
// verifier's worker thread. Each Post sends one POST with an empty body and
// answers once through Answered (the body, or the error text of a failed
// request); AbortAll drops every request still waiting, without answers.

#include <QHash>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

class TIbanStatusClient : public QObject {
    Q_OBJECT
public:
    explicit TIbanStatusClient(int TimeoutMs) : m_timeoutMs(TimeoutMs) {}

public Q_SLOTS:
    void Post(int Tag, const QString &Address);
    void AbortAll();

Q_SIGNALS:
    void Answered(int Tag, const QByteArray &Body, const QString &Error);

private:
    // Made in the worker thread at the first request; a child of this object.
    QNetworkAccessManager *m_manager = nullptr;
    QHash<QNetworkReply *, int> m_replies;
    int m_timeoutMs;
};
