// The main window's year choice over the fiscal years on the server: the
// active year is offered first, another row chosen becomes the active year
// (its dates, the session's year, one change notice), the active one chosen
// again or the wizard cancelled changes nothing.

#include "ledger/chart/M_FK.h"
#include "ledger/chart/windows/EOkresObrachunkowy.h"

#include "support/WorkFixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
class YearChoice : public WorkFixture {
protected:
    // Runs the choice, acting on the wizard once it shows: the row holding
    // `row` is made current, then "Wybierz" (or "Anuluj" when row is empty).
    bool choose(TFiscalYearChoice &choice, const QString &row, QStringList &shown)
    {
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<TEOkresObrachunkowy *>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            QAbstractItemModel *m = w->Grid->model();
            shown.clear();
            for (int r = 0; r < m->rowCount(); ++r)
                shown << QStringList{m->index(r, 0).data().toString(), m->index(r, 1).data().toString(),
                                     m->index(r, 2).data().toString()}
                             .join(u'|');
            shown.prepend(u"current="_s + m->index(w->Grid->currentIndex().row(), 0).data().toString());
            if (row.isEmpty()) {
                w->BCancel->click();
                return;
            }
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data().toString() == row)
                    w->Grid->selectRow(r);
            w->BChoose->click();
        });
        return choice.ChooseActiveYear(nullptr);
    }
};
}   // namespace

TEST_F(YearChoice, TheChosenYearBecomesActiveAndTheActiveOneChangesNothing)
{
    for (const QString &sql :
         {u"DELETE FROM lata_obrachunkowe"_s,
          u"INSERT INTO lata_obrachunkowe (idn, nazwa, databo, datazamkniecia, databz, miesiace_otwarte) VALUES "
          "(2025, 'Rok 2025', '2025-01-01', '2025-12-31', '2025-12-31', 2), "
          "(2026, 'Rok 2026', '2026-01-01', '2026-10-31', '2026-12-31', 2)"_s})
        conn->ExecuteDirect(sql);
    TM_FK fk(conn.get());
    fk.Start(2026);
    int notices = 0;
    fk.NotifyYearChanged = [&] { ++notices; };
    TFiscalYearChoice choice(&fk);
    QStringList shown;

    ASSERT_TRUE(choose(choice, u"Rok 2025"_s, shown));
    EXPECT_EQ(shown, (QStringList{u"current=Rok 2026"_s, u"Rok 2025|od 2025-01-01 do 2025-12-31|brak (cały okres zamknięty)"_s,
                                  u"Rok 2026|od 2026-01-01 do 2026-12-31|od 2026-11-01 do 2026-12-31"_s}));
    EXPECT_EQ(fk.GetActiveYear(), 2025);
    EXPECT_EQ(fk.ActiveYear().DataBZ, QDate(2025, 12, 31));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(conn->ExecuteQuery(u"SELECT @session.FK.AktRokObrach"_s)->Value(0, 0).ToInt(), 2025);

    // The active year chosen again, and a cancelled choice: nothing changes.
    EXPECT_TRUE(choose(choice, u"Rok 2025"_s, shown));
    EXPECT_EQ(shown.first(), u"current=Rok 2025"_s);
    EXPECT_FALSE(choose(choice, QString(), shown));
    EXPECT_EQ(fk.GetActiveYear(), 2025);
    EXPECT_EQ(notices, 1);
}
