/*
 * Checks a list of bank accounts in one blocking call, Verify, which first settles the jobs that
 * need no request and then hands the others to a TIbanStatusClient in a worker thread. Answers
 * come back as queued signals to a local event loop on the caller's thread, where they are parsed,
 * stored and logged. The loop ends when each request has answered or the user cancels, and scope
 * guards then close the busy window and stop the thread.
 */
#include "dictionaries/banks/BankAccountVerification.h"

#include "dictionaries/common/DictionariesLogging_p.h"
#include "dictionaries/banks/IbanStatusClient_p.h"

#include "companydata/CompanyDataService.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/ActivityLog.h"

#include <QDate>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

namespace {

// Checked this often for the busy window's cancel.
constexpr int CancelPollMs = 100;

}   // namespace

// ------------------------------------------------------------------ the worker thread's side

void TIbanStatusClient::Post(int Tag, const QString &Address)
{
    // A network manager has to be used in the thread it lives in, so it is made here, in the
    // worker, and not in the constructor, which runs on the caller's thread.
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    const QNetworkRequest request = TCompanyDataService::NewRequest(Address, TCompanyDataHeaders::Card, false,
                                                                   m_timeoutMs);
    QNetworkReply *reply = m_manager->post(request, QByteArray());
    m_replies.insert(reply, Tag);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // Taken out of the hash first, so that a later AbortAll does not touch a finished reply.
        // deleteLater waits for the event loop, which leaves the reply readable below.
        const int tag = m_replies.take(reply);
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            Q_EMIT Answered(tag, QByteArray(), reply->errorString());
        else
            Q_EMIT Answered(tag, reply->readAll(), QString());
    });
}

void TIbanStatusClient::AbortAll()
{
    const auto replies = m_replies.keys();
    m_replies.clear();
    for (QNetworkReply *reply : replies) {
        // abort() emits finished, so the reply is disconnected beforehand; otherwise each dropped
        // request would still send an Answered.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

// ------------------------------------------------------------------ the verifier

TBankAccountVerifier::TBankAccountVerifier(QObject *parent) : QObject(parent) {}

TBankAccountVerifier::~TBankAccountVerifier() = default;

bool TBankAccountVerifier::StatusFromAnswer(const QByteArray &Body, QString &Status, QString &Error)
{
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(Body, &parse);
    // A body that is not a JSON object is itself taken as the status text, cut to 255 characters,
    // and counts as an answer rather than a failure.
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        Status = QString::fromUtf8(Body).left(StatusLength);
        return true;
    }
    const QJsonObject answer = document.object();
    for (const char *member : {"valid", "id", "source"})
        if (!answer.contains(QLatin1String(member))) {
            Error = QStringLiteral("Odpowiedź usługi nie zawiera pola \"%1\".").arg(QLatin1String(member));
            return false;
        }
    // Going through QVariant accepts an id given as a number as well as one given as text;
    // QJsonValue::toString would return an empty string for a number.
    const QString text = answer.value(QLatin1String("id")).toVariant().toString() + u' ' +
                         answer.value(QLatin1String("source")).toVariant().toString();
    // Only the JSON value true counts: the text "true" or the number 1 gives the error prefix.
    // With valid true, id 7 and source "X" the status is "OK: IdFM: 7 X".
    const bool valid = answer.value(QLatin1String("valid")) == QJsonValue(true);
    Status = ((valid ? QStringLiteral("OK: IdFM: ") : QStringLiteral("Błąd: IdFM: ")) + text).left(StatusLength);
    return true;
}

void TBankAccountVerifier::store(const TJob &Job, const TBankAccountVerificationRec &Result)
{
    // The statement's marks carry no names, so the parameters are created in the order of the
    // question marks.
    TParams params;
    params.CreateParam(ftString, QStringLiteral("data")).SetValue(Result.Date);
    params.CreateParam(ftString, QStringLiteral("status")).SetValue(Result.Status);
    params.CreateParam(ftInteger, QStringLiteral("idn")).SetValue(Job.Idn);
    ConnectSupport()->ExecuteWithParams(
        QStringLiteral("update rachbankowe set data_weryfikacji = ?, status_weryfikacji = ? where idn = ?"), &params);
}

void TBankAccountVerifier::log(const TJob &Job, const QString &Status)
{
    IActivityLog *activity = ActivityLog();
    if (!activity)
        return;
    // Only the logged copy loses its quote characters; the job keeps the number as given.
    QString number = Job.Number;
    number.remove(u'"').remove(u'\'');
    activity->LogAction(LogPlace, LogAction, Job.KontrGUID, Status + QStringLiteral(" Nr konto: ") + number,
                        QStringLiteral("rachbankowe"));
}

QList<TBankAccountVerificationRec> TBankAccountVerifier::Verify(const QList<TJob> &Jobs)
{
    m_sent = m_failed = 0;
    m_cancelled = false;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Each result starts as unanswered, so a failed or cancelled request needs no further step to
    // get its status.
    QList<TBankAccountVerificationRec> results(Jobs.size(), TBankAccountVerificationRec{today, StatusNoAnswer});

    // What needs no request is settled here; the rest waits for its address.
    QList<QPair<int, QString>> requests;
    for (qsizetype i = 0; i < Jobs.size(); ++i) {
        const TJob &job = Jobs[i];
        TBankAccountVerificationRec &result = results[i];
        // A missing counterparty wins when both are missing. These two cases are logged but not
        // stored.
        if (job.KontrGUID.isEmpty() || job.Number.isEmpty()) {
            result.Status = job.KontrGUID.isEmpty() ? StatusNoCounterparty : StatusNoNumber;
            log(job, result.Status);
            continue;
        }
        QString nip;
        ConnectSupport()->GetString(
            QStringLiteral("select nip from kontrah where guid = %1").arg(ConnectionQuotedText(job.KontrGUID)),
            QStringLiteral("nip"), nip);
        if (nip.trimmed().isEmpty()) {
            result.Status = StatusNoNip;
            // Unlike the other results settled before sending, a missing NIP is written to the
            // account's row.
            store(job, result);
            log(job, result.Status);
            continue;
        }
        const QString address = TCompanyDataService::Address(
            TCompanyDataMode::IBANStatus, nip, TCompanyDataService::WithoutSymbolFilter(job.Number), today);
        if (address.isEmpty()) {
            result.Status = StatusNoAddress;
            log(job, result.Status);
            continue;
        }
        // The job's index travels as the request's tag, so answers may arrive in any order and
        // still reach their own job.
        requests.append({int(i), address});
    }
    if (requests.isEmpty())
        return results;

    QThread thread;
    thread.setObjectName(QStringLiteral("IBANStatus"));
    // Created without a parent, because Qt does not move an object that has one to another thread.
    // It is deleted when the thread finishes.
    auto *client = new TIbanStatusClient(TimeoutMs);
    client->moveToThread(&thread);
    connect(&thread, &QThread::finished, client, &QObject::deleteLater);
    thread.start();
    // Runs on every way out of the scope, since a QThread must not be destroyed while running.
    // AbortAll has to run in the worker, and it is queued behind any Post calls still waiting, so
    // their requests are aborted too. The blocking call needs the worker's event loop, hence quit
    // comes after it.
    const auto stopThread = qScopeGuard([&] {
        QMetaObject::invokeMethod(client, &TIbanStatusClient::AbortAll, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    });

    TScreenApplication &screen = Screen();
    screen.Busy().ShowBusyProgress(BusyAnimationNone, ProgressText);
    screen.Busy().SetBusyRange(0, int(requests.size()), 1);
    screen.Busy().SetBusyCancelAllowed(true);
    screen.Busy().SetBusyCancelled(false);
    const auto closeBusy = qScopeGuard([] { Screen().Busy().CloseBusy(); });

    QEventLoop loop;
    qsizetype answered = 0;
    QStringList errors;
    // With the loop as context and a queued connection, the handler runs on the caller's thread.
    // It can therefore change the results and use the program's connection without locks.
    const QMetaObject::Connection answers = connect(client, &TIbanStatusClient::Answered, &loop,
            [&](int Tag, const QByteArray &Body, const QString &Error) {
                const TJob &job = Jobs[Tag];
                QString status;
                QString error = Error;
                if (error.isEmpty() && StatusFromAnswer(Body, status, error)) {
                    results[Tag].Status = status;
                    store(job, results[Tag]);
                    log(job, status);
                } else {
                    // Both a network error and an answer lacking a member end here: the row is not
                    // updated, the result stays at StatusNoAnswer, and the log entry has an empty
                    // status.
                    ++m_failed;
                    errors << QStringLiteral("%1: %2").arg(job.Number, error);
                    log(job, QString());
                }
                screen.Busy().BusyStep(1, ProgressText);
                // Failures count too, otherwise one failed request would keep the loop waiting
                // until a cancel.
                if (++answered == requests.size())
                    loop.quit();
            },
            Qt::QueuedConnection);
    QTimer cancelPoll;
    connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
        if (screen.Busy().GetBusyCancelled()) {
            m_cancelled = true;
            loop.quit();
        }
    });
    cancelPoll.start(CancelPollMs);
    // The calls are queued to the worker, and an answer that is back early waits in the event
    // queue until exec runs, so the loop cannot be told to quit before it starts.
    for (const auto &[index, address] : requests)
        QMetaObject::invokeMethod(client, [client, index, address] { client->Post(index, address); },
                                  Qt::QueuedConnection);
    // Counts the requests handed to the worker; a cancel does not lower it.
    m_sent = int(requests.size());
    loop.exec();
    cancelPoll.stop();
    // Answers that arrive after a cancel are dropped with the loop's connection.
    disconnect(answers);

    if (!errors.isEmpty()) {
        // Three failures among eight requests read as "3 z 8". The message lists at most five of
        // them, while the program's log gets them all.
        const QString head = errors.size() == 1
                                 ? QStringLiteral("Nie udało się sprawdzić rachunku w usłudze danych firm.")
                                 : QStringLiteral("Nie udało się sprawdzić %1 z %2 rachunków w usłudze danych firm.")
                                       .arg(errors.size())
                                       .arg(requests.size());
        qCWarning(lcDictionaries) << head << errors.join(QStringLiteral("; "));
        ScreenWarning(head + u'\n' + errors.mid(0, 5).join(u'\n'));
    }
    return results;
}
