#pragma once
// Export of the rows a grid shows to a file: the columns in the grid's order
// with their captions and widths (in characters), every visible record of
// the dataset, read in place (the cursor does not move). Four kinds:
//   0 text: CSV (";" between values, quoted where needed, UTF-8 with a BOM)
//   1 HTML: one table, numbers right-aligned
//   2 XML:  <dane><wiersz><pole nazwa="...">text</pole>...</wiersz></dane>
//   3 a spreadsheet (.xlsx through libxlsxwriter): numbers, dates and
//     booleans as typed cells, texts as strings, the captions in bold and the
//     column widths; written row by row, so memory does not grow with the rows.
// The text kinds write each value's display text.

#include <QString>
#include <functional>
#include <vector>

class TDataSet;
class TField;

struct TGridExportColumn {
    TField *Field = nullptr;
    QString Caption;
    int Width = 10;   // characters
};

enum TGridExportKind : int { gekText = 0, gekHTML = 1, gekXML = 2, gekExcel = 3 };

// "csv", "html", "xml", "xlsx"; empty for another kind.
QString GridExportExtension(int kind);

// The visible fields of the dataset in their order, with their labels and
// display widths.
std::vector<TGridExportColumn> GridExportColumnsOf(TDataSet *dataSet);

// Called every 1000 rows and at the end with the rows written and the total;
// answering false stops the export (the file is left as written so far).
using TGridExportProgress = std::function<bool(int done, int total)>;

// How a spreadsheet writes its cells. With DisplayTexts, dates and times and
// the numbers whose field shows its own text (a text handler) are written
// as the texts the grid shows; without it (raw values) as typed cells. An
// empty text or memo gets EmptyText (nothing when it is empty).
struct TSpreadsheetOptions {
    bool DisplayTexts = false;
    QString EmptyText;
};

// Writes the file; raises Exception with the reason when it cannot be written.
// Answers the number of rows written.
int ExportGridToFile(int kind, const QString &fileName, TDataSet *dataSet,
                     const std::vector<TGridExportColumn> &columns, const TGridExportProgress &progress = {},
                     const TSpreadsheetOptions &spreadsheet = {});

// The spreadsheet number format of a field's display format: its first
// section when it is a plain number pattern, else "#,##0.00" for fractions
// and "0" for integer fields.
QString SpreadsheetNumberFormat(const TField *field);
