// The trade presenter's RW/PW printout: the document of the request laid
// out on its own template and previewed, printed on the station's printer
// (the pages prepared first), or written to the request's PDF file.

#include "printing/presenter/RWPWPrint.h"
#include "printing/presenter/TradePresentRep.h"
#include "printing/presenter/TradePresentSql.h"

#include "report/ReportPreview.h"
#include "services/ScreenApplication.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

bool TRSTZTMGPresentRep::presentRWPW()
{
    IConnectSupport *work = TradePresentSql::Work();
    if (!work)
        return false;
    TRRWPW print(*work, [this](const QString &Name) {
        Variant value;
        RepGetValue(Name, value);
        return VarToStr(value);
    });
    print.Open(GetObjectGUID());
    print.Prepare();
    TReport &report = print.Report();
    if (PresentMode == pmPrint) {
        if (report.PageCount() == 0 || QPrinterInfo::availablePrinterNames().isEmpty()) {
            ScreenMessage(u"Brak stron lub drukarki do wydruku dokumentu RW/PW."_s);
            return false;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setCopyCount(1);
        const bool ok = report.Print(printer);
        PresentedMode = ok ? pmPrint : pmNone;
        return ok;
    }
    if (PresentMode == pmPDF) {
        // The request names a folder (the document's file goes in it) or a file.
        QString path = Param(u"OutputPath"_s);
        if (!path.isEmpty() && QFileInfo(path).isDir())
            path = QDir(path).filePath(u"RW_PW.pdf"_s);
        if (path.isEmpty() || report.PageCount() == 0)
            return false;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        const bool ok = report.Print(printer);
        PresentedMode = ok ? pmPDF : pmNone;
        return ok;
    }
    const bool shown = ShowReportPreview(report, nullptr, u"RW / PW"_s, Collector.ExecPreview);
    PresentedMode = shown ? pmPreview : pmNone;
    return shown;
}
