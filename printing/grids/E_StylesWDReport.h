#pragma once
// TEStylesWDReport ("Sekcje wydruku raportu"): edits a copy of one style set
// of the browse-content report: for each part of the report (title, the
// table's header, data and sums, the page's footer) its font, background
// colour and frame lines, shown on a sample as it will print. OK gives the
// copy back; Cancel leaves the set as it was.
//
// TDBReportStylePreview: a sample of a style set's table part (its header,
// two data rows or the sums' row) drawn as the report draws it.

#include "printing/grids/DBReportStyles.h"

#include "dialogs/E_OkCancelDlg.h"

#include <QWidget>

class QDoubleSpinBox;
class QFontComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

class TDBReportStylePreview : public QWidget {
    Q_OBJECT
public:
    // part: 1 the header, 2 the data, 3 the sums; 0 one style's "Text".
    TDBReportStylePreview(int part, QWidget *parent = nullptr);
    void SetStyle(const TDBReportStyle &style);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_part;
    TDBReportStyle m_style;
};

class TEStylesWDReport : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEStylesWDReport(QWidget *owner = nullptr);
    void SetStyleSet(const TDBReportStyleSet &set);
    const TDBReportStyleSet &StyleSet() const { return m_set; }
    // The selected style, or nullptr.
    TDBReportStyle *CurrentStyle();

    QListWidget *LBStyl;
    QFontComboBox *CBFont;
    QDoubleSpinBox *ESize;   // points
    QPushButton *BFonts, *BColors;
    QToolButton *BColor;
    // Frame lines: top, bottom, left, right (toggles), all, none.
    QToolButton *BTop, *BBottom, *BLeft, *BRight, *BAll, *BNone;
    TDBReportStylePreview *Preview;

    // Edits the set in the dialog; true when confirmed (the set is then the
    // edited copy).
    static bool EditStyleSet(TDBReportStyleSet &set, QWidget *owner = nullptr);

private:
    void styleSelected();
    void frameClicked(int side, bool on);
    void changed();
    TDBReportStyleSet m_set;
    bool m_loading = false;
};
