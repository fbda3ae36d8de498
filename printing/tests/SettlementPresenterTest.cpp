// The settlements' printouts as the settlements presenter makes them from
// the server's rows: the calls to pay and the interest notes over
// generated documents, their figures on the page against those the test
// counts from the stored rows, the chosen rows as keys, the languages, and
// one page read back from the PDF.

#include "PrintingFixture.h"

#include "printing/presenter/FKPresentRep.h"
#include "printing/presenter/KontrahentPresentRep.h"
#include "printing/presenter/RozrachPresentRep.h"
#include "trade/registers/tests/ServerRights.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "report/Report.h"
#include "settings/D_RegKelt.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "support/FakeServices.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// The yearly interest rate in percent. The set-up stores it as the only row of tabodsetki, valid
// from 2000-01-01, so one rate covers the whole overdue time of each test document.
constexpr double Rate = 11.25;

// An amount as "#,##0.00" prints it: "1 998,82".
QString money(double v)
{
    // Formats without the sign, so that the grouping below counts digits only. For 1998.82 this
    // gives "1998.82", and cutting three characters leaves "1998".
    QString digits = QString::number(std::fabs(v), 'f', 2);
    QString whole = digits.left(digits.size() - 3);
    // Works from the right, so a space already inserted does not move the places still to come:
    // "1234567" becomes "1234 567" at 4 and then "1 234 567" at 1. With three digits or fewer the
    // loop does not run.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u' ');
    return (v < 0 ? u"-"_s : QString()) + whole + u',' + digits.right(2);
}

}   // namespace

// Prepares the rights, the payer {PL}, the scenarios and the templates, and replaces the printer
// by a function that collects page texts in Printed. The tests clear Printed, send a request to a
// presenter and compare the texts with sums of their own. User EWA belongs to group {G1}, so rows
// put into {G2} serve as the ones that must not appear.
class SettlementPresenter : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        // Rights left from another test are dropped first, so that the test runs with the ones
        // granted here and in its own body.
        DropServerRights(*conn, Db().Name(), u"EWA"_s);
        GrantServerRight(*conn, Db().Name(), u"EWA"_s, u"opng|rodzaj|RO"_s, 4);
        exec(u"INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', '{G1}'), ('EWA', 'ALL')"_s.arg(auth));
        TRPresentRepPersist::StationMacAddress() = [] { return u"AA:BB:CC:00:19:10"_s; };
        // These tables are emptied whole, not by key, because the printouts add up whatever is
        // stored for a payer, and a leftover row would change the totals.
        for (const char *t : {"opng", "rozrach", "tabodsetki"})
            exec(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        // A single rate without a change of rate keeps the expected interest to one multiplication
        // for each document.
        exec(u"INSERT INTO tabodsetki (tabelaGUID, data, procent) VALUES ('{ODSETKI}', '2000-01-01', %1)"_s.arg(Rate));
        exec(u"DELETE FROM kontrah WHERE GUID = '{PL}'"_s);
        exec(u"INSERT INTO kontrah (GUID, symbol, nazwa, ulica, zipcode, nazwamiasta) VALUES "
             "('{PL}', 'HUT', 'Huta Łabędy S.A.', 'Przemysłowa 5', '44-109', 'Gliwice')"_s);
        exec(u"DELETE FROM lang_translations WHERE GUID = '{T1910}'"_s);
        // Sections are deleted by scenario and then inserted, while files and scenarios use
        // REPLACE. Both ways let the set-up run again on a database that already holds these rows.
        exec(u"DELETE FROM rep_sekcje WHERE scenario = 'R_PK'"_s);
        exec(u"REPLACE INTO system_files (GUID, FileName, Type) VALUES ('R_PK.xml', 'R_PK.xml', 'PRN')"_s);
        exec(u"REPLACE INTO rep_scenariusze (GUID, nazwa, ugrpGUID, Prezenter) VALUES ('R_PK', 'PK', 'ALL', 'FK')"_s);
        exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, ShowDialog) VALUES "
             "('R_PK', 1, 'R_PK.xml', '', 'PK', 'PK', 1, 1)"_s);
        exec(u"DELETE FROM rep_sekcje WHERE scenario = 'PRN_KONTRAHKONTAKT'"_s);
        exec(u"REPLACE INTO system_files (GUID, FileName, Type) VALUES ('R_KontrahKontakty.xml', "
             "'R_KontrahKontakty.xml', 'PRN')"_s);
        exec(u"REPLACE INTO rep_scenariusze (GUID, nazwa, ugrpGUID) VALUES ('PRN_KONTRAHKONTAKT', 'Kontakty', 'ALL')"_s);
        exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, ShowDialog) VALUES "
             "('PRN_KONTRAHKONTAKT', 1, 'R_KontrahKontakty.xml', '', 'K', 'Kontakty', 1, 1)"_s);
        // The Polish text is the key of the translation, so its letter spacing, with two spaces
        // between words, has to match the template's exactly.
        exec(u"INSERT INTO lang_translations (GUID, to_lang, fromstr, tostr) VALUES ('{T1910}', 'en', "
             "'W E Z W A N I E  D O  Z A P Ł A T Y', 'R E Q U E S T  F O R  P A Y M E N T')"_s);
        // The scenarios and templates as delivered.
        QFile seed(qEnvironmentVariable("TARNIK_SOURCE_DIR") + u"/db/seed/1910_settlement_prints.sql"_s);
        // A path that cannot be opened, for example when TARNIK_SOURCE_DIR is not set, is a fatal
        // failure in SetUp, and the test body is then not run.
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        // A statement ends at a semicolon directly followed by a line break. A seed text that held
        // this pair inside a quoted value would be cut in two.
        for (const QString &statement : QString::fromUtf8(seed.readAll()).split(u";\n"_s, Qt::SkipEmptyParts)) {
            QString sql;
            // Lines that begin with "--" are removed before sending. A piece made only of such
            // lines becomes empty and is skipped below.
            for (const QString &line : statement.split(u'\n'))
                if (!line.startsWith(u"--"_s))
                    sql += line + u'\n';
            // With INSERT IGNORE a row from an earlier run would stay and hide a changed seed.
            // REPLACE puts the delivered row in its place.
            if (!sql.trimmed().isEmpty())
                exec(sql.replace(u"INSERT IGNORE"_s, u"REPLACE"_s));
        }
        presenter.Collector.ShowProgress = false;
        // Stands in for the printer. The texts of a page are joined by '|', so a check such as
        // "Razem|0,00|0,00" also says that the three texts follow each other. Pages are joined by
        // a line break, and true reports the print as done.
        presenter.Collector.PrintReport = [this](TReport &report, TFRCollectorItem &) {
            QStringList pages;
            for (int i = 0; i < report.PageCount(); ++i)
                pages << report.PageTexts(i).join(u'|');
            // The no-break space and the narrow no-break space become plain ones, so that the
            // figures can be compared with what money() builds.
            Printed << QString(pages.join(u"\n"_s)).replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ');
            return true;
        };
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    // Stores a document of payer {PL} numbered "FV " plus its GUID and issued 14 days before it is
    // due. The due date counts back from today: 40 means forty days overdue, and -5 means due in
    // five days.
    void document(const QString &guid, double amount, double settled, int dueDaysAgo, const QString &group = u"{G1}"_s)
    {
        const QDate due = QDate::currentDate().addDays(-dueDaysAgo);
        // The amount goes into both CKwota and CKwotaWal, so the two are equal for these
        // documents. Two fixed decimals keep the SQL text free of exponents.
        exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = 3, CWN = 1, CKwota = %2, CKwotaWal = %2, CRozliczone = %3, "
             "datawystaw = '%4', dataplatnosci = '%5', platnikGUID = '{PL}', ugrpGUID = '%6', rozrachunek = 1, "
             "nierozliczony = 1, nrdokfin = 'FV %1'"_s.arg(guid)
                 .arg(amount, 0, 'f', 2)
                 .arg(settled, 0, 'f', 2)
                 .arg(due.addDays(-14).toString(u"yyyy-MM-dd"_s), due.toString(u"yyyy-MM-dd"_s), group));
    }
    // Joins the calls recorded on the screen service so far. The fixture does not clear them
    // between requests, so a message found here may come from an earlier request of the same test.
    QString messages() const { return services.Screen->Calls.join(u'\n'); }
    // The request written to PDF and its first page drawn among the build's pictures.
    void picture(TRPresentRepPersist &rep, const QString &scenario, const QString &object, const QString &params,
                 const QString &name)
    {
        // Each picture gets a folder of its own, which is why exactly one file can be expected in
        // it.
        const QString out = folder.filePath(u"pic-"_s + name);
        QDir().mkpath(out);
        // The given parameters come first and the PDF ones are appended after a semicolon. Callers
        // with nothing to pass send "x=1".
        ASSERT_TRUE(rep.PresentForGUID(scenario, object, pmPDF, {}, {},
                                       params + u";PrintMode=PDF;OutputPath="_s + out))
            << messages().toStdString();
        const QStringList files = QDir(out).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
        QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, u"-f"_s, u"1"_s, u"-singlefile"_s,
                                          out + u'/' + files.front(), QStringLiteral(TARNIK_ARTIFACTS_DIR) + u'/' + name});
    }

    // One presenter serves the requests of a test in turn, so anything that one request leaves
    // behind would show up in the next.
    TRRozrachPresentRep presenter;
    // One entry for each printed report, not for each page. Tests clear it before a request so
    // that its size counts that request's reports.
    QStringList Printed;
};

// Over generated documents each call's page lists exactly the documents it
// should (overdue ones, or also those not yet due), each with what is left
// and its interest, and the totals, as the test counts them from the rows.
TEST_F(SettlementPresenter, CallsToPayPrintTheStoredFiguresAndInterest)
{
    // A fixed seed gives the same amounts and day counts in each run, so a failing case can be
    // repeated. Only the dates move with the current day.
    QRandomGenerator random(1912);
    for (int round = 0; round < 4; ++round) {
        exec(u"DELETE FROM opng"_s);
        struct Doc {
            QString Number;
            double Left, Interest;
            int Days;
        };
        std::vector<Doc> docs;
        const int count = 2 + int(random.bounded(5));
        for (int i = 0; i < count; ++i) {
            // Amounts run from 100.00 to 9099.99, so the thousands space is exercised as well.
            const double amount = 100 + random.bounded(900000) / 100.0;
            // About half of the documents are partly settled, by 30 percent rounded to the grosz:
            // 1000.00 gives 30000 / 100 = 300.00 settled and 700.00 left.
            const double settled = random.bounded(2) ? std::round(amount * 30) / 100.0 : 0;
            // Gives -30 to 59 days. Zero is a document due today, which counts as not overdue and
            // bears no interest.
            const int days = int(random.bounded(90)) - 30;
            document(u"R%1-%2"_s.arg(round).arg(i), amount, settled, days);
            const double left = std::round((amount - settled) * 100) / 100.0;
            // Rate is in percent, so days * Rate * left / 365 is already in hundredths. It is
            // rounded there and then divided by 100: 40 days on 1000.00 give 1232.88, then 1233,
            // then 12.33. A document not yet due gets 0.
            docs.push_back({u"FV R%1-%2"_s.arg(round).arg(i), left,
                            days > 0 ? std::round(days * Rate * left / 365.0) / 100.0 : 0, days});
        }
        // It is 20 days overdue and belongs to the same payer, so only its group can keep it off
        // the page.
        document(u"OBCY%1"_s.arg(round), 777.77, 0, 20, u"{G2}"_s);   // another group's
        // Both scenarios run over the same rows: the first must list only overdue documents, the
        // second the others too.
        for (const QString &scenario : {RozrachScenario::Wezwanie, RozrachScenario::WezwanieNieprzeterminowane}) {
            const bool all = scenario == RozrachScenario::WezwanieNieprzeterminowane;
            Printed.clear();
            ASSERT_TRUE(presenter.PresentForGUID(scenario, u"{PL}"_s, pmPrint, {}, {}, {})) << messages().toStdString();
            ASSERT_EQ(Printed.size(), 1);
            const QString &page = Printed.front();
            double left = 0, interest = 0;
            for (const Doc &d : docs) {
                const bool listed = all || d.Days > 0;
                // Checks both directions, that a document is there when it should be and missing
                // when it should not. The separator after the number makes the match end where the
                // printed text ends.
                EXPECT_EQ(page.contains(d.Number + u'|'), listed) << d.Number.toStdString() << "\n" << page.toStdString();
                if (!listed)
                    continue;
                // The totals add figures already rounded for each document. Rounding only the
                // final sum could differ by a grosz from what the page shows.
                left += d.Left;
                interest += d.Interest;
                EXPECT_TRUE(page.contains(money(d.Left))) << money(d.Left).toStdString();
            }
            // The label, the amount and the interest must stand next to each other, so the totals
            // cannot be matched by figures from a position.
            EXPECT_TRUE(page.contains(u"Razem|"_s + money(left) + u'|' + money(interest))) << page.toStdString();
            EXPECT_FALSE(page.contains(u"FV OBCY"_s));
            EXPECT_TRUE(page.contains(u"Huta Łabędy S.A."_s));
        }
    }
    picture(presenter, RozrachScenario::Wezwanie, u"{PL}"_s, u"x=1"_s, u"wezwanie-do-zaplaty"_s);
    // A payer with nothing open still gets the letter, without positions.
    exec(u"DELETE FROM opng"_s);
    // With opng empty the letter must still print, its totals as 0,00 and not blank.
    Printed.clear();
    EXPECT_TRUE(presenter.PresentForGUID(RozrachScenario::WezwanieOstateczne, u"{PL}"_s, pmPrint, {}, {}, {}));
    ASSERT_EQ(Printed.size(), 1);
    EXPECT_TRUE(Printed.front().contains(u"O S T A T E C Z N E  W E Z W A N I E"_s));
    EXPECT_TRUE(Printed.front().contains(u"Razem|0,00|0,00"_s)) << Printed.front().toStdString();
}

// The chosen rows as keys, the English letter, and the note after a call:
// nothing of one request is printed by the next.
TEST_F(SettlementPresenter, ChosenRowsLanguageAndNotesOfOneRequestEach)
{
    // The day counts and amounts are chosen for the notes below: 1000.00 over 40 days and 2000.00
    // over 50 days.
    document(u"A"_s, 1000, 0, 40);
    document(u"B"_s, 2000, 0, 50);
    // The choice is stored in the presenter and takes effect together with "Zaznaczone=1" in the
    // request. The later note, sent without that parameter, must cover both documents again.
    ASSERT_TRUE(presenter.SetCheckedGUID(u"B"_s));
    Printed.clear();
    ASSERT_TRUE(presenter.PresentForGUID(RozrachScenario::Wezwanie, u"{PL}"_s, pmPrint, {}, {}, u"Zaznaczone=1"_s));
    ASSERT_EQ(Printed.size(), 1);
    EXPECT_TRUE(Printed.front().contains(u"FV B|"_s));
    EXPECT_FALSE(Printed.front().contains(u"FV A|"_s));
    EXPECT_TRUE(Printed.front().contains(u"W E Z W A N I E  D O  Z A P Ł A T Y"_s));

    // Option A "1": the letter's texts in English, the side as Db./Cr.
    Printed.clear();
    // The same letter without the choice of rows, now with the language option. Its heading is
    // looked up in lang_translations, where the set-up placed the English text.
    ASSERT_TRUE(presenter.PresentForGUID(RozrachScenario::Wezwanie, u"{PL}"_s, pmPrint, Variant(u"1"_s), {}, {}));
    ASSERT_EQ(Printed.size(), 1);
    EXPECT_TRUE(Printed.front().contains(u"R E Q U E S T  F O R  P A Y M E N T"_s)) << Printed.front().toStdString();
    EXPECT_EQ(presenter.PrintLanguage(), u"en"_s);
    Variant side;
    // Read after the print, so it shows the value that the presenter still holds from the English
    // request. The documents have CWN = 1, which gives "Db.".
    presenter.RepGetValue(u"V_WN_MA"_s, side);
    EXPECT_EQ(VarToStr(side), u"Db."_s);

    // The note that follows is in Polish, reports success and prints the
    // interest of both documents to its date.
    const QString date = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    Printed.clear();
    // The request names document A, but the payer in the parameters makes the note cover B as
    // well.
    ASSERT_TRUE(presenter.PresentForGUID(RozrachScenario::NotaOdsetkowa, u"A"_s, pmPrint, {}, {},
                                         u"data=%1;platnik={PL};czy_wystawiona=N"_s.arg(date)))
        << messages().toStdString();
    ASSERT_EQ(Printed.size(), 1);
    const QString &note = Printed.front();
    EXPECT_EQ(presenter.PrintLanguage(), u"pl"_s);
    EXPECT_TRUE(note.contains(u"N O T A    O D S E T K O W A"_s)) << note.toStdString();
    // The interest is counted as in the calls to pay: 40 days on 1000 give 12.33 and 50 days on
    // 2000 give 30.82, so the note's total is 43,15.
    const double a = std::round(40 * Rate * 1000 / 365.0) / 100.0, b = std::round(50 * Rate * 2000 / 365.0) / 100.0;
    EXPECT_TRUE(note.contains(money(a)) && note.contains(money(b))) << note.toStdString();
    EXPECT_TRUE(note.contains(u"Razem odsetki do zapłaty|"_s + money(a + b))) << note.toStdString();
    // The request before this one was in English. No English heading may remain when the language
    // returns to Polish.
    EXPECT_FALSE(note.contains(u"P A Y M E N T"_s));

    // The grouped debit note, one row for the payer, read back from the PDF.
    const QString out = folder.filePath(u"pdf"_s);
    QDir().mkpath(out);
    ASSERT_TRUE(presenter.PresentForGUID(RozrachScenario::NotaObciazeniowaGrp, u"A"_s, pmPDF, {}, {},
                                         u"data=%1;platnik={PL};PrintMode=PDF;OutputPath=%2"_s.arg(date, out)));
    // The name of the file is not fixed here, so the folder is listed and must hold exactly one.
    const QStringList files = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // The layout mode pads columns with runs of spaces. Collapsing them lets texts from
    // neighbouring columns be matched as one string.
    const QString text = pdfText(out + u'/' + files.front()).simplified();
    EXPECT_TRUE(text.contains(u"O B C I Ą Ż E N I O W A"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Huta Łabędy S.A. 2"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(money(a + b))) << text.toStdString();
    QDir().mkpath(QStringLiteral(TARNIK_ARTIFACTS_DIR));
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-singlefile"_s,
                                      out + u'/' + files.front(), QStringLiteral(TARNIK_ARTIFACTS_DIR) + u"/nota-obc"_s});
}

// The serial accounting voucher: the documents of the checked entries,
// each once however many of its entries are checked, the lines and sums
// as the entries hold them; an account of another group's is not shown,
// and nothing checked prints nothing.
TEST_F(SettlementPresenter, SerialVoucherPrintsEachDocumentOnce)
{
    // The entries need a right of their own, besides the one for documents from the set-up.
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, u"zapisyfk|poziom"_s, 1);
    exec(u"DELETE FROM zapisy"_s);
    exec(u"DELETE FROM plankont WHERE Rok = 2026 AND symbol IN ('*|201', '*|700', '*|999')"_s);
    // Accounts 201 and 700 belong to the group ALL, of which EWA is a member. Account 999 belongs
    // to {G2}, so its entry must stay hidden.
    exec(u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, nazwa, ugrpGUID) VALUES "
         "('{P201}', 2026, '*|201', '201', 'Rozrachunki z odbiorcami', 'ALL'), "
         "('{P700}', 2026, '*|700', '700', 'Przychody ze sprzedaży', 'ALL'), "
         "('{P999}', 2026, '*|999', '999', 'Konto zastrzeżone', '{G2}')"_s);
    QRandomGenerator random(1913);
    struct Entry {
        QString Guid, Doc, Account;
        int Side;
        double Amount;
    };
    std::vector<Entry> entries;
    int n = 0;
    // Each document gets two entries of the same amount on opposite sides, numbered in order: Z1
    // and Z2 for D1, Z3 and Z4 for D2, Z5 and Z6 for D3.
    for (const QString &doc : {u"D1"_s, u"D2"_s, u"D3"_s}) {
        const double amount = 10 + random.bounded(100000) / 100.0;
        for (const auto &[account, side] : {std::pair{u"*|201"_s, 1}, std::pair{u"*|700"_s, 0}})
            entries.push_back({u"Z%1"_s.arg(++n), doc, account, side, amount});
    }
    // Z7 adds 555.55 to D1 on the hidden account. If it were counted, the two sums of D1 would no
    // longer be equal.
    entries.push_back({u"Z%1"_s.arg(++n), u"D1"_s, u"*|999"_s, 1, 555.55});
    for (const Entry &e : entries)
        exec(u"INSERT INTO zapisy (GUID, idnoper, rok, konto, stronaWN, kwota, numer_dok, data_dowodu, data_oper, lp, "
             "opis) VALUES ('%1', '%2', 2026, '%3', %4, %5, 'PK %2/2026', '2026-03-10', '2026-03-10', %6, 'Sprzedaż')"_s
                 .arg(e.Guid, e.Doc, e.Account)
                 .arg(e.Side)
                 .arg(e.Amount, 0, 'f', 2)
                 .arg(e.Side ? 1 : 2));
    // Both entries of D1 and one of D3 are checked.
    TJSQLClientDataSet cds;
    // The shell reads through this dataset, so the connection is set before Setup and the query
    // text before the shell is opened.
    cds.SetSQLConnection(conn.get());
    TClientDataSetBrowseShell shell;
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"Z"_s, u"GUID"_s);
    shell.BaseSQL = u"SELECT IF(Z.GUID IN ('Z1', 'Z2', 'Z5'), 1, 0) AS Checked, Z.GUID, Z.idnoper FROM zapisy Z "
                    "ORDER BY Z.GUID"_s;
    shell.OpenIfClosed(false);
    ASSERT_TRUE(cds.Active());
    TRFKPresentRep fk;
    fk.Collector.ShowProgress = false;
    // The same collecting function is copied into this presenter, so its pages also arrive in the
    // fixture's Printed.
    fk.Collector.PrintReport = presenter.Collector.PrintReport;
    Printed.clear();
    ASSERT_TRUE(fk.PresentForShell(FKSerialVoucherScenario, &shell, pmPrint, {}, {}, {})) << messages().toStdString();
    // Three checked entries give two documents: D1 stands once although Z1 and Z2 are both
    // checked, and D2 is missing as none of its entries is.
    EXPECT_EQ(fk.SerialDocuments, (QStringList{u"D1"_s, u"D3"_s}));
    ASSERT_EQ(Printed.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString doc = fk.SerialDocuments[i];
        const QString &page = Printed[i];
        EXPECT_TRUE(page.contains(u"Polecenie księgowania nr PK %1/2026"_s.arg(doc))) << page.toStdString();
        // The sums take in the document's entries whether checked or not. For D3 only Z5 is
        // checked, yet Z6 must be on the voucher too. Only account 999 is left out.
        double wn = 0, ma = 0;
        for (const Entry &e : entries)
            if (e.Doc == doc && e.Account != u"*|999")
                (e.Side ? wn : ma) += e.Amount;
        EXPECT_TRUE(page.contains(u"Razem|"_s + money(wn) + u'|' + money(ma))) << page.toStdString();
        EXPECT_FALSE(page.contains(u"999"_s)) << page.toStdString();
    }
    // Uses the scenario for a single voucher, which takes the document's key instead of a shell.
    picture(fk, FKVoucherScenario, u"D1"_s, u"x=1"_s, u"polecenie-ksiegowania"_s);
    // Nothing checked: the message, nothing printed.
    shell.BaseSQL = u"SELECT 0 AS Checked, Z.GUID, Z.idnoper FROM zapisy Z ORDER BY Z.GUID"_s;
    // Changing BaseSQL alone does not alter the rows already read, so the shell is refreshed to
    // run the new query.
    shell.Refresh(false);
    Printed.clear();
    EXPECT_FALSE(fk.PresentForShell(FKSerialVoucherScenario, &shell, pmPrint, {}, {}, {}));
    EXPECT_TRUE(Printed.isEmpty());
    EXPECT_TRUE(messages().contains(TRFKPresentRep::NothingCheckedMessage)) << messages().toStdString();
}

// The contacts list of the counterparty register: each checked
// counterparty once (also when its row is there twice), at most fifteen
// contacts each, in the order of a sort column the list allows, a hostile
// sort text ordering by symbol; nothing checked prints nothing.
TEST_F(SettlementPresenter, ContactsListOfTheCheckedCounterparties)
{
    // The prefix marks this test's own rows. Contacts and counterparties are not cleared in the
    // set-up, so they are removed here before the inserts.
    exec(u"DELETE FROM kontakty WHERE kontrGUID LIKE '{KK%'"_s);
    exec(u"DELETE FROM kontrah WHERE GUID LIKE '{KK%'"_s);
    // Symbols and names sort in opposite ways: by symbol Zenon Wróbel (AAA) comes first, by name
    // Adam Kos. This makes an ascending sort by name distinguishable from the fallback to the
    // symbol.
    exec(u"INSERT INTO kontrah (GUID, symbol, nazwa, nazwamiasta) VALUES ('{KK1}', 'AAA', 'Zenon Wróbel', 'Łódź'), "
         "('{KK2}', 'BBB', 'Adam Kos', 'Opole'), ('{KK3}', 'CCC', 'Nie zaznaczony', 'Radom')"_s);
    // Seventeen contacts with priorities 1 to 17, two more than the list may show. The priority is
    // also the end of the number, padded to three digits, so the page tells which ones were kept.
    for (int i = 1; i <= 17; ++i)
        exec(u"INSERT INTO kontakty (GUID, kontrGUID, osobaGUID, typ_medium, adres, priorytet) VALUES "
             "('{C%1}', '{KK1}', '', 0, '+48 600 000 %2', %1)"_s.arg(i).arg(i, 3, 10, QChar(u'0')));
    // Belongs to the counterparty that is not checked, so its address must not be printed.
    exec(u"INSERT INTO kontakty (GUID, kontrGUID, osobaGUID, typ_medium, adres) VALUES "
         "('{C99}', '{KK3}', '', 3, 'radom@example.pl')"_s);
    TJSQLClientDataSet cds;
    cds.SetSQLConnection(conn.get());
    TClientDataSetBrowseShell shell;
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"K"_s, u"GUID"_s);
    // The second part repeats {KK1} as a checked row and the third adds {KK3} unchecked, so both
    // the removal of duplicates and the filter by the check are tried.
    shell.BaseSQL = u"SELECT 1 AS Checked, K.GUID FROM kontrah K WHERE K.GUID IN ('{KK1}', '{KK2}') UNION ALL "
                    "SELECT 1, '{KK1}' UNION ALL SELECT 0, '{KK3}'"_s;
    shell.OpenIfClosed(false);
    TRKontrahentPresentRep kontrah;
    kontrah.Collector.ShowProgress = false;
    kontrah.Collector.PrintReport = presenter.Collector.PrintReport;
    // Each pair holds a sort text and the name expected first. "K.nazwa" shows that a table prefix
    // is accepted. The last two are not plain columns, so they fall back to the symbol, where AAA
    // stands first.
    for (const auto &[sort, first] : {std::pair{u"nazwa DESC"_s, u"Zenon Wróbel"_s},
                                      std::pair{u"K.nazwa"_s, u"Adam Kos"_s},
                                      std::pair{u"nazwa; DROP TABLE kontrah"_s, u"Zenon Wróbel"_s},
                                      std::pair{u"(SELECT 1) DESC"_s, u"Zenon Wróbel"_s}}) {
        Printed.clear();
        ASSERT_TRUE(kontrah.PresentForShell(KontrahContactsScenario, &shell, pmPrint, {}, Variant(sort), {}))
            << messages().toStdString();
        ASSERT_EQ(Printed.size(), 1);
        const QString &page = Printed.front();
        EXPECT_EQ(page.count(u"Zenon Wróbel"_s), 1) << page.toStdString();
        EXPECT_EQ(page.count(u"Adam Kos"_s), 1);
        EXPECT_FALSE(page.contains(u"radom@example.pl"_s));
        // {KK2} has no contacts, so the fifteen are all from {KK1}. Numbers 017 down to 003
        // remain, and 002 and 001 fall out.
        EXPECT_EQ(page.count(u"+48 600 000"_s), 15) << page.toStdString();
        EXPECT_TRUE(page.contains(u"+48 600 000 017"_s));   // the highest priority first
        EXPECT_FALSE(page.contains(u"+48 600 000 002"_s));
        const qsizetype a = page.indexOf(u"Adam Kos"_s), z = page.indexOf(u"Zenon Wróbel"_s);
        // Compares positions in the page text, where the counterparty printed first has the
        // smaller index.
        EXPECT_EQ(first == u"Adam Kos" ? a < z : z < a, true) << sort.toStdString();
    }
    // The result is the bare column name and whether the order is descending. Backquotes are
    // stripped, "desc" is accepted in lower case, and what follows the comma is dropped.
    EXPECT_EQ(TRKontrahentPresentRep::SortColumn(u"`nip` desc, symbol"_s), (std::pair{u"nip"_s, true}));
    // The three rows are still there, so the DROP in the sort text was not carried out.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM kontrah WHERE GUID LIKE '{KK%'"_s), u"3"_s);
    shell.BaseSQL = u"SELECT 0 AS Checked, K.GUID FROM kontrah K WHERE K.GUID LIKE '{KK%'"_s;
    shell.Refresh(false);
    Printed.clear();
    EXPECT_FALSE(kontrah.PresentForShell(KontrahContactsScenario, &shell, pmPrint, {}, {}, {}));
    EXPECT_TRUE(Printed.isEmpty());
    EXPECT_TRUE(messages().contains(TRKontrahentPresentRep::NothingCheckedMessage));
}

// The cash voucher: its amount, its words and the documents it settles as
// the server holds them, on the "ORYGINAŁ" and on the "KOPIA"; a KW's
// sides and the words of its absolute amount; without the list setting no
// settled documents, without the copy setting one unmarked copy; the PDF
// read back holds the same; another group's voucher is not printed.
TEST_F(SettlementPresenter, CashVoucherPrintsTheVoucherAndWhatItSettles)
{
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'R_KPKW'"_s);
    exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, ShowDialog) VALUES "
         "('R_KPKW', 1, 'R_KPKW.xml', '', 'KPKW', 'KP', 1, 1)"_s);
    // This test needs settings it can change between prints, so it installs a store of its own in
    // place of the empty slot left by the set-up.
    auto store = std::make_shared<TDRegKelt>();
    Services::Install<IRegKelt>(store);
    // Runs also when an ASSERT leaves the test early, so the store does not stay installed for
    // others.
    const auto uninstall = qScopeGuard([] { Services::Install<IRegKelt>(nullptr); });
    store->WriteInteger(u"KP/KW drukowanie listy rozliczanych dokumentow"_s, 1, u"Wydruki"_s, 0);
    QRandomGenerator random(1914);
    for (int round = 0; round < 4; ++round) {
        exec(u"DELETE FROM opng"_s);
        exec(u"DELETE FROM rozrach"_s);
        // The first round has three settled documents for certain, so a list with several rows is
        // covered whatever the generator gives. The other rounds have one to three.
        const int parts = round == 0 ? 3 : 1 + int(random.bounded(3));
        double total = 0;
        std::vector<double> amounts;
        for (int i = 0; i < parts; ++i) {
            const double a = 1 + random.bounded(300000) / 100.0;
            amounts.push_back(a);
            total += a;
            // Each invoice is stored as settled in full by the same amount that its pair with the
            // voucher carries below.
            document(u"F%1"_s.arg(i), a, a, 5);
        }
        exec(u"INSERT INTO opng SET GUID = 'KP1', rodzaj = 20, CWN = 0, CKwota = %1, CKwotaWal = %1, "
             "nrdokkas = 'KP 7/2026', datawystaw = CURRENT_DATE, KontrNazwa = 'Huta Łabędy S.A.', "
             "platnikGUID = '{PL}', kontrGUID = '{PL}', ugrpGUID = '{G1}', rozrachunek = 1, opis = 'Zapłata'"_s.arg(
                 total, 0, 'f', 2));
        // A pair links the voucher KP1 to an invoice. The pair amounts add up to the voucher's own
        // amount, so the list and the total must agree.
        for (int i = 0; i < parts; ++i)
            exec(u"INSERT INTO rozrach (idnoper, idnoper2, kwota, kwotawal) VALUES ('KP1', 'F%1', %2, %2)"_s.arg(i).arg(
                amounts[size_t(i)], 0, 'f', 2));
        Printed.clear();
        ASSERT_TRUE(presenter.PresentForGUID(RozrachScenario::KPKW, u"KP1"_s, pmPrint, {}, {}, {}))
            << messages().toStdString();
        ASSERT_EQ(Printed.size(), 1);
        const QString &page = Printed.front();
        // One report holds the voucher twice, so its texts are expected two times, while each of
        // the marks for original and copy stands once, the original first.
        EXPECT_EQ(page.count(u"KP - Kasa przyjmie"_s), 2) << page.toStdString();
        EXPECT_EQ(page.count(u"ORYGINAŁ"_s), 1);
        EXPECT_EQ(page.count(u"KOPIA"_s), 1);
        EXPECT_LT(page.indexOf(u"ORYGINAŁ"_s), page.indexOf(u"KOPIA"_s));
        EXPECT_EQ(page.count(u"RAZEM: "_s + money(total) + u" PLN"_s), 2) << page.toStdString();
        // The expected words come from the library's own function, so this checks which amount is
        // spelled and where it stands, not the spelling.
        EXPECT_EQ(page.count(u"***"_s + ReportAmountInWords(total, u"PLN"_s, u"PL"_s) + u"***"_s), 2)
            << page.toStdString();
        EXPECT_EQ(page.count(u"Kasa WN|Konto MA"_s), 2) << page.toStdString();
        EXPECT_EQ(page.count(u"Dokument|"_s), 2);
        for (int i = 0; i < parts; ++i)
            EXPECT_EQ(page.count(u"FV F%1|"_s.arg(i)), 2) << page.toStdString();
        double printed = 0;
        // Adds up only the amounts found on the page. One that is missing lowers the sum and fails
        // the comparison, whose tolerance covers the binary rounding of the addition.
        for (int i = 0; i < parts; ++i)
            printed += page.count(money(amounts[size_t(i)])) > 0 ? amounts[size_t(i)] : 0;
        EXPECT_NEAR(printed, total, 0.001) << page.toStdString();
    }
    // The PDF read back.
    const QString out = folder.filePath(u"pdf-kpkw"_s);
    QDir().mkpath(out);
    // Uses the voucher left by the last round.
    ASSERT_TRUE(presenter.PresentForGUID(RozrachScenario::KPKW, u"KP1"_s, pmPDF, {}, {},
                                         u"PrintMode=PDF;OutputPath="_s + out));
    const QStringList pdfs = QDir(out).entryList({u"*.pdf"_s}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-layout"_s, out + u'/' + pdfs.front(), u"-"_s});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    // This local name hides the fixture's helper pdfText() for the rest of the test.
    const QString pdfText = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_EQ(pdfText.count(u"ORYGINAŁ"_s), 1) << pdfText.toStdString();
    EXPECT_EQ(pdfText.count(u"KOPIA"_s), 1);
    EXPECT_EQ(pdfText.count(u"FV F0"_s), 2);
    picture(presenter, RozrachScenario::KPKW, u"KP1"_s, u"x=1"_s, u"dowod-kp"_s);
    // A KW of -125,40: the other sides, the words of 125,40.
    exec(u"UPDATE opng SET rodzaj = 21, zaplacono = -125.40, CWN = 1, CKwota = 125.40, CKwotaWal = 125.40, "
         "nrdokkas = 'KW 3/2026' WHERE GUID = 'KP1'"_s);
    // Without pairs the heading of the list must be missing too, although the setting for the list
    // is still on.
    exec(u"DELETE FROM rozrach"_s);
    Printed.clear();
    ASSERT_TRUE(presenter.PresentForGUID(RozrachScenario::KPKW, u"KP1"_s, pmPrint, {}, {}, {}));
    ASSERT_EQ(Printed.size(), 1);
    // The voucher now has CWN = 1, so the two sides change places. zaplacono is -125.40, but the
    // total and the words are those of 125,40.
    EXPECT_EQ(Printed.front().count(u"Kasa MA|Konto WN"_s), 2) << Printed.front().toStdString();
    EXPECT_TRUE(Printed.front().contains(u"***"_s + ReportAmountInWords(125.40, u"PLN"_s, u"PL"_s) + u"***"_s));
    EXPECT_TRUE(Printed.front().contains(u"RAZEM: 125,40 PLN"_s)) << Printed.front().toStdString();
    EXPECT_FALSE(Printed.front().contains(u"Dokument|"_s));
    // The list and the copy switched off: one unmarked voucher without the settled documents.
    exec(u"UPDATE opng SET rodzaj = 20, zaplacono = 10, CWN = 0, CKwota = 10, CKwotaWal = 10 WHERE GUID = 'KP1'"_s);
    // The pair is stored again, so that the missing list below is the effect of the setting and
    // not of missing rows.
    exec(u"INSERT INTO rozrach (idnoper, idnoper2, kwota, kwotawal) VALUES ('KP1', 'F0', 10, 10)"_s);
    store->WriteInteger(u"KP/KW drukowanie listy rozliczanych dokumentow"_s, 0, u"Wydruki"_s, 0);
    // The two settings lie under different names, "Wydruki" for the list and "Wydruk" for the
    // copy. A value written under the wrong one would not be read.
    store->WriteInteger(u"KPKW_Oryginal_Widoczne"_s, 0, u"Wydruk"_s, 0);
    Printed.clear();
    ASSERT_TRUE(presenter.PresentForGUID(RozrachScenario::KPKW, u"KP1"_s, pmPrint, {}, {}, {}));
    ASSERT_EQ(Printed.size(), 1);
    EXPECT_EQ(Printed.front().count(u"KP - Kasa przyjmie"_s), 1) << Printed.front().toStdString();
    EXPECT_FALSE(Printed.front().contains(u"ORYGINAŁ"_s) || Printed.front().contains(u"KOPIA"_s));
    EXPECT_FALSE(Printed.front().contains(u"FV F0"_s));
    // Only the group changes. The voucher still exists, yet the user is told that it was not found
    // and nothing is printed.
    exec(u"UPDATE opng SET ugrpGUID = '{G2}' WHERE GUID = 'KP1'"_s);
    Printed.clear();
    EXPECT_FALSE(presenter.PresentForGUID(RozrachScenario::KPKW, u"KP1"_s, pmPrint, {}, {}, {}));
    EXPECT_TRUE(Printed.isEmpty());
    EXPECT_TRUE(messages().contains(u"Nie odnaleziono dowodu kasowego"_s));
}

// The compensation: printed when its documents are settled to the grosz,
// refused with the message when not, printed as it stands by the second
// scenario; the compensated documents as the pairs hold them.
TEST_F(SettlementPresenter, CompensationIsRefusedUntilItsDocumentsAreSettled)
{
    // Both scenarios get the same template, so the printouts differ only in the check made before
    // them.
    for (const char *scenario : {"STPRN_ROZRACH_KOMPENSATA", "STPRN_ROZRACH_KOMPENSATA2"}) {
        exec(u"DELETE FROM rep_sekcje WHERE scenario = '%1'"_s.arg(QLatin1String(scenario)));
        exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, ShowDialog) VALUES "
             "('%1', 1, 'R_Kompensata.xml', '', 'K', 'K', 1, 1)"_s.arg(QLatin1String(scenario)));
    }
    exec(u"DELETE FROM zapisy"_s);
    // The compensation KOMP1 has two lines, one for each side. Their GUIDs L1 and L2 are also
    // those of the opng rows below, which ties the entries to their settlements.
    exec(u"INSERT INTO zapisy (GUID, idnoper, rok, konto, stronaWN, kwota, numer_dok) VALUES "
         "('L1', 'KOMP1', 2026, '*|201', 1, 250.40, 'PK 9/2026'), ('L2', 'KOMP1', 2026, '*|202', 0, 250.40, 'PK 9/2026')"_s);
    // Only L1 carries the number, the counterparty and the date that the printout's heading shows.
    exec(u"INSERT INTO opng SET GUID = 'L1', rodzaj = 43, CWN = 1, CKwota = 250.40, nrwewn = 'K/9', "
         "kontrnazwa = 'Huta Łabędy S.A.', kontradres = 'Przemysłowa 5, Gliwice', datawystaw = '2026-03-12', "
         "rozrachunek = 1, ugrpGUID = '{G1}'"_s);
    exec(u"INSERT INTO opng SET GUID = 'L2', rodzaj = 44, CWN = 0, CKwota = 250.40, rozrachunek = 1, ugrpGUID = '{G1}'"_s);
    exec(u"INSERT INTO opng SET GUID = 'FVZ', rodzaj = 3, CWN = 0, CKwota = 250.40, nrdokfin = 'FZ 4/2026', "
         "rozrachunek = 1"_s);
    exec(u"INSERT INTO opng SET GUID = 'FVS', rodzaj = 3, CWN = 1, CKwota = 250.40, nrdokfin = 'FS 8/2026', "
         "rozrachunek = 1"_s);
    // L1 is settled in full, but L2 has only 120.00 of 250.40, which leaves 130.40 open and makes
    // the checked scenario refuse.
    exec(u"INSERT INTO rozrach (idnoper, idnoper2, kwota, kwotawal) VALUES ('L1', 'FVZ', 250.40, 250.40), "
         "('L2', 'FVS', -120.00, -120.00)"_s);
    const QString checked = u"STPRN_ROZRACH_KOMPENSATA"_s, asIs = u"STPRN_ROZRACH_KOMPENSATA2"_s;
    Printed.clear();
    EXPECT_FALSE(presenter.PresentForGUID(checked, u"L1"_s, pmPrint, {}, {}, {}));
    EXPECT_TRUE(Printed.isEmpty());
    EXPECT_TRUE(messages().contains(u"Nie można wykonać wydruku kompensaty dla nierozliczonych zapisów"_s));
    // The same rows print here as they stand, with the partial 120,00.
    ASSERT_TRUE(presenter.PresentForGUID(asIs, u"L1"_s, pmPrint, {}, {}, {})) << messages().toStdString();
    ASSERT_EQ(Printed.size(), 1);
    EXPECT_TRUE(Printed.front().contains(u"FS 8/2026|"_s) && Printed.front().contains(u"120,00"_s))
        << Printed.front().toStdString();
    // Settled in full: the checked form prints, with the counterparty and both documents.
    exec(u"UPDATE rozrach SET kwota = -250.40, kwotawal = -250.40 WHERE idnoper = 'L2'"_s);
    Printed.clear();
    ASSERT_TRUE(presenter.PresentForGUID(checked, u"L1"_s, pmPrint, {}, {}, {})) << messages().toStdString();
    ASSERT_EQ(Printed.size(), 1);
    const QString &page = Printed.front();
    for (const QString &text : {u"K O M P E N S A T A  nr K/9"_s, u"ORYGINAŁ"_s, u"Huta Łabędy S.A."_s,
                                u"dnia 12-03-2026"_s, u"FZ 4/2026|"_s, u"FS 8/2026|"_s, u"Należności"_s,
                                u"Zobowiązania"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
    // The amount is expected twice, once for each compensated document.
    EXPECT_EQ(page.count(u"250,40"_s), 2) << page.toStdString();
    picture(presenter, checked, u"L1"_s, u"x=1"_s, u"kompensata"_s);
    // No key: refused with its message.
    EXPECT_FALSE(presenter.PresentForGUID(checked, QString(), pmPrint, {}, {}, {}));
}

// The serial balance confirmations: three payers' confirmations in one run,
// the print dialog on the first only, the bank account asked once; the
// balance as at the date the test counts from the documents and pairs; in
// German the foreign scenario with its sides; with the bank choice off the
// account text says so.
TEST_F(SettlementPresenter, BalanceConfirmationsOnePerCheckedPayer)
{
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'STPRN_POTW_SALD'"_s);
    exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, ShowDialog) VALUES "
         "('STPRN_POTW_SALD', 1, 'R_PotwSald.xml', '', 'P', 'P', 1, 1)"_s);
    exec(u"DELETE FROM kontrah WHERE GUID IN ('{PB}', '{PC}', '{PD}')"_s);
    // {PD} gets documents as well but is not among the payers printed, so the data also holds a
    // payer outside the run.
    exec(u"INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{PB}', 'B', 'Bud-Rem'), ('{PC}', 'C', 'Cegielnia'), "
         "('{PD}', 'D', 'Drewex')"_s);
    QRandomGenerator random(1915);
    // The balance date lies ten days back, which leaves room for payments on both sides of it that
    // are still in the past.
    const QDate asOf = QDate::currentDate().addDays(-10);
    std::map<QString, double> balance;
    int n = 0;
    for (const QString &payer : {u"{PL}"_s, u"{PB}"_s, u"{PC}"_s, u"{PD}"_s}) {
        for (int i = 0; i < 3; ++i) {
            const QString g = u"S%1"_s.arg(++n);
            const double amount = 10 + random.bounded(100000) / 100.0;
            // Chooses the side at random. It sets the kind (43 or 44), the CWN flag and the sign
            // with which the document enters the balance.
            const int cwn = int(random.bounded(2));
            exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = %2, CWN = %3, CKwota = %4, CKwotaWal = %4, "
                 "datawystaw = '%5', datadekretacji = '%5', platnikGUID = '%6', rozrachunek = 1, nrdokfin = 'D %1', "
                 "ugrpGUID = '{G1}'"_s.arg(g)
                     .arg(cwn ? 43 : 44)
                     .arg(cwn)
                     .arg(amount, 0, 'f', 2)
                     .arg(asOf.addDays(-20).toString(u"yyyy-MM-dd"_s), payer));
            // A part paid before the date counts, one after it does not.
            const double before = std::round(amount * 30) / 100.0, after = std::round(amount * 20) / 100.0;
            const QString p1 = g + u"a"_s, p2 = g + u"b"_s;
            // The two payment documents serve only to date the pairs, one a day before the balance
            // date and one three days after it. They carry no payer and are not settlements
            // themselves.
            for (const auto &[p, d] : {std::pair{p1, asOf.addDays(-1)}, std::pair{p2, asOf.addDays(3)}})
                exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = 20, CWN = 0, CKwota = 1, datawystaw = '%2', "
                     "datadekretacji = '%2', rozrachunek = 0"_s.arg(p, d.toString(u"yyyy-MM-dd"_s)));
            const double sign = cwn ? 1 : -1;
            // A pair's amount has the sign of the document's side, negative when CWN is 0.
            exec(u"INSERT INTO rozrach (idnoper, idnoper2, kwota, kwotawal) VALUES ('%1', '%2', %3, %3), "
                 "('%1', '%4', %5, %5)"_s.arg(g, p1).arg(sign * before, 0, 'f', 2).arg(p2).arg(sign * after, 0, 'f', 2));
            // Only the earlier payment reduces the balance: a document of 100.00 has 30.00 paid
            // before and 20.00 after the date, so it counts with 70.00 and not 50.00.
            balance[payer] += sign * (amount - before);
        }
    }
    auto store = std::make_shared<TDRegKelt>();
    Services::Install<IRegKelt>(store);
    store->WriteBool(u"Wybor_rachunku_na_wydruku_potw_sald"_s, true, u"FK"_s, 0);
    int asked = 0;
    const auto savedChoice = TRRozrachPresentRep::ChooseBankAccount();
    // Answers the question about the bank account and counts how often it is put.
    TRRozrachPresentRep::ChooseBankAccount() = [&] {
        ++asked;
        return u"PKO BP 10 1020 0000"_s;
    };
    // The function set above refers to locals of this test and would outlive them, so the saved
    // one is put back on each way out.
    const auto restore = qScopeGuard([&] { TRRozrachPresentRep::ChooseBankAccount() = savedChoice; });
    std::vector<bool> dialogs;
    presenter.Collector.PrintReport = [&](TReport &report, TFRCollectorItem &item) {
        // The flag is noted for each report, as it shows whether the request would have opened the
        // print dialog.
        dialogs.push_back(item.ShowDialogBeforePrint);
        QStringList pages;
        for (int i = 0; i < report.PageCount(); ++i)
            pages << report.PageTexts(i).join(u'|');
        Printed << QString(pages.join(u"\n"_s)).replace(QChar(0xA0), u' ').replace(QChar(0x202F), u' ');
        return true;
    };
    // A run as the confirmations' print makes it: the later requests without the dialog.
    const QStringList payers = {u"{PL}"_s, u"{PB}"_s, u"{PC}"_s};
    // Sends one request for each payer, the first without an option and the later ones with
    // "NoDialog". A failed ASSERT leaves only this lambda, so the callers check the size of
    // Printed afterwards.
    const auto run = [&](const QString &scenario, const QString &language) {
        Printed.clear();
        dialogs.clear();
        for (qsizetype i = 0; i < payers.size(); ++i)
            ASSERT_TRUE(presenter.PresentForGUID(scenario, payers[i], pmPrint,
                                                 language.isEmpty() ? Variant() : Variant(language),
                                                 i == 0 ? Variant() : Variant(u"NoDialog"_s),
                                                 u"aLang=%1;Waluta=0;data=%2"_s.arg(language.isEmpty() ? u"0"_s : language,
                                                                                    asOf.toString(u"yyyy-MM-dd"_s))))
                << messages().toStdString();
    };
    run(RozrachScenario::PotwSald, QString());
    ASSERT_EQ(Printed.size(), 3);
    // Three requests, one question: the account chosen in the first is used for the rest of the
    // run, and the loop below finds it on each page.
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_TRUE(dialogs[0]);
    EXPECT_FALSE(dialogs[1] || dialogs[2]);
    for (qsizetype i = 0; i < 3; ++i) {
        const QString &page = Printed[i];
        const double b = balance[payers[i]];
        // The sign is shown by the side only. A balance of -70.00 is expected as "70,00 PLN MA",
        // and zero counts as WN.
        EXPECT_TRUE(page.contains(money(std::fabs(b)) + u" PLN "_s + (b >= 0 ? u"WN"_s : u"MA"_s)))
            << money(b).toStdString() << "\n" << page.toStdString();
        EXPECT_TRUE(page.contains(u"PKO BP 10 1020 0000"_s));
    }
    // German: the foreign scenario, Db./Cr. for the side; a new run asks for the account again.
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'STPRN_POTW_SALD_WAL'"_s);
    exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, ShowDialog) VALUES "
         "('STPRN_POTW_SALD_WAL', 1, 'R_PotwSald.xml', '', 'P', 'P', 1, 1)"_s);
    run(RozrachScenario::PotwSaldWal, u"2"_s);
    ASSERT_EQ(Printed.size(), 3);
    // Language "2" is German. The first request of this run comes without "NoDialog", so the
    // account is asked for again and the count rises to 2.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(presenter.PrintLanguage(), u"de"_s);
    EXPECT_TRUE(Printed[0].contains(balance[payers[0]] >= 0 ? u"Db."_s : u"Cr."_s)) << Printed[0].toStdString();
    // With the choice off: no question, the text that says so.
    store->WriteBool(u"Wybor_rachunku_na_wydruku_potw_sald"_s, false, u"FK"_s, 0);
    run(RozrachScenario::PotwSald, QString());
    // The count stays at 2, so the setting is read at the time of the print and not kept from the
    // earlier runs.
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(Printed.size(), 3);
    EXPECT_TRUE(Printed.front().contains(TRRozrachPresentRep::BankChoiceOffText));
    Services::Install<IRegKelt>(nullptr);
}

// The overdue list of the list's rows: each document with what is left,
// its settling documents only when the user wants them (a flag to the
// server, no key that matches nothing), another group's row never.
TEST_F(SettlementPresenter, OverdueListShowsTheSettlingDocumentsOnRequest)
{
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'STPRN_ROZRACH_ZALEGLOSCI'"_s);
    exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, ShowDialog) VALUES "
         "('STPRN_ROZRACH_ZALEGLOSCI', 1, 'R_Zalegajacy.xml', '', 'Z', 'Z', 1, 1)"_s);
    // Z1 has 600.00 left of 1000.00 and Z2 its full 500.00. Z3 would qualify by its dates but
    // belongs to {G2}.
    document(u"Z1"_s, 1000, 400, 30);
    document(u"Z2"_s, 500, 0, 10);
    document(u"Z3"_s, 700, 0, 10, u"{G2}"_s);
    exec(u"INSERT INTO opng SET GUID = 'KPZ', rodzaj = 20, CWN = 0, CKwota = 400, nrdokkas = 'KP 3/2026', "
         "datawystaw = CURRENT_DATE, rozrachunek = 1"_s);
    // Links Z1 to the cash document that paid its 400.00, the only settling document that the list
    // can show.
    exec(u"INSERT INTO rozrach (idnoper, idnoper2, kwota, kwotawal) VALUES ('Z1', 'KPZ', 400, 400)"_s);
    TJSQLClientDataSet cds;
    cds.SetSQLConnection(conn.get());
    TClientDataSetBrowseShell shell;
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"O"_s, u"GUID"_s);
    // No row is checked, so the list has to take the shell's rows as they are. Z3 is among them,
    // which means that the presenter itself must leave it out.
    shell.BaseSQL = u"SELECT 0 AS Checked, O.GUID, O.PlatnikGUID FROM opng O WHERE O.GUID IN ('Z1', 'Z2', 'Z3')"_s;
    shell.OpenIfClosed(false);
    for (const bool settling : {true, false}) {
        // Assigning the list replaces what was left, so each pass has exactly one answer ready for
        // the question about the settling documents.
        services.Screen->Answers = {settling};
        Printed.clear();
        ASSERT_TRUE(presenter.PresentForShell(RozrachScenario::Zaleglosci, &shell, pmPrint, {}, {}, {}))
            << messages().toStdString();
        ASSERT_EQ(Printed.size(), 1);
        const QString &page = Printed.front();
        EXPECT_TRUE(page.contains(u"FV Z1|"_s) && page.contains(u"600,00"_s)) << page.toStdString();
        EXPECT_TRUE(page.contains(u"FV Z2|"_s) && page.contains(u"500,00"_s));
        EXPECT_FALSE(page.contains(u"FV Z3"_s));
        EXPECT_EQ(page.contains(u"KP 3/2026"_s), settling) << page.toStdString();
        // Z1 must stand once even when its settling document is listed with it.
        EXPECT_EQ(page.count(u"FV Z1|"_s), 1);
    }
    EXPECT_TRUE(messages().contains(u"Czy pokazywać dokumenty rozliczające ?"_s));
}

// The cash report of a desk over generated reports: each printed document,
// the turnover, the opening balance and the closing state are what the
// test sums from the stored rows; another report's, a draft, a deleted
// document and another group's never appear; a report without rows is
// refused with its message.
TEST_F(SettlementPresenter, CashReportPrintsTheStoredTurnoverAndClosingState)
{
    exec(u"DELETE FROM rep_sekcje WHERE scenario = 'STPRN_ROZRACH_RAPKASOWY_STANDARD'"_s);
    exec(u"INSERT INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, ShowDialog) VALUES "
         "('STPRN_ROZRACH_RAPKASOWY_STANDARD', 1, 'R_RaportKasowy.xml', '', 'RK', 'RK', 1, 1)"_s);
    // The cash report needs the right for the KS kind besides the RO one from the set-up.
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, u"opng|rodzaj|KS"_s, 4);
    QRandomGenerator random(2181);
    for (int round = 0; round < 3; ++round) {
        exec(u"DELETE FROM opng"_s);
        double wn = 0, ma = 0;
        const double bo = random.bounded(100000) / 100.0;
        int n = 0;
        // Stores the next document of desk 1 in the report RK 01/0001/2026, numbered by n and
        // dated 1 to 8 March in turn.
        const auto cashDoc = [&](int rodzaj, double amount, const QString &extra) {
            ++n;
            exec(u"INSERT INTO opng SET GUID = 'R%1', rodzaj = %2, zaplacono = %3, nrkasy = 1, nrraportu = 'RK 01/0001/2026', "
                 "nrdokkas = 'D%1/2026', datawystaw = '2026-03-0%4', ugrpGUID = '{G1}', opis = 'Poz %1' %5"_s.arg(n)
                     .arg(rodzaj)
                     .arg(amount, 0, 'f', 2)
                     .arg(1 + n % 8)
                     .arg(QString()));
            // The extra text changes a finished row, so a document that must stay out differs from
            // a listed one in just that column.
            if (!extra.isEmpty())
                exec(u"UPDATE opng SET %1 WHERE GUID = 'R%2'"_s.arg(extra).arg(n));
        };
        // Kind 22 carries the opening balance. It takes number 1, so the listed documents start at
        // D2.
        cashDoc(22, bo, {});
        QStringList listed;
        // The upper bound is drawn anew at each check of the condition, so a round has between 3
        // and 8 documents.
        for (int i = 0; i < 3 + int(random.bounded(6)); ++i) {
            const bool in = random.bounded(2) == 0;
            const double amount = 1 + random.bounded(200000) / 100.0;
            // Payments out are kind 21 and are stored as negative amounts, while both sums here
            // are kept positive, as the turnover prints them.
            cashDoc(in ? 20 : 21, in ? amount : -amount, {});
            (in ? wn : ma) += amount;
            listed << u"D%1/2026"_s.arg(n);
        }
        // Each of the four rows has one reason to stay out: another report, a draft, deleted,
        // another group. The amounts differ, so a failure tells which rule was broken.
        cashDoc(20, 999.99, u"nrraportu = 'RK 01/0002/2026'"_s);
        cashDoc(20, 888.88, u"tymczasowa = 1"_s);
        cashDoc(20, 777.77, u"deleted = 1"_s);
        cashDoc(20, 666.66, u"ugrpGUID = '{G2}'"_s);
        Printed.clear();
        ASSERT_TRUE(presenter.PresentForGUID(RozrachScenario::RaportKasowy, u"RK 01/0001/2026"_s, pmPrint, {}, {},
                                             u"nrkasy=1;nrraportu=RK 01/0001/2026;opis=za okres: marzec"_s))
            << messages().toStdString();
        ASSERT_EQ(Printed.size(), 1);
        const QString &page = Printed.front();
        EXPECT_TRUE(page.contains(u"Raport kasowy nr: RK 01/0001/2026"_s)) << page.toStdString();
        EXPECT_TRUE(page.contains(u"za okres: marzec"_s));
        for (const QString &doc : listed)
            EXPECT_EQ(page.count(doc + u'|'), 1) << doc.toStdString();
        EXPECT_TRUE(page.contains(u"Razem obroty:|"_s + money(wn) + u'|' + money(ma))) << page.toStdString();
        EXPECT_TRUE(page.contains(u"Bilans otwarcia: "_s + money(bo) + u" PLN"_s)) << page.toStdString();
        // The closing state is the opening balance plus receipts less payments: 100.00 + 50.00 -
        // 30.00 gives 120.00. The rounding removes the binary remainder of the sums.
        EXPECT_TRUE(page.contains(u"Stan końcowy: "_s + money(std::round((bo + wn - ma) * 100) / 100) + u" PLN"_s))
            << page.toStdString();
        for (const char *absent : {"999,99", "888,88", "777,77", "666,66"})
            EXPECT_FALSE(page.contains(QString::fromLatin1(absent))) << absent;
    }
    picture(presenter, RozrachScenario::RaportKasowy, u"RK 01/0001/2026"_s,
            u"nrkasy=1;nrraportu=RK 01/0001/2026;opis=za okres"_s, u"raport-kasowy"_s);
    // A bank statement is its number and its date: the other day's lines are another statement.
    GrantServerRight(*conn, Db().Name(), u"EWA"_s, u"opng|rodzaj|BN"_s, 4);
    // B1 and B2 share the desk and the number 7 and differ in the day, so only the date in the
    // request can tell them apart.
    exec(u"INSERT INTO opng SET GUID = 'B1', rodzaj = 36, zaplacono = 300, nrkasy = 2, nrraportu = '7', "
         "nrdokkas = 'BW1', datawystaw = '2026-03-05', ugrpGUID = '{G1}'"_s);
    exec(u"INSERT INTO opng SET GUID = 'B2', rodzaj = 37, zaplacono = -55.5, nrkasy = 2, nrraportu = '7', "
         "nrdokkas = 'BW2', datawystaw = '2026-03-06', ugrpGUID = '{G1}'"_s);
    Printed.clear();
    ASSERT_TRUE(presenter.PresentForGUID(RozrachScenario::RaportKasowy, u"7"_s, pmPrint, {}, {},
                                         u"nrkasy=2;nrraportu=7;bank=1;data=2026-03-06"_s))
        << messages().toStdString();
    ASSERT_EQ(Printed.size(), 1);
    EXPECT_TRUE(Printed.front().contains(u"Raport wyciągów bankowych nr: 7"_s)) << Printed.front().toStdString();
    // The payment is stored as -55.5 and expected on the page as 55,50.
    EXPECT_TRUE(Printed.front().contains(u"BW2|"_s) && Printed.front().contains(u"55,50"_s));
    EXPECT_FALSE(Printed.front().contains(u"BW1"_s));
    Printed.clear();
    // No row carries this report number, so the request is refused before anything reaches the
    // printer function.
    EXPECT_FALSE(presenter.PresentForGUID(RozrachScenario::RaportKasowy, u"RK 9"_s, pmPrint, {}, {},
                                          u"nrkasy=1;nrraportu=RK 9"_s));
    EXPECT_TRUE(Printed.isEmpty());
    EXPECT_TRUE(messages().contains(u"Brak zapisów w rejestrze kasowym"_s));
}
