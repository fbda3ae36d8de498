// The balances windows over the server at the normal and the large font on
// the smallest screen, opened on their wizard: they fit, nothing is cut,
// and the sums panel shows the statement's sums; F7 opens the lines of the
// current row's account.

#include "ledger/balances/ShellSaldaObroty.h"
#include "ledger/balances/windows/ESaldaObrotyFiltrWizard.h"
#include "ledger/balances/windows/FDBCSaldaObroty.h"

#include "ledger/entries/tests/LedgerServerFixture.h"

#include "ledger/chart/M_FK.h"

#include "db/DataSet.h"
#include "services/ShellServices.h"
#include "support/WindowFit.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {
// Gives the windows a started fiscal year, a user, one balanced document and a wizard that answers
// by itself.
class BalancesWindows : public LedgerServer {
protected:
    void SetUp() override
    {
        LedgerServer::SetUp();
        Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
        // TM_FK works over the connection that the base SetUp has made, and it is started before
        // it is installed, so the windows find 2026 as the active year.
        fk = std::make_shared<TM_FK>(conn.get());
        fk->Start(2026);
        Services::Install<IFiscalYear>(fk);
        LogProgramSession();
        // A seven-digit amount makes the columns and the sums panel prove their width. The two
        // lines balance, with the WN side on *|100.
        ownerLine(u"{A1}"_s, u"{A}"_s, u"*|100"_s, 1, u"1234567.89"_s, u"2026-03-10"_s);
        ownerLine(u"{A2}"_s, u"{A}"_s, u"*|201"_s, 0, u"1234567.89"_s, u"2026-03-10"_s);
        // Stands in for the modal dialog, which would wait for a user. Returning true counts as
        // accepting, and the dates take in both lines above.
        TFDBCSaldaObroty::Wizard = [](TBalanceOptions &o, QWidget *) {
            o.From = QDate(2026, 1, 1);
            o.To = QDate(2026, 12, 31);
            return true;
        };
    }
    void TearDown() override
    {
        // These hooks are static and outlive the test. EntriesView also holds a reference to a
        // local variable of the test body, which is gone by now.
        TFDBCSaldaObroty::Wizard = nullptr;
        TFDBCSaldaObroty::EntriesView = nullptr;
        Services::Install<IFiscalYear>(nullptr);
        LedgerServer::TearDown();
    }
    std::shared_ptr<TM_FK> fk;
};
}   // namespace

TEST_F(BalancesWindows, EveryWindowFitsAndShowsTheStatementsSums)
{
    // The windows get plain pointers to these shells, so the shells are declared outside the
    // lambda that makes the windows.
    TShellSaldaObrotyStandard standard(conn.get());
    TShellSaldaObroty analytic(conn.get());
    QString drilled;
    TFDBCSaldaObroty::EntriesView = [&drilled](const QString &account, const QDate &, const QDate &to) {
        drilled = account + u' ' + to.toString(u"yyyy-MM-dd"_s);
    };
    // Exactly one of the two shells is passed to Create, the other is null.
    const auto make = [&](bool isStandard) {
        std::unique_ptr<TFDBCSaldaObroty> w(
            TFDBCSaldaObroty::Create(isStandard ? &standard : nullptr, isStandard ? nullptr : &analytic, conn.get()));
        w->show();
        w->Activated();
        // Only the first digit of 1234567.89 is checked, which leaves the grouping of thousands
        // open.
        EXPECT_TRUE(w->LSumy->text().contains(u"Saldo WN: 1"_s)) << w->LSumy->text().toStdString();
        // Cleared first, so that what the first window reported cannot pass for the second one's
        // answer.
        drilled.clear();
        w->ShowEntries();
        // The current row is the first one, *|100, and the end date is the one set by the wizard
        // hook.
        EXPECT_EQ(drilled, u"*|100 2026-12-31"_s);
        w->hide();
        return std::unique_ptr<QWidget>(std::move(w));
    };
    TESaldaObrotyFiltrWizard *wizardShown = nullptr;
    const QList<TWindowSample> samples{
        {"TFDBCSaldaIObroty", [&] { return make(true); }, "fit_salda_i_obroty"},
        {"TFDBCSaldaObroty", [&] { return make(false); }, "fit_salda_obroty_dwustronne"},
        {"TESaldaObrotyFiltrWizard",
         [&] {
             // Kind 5 has no button of its own and has to fall to RB3. The second page is then
             // opened, so that the fit is measured on the kinds of analysis.
             TBalanceOptions o;
             o.Kind = 5;
             auto w = std::make_unique<TESaldaObrotyFiltrWizard>(o);
             EXPECT_TRUE(w->RB3->isChecked()) << "any other kind is the counterparties' analysis";
             w->ShowPage(1);
             // Kept only to show at the end that this sample was really made; the window itself
             // goes to the caller.
             wizardShown = w.get();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_salda_kreator"},
        {"TESaldaObrotyFiltrWizard",
         [&] {
             TBalanceOptions o;
             o.AccountFrom = u"201"_s;
             auto w = std::make_unique<TESaldaObrotyFiltrWizard>(o);
             EXPECT_EQ(w->EKontoOd->text(), u"201"_s);
             // The spaces around the bound have to be gone in Result, while the dash inside it
             // stays.
             w->EKontoDo->setText(u" 202-01 "_s);
             EXPECT_EQ(w->Result().AccountFrom, u"201"_s);
             EXPECT_EQ(w->Result().AccountTo, u"202-01"_s);
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_salda_kreator_okres"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({u"ledger/balances"_s}, opened);
    EXPECT_NE(wizardShown, nullptr);
}
