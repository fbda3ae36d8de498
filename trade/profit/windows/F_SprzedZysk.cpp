/*
 * Shows the sales profit statement in a window: choices on top, the grid, and a curve of profit
 * per group at the bottom. The choices reach the shell only in RefreshStatement, which reopens the
 * dataset, then brings grid, title and curve into line with it. That runs on the first activation
 * and on the button; changing the grouping alone just switches the prefix controls. The shell
 * belongs to the caller and must outlive the window. The modal way in checks the profit right
 * before it builds anything.
 */
#include "trade/profit/windows/F_SprzedZysk.h"

#include "trade/profit/SprzedZyskShell.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "services/ScreenApplication.h"
#include "ui/DataSetTableModel.h"
#include "ui/Panel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int CurveMargin = 8;
}   // namespace

// ---------------------------------------------------------------- the curve

TProfitCurve::TProfitCurve(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"ProfitCurve"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TProfitCurve::SetPoints(const QString &Caption, const QList<QPair<QString, double>> &Points)
{
    m_caption = Caption;
    m_points = Points;
    update();
}

// Measured in characters and text lines, so the curve grows with the font.
QSize TProfitCurve::sizeHint() const
{
    return {fontMetrics().averageCharWidth() * 60, fontMetrics().height() * 9};
}

QSize TProfitCurve::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 20, fontMetrics().height() * 6};
}

void TProfitCurve::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    const QFontMetrics fm = fontMetrics();
    const QString caption = m_caption.isEmpty() ? u"Zysk"_s : u"Zysk wg: %1"_s.arg(m_caption);
    p.setPen(palette().text().color());
    p.drawText(QRect(CurveMargin, 2, width() - 2 * CurveMargin, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
    // The plot starts below the caption. With a font height of 16 and a widget height of 144 it
    // begins at 22 and is 144 - 16 - 6 - 8 = 114 high.
    const QRect plot(CurveMargin, fm.height() + 6, width() - 2 * CurveMargin, height() - fm.height() - 6 - CurveMargin);
    if (m_points.isEmpty() || plot.width() < 4 || plot.height() < 4) {
        p.drawText(plot, Qt::AlignCenter, u"Brak danych"_s);
        return;
    }
    // Both ends start at zero, so the zero line lies inside the plot even when all profits have
    // the same sign.
    double low = 0, high = 0;
    for (const auto &point : m_points) {
        low = std::min(low, point.second);
        high = std::max(high, point.second);
    }
    // If every profit is zero the range would be empty and yOf would divide by zero; a range of 1
    // puts the line at the bottom instead.
    if (high - low < 1e-9)
        high = low + 1;
    // Screen coordinates grow downwards, hence the subtraction from the bottom. For profits 40 and
    // -30 the range is 70, and zero lies 30/70, about 43 %, of the way up.
    auto yOf = [&](double v) { return plot.bottom() - (v - low) / (high - low) * plot.height(); };
    const double step = m_points.size() > 1 ? double(plot.width()) / double(m_points.size() - 1) : 0;
    // The zero line.
    p.setPen(QPen(palette().mid().color(), 1, Qt::DashLine));
    p.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));
    QPainterPath path;
    for (int i = 0; i < m_points.size(); ++i) {
        const QPointF at(m_points.size() > 1 ? plot.left() + i * step : plot.center().x(), yOf(m_points[i].second));
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    p.setPen(QPen(palette().highlight().color(), 2));
    p.drawPath(path);
    // With more than 60 points the dots would crowd the line. A single point has no line at all,
    // so its dot in the middle is all that shows.
    if (m_points.size() <= 60) {
        // Set only after the path is drawn; with a brush active, drawPath would fill the area
        // under the curve.
        p.setBrush(palette().highlight());
        for (int i = 0; i < m_points.size(); ++i)
            p.drawEllipse(QPointF(m_points.size() > 1 ? plot.left() + i * step : plot.center().x(),
                                  yOf(m_points[i].second)),
                          2.5, 2.5);
    }
}

// ---------------------------------------------------------------- the window

TFSprzedZysk *TFSprzedZysk::CreateBrowsing(TSprzedZyskShell *shell, QWidget *owner)
{
    // The cast relies on the function passed here, which creates nothing but a TFSprzedZysk.
    return static_cast<TFSprzedZysk *>(CreateBrowseWindow(
        PlaceId, shell->StatementDataSet(), [shell, owner] { return new TFSprzedZysk(shell, owner); },
        TFDBChild::bmClose, false, shell));
}

void TFSprzedZysk::ShowStatement()
{
    // Groupings are numbered from 1, so filter kind 0 names none of them and the statement covers
    // every value.
    ShowStatementFor(TSprzedZyskShell::zgKontrahenci, 0, Variant());
}

void TFSprzedZysk::ShowStatementFor(int Grouping, int FilterKind, const Variant &FilterValue)
{
    if (!TSprzedZyskShell::ProfitVisible()) {
        ScreenMessage(TSprzedZyskShell::ProfitRefusal);
        return;
    }
    // Lives on the stack: the modal call returns only after the window is closed, so the window's
    // pointer to it stays valid.
    TSprzedZyskShell shell;
    shell.Grouping = Grouping;
    shell.FilterKind = FilterKind;
    shell.FilterValue = FilterValue;
    ShowBrowseWindowModal(PlaceId, shell.StatementDataSet(), [&shell] { return new TFSprzedZysk(&shell); },
                          TFDBChild::bmClose, false, &shell, Title);
}

TFSprzedZysk::TFSprzedZysk(TSprzedZyskShell *shell, QWidget *owner) : TFDBChild(owner), ProfitShell(shell)
{
    setObjectName(u"FSprzedZysk"_s);
    SetCaption(Title);

    auto *bar = new TPanel(PanelTop);
    bar->setObjectName(u"PanelChoices"_s);
    bar->SetAlign(alTop);
    // Two lines, so that the bar fits a small screen at a large font.
    auto *lines = new QVBoxLayout(bar);
    lines->setContentsMargins(4, 2, 4, 2);
    lines->setSpacing(2);
    auto *row = new QHBoxLayout;
    auto *row2 = new QHBoxLayout;
    lines->addLayout(row);
    lines->addLayout(row2);
    auto *groupingLabel = new QLabel(u"Sprzedaż &wg:"_s, bar);
    CBGrouping = new QComboBox(bar);
    CBGrouping->setObjectName(u"CBGrouping"_s);
    // The names must stand in the order of the grouping numbers, because the index plus one is
    // used as the number everywhere in this window.
    CBGrouping->addItems(TSprzedZyskShell::GroupingNames());
    groupingLabel->setBuddy(CBGrouping);
    LPrefix = new QLabel(u"Znaki &kodu:"_s, bar);
    SEPrefix = new QSpinBox(bar);
    SEPrefix->setObjectName(u"SEPrefix"_s);
    // Six is the full length of a code such as 80-001; 0 also means the whole code and is shown as
    // a word.
    SEPrefix->setRange(0, 6);
    SEPrefix->setSpecialValueText(u"cały"_s);
    SEPrefix->setToolTip(u"Ile pierwszych znaków kodu pocztowego tworzy grupę (0: cały kod)"_s);
    LPrefix->setBuddy(SEPrefix);
    auto *fromLabel = new QLabel(u"Data wpływu &od:"_s, bar);
    EDateFrom = new QDateEdit(QDate::currentDate().addDays(-30), bar);
    EDateFrom->setObjectName(u"EDateFrom"_s);
    EDateFrom->setCalendarPopup(true);
    EDateFrom->setDisplayFormat(u"yyyy-MM-dd"_s);
    fromLabel->setBuddy(EDateFrom);
    auto *toLabel = new QLabel(u"&do:"_s, bar);
    EDateTo = new QDateEdit(QDate::currentDate(), bar);
    EDateTo->setObjectName(u"EDateTo"_s);
    EDateTo->setCalendarPopup(true);
    EDateTo->setDisplayFormat(u"yyyy-MM-dd"_s);
    toLabel->setBuddy(EDateTo);
    auto *show = new QPushButton(u"&Pokaż"_s, bar);
    show->setObjectName(u"BtnPokaz"_s);
    for (QWidget *w : std::initializer_list<QWidget *>{groupingLabel, CBGrouping, LPrefix, SEPrefix})
        row->addWidget(w);
    row->addStretch();
    for (QWidget *w : std::initializer_list<QWidget *>{fromLabel, EDateFrom, toLabel, EDateTo, show})
        row2->addWidget(w);
    row2->addStretch();
    connect(show, &QPushButton::clicked, this, &TFSprzedZysk::RefreshStatement);
    connect(CBGrouping, &QComboBox::currentIndexChanged, this, &TFSprzedZysk::choicesChanged);

    auto *curvePanel = new TPanel(PanelTop);
    curvePanel->setObjectName(u"PanelCurve"_s);
    curvePanel->SetAlign(alBottom);
    auto *curveLayout = new QVBoxLayout(curvePanel);
    curveLayout->setContentsMargins(2, 2, 2, 2);
    Curve = new TProfitCurve(curvePanel);
    curveLayout->addWidget(Curve);

    // Out-of-range groupings are pulled into 1 to 10, so an unset 0 selects the first entry.
    if (ProfitShell)
        CBGrouping->setCurrentIndex(std::clamp(ProfitShell->Grouping, 1, 10) - 1);
    // Called directly because the signal stays silent when the index did not change, as with the
    // first grouping or without a shell.
    choicesChanged();
}

void TFSprzedZysk::choicesChanged()
{
    const bool zip = CBGrouping->currentIndex() + 1 == TSprzedZyskShell::zgKodPocztowy;
    LPrefix->setVisible(zip);
    SEPrefix->setVisible(zip);
}

void TFSprzedZysk::RefreshStatement()
{
    if (!ProfitShell)
        return;
    ProfitShell->Grouping = CBGrouping->currentIndex() + 1;
    // Goes to a static value, so it holds for every shell and not just this window's.
    TSprzedZyskShell::ZipCodePrefixLength() = SEPrefix->value();
    ProfitShell->DateFrom = QDateToDateTime(EDateFrom->date());
    ProfitShell->DateTo = QDateToDateTime(EDateTo->date());
    ProfitShell->ReopenAndRelocate();
    // The grouping shows other columns first: the grid takes the fields'
    // order and visibility again (the reopen told it of the rows only).
    GL->Model()->SetColumnFieldNames({});
    GL->SetAggLinkFields(ProfitShell->AggLinks());
    const QString description = ProfitShell->FilterDescription();
    SetCaption(description.isEmpty() ? Title : Title + u" dla "_s + description);
    fillCurve();
}

// Points follow the row order of the dataset. With the dataset closed or a field missing the list
// stays empty, and the curve shows its "no data" text.
void TFSprzedZysk::fillCurve()
{
    QList<QPair<QString, double>> points;
    TDataSet *ds = ProfitShell ? ProfitShell->StatementDataSet() : nullptr;
    QString caption;
    if (ds && ds->Active()) {
        TField *group = ds->FindField(ProfitShell->GroupFieldName);
        TField *profit = ds->FindField(u"Zysk"_s);
        caption = group ? group->DisplayLabel() : QString();
        for (int i = 0; group && profit && i < ds->RecordCount(); ++i)
            points.append({ds->DisplayTextAt(group, i), ds->FieldValueAt(profit, i).ToDouble()});
    }
    Curve->SetPoints(caption, points);
}

void TFSprzedZysk::Activated()
{
    TFDBChild::Activated();
    if (!m_opened) {
        // Set before the refresh, so that another activation during it does not start a second
        // one. Later activations leave the rows as they are.
        m_opened = true;
        RefreshStatement();
    }
}
