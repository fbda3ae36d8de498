/*
 * Runs a print job over several lists in stages. Execute picks the items that take part, loads
 * their settings, asks the options where wanted, then shows or saves the first list or prints all
 * of them in order. The vectors entries and lists run in parallel: position e in both means the
 * same item, while Items keeps its own numbering. A list that cannot be prepared, saved or printed
 * ends the job with 0.
 */
#include "printing/lists/ListPrintJob.h"

#include "core/Exceptions.h"
#include "report/DataSetReportData.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "db/DataSet.h"
#include "services/ScreenApplication.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <memory>

// Page is shown as given; Execute passes the report's page count. With 3, 2, 4 the text is
// "Drukuje stronę 3" and, on a second line, "raportu 2-ego".
QString TListPrintJob::ProgressText(int Page, int Entry, int Entries)
{
    return Entries <= 1 ? QStringLiteral("Drukuje stronę %1").arg(Page)
                        : QStringLiteral("Drukuje stronę %1\nraportu %2-ego").arg(Page).arg(Entry);
}

int TListPrintJob::Execute(TPresentMode Mode, QWidget *Owner, const QString &PictureBase)
{
    // The lists taking part, in order.
    std::vector<size_t> entries;
    // Indexes are kept so that the callbacks can be told the position in Items. With three items
    // and the middle one switched off, entries is {0, 2} and e = 1 means Items[2]. An item whose
    // data set is closed is left out without a message.
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i].Print && Items[i].Rec.DataSet && Items[i].Rec.DataSet->Active())
            entries.push_back(i);
    if (entries.empty())
        return 0;
    int outcome = Mode == pmPrint ? 1 : Mode == pmPict ? 3 : 2;
    std::vector<std::unique_ptr<TDataSetListPrint>> lists;
    for (size_t i : entries) {
        auto list = std::make_unique<TDataSetListPrint>();
        list->m_settings.Root = Items[i].Rec.SettingsRoot;
        // The order matters: Load may bring back a remembered title, which the item's own title
        // then replaces.
        list->m_settings.Load();
        list->m_settings.Title = Items[i].Rec.Title;
        list->m_page.Copies = std::max(1, Items[i].Copies);
        list->ExecPreview = ExecPreview;
        lists.push_back(std::move(list));
    }
    // The options of each list asking them; the last answer decides.
    if (outcome == 1)
        for (size_t e = 0; e < entries.size(); ++e) {
            const TListPrintItem &item = Items[entries[e]];
            if (!item.Options)
                continue;
            TDataSetListPrint &list = *lists[e];
            // Built only to learn the orientation the template ends up with, so that the dialog
            // can open with it. The report that is printed gets prepared later, once the answers
            // are known.
            TReport probe;
            try {
                list.Build(probe, item.Rec);
            } catch (const Exception &ex) {
                ScreenError(QStringLiteral("Nie można przygotować wydruku listy: %1").arg(ex.Message()));
                return 0;
            }
            list.m_page.Orientation = probe.Template.Orientation;
            TFPrePrint options(Owner);
            const auto run = ExecOptions ? std::function<void(TFPrePrint &)>(
                                               [this, &entries, e](TFPrePrint &d) { ExecOptions(d, entries[e]); })
                                         : std::function<void(TFPrePrint &)>();
            const int answer = options.Execute(list.m_settings, list.m_page, run);
            outcome = answer == 1 ? 1 : answer == 2 ? 2 : 0;
            // Stored before the next item is asked, so a later cancel does not undo it. As outcome
            // is overwritten each time, answers 1 then 0 end the job, while 0 then 1 let it go on.
            if (outcome != 0)
                list.m_settings.Save();
        }
    if (outcome == 0)
        return 0;
    if (outcome != 1) {
        // The preview and the pictures take the first list.
        const TListPrintItem &item = Items[entries.front()];
        TDataSetListPrint &list = *lists.front();
        TReport report;
        TDataSetReportData rows(item.Rec.DataSet);
        if (!list.prepare(report, rows, item.Rec))
            return 0;
        if (outcome == 3) {
            const QStringList written = TDataSetListPrint::SaveReportPages(report, PictureBase);
            if (written.size() != report.PageCount()) {
                ScreenError(QStringLiteral("Nie można zapisać obrazów stron jako %1_Str_*.jpg.").arg(PictureBase));
                return 0;
            }
            return 3;
        }
        ShowReportPreview(report, Owner, item.Rec.Title, list.viewer(report, item.Rec.Title));
        return 2;
    }
    // A first list kept from printing prints nothing.
    if (Items[entries.front()].Tag != 0)
        return 0;
    for (size_t e = 0; e < entries.size(); ++e) {
        const TListPrintItem &item = Items[entries[e]];
        TDataSetListPrint &list = *lists[e];
        TReport report;
        TDataSetReportData rows(item.Rec.DataSet);
        // A failure here stops the loop after the earlier lists have been printed, so an answer of
        // 0 does not prove that no paper came out.
        if (!list.prepare(report, rows, item.Rec))
            return 0;
        const QString progress = ProgressText(report.PageCount(), int(e) + 1, int(entries.size()));
        if (OnProgress)
            OnProgress(progress);
        IBusyWindow &busy = Screen().Busy();
        busy.ShowBusyProgress(BusyAnimationNone, progress);
        // Closes the busy window on every way out of this pass, the continue and the early returns
        // included.
        const auto closeBusy = qScopeGuard([&busy] { busy.CloseBusy(); });
        if (PrintReport) {
            if (!PrintReport(report, entries[e]))
                return 0;
            continue;
        }
        QPrinter printer;
        if (!list.m_page.PrinterName.isEmpty())
            printer.setPrinterName(list.m_page.PrinterName);
        printer.setCollateCopies(list.m_page.Collate);
        // An invalid printer forces the dialog so that another can be chosen; the choice lands in
        // this same printer object. Declining ends the whole job, not just this list.
        if (list.m_settings.ShowPrintDialog || !printer.isValid()) {
            QPrintDialog dialog(&printer, Owner);
            if (dialog.exec() != QDialog::Accepted)
                return 0;
        }
        if (!report.Print(printer)) {
            ScreenError(QStringLiteral("Nie można wydrukować listy: %1").arg(report.ErrorText));
            return 0;
        }
    }
    return 1;
}
