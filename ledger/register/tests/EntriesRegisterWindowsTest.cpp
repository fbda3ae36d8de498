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
#include "services/ShellServices.h"
#include "support/WindowFit.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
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
            const QString amount = QString::number(i * i * 1234.57 + i * 0.01, 'f', 2);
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
        conn->ExecuteDirect(u"UPDATE zapisy SET stronaWN = 1 - stronaWN, kwota = 5 WHERE idnoper = '{W-4}' AND lp = 1"_s);
        conn->ExecuteDirect(u"UPDATE zapisy SET kwota = 5 WHERE idnoper = '{W-4}'"_s);
    }
    void TearDown() override
    {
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
    const QList<TWindowSample> samples{
        {"TFDBCZapisyKsiegowe",
         [&] {
             std::unique_ptr<TFDBCZapisyKsiegowe> w(TFDBCZapisyKsiegowe::Create(&shell, &postings, &collective, conn.get()));
             w->show();
             w->Activated();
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
    TFDBCZapisyKsiegowe::BalanceConfirmations = nullptr;
}
