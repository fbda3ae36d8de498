#pragma once
// TDBReportOptions: what the user chose for the browse-content report of one
// grid (its report key): title, page, ordinal numbers, sums and grouping.
// Kept per key in the user's profile store ("DBReport_<key>"), one item per
// option; without a store nothing is read or kept.

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

class TDataSet;

struct TDBReportOptions {
    QString Title;
    bool Landscape = false;
    QMarginsF Margins{12, 10, 12, 10};   // mm: left, top, right, bottom
    QPageSize::PageSizeId Paper = QPageSize::A4;
    // The paper's width and height in mm when Paper is QPageSize::Custom
    // (upright: the width is the printed page's width in portrait).
    QSizeF PaperMM;
    QString PrinterName;                 // this print's printer; empty: the station's (not kept)
    QStringList TitleHistory;            // the titles used before, the latest first
    bool ShowLP = true;                  // "L.p." column on the left
    bool LocalLP = false;                // the ordinal number restarts in every group
    bool WordWrapTitle = false;          // the column captions wrap
    int WordWrapMemoType = 0;            // the cells wrap: 0 not, 1 cell by cell, 2 the whole row
    QString StyleId = QStringLiteral("Standardowy Tarnik");   // the style set
    bool FitLastColumn = true;           // the last printed column reaches the page's edge
    bool SumAgg = true;                  // the sums of the whole report at its end
    bool SumFolio = true;                // each page's sums at its foot (not with grouping)
    bool PrintNumericFieldAsSummary = true;   // every amount column summed
    bool PrintPageNo = true;
    bool PrintDateStamp = false;         // the time of printing in the footer
    bool GroupActive = false;
    QString GroupField;
    QString GroupExpr;
    bool GroupShowFooter = true;
    bool GroupBreakPage = false;
    bool GroupShowFieldInHeader = true;
    bool GroupShowFieldLabelInHeader = true;

    // Grouping is in effect: switched on with a field or an expression.
    bool Grouping() const { return GroupActive && (!GroupField.isEmpty() || !GroupExpr.isEmpty()); }
    // The group header's condition over the report's dataset: its field
    // (`dane."pole"`), else the expression; "1=0" when grouping is not in
    // effect (the header never starts a group).
    QString GroupCondition(const QString &dataSetName) const;

    // The stored options of the key over these; the group field only when
    // the dataset has it, and only with grouping on unless the station's
    // setting "WymuszajPoleGrupowaniaWRaportach" keeps it. False when
    // nothing was stored.
    bool Load(const QString &key, TDataSet *dataSet);
    void Save(const QString &key) const;
    // The setting "WymuszajPoleGrupowaniaWRaportach" of "Wydruki" (off when
    // it cannot be read).
    static bool ForceGroupField();

    // The titles used before in grid reports (the users' history rows,
    // "historia", of key -1 / 1001), the latest first; kept with the title
    // moved to the top. Nothing without the history's dataset.
    static QStringList LoadTitleHistory();
    static void SaveTitleHistory(const QStringList &titles);
    // The title first, once.
    static QStringList TitleOnTop(QStringList titles, const QString &title);
};
