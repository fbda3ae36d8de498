#pragma once
// IDBReportService: the browse-content report of grids (print, preview,
// picture, PDF or mail of what a grid shows), held by the service registry:
// the printing area installs its engine's; until one is installed the
// local one below is made on first use.
//
// TLocalDBReport is the local implementation until the printing area brings
// the report engine: it lays the visible columns of the visible records out
// as a table on pages (grids/ReportPages.h: the page number and, with the
// print-time flag, the time in every footer) and prints them on the
// station's printer (pmPrint), shows them in the print preview (pmPreview)
// or writes them into a PDF file (pmPDF, and pmMail for the mail). The
// picture is not there yet: it shows a message saying that and writes
// nothing. The template is named but not read.

#include "services/AppServices.h"
#include "services/ServiceRegistry.h"

#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QWidget;
class TDataSet;
class TGridList;

class IDBReportService {
public:
    virtual ~IDBReportService() = default;
    // The grid's columns over its dataset; false when nothing was produced.
    virtual bool PrintGrid(const QString &viewName, TGridList *grid, TPresentMode mode, const QString &exportFileName,
                           QWidget *owner, const QString &title, const QString &templatePath) = 0;
    virtual bool PrintDataSet(const QString &viewName, TDataSet *dataSet, TPresentMode mode,
                              const QString &exportFileName, QWidget *owner, const QString &title,
                              const QString &templatePath) = 0;
};

// The installed service; the local one while none is.
IDBReportService *DBReportService();

class TLocalDBReport : public IDBReportService {
public:
    bool PrintGrid(const QString &viewName, TGridList *grid, TPresentMode mode, const QString &exportFileName,
                   QWidget *owner, const QString &title, const QString &templatePath) override;
    bool PrintDataSet(const QString &viewName, TDataSet *dataSet, TPresentMode mode, const QString &exportFileName,
                      QWidget *owner, const QString &title, const QString &templatePath) override;
    const QString &WrittenFile() const { return m_written; }
    // Runs the preview window (modal; the window is the caller's); tests put
    // their own here.
    std::function<void(QDialog &)> ExecPreview;

private:
    bool write(TDataSet *dataSet, const QStringList &fields, TPresentMode mode, const QString &fileName, QWidget *owner,
               const QString &title);
    QString m_written;
};
