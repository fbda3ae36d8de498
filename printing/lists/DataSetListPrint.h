#pragma once
// TDataSetListPrint: the list print of a window's grid on the report
// engine. The rows are the dataset's as the grid shows them (its filter and
// order); the columns are the grid's visible ones laid out by TColumnList,
// amounts right-aligned in their format. The title band holds the title and
// the sort and filter the rows are shown with; the page header the column
// captions; every page ends with the page's sums of the amounts ("Sumy
// Folio:") and the sums running on from the first page ("Sumy
// narastająco:"), the program's stamp and the page number. The page is A4,
// turned when the columns do not fit upright, with the margins kept in the
// print's settings.

#include "services/ListPrintService.h"
#include "printing/lists/ColumnList.h"
#include "printing/lists/F_PrePrint.h"
#include "printing/lists/ListPrintSettings.h"

#include <QDateTime>
#include <map>
#include <functional>

class QDialog;
class QPrinter;
class TDataSetReportData;
class TPrintViewer;
class TReport;

class TDataSetListPrint : public IListPrintService {
public:
    bool PrintList(const TPrnListRec &Rec, TPresentMode Mode, const QString &FileName, QWidget *Owner) override;
    bool PrintDeliveryPositions(TDataSet *Header, TDataSet *Positions, const QString &KindName, TPresentMode Mode,
                                const QString &FileName, QWidget *Owner) override;

    // Lays the list out into Report with the settings and the page as they
    // stand (its datasets stay the caller's: Rec's dataset must live while
    // the report prepares). Raises ERepTemplateError.
    void Build(TReport &Report, const TPrnListRec &Rec);
    // The columns of the last Build.
    const TColumnList &Columns() const { return m_columns; }
    const TListPrintSettings &Settings() const { return m_settings; }
    const TListPrintPage &Page() const { return m_page; }

    // The footer's stamp: the program, its maker and version, and the time
    // of printing when asked for.
    static QString PrintStampText(bool WithDate, const QDateTime &At = QDateTime::currentDateTime());
    // Each page as a grey JPEG: Base "_Str_" n ".jpg"; the names written.
    static QStringList SaveReportPages(const TReport &Report, const QString &Base, int Quality = 95);
    // A text for a template's text item printed as it stands (an opening
    // bracket would start an expression).
    static QString Literal(QString Text);
    // The pictures' proposed name: the title with blanks and ",-./:;\" as "_".
    static QString ProposedPictureBase(const QString &Title);

    // Runs the preview window (tests put their own; by default exec()).
    std::function<void(QDialog &)> ExecPreview;
    // Told of the preview's viewer once it is dressed (tests drive it here).
    std::function<void(TPrintViewer &)> OnViewer;
    // Runs the options dialog asked before a print or a preview (tests click
    // its buttons here).
    std::function<void(TFPrePrint &)> ExecOptions;
    // Prints the prepared report; by default after the system's print dialog.
    std::function<bool(TReport &)> PrintReport;
    // The files the last PrintList wrote.
    const QStringList &WrittenFiles() const { return m_written; }

private:
    // A job of several lists lays each out as one list print does.
    friend class TListPrintJob;
    std::function<void(QDialog &)> viewer(const TReport &Report, const QString &Title);
    bool prepare(TReport &Report, TDataSetReportData &Rows, const TPrnListRec &Rec);
    TColumnList m_columns{20};
    TListPrintSettings m_settings;
    TListPrintPage m_page;
    QStringList m_written;
    std::map<QString, std::map<int, double>> m_pageSums;
};
