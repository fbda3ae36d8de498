#pragma once
// IDBReportService: the browse-content report of grids (print, preview,
// picture, PDF or mail of what a grid shows), held in one global slot,
// made on first use by the grid list frame.
//
// TLocalDBReport is the local implementation until the printing area brings
// the report engine: it writes the visible columns of the visible records as
// a table into a PDF file (present mode 3, and mode 8 for mail) and says so.
// Printing, the preview and the picture are not there yet: it shows a
// message saying that and writes nothing. The template is named but not
// read.

#include "services/AppServices.h"

#include <QString>
#include <functional>
#include <memory>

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

// The service, made on first use by the factory (the local one by default).
IDBReportService *DBReportService();
using TDBReportFactory = std::function<std::unique_ptr<IDBReportService>()>;
TDBReportFactory &DBReportFactory();
void ResetDBReportService();

class TLocalDBReport : public IDBReportService {
public:
    bool PrintGrid(const QString &viewName, TGridList *grid, TPresentMode mode, const QString &exportFileName,
                   QWidget *owner, const QString &title, const QString &templatePath) override;
    bool PrintDataSet(const QString &viewName, TDataSet *dataSet, TPresentMode mode, const QString &exportFileName,
                      QWidget *owner, const QString &title, const QString &templatePath) override;
    const QString &WrittenFile() const { return m_written; }

private:
    bool write(TDataSet *dataSet, const QStringList &fields, TPresentMode mode, const QString &fileName,
               const QString &title);
    QString m_written;
};
