#pragma once
// TEngineDBReport: the browse-content report of grids (print, preview,
// picture, PDF, HTML or mail of what a grid shows) through the report
// engine. The page comes from the template "DBReport_.xml" found by the
// program's folder rules (the built-in one when no folder holds it): its
// title, page header, data, summary and page footer bands; the columns of
// the grid are added to the header and data bands, their widths in the
// grid's proportions across the page, after an ordinal-number column
// "L.p."; the summary sums every floating-point column (amounts shown as
// "#,##0.00" where the field shows "0.00"). The footer is the standard one,
// its page number and the time of printing as the user chose.
//
// Every report first asks its settings (TECustomWDReport), kept per report
// key: title (empty: "Zawartość przeglądarki"), page, ordinal numbers, the
// last column to the page's edge, sums, and grouping by a field (the rows
// sorted by it for the report, a header with its value, the group's sums,
// numbers restarting in each group, a page per group), wrapped captions and
// cells, and the style set that gives the table's parts their fonts,
// backgrounds and frame lines. A cancelled dialog makes nothing.
//
// A PDF is written into the file named by the caller when that name ends in
// ".pdf"; any other name is a prefix, followed by the title (blanks for
// the characters that cannot stand in a name) and "_p1.pdf".

#include "printing/grids/DBReportOptions.h"
#include "printing/grids/DBReportStyles.h"

#include "grids/DBReportService.h"

#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class TECustomWDReport;
class TField;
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
    // Runs the settings dialog asked before every report (true: confirmed);
    // tests put their own here.
    std::function<bool(TECustomWDReport &)> ExecSettings;
    // The options of the last report made.
    const TDBReportOptions &Options() const { return m_options; }

    // The built-in template of the browse-content report.
    static QByteArray DefaultTemplate();
    // The PDF's name for a prefix and a title: the prefix, the title with
    // each of " +,-./:;\\|~" a blank, "_p1.pdf"; then every "/", "," and
    // ";" of the whole name "_" (a prefix naming a folder keeps its "/").
    static QString PdfFileName(const QString &prefix, const QString &title);
    // The format of a column's sums: its field's, "0.00" read as "#,##0.00".
    static QString SumFormat(const QString &displayFormat);
    // The title shown when the caller gives none.
    static QString DefaultTitle() { return QStringLiteral("Zawartość przeglądarki"); }

private:
    struct TColumn {
        QString Field;
        QString Label;
        int Width = 0;
        bool Right = false;
        // Summed in the summary, in this format.
        bool Summable = false;
        QString Format;
        // A duration (a display format beginning "T"): its sums are written
        // by the duration's pattern, "(brak)" without rows.
        bool Duration = false;
    };
    static TColumn column(TField *field, int width);
    bool write(const QString &key, TDataSet *dataSet, const std::vector<TColumn> &columns, TPresentMode mode,
               const QString &fileName, QWidget *owner, const QString &title);
    bool askOptions(const QString &key, TDataSet *dataSet, double columnsWidth, QWidget *owner,
                    const QString &title);
    QString m_written;
    TDBReportOptions m_options;
    TDBReportStyleSheet m_styles;
    // The chosen set as changed for the last report alone ("Edytuj styl").
    std::optional<TDBReportStyleSet> m_runStyle;
};
