#pragma once
// A report template: the page, the bands and their items, read from and
// written to the program's template file format (XML, described in
// docs/report-templates.md).
//
// Geometry is in millimetres: a page's size and margins, a band's height, an
// item's place within its band. Texts of items may hold expressions in
// square brackets ("Strona [Page#] z [TotalPages#]"); see ReportExpression.h.
//
// The template is a plain value: copying it copies bands and items. Loading
// raises ERepTemplateError with the file, the line and the reason.

#include "core/Exceptions.h"

#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <vector>

class ERepTemplateError : public Exception {
public:
    using Exception::Exception;
};

// The preparation was stopped by its progress callback (TReport::OnNewPage).
class ERepCancelled : public Exception {
public:
    using Exception::Exception;
};

// The bands, in the order the engine prints them on a page (title first,
// page footer last), with the names the file uses.
enum class TBandKind { Title, PageHeader, GroupHeader, MasterData, GroupFooter, Summary, PageFooter };

enum class TItemKind { Text, Field, Expression, Picture, Line, Barcode };

// Lines drawn around a text item.
enum TFrameSide : int { fsNone = 0, fsLeft = 1, fsTop = 2, fsRight = 4, fsBottom = 8 };

struct TReportFont {
    QString Family = QStringLiteral("Arial");
    double Size = 9;   // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const TReportFont &) const = default;
};

struct TReportItem {
    TItemKind Kind = TItemKind::Text;
    QString Name;
    QRectF Rect;   // within the band, mm
    // Text: the text with bracketed expressions. Field: the field name.
    // Expression: one expression (no brackets). Barcode: the data, a text
    // with bracketed expressions. Picture: a file name (found through the
    // report's picture resolver) unless Field is set.
    QString Text;
    QString DataSet;   // Field and Picture items: the dataset; empty: the band's
    QString Field;     // Picture items: the field holding the picture's bytes
    QString DisplayFormat;   // numbers: a FormatFloat pattern ("#,##0.00"); dates: a FormatDateTime one
    TReportFont Font;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop;
    bool WordWrap = true;
    // Texts: the text is HTML (format="html"): drawn with its fonts, sizes,
    // emphasis and paragraphs in the item's width, the item's font the
    // default; a stretching band grows to its height.
    bool Html = false;
    int Frame = fsNone;
    double FrameWidth = 0.2;   // mm; also the pen of a line item
    QString Symbology = QStringLiteral("code128");   // barcodes: code128, ean13, qr
    bool KeepAspect = true;                          // pictures
    QColor Fill;   // texts: the background under the text; invalid: none
    double Padding = 0;   // texts: mm kept free left and right of the text, inside its frame
};

// How a band grows to its wrapped texts: not at all, each text to its own
// height, or every text of the band to the tallest one.
enum class TBandStretch { None, Cell, Row };

struct TReportBand {
    TBandKind Kind = TBandKind::MasterData;
    QString Name;
    double Height = 5;   // mm
    QString DataSet;     // master data: the dataset whose rows it prints
    QString Condition;   // group header: the expression whose change starts a group
    bool StartNewPage = false;   // group header: each group after the first on a new page
    TBandStretch Stretch = TBandStretch::None;
    std::vector<TReportItem> Items;

    TReportItem *FindItem(const QString &Name);
};

class TReportTemplate {
public:
    QString Name;
    QPageSize::PageSizeId PaperSize = QPageSize::A4;
    // The paper in mm, upright, when PaperSize is QPageSize::Custom (set at
    // run time; a template file names a standard paper).
    QSizeF CustomPaperMM;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QMarginsF Margins{10, 10, 10, 10};   // mm: left, top, right, bottom
    // The printer's paper bin by the station's bin number (1 upper, 2 lower,
    // 3 middle, 4 manual, 5 envelope, 6 envelope manual, 7 automatic,
    // 8 tractor, 9 small, 10 large format, 11 large capacity, 14 cassette,
    // 15 form source); -1 or another number: the printer's own choice.
    int PaperBin = -1;
    // Whether the template means to number its pages "of total" (the
    // standard footer chooses its page variables by it); the engine fills
    // [TotalPages] and [TotalPages#] either way.
    bool DoublePass = true;
    // Text carried for the program (interface version markers and notes);
    // the engine does not run it.
    QString Script;
    std::vector<TReportBand> Bands;

    // The file read anew; raises ERepTemplateError.
    static TReportTemplate LoadFromFile(const QString &FileName);
    static TReportTemplate LoadFromXml(const QByteArray &Xml, const QString &Source = QString());
    // Raises ERepTemplateError when a text holds what XML cannot (control
    // characters, half a surrogate pair); LoadFromXml refuses such a text.
    QByteArray ToXml() const;
    // Raises ERepTemplateError when the file cannot be written.
    void SaveToFile(const QString &FileName) const;

    // The page's size in mm in the template's orientation.
    QSizeF PageSizeMM() const;
    // The page between the margins, in mm.
    double UsableWidth() const;

    // The first band of the name or kind, or nullptr.
    TReportBand *FindBand(const QString &Name);
    TReportBand *FindBand(TBandKind Kind);
    const TReportBand *FindBand(TBandKind Kind) const;
    // The band and its item of the name, or nullptr.
    TReportItem *FindItem(const QString &Name, TReportBand **Band = nullptr);
    // A band added at its kind's place (after the bands of its kind and of
    // the kinds before it).
    TReportBand &AddBand(TBandKind Kind, const QString &Name, double Height);
};

QString BandKindName(TBandKind Kind);
QString ItemKindName(TItemKind Kind);
