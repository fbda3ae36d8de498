#pragma once
// IDBExportService: the dataset export service the grids use (set the kind,
// the dataset and its data source, copy rows to the clipboard, write a file
// or show it), installed by the program at start-up
// (Services::Install<IDBExportService>); absent before, when grids copy rows
// themselves and cannot export.
//
// TLocalDBExport is the local implementation: it writes the visible fields
// of the visible records as a semicolon-separated text file (CSV, UTF-8), or
// for the native spreadsheet kind (11) a real spreadsheet (.xlsx, also when
// ".xls" was asked for), and copies rows as tab-separated text. The
// printing area's dataset export, with its own entries and kinds, replaces
// it when it is installed.

#include "services/ServiceRegistry.h"

#include <QString>
#include <vector>

class TDataSet;
class TDataSource;

class IDBExportService {
public:
    static constexpr int ExportKindExcel = 11;
    virtual ~IDBExportService() = default;
    virtual void SetExportKind(int kind) = 0;
    virtual void SetDataSet(TDataSet *dataSet) = 0;
    virtual void SetDataSource(TDataSource *source) = 0;
    // The records at the view positions, as text on the clipboard.
    virtual void CopyRowsToClipboard(const std::vector<int> &positions) = 0;
    virtual void SetShowOnScreen(bool on) = 0;
    virtual void SetFileName(const QString &name) = 0;
    // Writes the export; false when nothing was written.
    virtual bool Run() = 0;
};

// The installed service, or nullptr (not owned).
inline IDBExportService *DBExportService() { return Services::Get<IDBExportService>(); }

// Whether the logged user may export data (the main window sets it from the
// rights at every rights update; true until then). A refused export writes
// nothing and says why.
bool DataExportAllowed();
void SetDataExportAllowed(bool Allowed);

class TLocalDBExport : public IDBExportService {
public:
    void SetExportKind(int kind) override { m_kind = kind; }
    void SetDataSet(TDataSet *dataSet) override { m_dataSet = dataSet; }
    void SetDataSource(TDataSource *source) override { m_source = source; }
    void CopyRowsToClipboard(const std::vector<int> &positions) override;
    void SetShowOnScreen(bool on) override { m_showOnScreen = on; }
    void SetFileName(const QString &name) override { m_fileName = name; }
    bool Run() override;

    // The rows as text: a title line, then one line per record, values
    // separated by the separator; values holding it, quotes or line breaks
    // are quoted (CSV manner).
    static QString RowsText(TDataSet *dataSet, const std::vector<int> &positions, QChar separator);
    // The file written by the last Run.
    const QString &WrittenFile() const { return m_written; }

private:
    int m_kind = ExportKindExcel;
    TDataSet *m_dataSet = nullptr;
    TDataSource *m_source = nullptr;
    bool m_showOnScreen = false;
    QString m_fileName;
    QString m_written;
};
