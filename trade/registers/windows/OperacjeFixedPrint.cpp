/*
 * Takes a report from its template to paper, to the preview or to a substitute receiver.
 * LoadTemplate fills the caller's report first; the caller adds its data sets and variables, and
 * then Output prepares the report and sends it on. Failures caught on the way are shown to the
 * user and come back as false.
 */
#include "trade/registers/windows/OperacjeFixedPrint.h"

#include "core/Exceptions.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "services/ReportFiles.h"
#include "services/ScreenApplication.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace OperacjeFixedPrint {

std::function<bool(TReport &, int, int)> &Output()
{
    static std::function<bool(TReport &, int, int)> output;
    return output;
}

bool LoadTemplate(TReport &Report, const QString &FileName)
{
    const QString path = ResolveReportFile(FileName, false, true);
    if (!QFileInfo::exists(path)) {
        ScreenError(MissingTemplate.arg(FileName));
        return false;
    }
    try {
        Report.LoadFromFile(path);
    } catch (const Exception &e) {
        ScreenError(PrepareFailed.arg(FileName, e.Message()));
        return false;
    }
    return true;
}

bool Output(TReport &Report, int Kind, int Copies, QWidget *Owner)
{
    if (Kind != 1 && Kind != 2) {
        ScreenMessage(UnsupportedKind);
        return false;
    }
    // Zero copies count as done, for the preview too: nothing is prepared.
    if (Copies <= 0)
        return true;
    try {
        Report.PrepareReport();
    } catch (const Exception &e) {
        ScreenError(PrepareFailed.arg(Report.ReportName, e.Message()));
        return false;
    }
    // The receiver is asked only after PrepareReport, so it gets a filled report, and before a
    // printer is looked for.
    if (Output())
        return Output()(Report, Kind, Copies);
    if (Kind == 2)
        return ShowReportPreview(Report, Owner, Report.ReportName);
    QPrinter printer;
    if (!printer.isValid()) {
        QPrintDialog dialog(&printer, Owner);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // Set after the dialog, so Copies overrides a count chosen there.
    printer.setCopyCount(Copies);
    if (!Report.Print(printer)) {
        ScreenError(PrepareFailed.arg(Report.ReportName, Report.ErrorText));
        return false;
    }
    return true;
}

}   // namespace OperacjeFixedPrint
