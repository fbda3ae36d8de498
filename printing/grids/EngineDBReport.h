#pragma once
// TEngineDBReport: the browse-content report of grids (print, preview,
// picture, PDF, HTML or mail of what a grid shows) through the report
// engine. The page comes from the template "DBReport_.xml" found by the
// program's folder rules (the built-in one when no folder holds it): its
// title, page header, data, summary and page footer bands; the columns of
// the grid are added to the header and data bands, their widths in the
// grid's proportions across the page. The footer is the standard one, its
// text the time of printing while the program-wide print-time flag is on.

#include "grids/DBReportService.h"

#include <QStringList>
#include <functional>

class QDialog;
class TReport;

class TEngineDBReport : public IDBReportService {
public:
    bool PrintGrid(const QString &viewName, TGridList *grid, TPresentMode mode, const QString &exportFileName,
                   QWidget *owner, const QString &title, const QString &templatePath) override;
    bool PrintDataSet(const QString &viewName, TDataSet *dataSet, TPresentMode mode, const QString &exportFileName,
                      QWidget *owner, const QString &title, const QString &templatePath) override;
    const QString &WrittenFile() const { return m_written; }
    // Runs the preview window (modal); tests put their own here.
    std::function<void(QDialog &)> ExecPreview;
    // Prints the prepared report; by default on the station's printer.
    std::function<bool(TReport &)> PrintReport;

    // The built-in template of the browse-content report.
    static QByteArray DefaultTemplate();

private:
    struct TColumn {
        QString Field;
        QString Label;
        int Width = 0;
        bool Right = false;
    };
    bool write(TDataSet *dataSet, const std::vector<TColumn> &columns, TPresentMode mode, const QString &fileName,
               QWidget *owner, const QString &title);
    QString m_written;
};
