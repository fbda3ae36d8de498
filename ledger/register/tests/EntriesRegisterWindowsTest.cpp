// The entries register's window over the server at the normal and the
// large font on the smallest screen: it fits, nothing in it is cut, its
// sums panel shows the server's sums and its dock the current posting's
// lines.

#include "ledger/register/ShellDekrety.h"
#include "ledger/register/ShellZapisyKsiegowe.h"
#include "ledger/register/windows/FDBCZapisyKsiegowe.h"

#include "ledger/entries/tests/LedgerServerFixture.h"

#include "ledger/chart/M_FK.h"

#include "db/DataSet.h"
#include "services/ScriptedScreenApplication.h"
#include "services/ShellServices.h"
#include "support/WindowFit.h"

#include <QAction>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
// Sets up a 2026 ledger with twelve generated postings and the user and fiscal year services the
// window works with. The data is chosen to strain the layout: a long account name, a long
// description and amounts of very different width.
class EntriesRegisterWindows : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
        fk = std::make_shared<TM_FK>(conn.get());
        fk->Start(2026);
        Services::Install<IFiscalYear>(fk);
        LogProgramSession();
        conn->ExecuteDirect(u"UPDATE plankont SET nazwa = 'Rozrachunki z odbiorcami krajowymi i zagranicznymi' WHERE guid = '{P201}'"_s);
        // Generated postings: amounts of every size, both sides.
        for (int i = 1; i <= 12; ++i) {
            // Grows with the square of i, from 1234.58 for the first posting to 177778.20 for the
            // twelfth, so the columns and the sums meet numbers of different lengths.
            const QString amount = QString::number(i * i * 1234.57 + i * 0.01, 'f', 2);
            // Both lines share one amount and take opposite sides, so each posting balances. For
            // every i divisible by 3 the sides are swapped, which puts *|100 on the credit side.
            // The days run from 11 to 22 March.
            conn->ExecuteDirect(
                u"CALL fk_dekret_zapisz('{W-%1}', 2026, '[{\"lp\":1,\"konto\":\"*|100\",\"stronaWN\":%2,\"kwota\":\"%3\","
                "\"rodzaj_fk\":3,\"data_dowodu\":\"2026-03-%4\",\"opis\":\"Wpłata utargu ze sklepu przy ulicy Żółkiewskiego\","
                "\"numer_dok\":\"2026/03/%5\"},{\"lp\":2,\"konto\":\"*|201\",\"stronaWN\":%6,\"kwota\":\"%3\","
                "\"rodzaj_fk\":3,\"data_dowodu\":\"2026-03-%4\",\"numer_dok\":\"2026/03/%5\"}]')"_s.arg(i)
                    .arg(i % 3 ? 1 : 0)
                    .arg(amount)
                    .arg(i + 10)
                    .arg(i, 4, 10, QChar(u'0'))
                    .arg(i % 3 ? 0 : 1));
        }
        // {W-4} had its first line on the debit side; turning it over puts both lines on the
        // credit side. With 5 on each, credit exceeds debit by 10 in the whole register, so the
        // two sums differ and a swapped pair of labels would be noticed.
        conn->ExecuteDirect(u"UPDATE zapisy SET stronaWN = 1 - stronaWN, kwota = 5 WHERE idnoper = '{W-4}' AND lp = 1"_s);
        conn->ExecuteDirect(u"UPDATE zapisy SET kwota = 5 WHERE idnoper = '{W-4}'"_s);
    }
    void TearDown() override
    {
        // The service is taken out before the base fixture's own teardown, because fk was built on
        // the raw pointer of conn.
        Services::Install<IFiscalYear>(nullptr);
        LedgerServer::TearDown();
    }
    std::shared_ptr<TM_FK> fk;
};
}   // namespace

TEST_F(EntriesRegisterWindows, TheRegisterFitsAndShowsTheServersSums)
{
    // With the balances area's confirmations the register offers seven prints.
    TFDBCZapisyKsiegowe::BalanceConfirmations = [](bool, int, QWidget *) {};
    TShellZapisyKsiegowe shell(conn.get());
    TShellDekrety postings(conn.get()), collective(conn.get());
    shell.Year = 2026;
    shell.OpenIfClosed(false);
    const QString server = probe(u"SELECT CONCAT(FORMAT(SUM(IF(stronaWN, kwota, 0)), 2, 'pl_PL'), ' ', "
                                 "FORMAT(SUM(IF(stronaWN, 0, kwota)), 2, 'pl_PL')) FROM zapisy WHERE rok = 2026"_s);
    // The figures without their thousands separators.
    const auto digits = [](QString text) { return text.remove(QChar(0xA0)).remove(QChar(0x202F)).remove(u'.'); };
    // The window is built inside the function and refers to the three shells above, which are
    // declared before the opened windows and so outlive them.
    const QList<TWindowSample> samples{
        {"TFDBCZapisyKsiegowe",
         [&] {
             std::unique_ptr<TFDBCZapisyKsiegowe> w(TFDBCZapisyKsiegowe::Create(&shell, &postings, &collective, conn.get()));
             w->show();
             w->Activated();
             // Moves to a known posting and refreshes the dock directly, so the check does not
             // depend on when the window would do it. {W-5} has two lines.
             shell.GetDataSet()->Locate(u"idnoper"_s, Variant(u"{W-5}"_s));
             w->RefreshDetails();
             EXPECT_EQ(postings.GetDataSet()->RecordCount(), 2);
             EXPECT_EQ(digits(w->LSumWN->text() + u' ' + w->LSumMA->text()), digits(server));
             w->hide();
             EXPECT_TRUE(w->GetTitle().endsWith(u"Rok: \"2026\""_s)) << w->GetTitle().toStdString();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_rejestr_zapisow"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({u"ledger/register"_s}, opened);
    // The hook is static and would otherwise stay set for the tests that follow.
    TFDBCZapisyKsiegowe::BalanceConfirmations = nullptr;
}

// The window's actions run against scripted answers: one document, the same document again, then a
// range of dates that holds one document with a template and one without.
TEST_F(EntriesRegisterWindows, AutomaticPostingOfOneDocumentAndOfADateRangeLandsOnTheServer)
{
    // The old templates go first, so only FS exists. It has a debit and a credit line, both of
    // amount kind 11. {DOK-W3} names the template BRAK, which has no row in wzordekr.
    for (const QString &sql : {
             u"DELETE FROM wzordekrpo"_s, u"DELETE FROM wzordekr"_s, u"DELETE FROM kontrah WHERE GUID = '{K1}'"_s,
             u"INSERT INTO kontrah (GUID, kontofk) VALUES ('{K1}', '201')"_s,
             u"INSERT INTO wzordekr (GUID, symbol, rok) VALUES ('{W-FS}', 'FS', 2026)"_s,
             u"INSERT INTO wzordekrpo (GUID, wzordekrGUID, symbol, LP, stronaWN, rodzajkwoty, kontoposr, konto, rok) VALUES "
             "('{L1}', '{W-FS}', 'FS', 1, 1, 11, 2, '', 2026), ('{L2}', '{W-FS}', 'FS', 2, 0, 11, 0, '*|401', 2026)"_s,
             u"INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, data_dowodu, kontrGUID, netto, vat, brutto, wzordekr) VALUES "
             "('{DOK-W1}', 1, 'FS 1/2026', '2026-03-10', '2026-03-10', '{K1}', 100, 23, 123, 'FS'), "
             "('{DOK-W2}', 1, 'FS 2/2026', '2026-03-11', '2026-03-11', '{K1}', 200, 46, 246, 'FS'), "
             "('{DOK-W3}', 1, 'FS 3/2026', '2026-03-12', '2026-03-12', '{K1}', 300, 69, 369, 'BRAK')"_s})
        conn->ExecuteDirect(sql);
    auto screen = std::make_shared<TScriptedScreenApplication>();
    Services::Install<TScreenApplication>(screen);
    TShellZapisyKsiegowe shell(conn.get());
    TShellDekrety postings(conn.get()), collective(conn.get());
    shell.Year = 2026;
    shell.OpenIfClosed(false);
    std::unique_ptr<TFDBCZapisyKsiegowe> w(TFDBCZapisyKsiegowe::Create(&shell, &postings, &collective, conn.get()));
    // Gives the line count, debit and credit of one document's posting. IFNULL turns the sums of
    // no lines into zeros; without it CONCAT would return null.
    const auto sums = [&](const QString &doc) {
        return probe(u"SELECT CONCAT(COUNT(*), ' ', IFNULL(SUM(IF(stronaWN, kwota, 0)), 0), ' ', IFNULL(SUM(IF(stronaWN, 0, kwota)), 0)) "
                     "FROM zapisy WHERE idnoper = '%1'"_s.arg(doc));
    };

    // Each answer is queued before the action is triggered, since the action asks for it while it
    // runs.
    screen->Values.push_back(Variant(u"FS 1/2026"_s));
    w->ActionDekretujDokument->trigger();
    EXPECT_EQ(sums(u"{DOK-W1}"_s), u"2 123.0000 123.0000"_s) << screen->Calls.join(u"\n"_s).toStdString();
    // The document is posted by now, so a second try must be refused with a message.
    screen->Values.push_back(Variant(u"FS 1/2026"_s));
    w->ActionDekretujDokument->trigger();
    EXPECT_TRUE(screen->Calls.last().contains(u"Operacja nie dekretowalna."_s)) << screen->Calls.last().toStdString();

    // The range asks for its first and last day, in this order, and then for a confirmation.
    screen->Values.push_back(Variant(QDateToDateTime(QDate(2026, 3, 1))));
    screen->Values.push_back(Variant(QDateToDateTime(QDate(2026, 3, 31))));
    screen->Answers.push_back(true);
    w->ActionDekretujAutomatycznie->trigger();
    EXPECT_EQ(sums(u"{DOK-W2}"_s), u"2 246.0000 246.0000"_s) << screen->Calls.join(u"\n"_s).toStdString();
    EXPECT_EQ(sums(u"{DOK-W3}"_s), u"0 0.0000 0.0000"_s) << "a template missing in the year posts nothing";
    // Two documents remain to be posted in March, as {DOK-W1} already is. {DOK-W3} is counted
    // among them although it ends up with no lines.
    EXPECT_TRUE(screen->Calls.join(u"\n"_s).contains(u"Rekordów do dekretacji: 2"_s)) << screen->Calls.join(u"\n"_s).toStdString();
    Services::Install<TScreenApplication>(nullptr);
}
