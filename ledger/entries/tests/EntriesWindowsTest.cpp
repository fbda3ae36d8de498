// The ledger entries' windows over a posting and a journal on the server,
// opened at the normal and the large font on the smallest screen: they fit
// and nothing in them is cut. The editor's sums are the server's.

#include "ledger/entries/ShellDziennikNarast.h"
#include "ledger/entries/ShellEZapisyKsiegowe.h"
#include "ledger/entries/tests/LedgerServerFixture.h"
#include "ledger/entries/windows/EDziennikNarast.h"
#include "ledger/entries/windows/EZapisyKsiegowe.h"

#include "ledger/chart/M_FK.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ShellServices.h"
#include "support/WindowFit.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
class EntriesWindows : public LedgerServer {
protected:
    void SetUp() override
    {
        // The base goes first, since the lines below already use its connection.
        LedgerServer::SetUp();
        Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
        fk = std::make_shared<TM_FK>(conn.get());
        fk->Start(2026);
        Services::Install<IFiscalYear>(fk);
        LogProgramSession();
        // A long account name gives the windows wide text, without which the check for cut text
        // would prove little.
        conn->ExecuteDirect(u"UPDATE plankont SET nazwa = 'Rozrachunki z odbiorcami krajowymi i zagranicznymi' WHERE guid = '{P201}'"_s);
        // Two lines of the same amount on opposite sides, so the posting balances; seven digits
        // before the decimal point also test the width of the sums.
        conn->ExecuteDirect(u"CALL fk_dekret_zapisz('{W-1}', 2026, '[{\"lp\":1,\"konto\":\"*|100\",\"stronaWN\":1,\"kwota\":\"1234567.89\","
                            "\"rodzaj_fk\":3,\"data_dowodu\":\"2026-03-10\",\"opis\":\"Wpłata utargu ze sklepu przy ulicy Żółkiewskiego\","
                            "\"numer_dok\":\"2026/03/0001\"},{\"lp\":2,\"konto\":\"*|201\",\"stronaWN\":0,\"kwota\":\"1234567.89\","
                            "\"rodzaj_fk\":3,\"data_dowodu\":\"2026-03-10\",\"numer_dok\":\"2026/03/0001\"}]')"_s);
    }
    void TearDown() override
    {
        // Withdrawn before the base tears down, because the service was built on the raw pointer
        // of the fixture's connection.
        Services::Install<IFiscalYear>(nullptr);
        LedgerServer::TearDown();
    }
    std::shared_ptr<TM_FK> fk;
};
}   // namespace

TEST_F(EntriesWindows, EveryWindowFitsTheSmallScreenAndShowsTheServersSums)
{
    // Both shells are declared ahead of the samples, whose lambdas hold them by reference, and so
    // outlive the windows.
    TShellEZapisyKsiegowe posting(conn.get(), fk.get());
    TShellDziennikNarast journal(conn.get());
    journal.PeriodStart = QDate(2026, 3, 1);
    journal.PeriodEnd = QDate(2026, 3, 31);
    journal.YearStart = QDate(2026, 1, 1);
    journal.Build();
    const QList<TWindowSample> samples{
        {"TEZapisyKsiegowe",
         [&posting] {
             // The lines must be loaded before Execute shows the editor on this shell.
             posting.OpenPosting(u"{W-1}"_s, TShellEZapisyKsiegowe::ActionEdit);
             auto w = std::make_unique<TEZapisyKsiegowe>();
             // A modal window would hold Execute until somebody closed it.
             w->Modal = false;
             w->Execute(Variant(u"{W-1}"_s), TEData::ModeEdit, &posting);
             // The unique_ptr owns the window; deletion on close as well would destroy it twice.
             w->setAttribute(Qt::WA_DeleteOnClose, false);
             // The label groups thousands with spaces and uses a decimal comma, so 1234567.89
             // reads 1 234 567,89.
             EXPECT_EQ(w->LSumy->text(), u"Suma WN: 1 234 567,89    Suma MA: 1 234 567,89"_s);
             w->hide();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_dekret_pk"},
        {"TEDziennikNarast",
         [&journal] { return std::unique_ptr<QWidget>(std::make_unique<TEDziennikNarast>(&journal, 2026)); },
         "fit_dziennik_narastajacy"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({u"ledger/entries"_s}, opened);
    // Sums the stored lines by side, straight from the table and after the windows were opened, so
    // it confirms the label's figures and that opening the posting left them unchanged.
    EXPECT_EQ(probe(u"SELECT CONCAT(ROUND(SUM(IF(stronaWN, kwota, 0)), 2), ' ', ROUND(SUM(IF(stronaWN, 0, kwota)), 2)) "
                    "FROM zapisy WHERE idnoper = '{W-1}'"_s),
              u"1234567.89 1234567.89"_s);
}
