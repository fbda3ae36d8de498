// Every window of the chart of accounts opened at the normal and the large
// font on the smallest screen, over a chart on the server: it fits and
// nothing in it is cut.

#include "ledger/chart/M_FK.h"
#include "ledger/chart/PlanKontChart.h"
#include "ledger/chart/ShlEPlanKont.h"
#include "ledger/chart/windows/EObcyGUIDKonta.h"
#include "ledger/chart/windows/EOkresObrachunkowy.h"
#include "ledger/chart/windows/EPlanKont.h"
#include "ledger/chart/windows/FKonta.h"

#include "db/DataSet.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
class ChartWindowsFit : public WorkFixture {};
}   // namespace

TEST_F(ChartWindowsFit, EveryWindowFitsTheSmallScreen)
{
    // The long account names are there on purpose: short ones would fit at either font and would
    // not show a column or label that cuts its text.
    for (const QString &sql :
         {u"DELETE FROM plankont"_s, u"DELETE FROM lata_obrachunkowe"_s,
          u"INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz) VALUES "
          "(2025, 'Rok 2025', '2025-01-01', '2025-03-31', '2025-12-31')"_s,
          u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt, analityka, nazwa, Poziom, dl_potomka, dzieci) VALUES "
          "('{201}', 2025, '*|201', '201', '201', 'Rozrachunki z odbiorcami krajowymi i zagranicznymi', 1, 3, 2), "
          "('{201-001}', 2025, '*|201|001', '201-001', '001', 'Przedsiębiorstwo Handlowo-Usługowe „Żuraw” sp. z o.o.', 2, 0, 0), "
          "('{201-002}', 2025, '*|201|002', '201-002', '002', 'Odbiorca B', 2, 0, 0)"_s})
        conn->ExecuteDirect(sql);
    Services::Install<IUser>(std::make_shared<FakeUser>(u"ewa"_s));
    auto fk = std::make_shared<TM_FK>(conn.get());
    fk->Start(2025);
    Services::Install<IFiscalYear>(fk);
    TPlanKontChart chart(conn.get(), 3);
    chart.ChartShell()->OpenIfClosed(false);
    TDataSet *rows = chart.ChartShell()->GetDataSet();

    // Each sample is a function that builds its window when called, so the chart, its rows and the
    // fiscal year must outlive the check below.
    const QList<TWindowSample> samples{
        {"TFKonta", [rows] { return std::unique_ptr<QWidget>(std::make_unique<TFKonta>(rows, u"{201-001}"_s)); },
         "fit_drzewo_kont"},
        {"TEPlanKont",
         [&chart, rows] {
             // The edit shell opens for the chart's current account, so 201, the one with
             // sub-accounts, is made current first.
             rows->Locate(u"symbol"_s, Variant(u"*|201"_s));
             auto *edit = chart.EditShell();
             edit->EditRecord(Variant(), TPersistentDataSetBrowseShell::TRecordAction(2));
             auto w = std::make_unique<TEPlanKont>();
             // Modal is switched off before Execute so that the call comes back here with the
             // window filled.
             w->Modal = false;
             w->Execute(Variant(), TEData::ModeEdit, edit);
             // The returned pointer owns the window. If closing also deleted it, it would be
             // destroyed twice.
             w->setAttribute(Qt::WA_DeleteOnClose, false);
             w->hide();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_subkonta"},
        {"TEOkresObrachunkowy",
         [fk] { return std::unique_ptr<QWidget>(std::make_unique<TEOkresObrachunkowy>(fk->Years(), 2025)); },
         "fit_okres_obrachunkowy"},
        {"TEObcyGUIDKonta",
         [this] {
             auto w = std::make_unique<TEObcyGUIDKonta>();
             // Shown without its modal run: the dialog is laid out as it opens.
             QTimer::singleShot(0, [p = w.get()] { p->hide(); });
             QString none;
             // The rejection is queued before the call because ShowForObject does not return until
             // the dialog has been closed.
             QTimer::singleShot(0, [p = w.get()] { p->reject(); });
             w->ShowForObject(conn.get(), u"{K-FIT}"_s, u"Przedsiębiorstwo Handlowo-Usługowe „Żuraw” sp. z o.o."_s, none);
             // The run above has closed the dialog, so it is shown again to be measured. Its shell
             // is a member and still holds the list. All three account buttons are disabled here:
             // no callbacks are set and no seeded account is linked to {K-FIT}.
             w->show();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "fit_konta_kontrahenta"},
    };
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    // The windows opened above are compared with the window classes of the folder, so a new window
    // needs a sample here too.
    ExpectEveryWindowClassOpened({u"ledger/chart"_s}, opened);
    Services::Install<IFiscalYear>(nullptr);
}
