// The counterparty card over a register of 100 000 counterparties, one of
// them with 50 persons, 20 bank accounts and 300 contacts:
//  - opening its card (the edit row, the contacts page, the persons, the
//    bank accounts, the payer, agreements and relations, with the window
//    made and shown) against the same statements sent raw through the
//    client library; the number of statements the card sends is printed;
//  - a save of a changed remark with the duplicate checks (NIP, symbol,
//    name, address) and the refresh after it, against the same statements
//    sent raw.
// The statements of one opening and one save are traced from the program's
// connection and replayed raw as the baseline.

#include "PartiesBench.h"

#include "parties/kontrah/ShlEKontrah.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/persons/ShellHR.h"
#include "parties/registers/windows/EKontrahent.h"

#include "datasets/TervoSQLClientDataSet.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ShellServices.h"

#include <QApplication>
#include <QTabWidget>

#include <chrono>

namespace {

constexpr int Counterparties = 100000;
const QString Firm = QStringLiteral("{K-CARD}");
TRatioRounds g_open, g_save;
int g_openStatements = 0, g_saveStatements = 0;

class BenchUser : public IUser {
public:
    QString GetLogin() const override { return QStringLiteral("admin"); }
    int GetLevel(const QString &) const override { return 5; }
    bool IsAdministrator() const override { return true; }
};

TSQLConnection *connection() { return TBenchDatabase::Connection(); }
void exec(const QString &sql) { connection()->ExecuteDirect(sql); }

void generate()
{
    exec(QStringLiteral(
             "INSERT INTO kontrah (GUID, symbol, nazwa, nip, ulica, zipcode, NazwaMiasta, odbiorca, PlatnikGUID) "
             "SELECT CONCAT('{K', seq, '}'), CONCAT('K', seq), CONCAT('Firma handlowa ', seq, ' Sp. z o.o.'), "
             "LPAD(seq * 7919 % 10000000000, 10, '0'), CONCAT('ul. Polna ', seq), CONCAT('8', seq % 10, '-', "
             "LPAD(seq % 1000, 3, '0')), ELT(1 + seq % 5, 'Gdańsk', 'Gdynia', 'Sopot', 'Kraków', 'Łódź'), 1, "
             "CONCAT('{K', seq, '}') FROM seq_1_to_%1")
             .arg(Counterparties));
    exec(QStringLiteral(
             "INSERT INTO kontrah (GUID, symbol, nazwa, nip, ulica, zipcode, NazwaMiasta, PlatnikGUID) "
             "VALUES ('%1', 'KARTA', 'Hurtownia kartowa', '5842739841', 'Długa 1', '80-001', 'Gdańsk', '{K7}')")
             .arg(Firm));
    exec(QStringLiteral("INSERT INTO osoby (GUID, rodzaj, Nazwisko, imiona, kontrGUID) SELECT CONCAT('{O-', seq, '}'), "
                        "1, CONCAT('Nazwisko', seq), 'Jan', '%1' FROM seq_1_to_50")
             .arg(Firm));
    exec(QStringLiteral(
             "INSERT INTO rachbankowe (KontrGUID, NazwaKonta, NrRachunku) SELECT '%1', CONCAT('Konto ', seq), "
             "LPAD(seq, 26, '1') FROM seq_1_to_20")
             .arg(Firm));
    exec(
        QStringLiteral("INSERT INTO kontakty (GUID, kontrGUID, osobaGUID, typ_medium, adres, priorytet) SELECT "
                       "CONCAT('{C-', seq, '}'), '%1', IF(seq % 5 = 0, CONCAT('{O-', seq % 50 + 1, '}'), ''), seq % 5, "
                       "CONCAT('+4858', 1000000 + seq), seq % 8 FROM seq_1_to_300")
            .arg(Firm));
    exec(QStringLiteral("ANALYZE TABLE kontrah, kontakty, osoby, rachbankowe"));
}

double seconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Statements as sent, without the session's own housekeeping.
QStringList traced;
void startTrace()
{
    traced.clear();
    connection()->TraceCallback = [](const QString &sql) { traced.append(sql); };
}
QStringList stopTrace()
{
    connection()->TraceCallback = nullptr;
    return traced;
}

double replay(MYSQL *m, const QStringList &statements)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (const QString &sql : statements)
        RawRowCount(m, sql);
    return seconds(t0);
}

double openCard()
{
    const auto t0 = std::chrono::steady_clock::now();
    TDBPlacesKontrahent *place = PlaceKontrahent();
    place->OpenEditShell(Variant(Firm), 2, Variant(), 0);
    TEKontrahent card;
    card.Modal = false;
    card.setAttribute(Qt::WA_DeleteOnClose, false);
    card.ExecuteWithoutAppend(Variant(Firm), TEData::ModeEdit, place->ShlEKontrah());
    card.PageControl->setCurrentWidget(card.TabOsoby);
    QCoreApplication::processEvents();
    if (card.PersonsShell()->GetDataSet()->RecordCount() != 50 || card.BankAccountsDataSet()->RecordCount() != 20)
        qFatal("card: lists not read");
    card.hide();
    return seconds(t0);
}

int counter = 0;
double save()
{
    TShlEKontrah *shell = PlaceKontrahent()->ShlEKontrah();
    const auto t0 = std::chrono::steady_clock::now();
    shell->Edit();
    shell->FieldByName(QStringLiteral("uwagi"))->SetAsString(QStringLiteral("uwaga %1").arg(++counter));
    shell->PostRecord();
    shell->ApplyChanges(-1);
    if (!shell->ApplySucceeded)
        qFatal("save refused: %s (duplicates %d)", qPrintable(shell->LastErrorMessage),
               int(shell->RefusedByDuplicates()));
    return seconds(t0);
}

void BM_OpenCard(benchmark::State &state)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    startTrace();
    openCard();
    const QStringList statements = stopTrace();
    g_openStatements = int(statements.size());
    for (auto _ : state)
        g_open = RatioRounds(
            7, [] { return openCard(); }, [&] { return replay(m, statements); });
    mysql_close(m);
}

void BM_SaveWithChecks(benchmark::State &state)
{
    MYSQL *m = TBenchDatabase::RawConnectOrFail();
    PlaceKontrahent()->OpenEditShell(Variant(Firm), 2, Variant(), 0);
    startTrace();
    save();
    QStringList statements = stopTrace();
    g_saveStatements = int(statements.size());
    // The raw replay writes the same remark again each time.
    for (auto _ : state)
        g_save = RatioRounds(
            15, [] { return save(); }, [&] { return replay(m, statements); });
    mysql_close(m);
}

// The save first: it measures the place's edit shell as a fresh station has it.
BENCHMARK(BM_SaveWithChecks)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenCard)->Unit(benchmark::kMillisecond)->Iterations(1);

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Services::Install<IUser>(std::make_shared<BenchUser>());
    return RunOnLoadedDatabase(
        argc, argv, "bench_kcard",
        [] {
            generate();
            auto work = std::make_shared<TSqlWork>();
            work->SetConnectionIfSQL(TBenchDatabase::Connection());
            Services::Install<IConnectSupport>(work);
            RegisterPlaceKontrahent();
        },
        [] {
            PrintRatioRounds("open card (50/20/300) / raw", g_open, 0);
            std::printf("statements sent by one opening: %d\n", g_openStatements);
            PrintRatioRounds("save with checks (100k) / raw", g_save, 0);
            std::printf("statements sent by one save: %d\n", g_saveStatements);
            ReleasePlaceKontrahent();
        });
}
