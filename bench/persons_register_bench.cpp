// The persons register over generated persons (PERSONS_REGISTER_BENCH_PERSONS,
// default 100 000; run it again with 500 000), each a member of itself and
// of "ALL" as a saved person is:
//  - the register's statement (for a user with and without the right to
//    home addresses) read whole against the same rows and columns kept in a
//    table keyed by the person, read whole (the shared read baseline), in
//    rounds that change the order; goal: within 2x. Beside it in the same
//    rounds, the statement as it was (the counterparty's symbol looked up
//    per person, a group's count asked per column). The register opened (the
//    persons browse every row read) is held against the same kept copy;
//  - the similar search per keystroke (PIM_Tools 'SEARCH_OSOBY_LIKE' with
//    the typed text bound, "nowak anna" typed letter by letter) against
//    the raw SELECT of the same words as LIKE conditions on the name;
//  - the view choice's counterparty list at 100 000 counterparties, and the
//    register window with its view choice's first drop-down.

#include "PartiesBench.h"

#include "parties/persons/D_HR.h"
#include "parties/persons/ShellHR.h"
#include "parties/registers/windows/DBPlacesHR.h"
#include "parties/registers/windows/DBPlacesPartiesRegisters.h"
#include "parties/registers/windows/FDBCHR.h"

#include "appmodules/ModuleClasses.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Params.h"
#include "services/ShellServices.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <chrono>
#include <vector>

namespace {

int persons()
{
    const int n = qEnvironmentVariableIntValue("PERSONS_REGISTER_BENCH_PERSONS");
    return n > 0 ? n : 100000;
}
const int Persons = persons();

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

void generate()
{
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{K-', seq, '}'), CONCAT('KON', seq), "
                        "CONCAT('Kontrahent ', seq) FROM seq_1_to_2000"));
    exec(QStringLiteral(
             "INSERT INTO osoby (GUID, idnuser, rodzaj, Nazwisko, Imie1, imiona, pracownik, kontrGUID, "
             "AZAM_Miejscowosc, AZAM_Ulica, AZAM_KodPocztowy, AZAM_Adres) SELECT CONCAT('{OS-', seq, '}'), "
             "IF(seq % 2 = 0, CONCAT('user', seq), ''), IF(seq % 100 = 0, 0, 1), "
             "CONCAT(ELT(1 + seq % 6, 'Nowak', 'Kowalski', 'Wiśniewski', 'Wójcik', 'Kowalczyk', 'Zieliński'), seq), "
             "ELT(1 + seq % 5, 'Anna', 'Jan', 'Piotr', 'Maria', 'Łucja'), "
             "ELT(1 + seq % 5, 'Anna', 'Jan', 'Piotr', 'Maria', 'Łucja'), seq % 3 = 0, "
             "IF(seq % 3 = 1, CONCAT('{K-', seq % 2000 + 1, '}'), ''), 'Gdańsk', 'Długa', '80-001', "
             "'Długa 5, 80-001 Gdańsk' FROM seq_1_to_%1")
             .arg(Persons));
    exec(QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) SELECT CONCAT('{OS-', seq, '}'), 3, "
                        "CONCAT('osoba', seq, '@firma.pl') FROM seq_1_to_%1")
             .arg(Persons));
    // The memberships a saved person gets (grupy_osob_own): itself, and a
    // person also the group "ALL".
    exec(QStringLiteral("INSERT IGNORE INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) SELECT GUID, GUID FROM osoby "
                        "UNION ALL SELECT GUID, 'ALL' FROM osoby WHERE rodzaj <> 0")
             .arg(TBenchDatabase::Name()));
    exec(QStringLiteral("ANALYZE TABLE osoby, kontakty, kontrah, `%1_auth`.grupy_osob").arg(TBenchDatabase::Name()));
}

double seconds(const std::function<void()> &body)
{
    const auto t0 = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

class BenchUser : public IUser {
public:
    explicit BenchUser(bool secure) : m_secure(secure) {}
    QString GetLogin() const override { return QStringLiteral("bench"); }
    int GetLevel(const QString &key) const override
    {
        return key == InvisiblePersonsRight || (m_secure && key == SecureDataAccessRight) ? 5 : 0;
    }
    bool IsAdministrator() const override { return false; }

private:
    bool m_secure;
};

void registerOpen(MYSQL *raw, bool secure)
{
    Services::Install<IUser>(std::make_shared<BenchUser>(secure));
    TShellHR probe;
    QString statement;
    probe.GetDefaultSQL(statement);
    statement += QStringLiteral(" WHERE O.deleted = 0 AND O.nieaktywny=0");
    const QString kept = KeptCopy(QStringLiteral("osoby_kopia"), statement, QStringLiteral("GUID"));
    // The statement as it was, timed in the same rounds: the counterparty's
    // symbol looked up for every person (in a narrow index of key and symbol
    // made here for it) instead of read from the person's kept copy of it,
    // and a group's count asked in each of its two columns.
    QString lookedUp = statement;
    lookedUp.replace(QStringLiteral("O.kontr_symbol"), QStringLiteral("K.symbol"))
        .replace(QStringLiteral("(SELECT Group_Cardinality)"),
                 QStringLiteral("IFNULL((SELECT GC.ile FROM grupy_osob_liczebnosc GC WHERE GC.grupaGUID = O.GUID), 0)"))
        .replace(QStringLiteral("osoby_rejestr O "),
                 QStringLiteral("osoby_rejestr O LEFT JOIN kontrah K FORCE INDEX (kontrah_guid_symbol) ON K.GUID = "
                                "IF(O.kontrGUID <> '' OR EXISTS (SELECT 1 FROM kontrah KE WHERE KE.GUID = ''), "
                                "O.kontrGUID, NULL) "));
    exec(QStringLiteral("ALTER TABLE kontrah ADD INDEX IF NOT EXISTS kontrah_guid_symbol (GUID, symbol)"));
    TRatioRounds whole, before;
    for (int i = 0; i < 11; ++i) {
        uint64_t a = 0, b = 0, c = 0;
        double tNew = 0, tKept = 0, tOld = 0;
        // Each of the three first, second and last in turn.
        for (int k = 0; k < 3; ++k) {
            switch ((i + k) % 3) {
            case 0: tNew = TimedRawRead(raw, statement, a); break;
            case 1: tKept = TimedRawRead(raw, kept, b); break;
            default: tOld = TimedRawRead(raw, lookedUp, c);
            }
        }
        if (a != b || c != b)
            qFatal("the statements read %llu and %llu rows, the kept copy %llu", (unsigned long long)a,
                   (unsigned long long)c, (unsigned long long)b);
        whole.Contender.push_back(tNew);
        whole.Baseline.push_back(tKept);
        whole.Ratios.push_back(tNew / tKept);
        before.Contender.push_back(tOld);
        before.Baseline.push_back(tKept);
        before.Ratios.push_back(tOld / tKept);
    }
    int rows = 0;
    const TRatioRounds r = RatioRounds(
        5,
        [&] {
            return seconds([&] {
                TJSQLClientDataSet cds;
                cds.SetSQLConnection(TBenchDatabase::Connection());
                TShellHR shell;
                shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("O"),
                            QStringLiteral("GUID"));
                shell.OpenIfClosed(false);
                rows = cds.RecordCount();
            });
        },
        [&] {
            uint64_t n = 0;
            return TimedRawRead(raw, kept, n);
        });
    if (rows < Persons - Persons / 100)
        qFatal("register of %d rows", rows);
    const char *what = secure ? "home addresses read" : "home addresses left out";
    PrintRatioRounds(QStringLiteral("register statement / kept (%1)").arg(QLatin1String(what)).toLatin1().constData(),
                     whole, 2.0);
    PrintRatioRounds(
        QStringLiteral("statement as it was / kept (%1)").arg(QLatin1String(what)).toLatin1().constData(),
        before, 0);
    PrintRatioRounds(QStringLiteral("register open / kept (%1)").arg(QLatin1String(what)).toLatin1().constData(), r,
                     0);
    std::printf("register open: %.0f ms for %d rows\n", Median(r.Contender) * 1e3, rows);
}

const QString Typed = QStringLiteral("nowak anna");

void searchPerKeystroke(MYSQL *raw)
{
    QStringList prefixes;
    for (int i = 2; i <= Typed.size(); ++i)
        if (Typed[i - 1] != u' ')
            prefixes << Typed.left(i);
    TJSQLClientDataSet list;
    list.SetSQLConnection(TBenchDatabase::Connection());
    list.SetCommandText(TFDBCHR::SimilarSearchSQL);
    int found = 0;
    const TRatioRounds r = RatioRounds(
        5,
        [&] {
            return seconds([&] {
                for (const QString &p : prefixes) {
                    list.Close();
                    list.Params().Clear();
                    list.Params().CreateParam(ftString, QStringLiteral("tekst")).SetAsString(p);
                    list.Open();
                    found = list.RecordCount();
                }
            });
        },
        [&] {
            return seconds([&] {
                for (const QString &p : prefixes) {
                    QString where;
                    for (const QString &word : p.split(u' ', Qt::SkipEmptyParts))
                        where += QStringLiteral(" AND CONCAT_WS(' ', O.Nazwisko, O.Imiona, O.idnuser) LIKE '%%1%'")
                                     .arg(word);
                    RawRowCount(raw, QStringLiteral("SELECT O.GUID, O.Nazwisko, O.Imiona FROM osoby O WHERE "
                                                    "O.deleted = 0%1 ORDER BY O.Nazwisko, O.Imiona LIMIT 200")
                                         .arg(where));
                }
            });
        });
    std::printf("%lld keystrokes, rows of the whole text: %d\n", (long long)prefixes.size(), found);
    PrintRatioRounds("similar search per text / raw LIKE SELECT", r, 0);
    std::printf("similar search per keystroke: %.2f ms\n", Median(r.Contender) * 1e3 / double(prefixes.size()));
}

// The view choice's counterparty list (read at the choice's first use, not
// when the register opens) at 100 000 counterparties with persons: the
// shell's list built (the statement, its two added rows and its index)
// against the raw SELECT of the same statement, and the grouped join it
// replaced sent raw.
void viewChoiceList(MYSQL *raw)
{
    exec(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) SELECT CONCAT('{K-', seq, '}'), CONCAT('KON', seq), "
                        "CONCAT('Kontrahent ', seq) FROM seq_2001_to_100000"));
    exec(QStringLiteral("UPDATE osoby SET kontrGUID = CONCAT('{K-', idn % 100000 + 1, '}') WHERE GUID LIKE '{OS-%'"));
    exec(QStringLiteral("ANALYZE TABLE osoby, kontrah"));
    const QString grouped = QStringLiteral(
        "SELECT  IF(K.Symbol <> '', K.Symbol, SUBSTRING(K.Nazwa, 1, 10)) AS Symbol, K.Nazwa, K.GUID FROM osoby O  "
        "inner join kontrah K on K.guid=O.kontrguid  WHERE K.Nazwa <> '' and O.nieaktywny=0 and O.deleted=0 "
        "GROUP BY O.kontrguid  ORDER BY Symbol   ");
    int rows = 0;
    TShellHR shell;
    const TRatioRounds r = RatioRounds(
        5,
        [&] {
            return seconds([&] {
                shell.BuildKontrahList();
                rows = shell.KontrahList() ? shell.KontrahList()->RecordCount() : 0;
            });
        },
        [&] { return seconds([&] { RawRowCount(raw, TShellHR::KontrahListSQL); }); });
    if (rows < 99000)
        qFatal("list of %d rows", rows);
    PrintRatioRounds("view choice's list built / raw SELECT (100 000 counterparties)", r, 0);
    std::vector<double> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(seconds([&] { RawRowCount(raw, grouped); }));
    std::printf("view choice's list: %.0f ms built, %.0f ms its statement raw, %.0f ms the grouped join it replaced "
                "raw (%d rows)\n",
                Median(r.Contender) * 1e3, Median(r.Baseline) * 1e3, Median(before) * 1e3, rows);
}

// The persons register window at 100 000 counterparties and the generated
// persons, one run each: the module made (it opens the register, outside a
// start at once, in the background), the window made and shown, the view
// choice's first drop-down at once (while the register still reads, its
// list waits for the register's rest) and again once the register is read
// whole (the list read again, as after a person was added).
void registerWindow()
{
    Services::Install<IUser>(std::make_shared<BenchUser>(true));
    const double module = seconds([] { ApplicationModules().Adopt(std::make_unique<TDHR>(), QStringLiteral("DHR")); });
    RegisterPartiesRegisterPlaces();
    TClientDataSet *register_ = DHR()->cdsHR;
    const bool streaming = register_->Fetching();
    std::unique_ptr<TFDBCHR> w;
    const double open = seconds([&] {
        w = std::make_unique<TFDBCHR>(PlaceHR());
        w->Initialize();
        w->Activated();
    });
    const bool streamingAfterOpen = register_->Fetching();
    // The first use of the choice, in its parts: the list read, the choice
    // filled from it, the drop-down shown.
    const double list = seconds([&] { DHR()->ShellHR->BuildKontrahList(); });
    const double fill = seconds([&] { w->LoadViews(true); });
    const double dropDown = seconds([&] {
        w->ComboWidok->showPopup();
        w->ComboWidok->hidePopup();
    });
    // A person added drops the list; the next drop-down does it all.
    DHR()->ShellHR->FreeKontrahList();
    const double again = seconds([&] {
        w->ComboWidok->showPopup();
        w->ComboWidok->hidePopup();
    });
    const double activated = seconds([&] { w->Activated(); });
    std::printf("persons module made: %.0f ms (register %s); register window made and shown: %.0f ms (register %s)\n"
                "the view choice's first use: the list %.0f ms, the choice filled %.0f ms (%d choices), the drop-down "
                "%.0f ms; a drop-down after the list was dropped %.0f ms; the window activated again %.0f ms\n",
                module * 1e3, streaming ? "still reading" : "read whole", open * 1e3,
                streamingAfterOpen ? "still reading" : "read whole", list * 1e3, fill * 1e3, w->ComboWidok->count(),
                dropDown * 1e3, again * 1e3, activated * 1e3);
    w.reset();
    ReleasePartiesRegisterPlaces();
    ApplicationModules().DestroyAll();
}

}   // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return RunOnLoadedDatabase(argc, argv, "bench_persons_register", generate, [] {
        MYSQL *raw = TBenchDatabase::RawConnectOrFail();
        mysql_query(raw, "SET NAMES cp1250");
        std::printf("%d persons\n", Persons);
        PrintBaseline(ReadBaseline);
        PrintBufferPool({QStringLiteral("osoby"), QStringLiteral("kontakty"), QStringLiteral("kontrah")});
        // PERSONS_REGISTER_BENCH_WINDOW_ONLY=1 times only the view choice and the window.
        if (!qEnvironmentVariableIsSet("PERSONS_REGISTER_BENCH_WINDOW_ONLY")) {
            registerOpen(raw, false);
            registerOpen(raw, true);
            searchPerKeystroke(raw);
        }
        viewChoiceList(raw);
        registerWindow();
        mysql_close(raw);
        Services::Install<IUser>(nullptr);
    });
}
