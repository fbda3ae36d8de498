/*
 * Carries a request to run allocation templates from the choice of a month to the stored posting.
 * Both runs take the active year from m_year, ask the month through askMonth and let a
 * TAllocationRun read the template, compute a preview and save it. The single run puts a question
 * and a dialog between these steps, and saves the very preview object the user saw. The marked run
 * goes straight from Compute to Save and gathers the outcomes in one report.
 */
#include "ledger/allocation/windows/AllocationCommands.h"

#include "ledger/allocation/AllocationRun.h"
#include "ledger/allocation/windows/ETestAlokacji.h"
#include "ledger/chart/M_FK.h"

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"

#include <QElapsedTimer>

using namespace Qt::StringLiterals;

// Sets Month and Year just when it returns true. It also returns false when there is no active
// year, without a message, so both callers check the year themselves before calling it.
bool TAllocationCommands::askMonth(int &Month, int &Year) const
{
    TM_FK *fk = m_year ? m_year() : nullptr;
    if (!fk)
        return false;
    TAllocationRun run(m_conn, fk->ActiveYear());
    // Proposes the same day of the previous month; addMonths shortens it where needed, so 31 March
    // gives the last day of February. The variable stands outside the loop, so a refused date is
    // not reset to this proposal.
    TDateTime date = QDateToDateTime(QDate::currentDate().addMonths(-1));
    for (;;) {
        if (!Screen().ValueDialogs().ExecuteEditDate(u"Podaj datę dowodu"_s, date))
            return false;
        const QDate d = DateTimeToQDate(date);
        if (const QString refusal = run.MonthRefusal(d.month(), d.year()); !refusal.isEmpty()) {
            ScreenWarning(refusal);
            continue;
        }
        Month = d.month();
        Year = d.year();
        return true;
    }
}

bool TAllocationCommands::RunSelected(QWidget *Parent, const QString &Guid)
{
    TM_FK *fk = m_year ? m_year() : nullptr;
    if (!fk || !m_conn) {
        ScreenWarning(u"Brak aktywnego okresu obrachunkowego."_s);
        return false;
    }
    TAllocationRun run(m_conn, fk->ActiveYear());
    TAllocationTemplate t;
    if (!run.ReadTemplate(Guid, t)) {
        ScreenWarning(u"Brak wzorca przeksięgowania w aktywnym okresie obrachunkowym."_s);
        return false;
    }
    int month = 0, year = 0;
    if (!askMonth(month, year))
        return false;
    // The key depends on template, month and year, so the same template run for another month does
    // not meet this posting.
    const QString key = AllocationPostingKey(t.Guid, month, year, fk->ActiveYear().Idn);
    if (const int existing = run.ExistingLines(key); existing > 0 && !ScreenQuestion(u"Czy usunąć istniejące zapisy ?"_s, false))
        return false;
    TAllocationPreview preview;
    try {
        Screen().Busy().ShowBusyTitle(u"Automatyczne przeksięgowanie"_s);
        Screen().Busy().SetBusyText(u"Automatyczne przeksięgowanie..."_s);
        preview = run.Compute(t, month, year);
        Screen().Busy().CloseBusy();
    } catch (const Exception &e) {
        // The busy window is closed on both paths, and here before the error is shown, so that it
        // does not stay up over the message.
        Screen().Busy().CloseBusy();
        ScreenError(e.Message());
        return false;
    }
    TETestAlokacji dialog(preview, Parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Save reports failure by a text; an empty one means the posting is stored.
    if (const QString refusal = run.Save(preview); !refusal.isEmpty()) {
        ScreenError(refusal);
        return false;
    }
    ScreenInfo(u"Zapisano %1 zapisów dekretu %2."_s.arg(preview.Result.Lines.size()).arg(preview.Number));
    return true;
}

// Returns how many templates were written. Earlier postings are replaced without a question, and
// the month is asked once for the whole list.
int TAllocationCommands::RunMarked(QWidget *, const QStringList &Guids)
{
    TM_FK *fk = m_year ? m_year() : nullptr;
    if (!fk || !m_conn) {
        ScreenWarning(u"Brak aktywnego okresu obrachunkowego."_s);
        return 0;
    }
    int month = 0, year = 0;
    if (!askMonth(month, year))
        return 0;
    TAllocationRun run(m_conn, fk->ActiveYear());
    QStringList report;
    int written = 0, ordinal = 0;
    for (const QString &guid : Guids) {
        // Counted before the template is read, so the number shown is the place in Guids even
        // after a skipped one: if the first of three cannot be read, the next is still "2 z 3".
        ++ordinal;
        TAllocationTemplate t;
        if (!run.ReadTemplate(guid, t))
            continue;
        QElapsedTimer clock;
        clock.start();
        Screen().Busy().ShowBusyTitle(u"Automatyczne przeksięgowania"_s);
        Screen().Busy().SetBusyText(u"Zapis (%1 z %2) o symbolu: '%3'. "_s.arg(ordinal).arg(Guids.size()).arg(t.Symbol));
        QString outcome;
        // The try covers one template, so an exception becomes that template's line in the report
        // and the loop goes on to the next. Postings already saved stay.
        try {
            // Each template sees the lines the ones before it wrote.
            const TAllocationPreview p = run.Compute(t, month, year);
            outcome = run.Save(p);
            if (outcome.isEmpty()) {
                ++written;
                // The time is divided as whole numbers, so a run of 900 ms is reported as 0 s.
                outcome = u"Zapisano do bazy dekret o symbolu: '%1' (zapisów %2, czas wykonania %3 s)"_s.arg(t.Symbol)
                              .arg(p.Result.Lines.size())
                              .arg(clock.elapsed() / 1000);
            }
        } catch (const Exception &e) {
            outcome = e.Message();
        }
        report << u"Zapis (%1 z %2) o symbolu: '%3'. %4"_s.arg(ordinal).arg(Guids.size()).arg(t.Symbol, outcome);
    }
    Screen().Busy().CloseBusy();
    ScreenInfo(report.join(u'\n'));
    return written;
}
