// The VAT-payer check of 200 documents against a local stand-in of the
// company-data service: the register's road (each request from a worker
// thread while the caller's events run, the answer interpreted and stored
// by the server with its log rows), against the same requests sent on the
// calling thread with the same interpretation and store (the form that
// blocked the window). Both sides talk to the same local service, so the
// ratio is what the worker thread and the check's steps add.

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "trade/exports/VatPayerCheck.h"

#include "companydata/CompanyDataService.h"
#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "services/ServiceRegistry.h"
#include "settings/RegKelt.h"

#include "support/CompanyDataStub.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Documents = 200;

TSQLConnection *conn() { return TBenchDatabase::Connection(); }

TCompanyDataStub &stub()
{
    static TCompanyDataStub s;
    return s;
}

const QString Nip = QStringLiteral("PL 526 000 12 46");

void BM_VatRoad(benchmark::State &state)
{
    TimedRun(state, "check road", [&] {
        for (int i = 1; i <= Documents; ++i)
            TVatPayerCheck::VerifyVatPayer(Nip, QStringLiteral("K1"), QStringLiteral("{F-%1}").arg(i), nullptr);
    });
}

void BM_VatOnCallingThread(benchmark::State &state)
{
    TimedRun(state, "calling thread", [&] {
        for (int i = 1; i <= Documents; ++i) {
            const QString address = TCompanyDataService::Address(TCompanyDataMode::NipStatus, Nip.trimmed());
            const TCompanyDataService::TAnswer reply = TCompanyDataService::Post(address, TCompanyDataHeaders::Page);
            const TVatPayerCheck::TAnswer answer = TVatPayerCheck::Interpret(false, reply.Body);
            TVatPayerCheck::Store(QStringLiteral("{F-%1}").arg(i), answer.Parsed ? answer.Vat : -1, answer.Date,
                                  answer.Text);
        }
    });
}

BENCHMARK(BM_VatRoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VatOnCallingThread)->Unit(benchmark::kMillisecond)->Iterations(3);

void prepare()
{
    TBenchDatabase::CreateWithLoader("bench_vat_check", {QStringLiteral("--fresh")});
    TBenchDatabase::LogOnBenchAdministrator();
    conn()->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip) VALUES "
                                         "('{K-1}', 'K1', 'Odbiorca', 'PL 526 000 12 46')"));
    conn()->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, kontrGUID, nrdokfin, datawystaw, ugrpGUID) "
                                         "SELECT CONCAT('{F-', seq, '}'), 1, '{K-1}', CONCAT('FV/', seq, '/2026'), "
                                         "CURDATE(), 'ALL' FROM seq_1_to_%1")
                              .arg(Documents));
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(conn());
    Services::Install<IConnectSupport>(work);
    TCompanyDataService::SetInstallationId(QStringLiteral("{BENCH}"));
    RegKelt()->WriteString(TCompanyDataService::KeyNipStatus, stub().Pattern(QStringLiteral("NipStatus")));
    stub().Answer = [](const QHash<QString, QString> &) {
        return TCompanyDataStub::TReply{
            R"({"nip":"5260001246","status":"2","result":"Czynny","date":"2024-05-01","source":"MF"})"};
    };
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int result = RunBenchmarks(argc, argv, prepare, "VAT-payer check, 200 documents",
                                     {{"check road", "calling thread"}});
    std::printf("requests answered: %lld\n", static_cast<long long>(stub().Requests.size()));
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    return result;
}
