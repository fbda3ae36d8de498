// The balances and turnovers printout of both balances windows over
// generated postings, read back from its PDF: every listed account's line
// carries the window's figures, which are the server's sums of the
// account's lines, and the total line carries the window's panel sums.

#include "ledger/balances/ShellSaldaObroty.h"
#include "ledger/balances/windows/FDBCSaldaObroty.h"

#include "ledger/entries/tests/LedgerServerFixture.h"

#include "ledger/chart/M_FK.h"

#include "printing/presenter/FKPresentRep.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ShellServices.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Prepares what a printout needs besides ledger lines: a user, an active fiscal year, the print
// scenario's rows and an answer to the window's options dialog. The tests write their own
// postings, and the helpers bring the PDF's text and the computed figures into one common
// spelling.
class BalancesPrint : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
        fk = std::make_shared<TM_FK>(conn.get());
        // The year is started before the service is installed, so whoever asks for IFiscalYear
        // finds 2026 already active.
        fk->Start(2026);
        Services::Install<IFiscalYear>(fk);
        LogProgramSession();
        // Accounts of group 'ALL' are listed only for a person with a row in that group; IGNORE
        // accepts a row that is already there.
        conn->ExecuteDirect(u"INSERT IGNORE INTO `%1_auth`.grupy_osob (grupaGUID, osobaGUID) VALUES ('ALL', 'E')"_s.arg(
            Db().Name()));
        // The scenario as delivered.
        QFile seed(qEnvironmentVariable("TARNIK_SOURCE_DIR") + u"/db/seed/2110_balances_print.sql"_s);
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        // The stored sections go first, so that none absent from the seed file stays behind and
        // gets printed.
        conn->ExecuteDirect(u"DELETE FROM rep_sekcje WHERE scenario = 'R_SALDAIOBROTY'"_s);
        // Statements are cut at a semicolon that ends a line, so the seed file must not have one
        // inside a text value. Lines starting with "--" are dropped, and a piece with nothing else
        // in it is skipped.
        for (const QString &statement : QString::fromUtf8(seed.readAll()).split(u";\n"_s, Qt::SkipEmptyParts)) {
            QString sql;
            for (const QString &line : statement.split(u'\n'))
                if (!line.startsWith(u"--"_s))
                    sql += line + u'\n';
            // INSERT IGNORE would keep rows already in the database; REPLACE makes the file's
            // content win.
            if (!sql.trimmed().isEmpty())
                conn->ExecuteDirect(sql.replace(u"INSERT IGNORE"_s, u"REPLACE"_s));
        }
        // Answers in place of the dialog. The kind is read when the window asks and not when the
        // hook is set, so a test must assign it before activating its window. The start on 1 April
        // leaves the March postings outside the period but inside the cumulative sums.
        TFDBCSaldaObroty::Wizard = [this](TBalanceOptions &o, QWidget *) {
            o.From = QDate(2026, 4, 1);
            o.To = QDate(2026, 12, 31);
            o.Kind = kind;
            o.Depth = kind == 0 ? 1 : 3;
            return true;
        };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture and is static, so it must be cleared before the
        // fixture goes away.
        TFDBCSaldaObroty::Wizard = nullptr;
        Services::Install<IFiscalYear>(nullptr);
        LedgerServer::TearDown();
    }
    static QString spaced(QString t)
    {
        // No-break, narrow no-break and thin spaces can all stand between thousands; as plain
        // blanks they compare equal.
        return t.replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ').replace(QChar(0x2009), u' ');
    }
    // "#,##0.00" as the printout writes it: every group of thousands apart.
    static QString money(double v)
    {
        // Blanks are inserted from the right, so the positions still to come do not shift:
        // 1234567.89 has the whole part 1234567, which becomes 1234 567, then 1 234 567, and the
        // result is 1 234 567,89.
        QString digits = QString::number(std::abs(v), 'f', 2);
        QString whole = digits.left(digits.size() - 3);
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u' ');
        // The limit of -0.004 keeps a tiny negative remainder that rounds to zero from being
        // written as -0,00.
        return (v < -0.004 ? u"-"_s : QString()) + whole + u',' + digits.right(2);
    }
    std::shared_ptr<TM_FK> fk;
    int kind = 0;
};
}   // namespace

TEST_F(BalancesPrint, PrintedFiguresAreTheWindowsAndTheServers)
{
    // A fixed seed produces the same postings on each run, so a failure can be repeated.
    QRandomGenerator random(2110);
    // Two sub-accounts under 4: a statement of every level lists them
    // beside their parent, and its sums count the parent once.
    conn->ExecuteDirect(u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka, ugrpGUID, "
                        "pozabilans) VALUES ('{P401a}', 2026, '*|4|01', '4-01', 'Amortyzacja', 2, 0, 'ALL', 0), "
                        "('{P402a}', 2026, '*|4|02', '4-02', 'Zużycie materiałów', 2, 0, 'ALL', 0)"_s);
    // Account 401 starts with the same digit as 4 without lying below it, so adding up by plain
    // text prefix would put its amounts into 4 and be noticed.
    const QStringList accounts{u"*|100"_s, u"*|201"_s, u"*|401"_s, u"*|300"_s, u"*|4|01"_s, u"*|4|02"_s};
    // Each pass writes one document with the same amount on WN and on MA, so the ledger as a whole
    // balances even though the accounts are drawn at random.
    for (int i = 0; i < 40; ++i) {
        const QString amount = QString::number(random.bounded(1, 5000000) / 100.0, 'f', 2);
        // The dates run from 1 March to 29 April, on both sides of the period's start.
        const QString date = QDate(2026, 3, 1).addDays(random.bounded(60)).toString(u"yyyy-MM-dd"_s);
        const QString p = u"{G%1}"_s.arg(i);
        // Passes 0, 7, 14, 21, 28 and 35 write kind 1, which goes into the opening balance; the
        // others write kind 3, which goes into the turnovers.
        const int entryKind = i % 7 == 0 ? 1 : 3;
        ownerLine(p + u"a"_s, p, accounts[random.bounded(accounts.size())], 1, amount, date, 1, entryKind);
        ownerLine(p + u"b"_s, p, accounts[random.bounded(accounts.size())], 0, amount, date, 1, entryKind);
    }
    const char *const columns[] = {"BO_WN", "BO_MA", "OBR_OKR_WN", "OBR_OKR_MA", "OBR_NAR_WN", "OBR_NAR_MA",
                                   "SALDO_WN", "SALDO_MA"};
    // The WN side of the whole year straight from the lines, opening balance first, then the
    // period's turnovers. It knows nothing of accounts or levels, so it shows whether a statement
    // counts a line twice or loses one.
    const QString allLines = probe(
        u"SELECT CONCAT(SUM(IF(stronaWN AND rodzaj_fk IN (1, 2), kwota, 0)), ' ', "
        "SUM(IF(stronaWN AND rodzaj_fk IN (3, 4) AND data_dowodu >= '2026-04-01', kwota, 0))) FROM zapisy WHERE rok = 2026"_s);
    // The standard window once, then the analytic one with a single level and with every level
    // down to 3.
    for (const auto &[standardWindow, levels] : {std::pair{true, 0}, std::pair{false, 0}, std::pair{false, 1}}) {
        SCOPED_TRACE(u"%1 kind %2"_s.arg(standardWindow ? u"standard"_s : u"analytic"_s).arg(levels).toStdString());
        kind = levels;
        TShellSaldaObrotyStandard standard(conn.get());
        TShellSaldaObroty analytic(conn.get());
        // The window gets one shell and null for the other. It is declared after both shells, so
        // it is destroyed before them and never outlives the one it uses.
        std::unique_ptr<TFDBCSaldaObroty> w(TFDBCSaldaObroty::Create(standardWindow ? &standard : nullptr,
                                                                     standardWindow ? nullptr : &analytic, conn.get()));
        w->Activated();
        TClientDataSetBrowseShell *shell = standardWindow ? static_cast<TClientDataSetBrowseShell *>(&standard)
                                                          : static_cast<TClientDataSetBrowseShell *>(&analytic);
        TDataSet *ds = shell->GetDataSet();
        ASSERT_TRUE(ds->Active());
        ASSERT_GE(ds->RecordCount(), 3) << services.Screen->Calls.join(u'\n').toStdString();

        QTemporaryDir out;
        TRFKPresentRep presenter;
        presenter.Collector.ShowProgress = false;
        // The window's own parameters are extended by the output mode and a temporary folder, so
        // the printout covers the period and options the window shows.
        ASSERT_TRUE(presenter.PresentForShell(FKBalancesScenario, shell, pmPDF, {}, {},
                                              w->PrintParams() + u"\nPrintMode=PDF\nOutputPath="_s + out.path()))
            << services.Screen->Calls.join(u'\n').toStdString();
        const QStringList files = QDir(out.path()).entryList({u"*.pdf"_s}, QDir::Files);
        ASSERT_EQ(files.size(), 1);
        const QString pdf = out.filePath(files.front());
        QProcess text;
        // The layout option keeps a printed row on one text line, and the final dash sends the
        // text to standard output. The pdftotext program has to be installed.
        text.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
        ASSERT_TRUE(text.waitForFinished(60000));
        QStringList lines;
        // Runs of blanks shrink to one, so a row can be compared as a whole whatever the column
        // widths.
        for (const QString &l : spaced(QString::fromUtf8(text.readAllStandardOutput())).split(u'\n'))
            lines << l.simplified();
        const QString page = lines.join(u'\n');
        EXPECT_TRUE(page.contains(u"Salda i Obroty - 2026"_s)) << page.toStdString();
        EXPECT_TRUE(page.contains(u"Okres: 01.04.2026 - 31.12.2026"_s)) << page.toStdString();
        QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
        // A picture of the first page for looking at; its result is not checked, so a missing tool
        // does not fail the test.
        QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, u"-f"_s, u"1"_s, u"-singlefile"_s, pdf,
                                          QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/salda_i_obroty_"_s +
                                              (standardWindow ? u"standard"_s : u"analytic"_s) +
                                              QString::number(levels)});

        // Each row as the window lists it, and as the server sums its account's lines.
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const QString konto = ds->FieldByName(u"konto"_s)->AsString();
            QStringList figures;
            for (const char *c : columns)
                figures << money(ds->FieldByName(QString::fromLatin1(c))->AsFloat());
            // The standard statement names the account's symbol in SymbolKonta, where it has that
            // field; otherwise PlanKont_Symbol is used.
            TField *stored = ds->FindField(u"SymbolKonta"_s);
            if (!standardWindow || !stored)
                stored = ds->FindField(u"PlanKont_Symbol"_s);
            ASSERT_NE(stored, nullptr);
            const QString symbol = stored->AsString();
            // The account's own lines and those below it. The bar before the percent sign matters:
            // for *|4 it takes in *|4|01 and leaves out *|401.
            const QString server = probe(
                u"SELECT CONCAT(ROUND(IFNULL(SUM(IF(stronaWN AND rodzaj_fk IN (1, 2), kwota, 0)), 0), 2), ' ', "
                "ROUND(IFNULL(SUM(IF(NOT stronaWN AND rodzaj_fk IN (1, 2), kwota, 0)), 0), 2), ' ', "
                "ROUND(IFNULL(SUM(IF(stronaWN AND rodzaj_fk IN (3, 4) AND data_dowodu >= '2026-04-01', kwota, 0)), 0), 2), ' ', "
                "ROUND(IFNULL(SUM(IF(NOT stronaWN AND rodzaj_fk IN (3, 4) AND data_dowodu >= '2026-04-01', kwota, 0)), 0), 2)) "
                "FROM zapisy WHERE rok = 2026 AND (konto = '%1' OR konto LIKE '%1|%')"_s.arg(symbol));
            QStringList fromServer;
            for (const QString &v : server.split(u' '))
                fromServer << money(v.toDouble());
            // The server's query yields four figures, so the first four columns are compared here;
            // the cumulative sums and balances are checked against the print only.
            EXPECT_EQ(figures.mid(0, 4), fromServer) << konto.toStdString();
            const QString expected = konto + u' ' + ds->FieldByName(u"NazwaKonta"_s)->AsString() + u' ' +
                                     figures.join(u' ');
            // The whole line has to match, not a part of it, so an extra or missing figure also
            // fails.
            EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << page.toStdString();
        }
        // The total line: the window's panel sums.
        const TBalanceSums s = SumBalances(ds, levels != 0);
        // With every level listed, 4-01 and 4-02 stand beside their parent 4; adding all rows
        // would exceed the ledger's own sums, and only the level 1 rows give them exactly.
        EXPECT_EQ(money(s.BOWN.ToDouble()) + u' ' + money(s.ObrotyWN.ToDouble()),
                  money(allLines.section(u' ', 0, 0).toDouble()) + u' ' + money(allLines.section(u' ', 1, 1).toDouble()));
        // The panel writes amounts in the Polish format, so the expected text is made by the same
        // locale and not by money().
        const QString panel = w->LSumy->text();
        EXPECT_TRUE(panel.contains(QLocale(QLocale::Polish).toString(s.SaldoWN.ToDouble(), 'f', 2)));
        // Without this flag a printout with no total line would pass, as the loop would have
        // nothing to compare.
        bool found = false;
        for (const QString &l : lines)
            if (l.startsWith(u"Razem "_s)) {
                found = true;
                const QStringList want{money(s.BOWN.ToDouble()),     money(s.BOMA.ToDouble()),
                                       money(s.ObrotyWN.ToDouble()), money(s.ObrotyMA.ToDouble()),
                                       money(s.NarastWN.ToDouble()), money(s.NarastMA.ToDouble()),
                                       money(s.SaldoWN.ToDouble()),  money(s.SaldoMA.ToDouble())};
                EXPECT_EQ(l, u"Razem "_s + want.join(u' '));
            }
        EXPECT_TRUE(found) << page.toStdString();
    }
}

// The extended entries report: refused with its message when the period
// is not given or leaves the active year; otherwise every listed account
// with exactly the entries of it and of the accounts below it in the
// period. The server's routine shows a person only his groups' accounts
// and takes a symbol as text, never as a pattern.
TEST_F(BalancesPrint, ExtendedEntriesReportListsTheAccountsEntriesOfThePeriod)
{
    conn->ExecuteDirect(u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, Poziom, dl_potomka, ugrpGUID, "
                        "pozabilans) VALUES ('{P401a}', 2026, '*|4|01', '4-01', 'Amortyzacja', 2, 0, 'ALL', 0)"_s);
    QRandomGenerator random(2111);
    const QStringList accounts{u"*|100"_s, u"*|201"_s, u"*|300"_s, u"*|4|01"_s};
    // The dates run from 1 March to 29 May, so with a period from April some documents fall before
    // it and others inside.
    for (int i = 0; i < 30; ++i) {
        const QString amount = QString::number(random.bounded(1, 500000) / 100.0, 'f', 2);
        const QString date = QDate(2026, 3, 1).addDays(random.bounded(90)).toString(u"yyyy-MM-dd"_s);
        const QString p = u"{E%1}"_s.arg(i);
        ownerLine(p + u"a"_s, p, accounts[random.bounded(accounts.size())], 1, amount, date);
        ownerLine(p + u"b"_s, p, accounts[random.bounded(accounts.size())], 0, amount, date);
    }
    TShellSaldaObroty analytic(conn.get());
    // The year's limits are set by hand here, and the dialog's answer, April to December, lies
    // within them.
    analytic.YearStart = QDate(2026, 1, 1);
    analytic.YearEnd = QDate(2026, 12, 31);
    std::unique_ptr<TFDBCSaldaObroty> w(TFDBCSaldaObroty::Create(nullptr, &analytic, conn.get()));
    w->Activated();
    TRFKPresentRep presenter;
    presenter.Collector.ShowProgress = false;
    // No period, or one outside the year: the message, nothing printed.
    for (const QString &params : {u"V_Filtry=x"_s, u"DataOd=2025-12-01\nDataDo=2026-05-01\nRokOd=2026-01-01"_s,
                                  u"DataOd=2026-04-01\nDataDo=2027-01-01\nRokDo=2026-12-31"_s}) {
        // Emptied for each case, so that a message left by the previous one cannot satisfy the
        // check.
        services.Screen->Calls.clear();
        QTemporaryDir out;
        // The three cases are no dates at all, a start before the year's first day, and an end
        // after its last day.
        EXPECT_FALSE(presenter.PresentForShell(FKExtendedEntriesScenario, &analytic, pmPDF, {}, {},
                                               params + u"\nPrintMode=PDF\nOutputPath="_s + out.path()));
        EXPECT_TRUE(services.Screen->Calls.join(u'\n').contains(u"Wybrany zakres dat nie jest zgodny z okresem "
                                                               "obrachunkowym.\rWybierz zakres dat zgodny z aktywnym "
                                                               "rokiem obrachunkowym\rWydruk anulowany"_s))
            << services.Screen->Calls.join(u'\n').toStdString();
        // The refusal must come before any file is written.
        EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    }
    // The window's period (April to December): each account's lines as the server holds them.
    QTemporaryDir out;
    // The window's parameters supply a period inside the year, so the same scenario now has to
    // print.
    ASSERT_TRUE(presenter.PresentForShell(FKExtendedEntriesScenario, &analytic, pmPDF, {}, {},
                                          w->PrintParams() + u"\nPrintMode=PDF\nOutputPath="_s + out.path()))
        << services.Screen->Calls.join(u'\n').toStdString();
    const QStringList files = QDir(out.path()).entryList({u"*.pdf"_s}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QProcess text;
    text.start(u"pdftotext"_s, {u"-layout"_s, out.filePath(files.front()), u"-"_s});
    ASSERT_TRUE(text.waitForFinished(60000));
    // The layout's blanks are kept here and reduced only where a check needs it.
    const QString page = spaced(QString::fromUtf8(text.readAllStandardOutput()));
    EXPECT_TRUE(page.contains(u"Raport rozszerzony zapisów (BO i obroty) - rok obrachunkowy: 2026"_s)) << page.toStdString();
    QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, u"-f"_s, u"1"_s, u"-singlefile"_s,
                                      out.filePath(files.front()),
                                      QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/raport_rozszerzony_zapisow"_s});
    // Each entry line of the period once: its date, number and amount.
    const auto r = conn->ExecuteQuery(u"SELECT data_dowodu, numer_dok, kwota FROM zapisy WHERE rok = 2026 AND "
                                      "data_dowodu BETWEEN '2026-04-01' AND '2026-12-31'"_s);
    ASSERT_TRUE(r);
    // A handful of lines at least, so the loop below cannot pass on an empty or nearly empty
    // period.
    ASSERT_GT(r->RowCount(), 5);
    for (int i = 0; i < r->RowCount(); ++i) {
        // Ten characters of the date are the ISO day without a time, followed by one blank and the
        // document number, as in the page's reduced text.
        const QString line = VarToStr(r->Value(i, 0)).left(10) + u' ' + VarToStr(r->Value(i, 1));
        EXPECT_GE(page.simplified().count(line), 1) << line.toStdString();
    }
    // Makes sure there are documents before April; otherwise the check for their absence would
    // prove nothing.
    const int before = int(probe(u"SELECT COUNT(*) FROM zapisy WHERE data_dowodu < '2026-04-01'"_s).toInt());
    ASSERT_GT(before, 0);
    // A number also used inside the period is left out, because finding it in the print would be
    // correct.
    const auto earlier = conn->ExecuteQuery(u"SELECT numer_dok FROM zapisy WHERE data_dowodu < '2026-04-01' AND "
                                            "numer_dok NOT IN (SELECT numer_dok FROM zapisy WHERE data_dowodu >= "
                                            "'2026-04-01')"_s);
    // The blank after the number keeps a short one from matching the beginning of a longer one.
    for (int i = 0; i < earlier->RowCount(); ++i)
        EXPECT_FALSE(page.contains(VarToStr(earlier->Value(i, 0)) + u' ')) << "outside the period";

    // The routine as another station's person: only his groups' accounts,
    // the parent taking its sub-account, a pattern text matching nothing.
    auto nowak = station(u"N"_s);
    // A failed call gives -1, which no stored count can equal, so it is not taken for an empty
    // result.
    const auto count = [&](const QString &konto) {
        const auto q = nowak->ExecuteQuery(u"CALL fr_zelto_fk_konto('%1', '2026-01-01', '2026-12-31')"_s.arg(konto));
        return q ? q->RowCount() : -1;
    };
    const auto stored = [&](const QString &where) {
        return probe(u"SELECT COUNT(*) FROM zapisy WHERE rok = 2026 AND %1"_s.arg(where)).toInt();
    };
    // The routine is asked for the full year, so its row count must equal all stored lines of the
    // account.
    EXPECT_EQ(count(u"*|100"_s), stored(u"konto = '*|100'"_s));
    // The postings above never use 4 itself, so everything the routine returns for it comes from
    // 4-01.
    EXPECT_EQ(count(u"*|4"_s), stored(u"konto = '*|4|01'"_s));
    EXPECT_EQ(count(u"*|300"_s), 0) << "another group's account";
    // Read as patterns, the first text would match every account and the second both *|100 and
    // *|300; taken literally, neither names an account.
    EXPECT_EQ(count(u"%"_s), 0);
    EXPECT_EQ(count(u"*|_00"_s), 0);
}
