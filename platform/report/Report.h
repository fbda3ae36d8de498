#pragma once
// TReport: a template laid out over its datasets into prepared pages, and
// the pages drawn on a printer, into a PDF file, HTML, pictures or the
// preview (ReportPreview.h).
//
// Preparation walks the first master data band's dataset row by row: the
// title on the first page, the page header at the top of every page, group
// headers when a group's condition changes, the data band, group footers
// after a group's last row, the summary at the end, and the page footer at
// the bottom of every page. A band that does not fit on the page starts the
// next one. Further master data bands print after it, each over its own
// dataset. A master data band without a dataset prints once.
//
// Page variables: [Page#] and [TotalPages#] count the pages of everything
// prepared (reports appended with Append go on counting), [Page] and
// [TotalPages] the pages of the report's own preparation. Totals are filled
// in once the pages are known (the second pass: the prepared pages keep a
// mark where they stand until output).
//
// Names in expressions are looked up as: page variables, [Date], [Time],
// [Line] (the data band's row number), the report's Variables, OnGetValue,
// "Zestaw.Pole", then a field of the band's dataset or of any dataset. An
// unknown name raises ERepTemplateError.

#include "report/ReportTemplate.h"
#include "core/Variant.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

// The rows a report reads, by name. Not owned by the report.
class IReportData {
public:
    virtual ~IReportData() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual bool HasField(const QString &Field) const = 0;
    virtual Variant Value(const QString &Field) const = 0;
    // The field as the data shows it (a field item without a format).
    virtual QString DisplayText(const QString &Field) const { return VarToStr(Value(Field)); }
    // A picture field's bytes.
    virtual QByteArray Bytes(const QString &Field) const { return VarToStr(Value(Field)).toUtf8(); }
};

// Rows held in memory: the columns by name, the rows as values.
class TMemoryReportData : public IReportData {
public:
    explicit TMemoryReportData(QStringList Columns) : m_columns(std::move(Columns)) {}
    void AddRow(std::vector<Variant> Row) { m_rows.push_back(std::move(Row)); }
    int RowCount() const { return int(m_rows.size()); }
    void First() override { m_row = 0; }
    void Next() override { ++m_row; }
    bool Eof() const override { return m_row >= m_rows.size(); }
    bool HasField(const QString &Field) const override { return m_columns.contains(Field, Qt::CaseInsensitive); }
    Variant Value(const QString &Field) const override;

private:
    QStringList m_columns;
    std::vector<std::vector<Variant>> m_rows;
    size_t m_row = 0;
};

// One thing drawn on a prepared page, placed in mm from the page's corner.
struct TPreparedObject {
    enum TKind : uint8_t { okText, okLine, okPicture, okBarcode };
    TKind Kind = okText;
    bool Deferred = false;   // the text holds total page marks filled at output
    uint8_t Frame = 0;       // TFrameSide
    uint16_t Font = 0;       // index in TReport::Fonts()
    uint16_t Align = 0;      // Qt::Alignment; bit 15: word wrap
    uint16_t Name = 0;       // index in TReport's names of its template item
    float Pen = 0.2f;        // mm
    QRgb Fill = 0;           // texts: the background; 0 (transparent): none
    float Padding = 0;       // texts: mm kept free left and right of the text
    QRectF Rect;
    QString Text;
    QImage Image;                                       // pictures
    std::shared_ptr<const std::vector<QRectF>> Bars;   // barcodes: rectangles within 0..1
};

struct TPreparedPage {
    QSizeF Size;   // mm
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    int PaperBin = -1;   // the template's when the page was laid out
    std::vector<TPreparedObject> Objects;
};

class TReport {
public:
    TReport();
    ~TReport();
    TReport(const TReport &) = delete;
    TReport &operator=(const TReport &) = delete;

    TReportTemplate Template;
    // The template file last loaded.
    QString FileName;
    // The name of the prepared report (the PDF's title, the print job's name).
    QString ReportName;

    // Raises ERepTemplateError.
    void LoadFromFile(const QString &Path);

    // Datasets by name, not owned; they must live while the report prepares.
    void AddDataSet(const QString &Name, IReportData *Data);
    void ClearDataSets();
    // The datasets of another report (not owned by either), for a second
    // report laid out over the same rows.
    void CopyDataSets(const TReport &From) { m_data = From.m_data; }
    // Every dataset back at its first row (after another report moved them).
    void RewindDataSets()
    {
        for (auto &[name, data] : m_data)
            if (data)
                data->First();
    }
    std::map<QString, Variant> Variables;
    // Asked for a name the variables do not hold; true when it answered.
    std::function<bool(const QString &Name, Variant &Value)> OnGetValue;
    // Asked for a function the engine does not know (the name in capitals,
    // the arguments' values); true when it answered.
    std::function<bool(const QString &Name, const std::vector<Variant> &Args, Variant &Result)> OnUserFunction;
    // The path of a picture file named in the template (by default the name
    // beside the template file).
    std::function<QString(const QString &Name)> PictureResolver;

    // Lays the template out into pages: anew, or after the pages already
    // prepared (one job of several reports or copies). Raises
    // ERepTemplateError on a template or data fault; the pages prepared
    // before the call stay.
    void PrepareReport(bool Append = false);
    void ClearPrepared();
    int PageCount() const { return int(m_pages.size()); }
    const TPreparedPage &Page(int Index) const { return m_pages.at(size_t(Index)); }
    // The texts of a prepared page as drawn, in order (tests and exports).
    QStringList PageTexts(int Index) const;
    const std::vector<TReportFont> &Fonts() const { return m_fonts; }
    // The topmost text drawn on the page at the point (mm from the page's
    // corner), or nullptr; its template item's name and its text as shown.
    const TPreparedObject *TextAt(int Page, QPointF Mm) const;
    QString ObjectName(const TPreparedObject &Object) const;
    QString ObjectText(const TPreparedObject &Object) const { return finalText(Object); }

    // Draws a page on a painter whose device has the given resolution,
    // the page's corner at the device's origin.
    void RenderPage(QPainter &Painter, int Index, double Dpi) const;
    QImage PageImage(int Index, double Dpi = 96) const;

    // Outputs: false (with ErrorText set) when the device cannot be opened.
    // Print draws every page Copies times on the printer as it is set up.
    bool Print(QPrinter &Printer) const;
    // The same without OnAfterPrint (the preview draws through it).
    bool PaintOn(QPrinter &Printer) const;
    bool ExportPdf(const QString &FileName) const;
    // One HTML file of all pages; pictures as PNG files beside it
    // (name_1.png, ...).
    bool ExportHtml(const QString &FileName) const;
    // One RTF document of all pages (a section per page): texts, frames,
    // lines, pictures and barcodes as frames placed on the page.
    bool ExportRtf(const QString &FileName) const;
    // Every page as a JPEG: FileName for the first, name_2.jpg and on.
    bool ExportImage(const QString &FileName, double Dpi = 150) const;
    // The prepared pages in the program's own file, to be opened again
    // (with their fonts, texts as printed, lines, pictures and barcodes) and
    // shown or printed as they were. Load replaces the prepared pages and
    // the report's name; a file that is not such a report (or of a later
    // version) answers false with ErrorText set and leaves the report as it
    // was.
    bool SavePrepared(const QString &Path) const;
    bool LoadPrepared(const QString &Path);
    int Copies = 1;
    mutable QString ErrorText;
    // Called as each page of a preparation starts, with the pages prepared
    // so far; answering false stops the preparation with ERepCancelled (the
    // pages laid out stay).
    std::function<bool(int PageCount)> OnNewPage;
    // Called after the pages went to a printer.
    std::function<void()> OnAfterPrint;

private:
    class TPreparer;
    QString finalText(const TPreparedObject &o) const;
    std::map<QString, IReportData *, std::less<>> m_data;
    std::vector<TPreparedPage> m_pages;
    std::vector<TReportFont> m_fonts;
    std::vector<QString> m_names;
};
