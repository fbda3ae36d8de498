#include "PrintingFixture.h"

#include "printing/PrintingModules.h"
#include "printing/grids/EngineDBReport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "report/Report.h"
#include "support/Picture.h"

#include <QDialog>
#include <QPrintPreviewWidget>

namespace {

class GridReport : public PrintingFixture {
public:
    static void SetUpTestSuite() { SetUpDemoSuite(); }

protected:
    std::unique_ptr<TClientDataSet> counterparties()
    {
        return std::unique_ptr<TClientDataSet>(
            work->OpenQuery(QStringLiteral("SELECT idn, symbol, nazwa, nip FROM kontrah ORDER BY nazwa")));
    }
};

}   // namespace

TEST_F(GridReport, TheServersRowsReachThePdf)
{
    auto rows = counterparties();
    ASSERT_GT(rows->RecordCount(), 0);
    rows->FieldByName(QStringLiteral("nazwa"))->SetDisplayLabel(QStringLiteral("Nazwa [pełna]"));
    TEngineDBReport report;
    const QString base = folder.filePath(QStringLiteral("kontrahenci"));
    ASSERT_TRUE(report.PrintDataSet(QString(), rows.get(), pmPDF, base, nullptr, QStringLiteral("Kontrahenci"),
                                    QString()))
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(report.WrittenFile(), base + QStringLiteral(".pdf"));
    const QString text = pdfText(report.WrittenFile());
    EXPECT_TRUE(text.contains(QStringLiteral("Kontrahenci")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nazwa [pełna]")));
    EXPECT_TRUE(text.contains(QStringLiteral("Liczba pozycji: %1").arg(rows->RecordCount())));
    // Every name the server holds, as the server holds it.
    TSQLConnection c;
    c.SetParams(conn->Params());
    c.Open();
    auto names = c.ExecuteQuery(QStringLiteral("SELECT nazwa FROM kontrah"));
    ASSERT_TRUE(names);
    for (int r = 0; r < names->RowCount(); ++r) {
        const QString name = VarToStr(names->Value(r, 0)).simplified();
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(text.simplified().contains(name.left(30)));
    }
    // The dataset's cursor stays where it was.
    EXPECT_EQ(rows->RecNo(), 1);
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();
}

TEST_F(GridReport, ThePreviewFromTheProgramsGridPrint)
{
    // The program's grids print through the engine once the area registers.
    RegisterPrintingModules();
    const auto restore = qScopeGuard([] { Services::Install<IDBReportService>(nullptr); });
    auto *service = dynamic_cast<TEngineDBReport *>(DBReportService());
    ASSERT_TRUE(service);
    auto rows = counterparties();
    int pages = 0;
    service->ExecPreview = [&pages](QDialog &dialog) {
        dialog.resize(1000, 760);
        dialog.show();
        auto *view = dialog.findChild<QPrintPreviewWidget *>();
        ASSERT_TRUE(view);
        view->updatePreview();
        pages = view->pageCount();
        EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("report_grid_preview.png")));
        EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("report_grid_preview_large.png")));
        dialog.close();
    };
    EXPECT_TRUE(service->PrintDataSet(QString(), rows.get(), pmPreview, QString(), nullptr,
                                      QStringLiteral("Kontrahenci"), QString()));
    EXPECT_GE(pages, 1);
    // Printing goes to the printer the engine is given.
    int printed = 0;
    service->PrintReport = [&printed](TReport &report) {
        printed = report.PageCount();
        return true;
    };
    EXPECT_TRUE(service->PrintDataSet(QString(), rows.get(), pmPrint, QString(), nullptr, QStringLiteral("Kontrahenci"),
                                      QString()));
    EXPECT_EQ(printed, pages);
    // A format the engine does not write says so.
    EXPECT_FALSE(service->PrintDataSet(QString(), rows.get(), pmXLS, QString(), nullptr, QStringLiteral("K"), QString()));
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls[0].contains(QStringLiteral("nie jest jeszcze dostępny")));
}
