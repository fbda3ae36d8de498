#pragma once
// Dataset rows through the clipboard: copied rows travel in the program's
// own row format ("CF_Kelt") and, in the same operation, as plain text;
// pasting reads the row format back into new records.
//
// The row format is a zero-terminated Windows-1250 text, one line per row
// (lines joined by CR LF), each field's text value followed by a tab, the
// last one too. A value keeps its tabs, line breaks, backslashes and
// characters that Windows-1250 lacks as escapes ("\t", "\r", "\n", "\\",
// "\uXXXX"), so any value pastes back whole, however long. The plain text
// has the same lines with the values as spreadsheets read them (a value
// with a tab, a line break or a quote in quotes, its quotes doubled).

#include "db/DBTypes.h"

#include <QString>
#include <vector>

class TDataSet;

// The MIME type of the row format.
extern const QString ClipboardRowsFormat;

// Modes of SetClipboardRowsText.
enum TClipboardRowsMode : int { crmFormat = 0, crmPlainText = 1, crmBoth = 2 };

// Copies the rows of the bookmarks, in their order, to the clipboard in both
// forms; the dataset comes back to its record (the first when that one is
// gone) and its controls are enabled again, also when an error passes.
// Nothing happens without a dataset.
void CopyRowsToClipboard(TDataSet *DataSet, const std::vector<TBookmark> &Bookmarks);
// Appends and posts a record for every line of the row format on the
// clipboard. A line whose values do not suit their fields raises the
// dataset's conversion error; the rows pasted before it stay.
void PasteRowsFromClipboard(TDataSet *DataSet);

// One row's line of the row format (values escaped, each tab-terminated).
QString RowToClipboardText(TDataSet *DataSet);
// The same row as plain text (spreadsheet quoting).
QString RowToPlainText(TDataSet *DataSet);
// Appends a record from one line of the row format: the fields take their
// values in field order; an empty value, a missing one, an auto-increment
// field and a read-only field are left empty.
void PasteRowText(TDataSet *DataSet, const QString &Line);

// Mode crmFormat puts the rows text under the row format, crmPlainText as
// plain text, crmBoth both; answers the row format's text on the clipboard
// (empty when it holds none).
void SetClipboardRowsText(const QString &RowsText, const QString &PlainText, int Mode);
QString ReadClipboardRowsText();

// The escapes of a value in the row format, and back.
QString EscapeClipboardValue(const QString &Value);
QString UnescapeClipboardValue(QStringView Value);
