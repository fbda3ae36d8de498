// The bank-account check on the company-data service, against a local stub
// of the service and the real server: what is sent, what is stored with the
// account and logged, failures of the service, the cancel, and 50 accounts
// at once without freezing the caller's thread.

#include "support/LinesActivityLog.h"
#include "dictionaries/banks/BankAccountVerification.h"
#include "companydata/CompanyDataService.h"
#include "dictionaries/banks/tests/IbanStatusStub.h"
#include "core/ProcessorWait.h"

#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"
#include "support/WorkFixture.h"

#include <QDate>
#include <QElapsedTimer>
#include <iostream>

namespace {

class BankAccountCheck : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        Services::Install<IRegKelt>(nullptr);
        log = std::make_shared<LinesActivityLog>();
        Services::Install<IActivityLog>(log);
        setPattern(QString());
        conn->ExecuteDirect(QStringLiteral("DELETE FROM rachbankowe"));
    }
    void TearDown() override
    {
        Services::Install<IActivityLog>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    void setPattern(const QString &pattern) { RegKelt()->WriteString(TCompanyDataService::KeyIBANStatus, pattern); }
    // A counterparty with the NIP and one account of the number; the account's idn.
    int account(const QString &guid, const QString &nip, const QString &number)
    {
        conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES (%1, %1, %1, %2) "
                                           "ON DUPLICATE KEY UPDATE nip = VALUES(nip)")
                                .arg(ConnectionQuotedText(guid), ConnectionQuotedText(nip)));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO rachbankowe (kontrGUID, NrRachunku) VALUES (%1, %2)")
                                .arg(ConnectionQuotedText(guid), ConnectionQuotedText(number)));
        return probe(QStringLiteral("SELECT MAX(idn) FROM rachbankowe")).toInt();
    }
    QString stored(int idn)
    {
        return probe(QStringLiteral("SELECT CONCAT(IFNULL(data_weryfikacji, '-'), '|', status_weryfikacji) FROM "
                                    "rachbankowe WHERE idn = %1")
                         .arg(idn));
    }
    std::shared_ptr<LinesActivityLog> log;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
};

TEST(BankAccountCheckTexts, AnswersAddressesAndNumbers)
{
    EXPECT_EQ(TCompanyDataService::WithoutSymbolFilter(QStringLiteral("PL 61-1090/1014.0000 0712*1981'2874\"!#$&,?@\\")),
              QStringLiteral("PL61109010140000071219812874"));
    struct Case {
        const char *name, *body, *status;
        bool ok;
    } const cases[] = {
        {"valid", R"({"valid": true, "id": "X1", "source": "Wykaz"})", "OK: IdFM: X1 Wykaz", true},
        {"not valid", R"({"valid": false, "id": 5, "source": "Wykaz"})", "Błąd: IdFM: 5 Wykaz", true},
        {"valid as text is not true", R"({"valid": "true", "id": "X", "source": "S"})", "Błąd: IdFM: X S", true},
        {"plain text", "Brak usługi", "Brak usługi", true},
        {"a JSON array is no answer object", "[1,2]", "[1,2]", true},
        {"a member missing", R"({"valid": true, "source": "S"})", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString status, error;
        EXPECT_EQ(TBankAccountVerifier::StatusFromAnswer(QByteArray(c.body), status, error), c.ok);
        if (c.ok)
            EXPECT_EQ(status, QString::fromUtf8(c.status));
        else
            EXPECT_TRUE(error.contains(QLatin1String("id"))) << error.toStdString();
    }
    QString status, error;
    TBankAccountVerifier::StatusFromAnswer(QByteArray(400, 'x'), status, error);
    EXPECT_EQ(status.size(), TBankAccountVerifier::StatusLength);

    const QStringList values = {QStringLiteral("123&mode=NipStatus"), QStringLiteral("%s"), QStringLiteral("PL1")};
    EXPECT_EQ(TCompanyDataService::RequestAddress(QStringLiteral("https://dane.example.pl/r?nip=%s&o=%s&i=%s"),
                                                   values),
              QStringLiteral("https://dane.example.pl/r?nip=123%26mode%3DNipStatus&o=%25s&i=PL1"))
        << "every value stays one query value; a %s inside a value is not filled again";
    EXPECT_EQ(TCompanyDataService::RequestAddress(QString(), values), QString());
    EXPECT_EQ(TCompanyDataService::RequestAddress(QStringLiteral("http://dane.example.pl/r?nip=%s"), values), QString())
        << "plain http only to the station itself";
    EXPECT_FALSE(TCompanyDataService::RequestAddress(QStringLiteral("http://127.0.0.1:8/r?nip=%s"), values).isEmpty());
    EXPECT_EQ(TCompanyDataService::RequestAddress(QStringLiteral("ftp://dane.example.pl/r?nip=%s"), values), QString());
}

// Each answer of the service as it is stored with the account and logged.
TEST_F(BankAccountCheck, StoresEveryAnswerWithTheAccount)
{
    TIbanStatusStub stub;
    setPattern(stub.Pattern());
    const int valid = account(QStringLiteral("{K-OK}"), QStringLiteral("1111111111"),
                              QStringLiteral("PL 61 1090-1014 0000 0712 1981 2874"));
    const int invalid = account(QStringLiteral("{K-NO}"), QStringLiteral("2222222222"), QStringLiteral("11"));
    const int text = account(QStringLiteral("{K-TXT}"), QStringLiteral("3333333333"), QStringLiteral("12"));
    const int noNip = account(QStringLiteral("{K-BEZ}"), QString(), QStringLiteral("13"));
    const int partial = account(QStringLiteral("{K-PART}"), QStringLiteral("5555555555"), QStringLiteral("14"));
    const int quoted = account(QStringLiteral("{K'\"\\Q}"), QStringLiteral("6666666666"), QStringLiteral("1'5\""));

    TBankAccountVerifier verifier;
    const auto results = verifier.Verify({{valid, QStringLiteral("{K-OK}"), QStringLiteral("PL 61 1090-1014 0000 0712 1981 2874")},
                                          {invalid, QStringLiteral("{K-NO}"), QStringLiteral("11")},
                                          {text, QStringLiteral("{K-TXT}"), QStringLiteral("12")},
                                          {noNip, QStringLiteral("{K-BEZ}"), QStringLiteral("13")},
                                          {partial, QStringLiteral("{K-PART}"), QStringLiteral("14")},
                                          {quoted, QStringLiteral("{K'\"\\Q}"), QStringLiteral("1'5\"")},
                                          {0, QString(), QStringLiteral("16")},
                                          {0, QStringLiteral("{K-OK}"), QString()}});
    const QString plain = TIbanStatusStub::PlainText().left(TBankAccountVerifier::StatusLength);
    QStringList statuses;
    for (const auto &r : results) {
        EXPECT_EQ(r.Date, today);
        statuses << r.Status;
    }
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("OK: IdFM: A1 Wykaz podatników VAT"),
                                     QStringLiteral("Błąd: IdFM: B2 Wykaz"), plain, TBankAccountVerifier::StatusNoNip,
                                     TBankAccountVerifier::StatusNoAnswer,
                                     QStringLiteral("OK: IdFM: 77 ") + TIbanStatusStub::QuotedSource,
                                     TBankAccountVerifier::StatusNoCounterparty, TBankAccountVerifier::StatusNoNumber}));
    EXPECT_EQ(stored(valid), today + QStringLiteral("|OK: IdFM: A1 Wykaz podatników VAT"));
    EXPECT_EQ(stored(invalid), today + QStringLiteral("|Błąd: IdFM: B2 Wykaz"));
    EXPECT_EQ(stored(text), today + u'|' + plain) << "a plain answer is stored as it came, cut to the column";
    EXPECT_EQ(stored(noNip), today + QStringLiteral("|Błąd: Brak NIP"));
    EXPECT_EQ(stored(partial), QStringLiteral("-|")) << "an answer without source stores nothing";
    EXPECT_EQ(stored(quoted), today + QStringLiteral("|OK: IdFM: 77 ") + TIbanStatusStub::QuotedSource);

    // No request without a NIP; the number goes cleaned, the date is today's.
    EXPECT_EQ(stub.Requests.size(), 5);
    EXPECT_EQ(stub.Requests.filter(QStringLiteral("iban=PL61109010140000071219812874&date=") + today).size(), 1);
    EXPECT_TRUE(stub.Requests.filter(QStringLiteral("nip=&")).isEmpty());
    EXPECT_EQ(stub.Requests.filter(QStringLiteral("OwnerApp=ALL&")).size(), 5);

    EXPECT_EQ(verifier.Failed(), 1);
    ASSERT_FALSE(services.Screen->Calls.isEmpty());
    EXPECT_TRUE(services.Screen->Calls.filter(QStringLiteral("Nie udało się sprawdzić rachunku")).size() == 1)
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_TRUE(log->Entries.contains(QStringLiteral("1000|301|{K-OK}|OK: IdFM: A1 Wykaz podatników VAT Nr konto: "
                                                     "PL 61 1090-1014 0000 0712 1981 2874")));
    EXPECT_TRUE(log->Entries.contains(QStringLiteral("1000|301|{K-PART}| Nr konto: 14")))
        << "a failed request is logged with an empty status";
    EXPECT_TRUE(log->Entries.contains(QStringLiteral("1000|301|{K'\"\\Q}|OK: IdFM: 77 ") + TIbanStatusStub::QuotedSource +
                                      QStringLiteral(" Nr konto: 15")))
        << "quotes are dropped from the logged number";
    EXPECT_EQ(log->Entries.size(), 8);
}

// A service that does not answer, answers nothing in time, or is not set.
TEST_F(BankAccountCheck, AFailedOrMissingServiceStoresNothing)
{
    const int idn = account(QStringLiteral("{K-OK}"), QStringLiteral("1111111111"), QStringLiteral("PL61"));
    const TBankAccountVerifier::TJob job{idn, QStringLiteral("{K-OK}"), QStringLiteral("PL61")};
    {
        SCOPED_TRACE("no address set");
        TBankAccountVerifier verifier;
        EXPECT_EQ(verifier.Verify({job}).value(0).Status, TBankAccountVerifier::StatusNoAddress);
        EXPECT_EQ(verifier.Sent(), 0);
    }
    {
        SCOPED_TRACE("refused");
        quint16 closedPort;
        {
            TIbanStatusStub gone;
            closedPort = gone.Port();
        }
        setPattern(QStringLiteral("http://127.0.0.1:%1/r?nip=%s&o=%s&i=%s&d=%s&s=%s").arg(closedPort));
        TBankAccountVerifier verifier;
        EXPECT_EQ(verifier.Verify({job}).value(0).Status, TBankAccountVerifier::StatusNoAnswer);
        EXPECT_EQ(verifier.Failed(), 1);
    }
    {
        SCOPED_TRACE("slow");
        TIbanStatusStub stub;
        setPattern(stub.Pattern());
        const int hung = account(QStringLiteral("{K-HUNG}"), QStringLiteral("4444444444"), QStringLiteral("PL62"));
        // The stub never answers: only the request's own time limit ends the call.
        TBankAccountVerifier verifier;
        verifier.TimeoutMs = 300;
        EXPECT_EQ(verifier.Verify({{hung, QStringLiteral("{K-HUNG}"), QStringLiteral("PL62")}}).value(0).Status,
                  TBankAccountVerifier::StatusNoAnswer);
        EXPECT_EQ(stored(hung), QStringLiteral("-|"));
    }
    EXPECT_EQ(stored(idn), QStringLiteral("-|"));
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Nie udało się sprawdzić rachunku")).size(), 2);
}

// Cancelling in the busy window stops the waiting; the answers that came
// are kept, the rest stay unverified.
TEST_F(BankAccountCheck, CancelKeepsWhatCameAndStopsTheRest)
{
    TIbanStatusStub stub;
    stub.Latency = 150;
    setPattern(stub.Pattern());
    QList<TBankAccountVerifier::TJob> jobs;
    for (int i = 0; i < 10; ++i)
        jobs.append({account(QStringLiteral("{K%1}").arg(i), i < 3 ? QStringLiteral("1111111111")
                                                                   : QStringLiteral("4444444444"),
                             QStringLiteral("PL%1").arg(i)),
                     QStringLiteral("{K%1}").arg(i), QStringLiteral("PL%1").arg(i)});
    services.Screen->BusyState.CancelAtPosition = 3;
    // The seven hung requests get no answer and a day's time limit: only the
    // cancel ends the call.
    TBankAccountVerifier verifier;
    verifier.TimeoutMs = 24 * 3600 * 1000;
    verifier.Verify(jobs);
    EXPECT_TRUE(verifier.Cancelled());
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM rachbankowe WHERE data_weryfikacji IS NOT NULL")),
              QStringLiteral("3"));
    EXPECT_FALSE(services.Screen->BusyState.Shown);
}

// 50 accounts saved at once: the requests run side by side in the worker
// thread while the caller's thread keeps serving its events.
TEST_F(BankAccountCheck, FiftyAccountsRunSideBySideWithoutFreezing)
{
    TIbanStatusStub stub;
    stub.Latency = 100;
    setPattern(stub.Pattern());
    QList<TBankAccountVerifier::TJob> jobs;
    for (int i = 0; i < 50; ++i)
        jobs.append({account(QStringLiteral("{P%1}").arg(i), QStringLiteral("1111111111"), QStringLiteral("PL%1").arg(i)),
                     QStringLiteral("{P%1}").arg(i), QStringLiteral("PL%1").arg(i)});
    QElapsedTimer clock, tick;
    qint64 longestGap = 0;
    long long waited = ThreadProcessorWaitMs();
    QTimer heartbeat;
    heartbeat.setInterval(10);
    // A pause counts without the time the thread stood ready for a processor
    // that a loaded machine did not give it.
    int beats = 0;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        ++beats;
        const long long now = ThreadProcessorWaitMs();
        longestGap = std::max(longestGap, tick.restart() - qint64(now - waited));
        waited = now;
    });
    heartbeat.start();
    clock.start();
    tick.start();
    TBankAccountVerifier verifier;
    const auto results = verifier.Verify(jobs);
    const qint64 elapsed = clock.elapsed();
    heartbeat.stop();
    EXPECT_EQ(results.size(), 50);
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM rachbankowe WHERE status_weryfikacji LIKE 'OK:%'")),
              QStringLiteral("50"));
    std::cout << "[ figures  ] 50 accounts, stub latency 100 ms: " << elapsed << " ms in all (serial would be "
              << 50 * stub.Latency << " ms, " << stub.Connections << " connections, at most " << stub.PeakInFlight
              << " requests waiting at once); longest pause of the caller's thread " << longestGap << " ms\n";
    // Each answer waits 100 ms in the service: requests sent one after
    // another would never have two waiting there at once.
    EXPECT_GT(stub.PeakInFlight, 1) << "the requests run side by side";
    // A frozen caller's thread serves its heartbeat only after Verify,
    // when it is already stopped: a beat during the call is the proof (its
    // first is due long before the stub's first answer, which the caller's
    // thread sends too), the longest pause (which a loaded machine
    // stretches) is only printed.
    EXPECT_GE(beats, 1) << "the caller's thread keeps serving its events";
}

}   // namespace
