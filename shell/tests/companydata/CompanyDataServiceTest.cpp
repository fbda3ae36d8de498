// The company-data service's one client: addresses, requests as a local
// stub of the service receives them, its failures, and the texts of its
// answers; the start-up request goes through it too.

#include "companydata/CompanyDataService.h"
#include "mainwin/MyThread.h"

#include "support/CompanyDataStub.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

TEST(CompanyDataService, AddressesAreEncodedAndOnlyHttpsOrTheStation)
{
    const QString pattern = QStringLiteral("https://dane.example.pl/ruvex/index.php?mode=NipStatus&nip=%s"
                                           "&OwnerApp=%s&IdInst=%s");
    struct Case {
        const char *name;
        QString pattern;
        QStringList values;
        QString expected;
    } const cases[] = {
        {"filled", pattern, {"1234567890", "FIRMA1", "abc"},
         "https://dane.example.pl/ruvex/index.php?mode=NipStatus&nip=1234567890&OwnerApp=FIRMA1&IdInst=abc"},
        {"blanks and keys stay inside their value", pattern, {"PL 123 45", "A&x=1", "%s"},
         "https://dane.example.pl/ruvex/index.php?mode=NipStatus&nip=PL%20123%2045&OwnerApp=A%26x%3D1&IdInst=%25s"},
        {"no setting", QString(), {"1"}, QString()},
        {"plain http to another host", "http://dane.example.pl/r?nip=%s", {"1"}, QString()},
        {"plain http to the station", "http://127.0.0.1:8/r?nip=%s", {"1"}, "http://127.0.0.1:8/r?nip=1"},
        {"another scheme", "ftp://dane.example.pl/%s", {"1"}, QString()},
        {"no host", "https:///x?%s", {"1"}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TCompanyDataService::RequestAddress(c.pattern, c.values), c.expected);
    }
}

TEST(CompanyDataService, AnswerTexts)
{
    QString text;
    const QString error = QStringLiteral("Błąd: nieznany NIP");
    EXPECT_TRUE(TCompanyDataService::IsErrorAnswer(error.toUtf8(), text));
    EXPECT_EQ(text, error);
    EXPECT_TRUE(TCompanyDataService::IsErrorAnswer(QStringEncoder("windows-1250").encode(error), text));
    EXPECT_EQ(text, error);
    EXPECT_FALSE(TCompanyDataService::IsErrorAnswer("{\"Nazwa\": \"Błąd:\"}", text));

    EXPECT_EQ(TCompanyDataService::DecodeEntities(QStringLiteral("A &amp;quot; &quot;B&quot; &lt;&gt; &apos;")),
              QStringLiteral("A &quot; \"B\" <> '"))
        << "&amp; is decoded last, so what it makes stays as it is";
    EXPECT_EQ(TCompanyDataService::WithoutNameFilter(QStringLiteral("\"Firma\" 'X' & Syn")),
              QStringLiteral("Firma X & Syn"));
    EXPECT_EQ(TCompanyDataService::WithoutSymbolFilter(QStringLiteral("PL 61-10/9.0*1'2\"!#$&,?@\\ Żółw")),
              QStringLiteral("PL61109012Żółw"));
    struct Vat {
        const char *nip;
        TCompanyDataMode mode;
    } const modes[] = {{"1234567890", TCompanyDataMode::NipStatus}, {"PL1234567890", TCompanyDataMode::NipStatus},
                       {"DE123456789", TCompanyDataMode::VIESData}, {"pl123", TCompanyDataMode::VIESData},
                       {" 123", TCompanyDataMode::VIESData}};
    for (const Vat &v : modes) {
        SCOPED_TRACE(v.nip);
        EXPECT_EQ(TCompanyDataService::VatMode(QString::fromLatin1(v.nip)), v.mode);
    }
}

TEST(CompanyDataService, RequestsAsTheServiceGetsThem)
{
    TCompanyDataStub stub;
    stub.Answer = [](const QHash<QString, QString> &q) {
        if (q.value("nip") == "slow")
            return TCompanyDataStub::TReply{"late", 200, 3000};
        if (q.value("nip") == "refuse")
            return TCompanyDataStub::TReply{{}, 200, 0, false, true};
        if (q.value("nip") == "500")
            return TCompanyDataStub::TReply{"awaria", 500};
        return TCompanyDataStub::TReply{"{\"ok\": 1}"};
    };
    const QString card = TCompanyDataService::RequestAddress(stub.Pattern("KontrahInfo"), {"PL 1", "F", "inst"});
    TCompanyDataService::TAnswer answer = TCompanyDataService::Post(card, TCompanyDataHeaders::Card);
    ASSERT_TRUE(answer.Ok()) << answer.Error.toStdString();
    EXPECT_EQ(answer.Body, "{\"ok\": 1}");
    ASSERT_EQ(stub.Requests.size(), 1);
    EXPECT_TRUE(stub.Requests[0].startsWith("POST /ruvex/index.php?mode=KontrahInfo&nip=PL%201&OwnerApp=F&IdInst=inst"))
        << stub.Requests[0].toStdString();
    const QByteArray head = stub.Heads[0].toLower();
    EXPECT_TRUE(head.contains("content-type: text/plain"));
    EXPECT_TRUE(head.contains("accept-charset: utf-8"));
    EXPECT_TRUE(head.contains("content-length: 0"));
    EXPECT_FALSE(head.contains("content-language"));

    TCompanyDataService::Post(card, TCompanyDataHeaders::Card, true);
    EXPECT_TRUE(stub.Heads.last().toLower().contains("content-language: pl-pl"));
    TCompanyDataService::Post(card, TCompanyDataHeaders::Page);
    EXPECT_TRUE(stub.Heads.last().toLower().contains("content-type: text/html"));
    EXPECT_FALSE(stub.Heads.last().toLower().contains("accept-charset"));

    const auto at = [&](const char *nip) { return TCompanyDataService::RequestAddress(stub.Pattern("NipStatus"), {nip, "F", "i"}); };
    answer = TCompanyDataService::Post(at("slow"), TCompanyDataHeaders::Card, false, 300);
    EXPECT_TRUE(answer.Sent);
    EXPECT_FALSE(answer.Error.isEmpty()) << "a service slower than the timeout fails";
    answer = TCompanyDataService::Post(at("refuse"), TCompanyDataHeaders::Card);
    EXPECT_FALSE(answer.Error.isEmpty());
    answer = TCompanyDataService::Post(at("500"), TCompanyDataHeaders::Card);
    EXPECT_FALSE(answer.Error.isEmpty());
    EXPECT_TRUE(answer.Body.isEmpty());
    answer = TCompanyDataService::Post(QString(), TCompanyDataHeaders::Card);
    EXPECT_FALSE(answer.Sent);
    EXPECT_TRUE(answer.Error.isEmpty());
}

TEST(CompanyDataService, HttpsFailsClosedOnAnUnverifiedPeer)
{
    // A TLS client that does not check the peer would send the request to
    // this plain socket and read its reply; ours fails at the handshake.
    TCompanyDataStub stub;
    const QString address = QStringLiteral("https://127.0.0.1:%1/ruvex/index.php?nip=1").arg(stub.Port());
    const TCompanyDataService::TAnswer answer = TCompanyDataService::Post(address, TCompanyDataHeaders::Card, false, 2000);
    EXPECT_FALSE(answer.Error.isEmpty());
    EXPECT_TRUE(answer.Body.isEmpty());
    EXPECT_TRUE(stub.Requests.isEmpty());
}

TEST(CompanyDataService, TheStartUpRequestSendsOnePost)
{
    TCompanyDataStub stub;
    TMyThread thread(TCompanyDataService::RequestAddress(stub.Pattern("NipStatus"),
                                                         {TMyThread::FixedTaxNumber, "FIRMA1", "inst-1"}));
    thread.start();
    QElapsedTimer clock;
    clock.start();
    while (!thread.isFinished() && clock.elapsed() < 20'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(thread.wait(1000));
    ASSERT_EQ(stub.Requests.size(), 1);
    EXPECT_TRUE(stub.Requests[0].startsWith(
        "POST /ruvex/index.php?mode=NipStatus&nip=1234567890&OwnerApp=FIRMA1&IdInst=inst-1 HTTP/1.1"))
        << stub.Requests[0].toStdString();
    EXPECT_TRUE(stub.Heads[0].toLower().contains("content-type: text/html"));
}

}   // namespace
