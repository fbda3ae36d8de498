/*
 * Turns a tax number into a stored VAT-check result for one document. VerifyVatPayer builds the
 * request address, sends it through postOffThread, has Interpret read the body and passes the
 * outcome to Store. Store runs on each path that returns a date, with Vat -1 and an invalid date
 * when no answer could be interpreted, so a failed check is recorded too. Progress lines go
 * through vatLine, which accepts a null Progress.
 */
#include "trade/exports/VatPayerCheck.h"

#include "companydata/CompanyDataService.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

const QString Crlf = u"\r\n"_s;

QString vatJsonText(const QJsonObject &Object, const char *Key)
{
    // Going through QVariant gives the same text for a JSON number 2 and a string "2"; a missing
    // key gives an empty string.
    return Object.value(QLatin1String(Key)).toVariant().toString();
}

// The request sent from a worker thread; the caller's events keep running
// meanwhile (its window repaints, a local service on its thread answers).
TCompanyDataService::TAnswer postOffThread(const QString &Address)
{
    TCompanyDataService::TAnswer answer;
    // The worker writes into the local answer by reference, so this function must not return
    // before the thread has ended; Address is copied.
    std::unique_ptr<QThread> worker(
        QThread::create([&answer, Address] { answer = TCompanyDataService::Post(Address, TCompanyDataHeaders::Page); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // The finished signal comes from the worker, so quit is queued to this thread: a finish
    // between this test and exec still ends the loop. Timers and repaints may run other code of
    // the caller meanwhile, while user input is held back.
    if (!worker->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Returns once the thread has fully ended; only then may answer be read and the thread object
    // destroyed.
    worker->wait();
    return answer;
}

void vatLine(IProgressWizard *Progress, const QString &Text, bool Error)
{
    if (!Progress)
        return;
    if (Error)
        Progress->AddError(Text);
    else
        Progress->AddStep(Text);
}

}   // namespace

TVatPayerCheck::TAnswer TVatPayerCheck::Interpret(bool Vies, const QByteArray &Body, const QDate &Today)
{
    TAnswer a;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(Body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return a;
    const QJsonObject o = document.object();
    if (!Vies) {
        if (!o.contains(u"status"_s))
            return a;
        bool number = false;
        const int status = vatJsonText(o, "status").trimmed().toInt(&number);
        a.Parsed = true;
        // A status that is not a number still counts as parsed and gives flag 0.
        a.Vat = number && status == 2 ? 1 : 0;
        const QString date = vatJsonText(o, "date").trimmed();
        // Only the first ten characters count, so "2026-02-10T08:15:00" gives 2026-02-10. Text
        // that is no ISO date leaves the date invalid while Parsed stays true.
        a.Date = QDate::fromString(date.left(10), Qt::ISODate);
        a.Text = u"Nip: "_s + vatJsonText(o, "nip") + Crlf + u"Status: "_s + vatJsonText(o, "status") + Crlf +
                 vatJsonText(o, "result") + Crlf + u"Data: "_s + date + Crlf + u"Źródło: "_s + vatJsonText(o, "source") +
                 Crlf;
        return a;
    }
    // A boolean or the words true and false in either case are accepted; anything else, a missing
    // key included, returns unparsed instead of passing for "not a payer".
    const QJsonValue valid = o.value(u"valid"_s);
    bool isValid = false;
    if (valid.isBool())
        isValid = valid.toBool();
    else if (valid.isString() && valid.toString().compare(u"true"_s, Qt::CaseInsensitive) == 0)
        isValid = true;
    else if (!(valid.isString() && valid.toString().compare(u"false"_s, Qt::CaseInsensitive) == 0))
        return a;
    a.Parsed = true;
    a.Vat = isValid ? 1 : 0;
    a.Date = Today;
    a.Text = u" Kod kraju: "_s + vatJsonText(o, "countryCode") + Crlf + u" Numer:     "_s + vatJsonText(o, "vatNumber") +
             Crlf + (isValid ? u" Spr:       Poprawny"_s : u" Spr:       Niepoprawny"_s) + Crlf + u" Nazwa:     "_s +
             vatJsonText(o, "traderName") + Crlf + u" Typ:       "_s + vatJsonText(o, "traderCompanyType") + Crlf +
             u" Adres:     "_s + vatJsonText(o, "traderAddress").remove(u"\\n"_s) + Crlf;
    return a;
}

void TVatPayerCheck::Store(const QString &DocGuid, int Vat, const QDate &Date, const QString &Text)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(DocGuid);
    p.CreateParam(ftInteger, u"v"_s).SetValue(Vat);
    p.CreateParam(ftString, u"d"_s).SetValue(Date.isValid() ? Date.toString(Qt::ISODate) : QString());
    // The stored text is one line: "Nip: 1\r\nStatus: 2\r\n" becomes "Nip: 1; Status: 2; ".
    p.CreateParam(ftString, u"t"_s).SetValue(QString(Text).replace(Crlf, u"; "_s));
    const std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(u"CALL opng_weryfikacja_vat(:g, :v, :d, :t)"_s, &p);
    // The procedure reports a refusal through its result row, so a missing row or a Wynik other
    // than 1 is raised as an exception.
    if (!row || !row->Active() || row->IsEmpty() || row->FieldByName(u"Wynik"_s)->AsInteger() != 1)
        throw Exception(u"Nie ma takiego dokumentu albo nie masz do niego dostępu."_s);
}

QDate TVatPayerCheck::VerifyVatPayer(const QString &Nip, const QString &KontrSymbol, const QString &DocGuid,
                                     IProgressWizard *Progress)
{
    const QString nip = Nip.trimmed();
    if (nip.size() <= 1) {
        vatLine(Progress, KontrSymbol + NoNip, true);
        Store(DocGuid, -1, QDate(), QString());
        return QDate();
    }
    // The number travels percent-encoded inside its own query value (each
    // blank as %20): no text of the document reaches another key.
    const TCompanyDataMode mode = TCompanyDataService::VatMode(nip);
    const QString address = TCompanyDataService::Address(mode, nip);
    if (address.isEmpty()) {
        vatLine(Progress, KontrSymbol + u": "_s + NoAddress.arg(TCompanyDataService::SettingKey(mode)), true);
        Store(DocGuid, -1, QDate(), QString());
        return QDate();
    }
    const TCompanyDataService::TAnswer reply = postOffThread(address);
    TAnswer answer;
    // This text stays only when the service answers with an error of its own; that error goes to
    // the screen, and this text to the store and the progress line.
    answer.Text = NoConnection;
    QString error;
    if (!reply.Ok()) {
        // The request failed: its error is the line, the check has no date.
        vatLine(Progress, KontrSymbol + u": "_s + reply.Error, true);
        Store(DocGuid, -1, QDate(), QString());
        return QDate();
    }
    if (TCompanyDataService::IsErrorAnswer(reply.Body, error)) {
        ScreenError(error);
    } else {
        answer = Interpret(mode == TCompanyDataMode::VIESData, reply.Body);
        if (!answer.Parsed)
            answer.Text = Unreadable;
    }
    Store(DocGuid, answer.Parsed ? answer.Vat : -1, answer.Date, answer.Text);
    vatLine(Progress, KontrSymbol + u": \r\n"_s + answer.Text, !answer.Date.isValid());
    return answer.Date;
}
