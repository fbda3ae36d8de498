/*
 * Draws samples of report styles and lets the user edit the styles of one set, part by part.
 * TEStylesWDReport works on its own copy, m_set, in which the list row is the index of the style;
 * controls write to the style that CurrentStyle finds and then refresh the preview. styleSelected
 * goes the other way, from style to controls, with m_loading set so that the signals it causes do
 * not write back. EditStyleSet wraps the whole exchange and hands the copy back on confirmation.
 * TDBReportStylePreview is also usable by itself and shows a different sample for each part
 * number.
 */
#include "printing/grids/E_StylesWDReport.h"
#include "report/fonts/ReportFonts.h"

#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QFont stylePreviewFont(const TReportFont &f, const QWidget *w)
{
    // The sample in the printed font, at the screen's size of its points.
    const QFont font = TReportFonts::Font(f);
    // With a widget, attributes the report font leaves unset are filled in from the widget's font.
    // The font dialog passes null to start from the report font alone.
    return w ? font.resolve(w->font()) : font;
}

// One cell as the report draws it: background, text inside, frame lines.
void stylePreviewCell(QPainter &p, const QRectF &r, const TDBReportStyle &s, const QString &text, Qt::Alignment align)
{
    // White is not painted, because the preview's background is white already. The fill comes
    // first, as it would otherwise cover the text and frame lines.
    if (s.Color.isValid() && s.Color != QColor(Qt::white))
        p.fillRect(r, s.Color);
    p.setPen(Qt::black);
    p.drawText(r.adjusted(3, 0, -3, 0), int(align | Qt::AlignVCenter), text);
    p.setPen(QPen(Qt::black, 1));
    // Frame is a set of bits, so each side is tested by itself and any combination of lines can be
    // drawn.
    if (s.Frame & fsTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (s.Frame & fsBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
    if (s.Frame & fsLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (s.Frame & fsRight)
        p.drawLine(r.topRight(), r.bottomRight());
}

}   // namespace

TDBReportStylePreview::TDBReportStylePreview(int part, QWidget *parent) : QWidget(parent), m_part(part)
{
    setMinimumSize(sizeHint());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TDBReportStylePreview::SetStyle(const TDBReportStyle &style)
{
    m_style = style;
    // The needed size depends on the style's font, so the minimum is recalculated and the layout
    // told; a larger font would otherwise be cut off.
    setMinimumSize(sizeHint());
    updateGeometry();
    update();
}

QSize TDBReportStylePreview::sizeHint() const
{
    const QFontMetrics m(stylePreviewFont(m_style.Font, this));
    // Row height is measured on the same sample text as in paintEvent, and the two have to agree.
    // A sample 14 pixels high gives rows of 20, so part 2 asks for 2 * 20 + 10 = 50 pixels and the
    // others for 30.
    const int row = m.boundingRect(u"Jg999"_s).height() + 6;
    // The width fits the longest sample in each of three columns. If it measures 80 pixels, the
    // hint is 270; paintEvent then makes columns of (270 - 10) / 3 = 86.67, and the cell's 3
    // pixels at either side leave 80.67.
    return QSize(m.horizontalAdvance(u"Stref.ekonom."_s) * 3 + 30, (m_part == 2 ? 2 : 1) * row + 10);
}

void TDBReportStylePreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::gray);
    // A one-pixel outline is drawn past the right and bottom of its rectangle, so both are pulled
    // in by one to stay visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(stylePreviewFont(m_style.Font, this));
    const int row = p.fontMetrics().boundingRect(u"Jg999"_s).height() + 6;
    // Part 0 is the single-style sample of the editor: one cell, half the width, centred both
    // ways.
    if (m_part == 0) {
        const QRectF r((width() - width() / 2) / 2, (height() - row) / 2, width() / 2, row);
        stylePreviewCell(p, r, m_style, u"Text"_s, Qt::AlignHCenter);
        return;
    }
    const double w = (width() - 10) / 3.0;
    // Each call draws one line of three equal columns, so it needs exactly three texts; the middle
    // one is right-aligned like a number.
    const auto cells = [&](int line, const QStringList &texts) {
        for (int c = 0; c < 3; ++c)
            stylePreviewCell(p, QRectF(5 + c * w, 5 + line * row, w, row), m_style, texts[c],
                             c == 1 ? Qt::AlignRight : Qt::AlignLeft);
    };
    if (m_part == 1)
        cells(0, {u"Miasto"_s, u"Współ."_s, u"Opis"_s});
    else if (m_part == 2) {
        cells(0, {u"Sopot"_s, u"304,21"_s, u"Turystyka"_s});
        cells(1, {u"Tczew"_s, u"4,86"_s, u"Stref.ekonom."_s});
    } else
        cells(0, {QString(), u"67304,21"_s, QString()});
}

TEStylesWDReport::TEStylesWDReport(QWidget *owner) : TEOkCancelDlg(owner)
{
    setWindowTitle(u"Sekcje wydruku raportu"_s);
    auto *layout = new QHBoxLayout(ContentArea());
    LBStyl = new QListWidget(ContentArea());
    LBStyl->setObjectName(u"LBStyl"_s);
    LBStyl->setMinimumWidth(LBStyl->fontMetrics().horizontalAdvance(u"Nagłowek inf. w tytule"_s) + 30);
    layout->addWidget(LBStyl);
    auto *right = new QVBoxLayout();
    layout->addLayout(right, 1);
    Preview = new TDBReportStylePreview(0, ContentArea());
    Preview->setMinimumHeight(Preview->fontMetrics().height() * 4);
    right->addWidget(Preview);
    auto *fontRow = new QHBoxLayout();
    CBFont = new QFontComboBox(ContentArea());
    CBFont->setObjectName(u"CBFont"_s);
    BFonts = new QPushButton(u"Czcionki ..."_s, ContentArea());
    fontRow->addWidget(new QLabel(u"Czcionka:"_s, ContentArea()));
    fontRow->addWidget(CBFont, 1);
    ESize = new QDoubleSpinBox(ContentArea());
    // A style whose size lies outside 4 to 40 points is shown clamped but keeps its own size until
    // the user changes it, because m_loading stops the write-back while it is shown.
    ESize->setRange(4, 40);
    ESize->setDecimals(1);
    ESize->setSuffix(u" pt"_s);
    fontRow->addWidget(ESize);
    fontRow->addWidget(BFonts);
    right->addLayout(fontRow);
    auto *colorRow = new QHBoxLayout();
    BColor = new QToolButton(ContentArea());
    BColor->setToolTip(u"Kolor tła"_s);
    BColors = new QPushButton(u"Kolory ..."_s, ContentArea());
    colorRow->addWidget(new QLabel(u"Kolor tła:"_s, ContentArea()));
    colorRow->addWidget(BColor);
    colorRow->addWidget(BColors);
    colorRow->addStretch();
    right->addLayout(colorRow);
    auto *frameRow = new QHBoxLayout();
    frameRow->addWidget(new QLabel(u"Linie ramki:"_s, ContentArea()));
    // The four sides are toggles that show the state of the frame, while the last two buttons are
    // plain actions on all sides at once.
    const auto frameButton = [&](const QString &text, const QString &tip, bool toggle) {
        auto *b = new QToolButton(ContentArea());
        b->setText(text);
        b->setToolTip(tip);
        b->setCheckable(toggle);
        frameRow->addWidget(b);
        return b;
    };
    BTop = frameButton(u"Górna"_s, u"Linia górna"_s, true);
    BBottom = frameButton(u"Dolna"_s, u"Linia dolna"_s, true);
    BLeft = frameButton(u"Lewa"_s, u"Linia lewa"_s, true);
    BRight = frameButton(u"Prawa"_s, u"Linia prawa"_s, true);
    BAll = frameButton(u"Wszystkie"_s, u"Wszystkie linie"_s, false);
    BNone = frameButton(u"Brak"_s, u"Bez linii"_s, false);
    frameRow->addStretch();
    right->addLayout(frameRow);
    right->addStretch();

    connect(LBStyl, &QListWidget::currentRowChanged, this, &TEStylesWDReport::styleSelected);
    connect(CBFont, &QFontComboBox::currentFontChanged, this, [this](const QFont &f) {
        // currentFontChanged also fires when styleSelected sets the box, hence the test of
        // m_loading. The style is looked up at each signal, because the selected row may have
        // changed since the connection was made.
        if (TDBReportStyle *s = CurrentStyle(); s && !m_loading) {
            s->Font.Family = f.family();
            changed();
        }
    });
    connect(ESize, &QDoubleSpinBox::valueChanged, this, [this](double size) {
        if (TDBReportStyle *s = CurrentStyle(); s && !m_loading) {
            s->Font.Size = size;
            changed();
        }
    });
    connect(BFonts, &QPushButton::clicked, this, [this] {
        TDBReportStyle *s = CurrentStyle();
        if (!s)
            return;
        bool ok = false;
        // The dialog starts on the style's own family (printed in its chosen font).
        QFont initial = stylePreviewFont(s->Font, nullptr);
        initial.setFamily(s->Font.Family);
        const QFont f = QFontDialog::getFont(&ok, initial, this, u"Czcionka"_s);
        if (!ok)
            return;
        s->Font.Family = f.family();
        // pointSizeF is -1 for a font sized in pixels; the style then keeps its former size.
        s->Font.Size = f.pointSizeF() > 0 ? f.pointSizeF() : s->Font.Size;
        s->Font.Bold = f.bold();
        s->Font.Italic = f.italic();
        s->Font.Underline = f.underline();
        // The dialog may have changed family and size together, so the controls are reloaded from
        // the style as well as the preview.
        styleSelected();
    });
    const auto pickColor = [this] {
        TDBReportStyle *s = CurrentStyle();
        if (!s)
            return;
        const QColor c = QColorDialog::getColor(s->Color, this, u"Kolor tła"_s);
        // QColorDialog returns an invalid colour when cancelled, and the style keeps the one it
        // had.
        if (!c.isValid())
            return;
        s->Color = c;
        styleSelected();
    };
    connect(BColor, &QToolButton::clicked, this, pickColor);
    connect(BColors, &QPushButton::clicked, this, pickColor);
    // The toggled signal also comes from setChecked, so frameClicked checks m_loading before it
    // writes.
    connect(BTop, &QToolButton::toggled, this, [this](bool on) { frameClicked(fsTop, on); });
    connect(BBottom, &QToolButton::toggled, this, [this](bool on) { frameClicked(fsBottom, on); });
    connect(BLeft, &QToolButton::toggled, this, [this](bool on) { frameClicked(fsLeft, on); });
    connect(BRight, &QToolButton::toggled, this, [this](bool on) { frameClicked(fsRight, on); });
    connect(BAll, &QToolButton::clicked, this, [this] {
        if (TDBReportStyle *s = CurrentStyle()) {
            // The whole frame is set in the style first, and styleSelected then moves the four
            // toggles to match without each of them writing its side.
            s->Frame = fsLeft | fsTop | fsRight | fsBottom;
            styleSelected();
        }
    });
    connect(BNone, &QToolButton::clicked, this, [this] {
        if (TDBReportStyle *s = CurrentStyle()) {
            s->Frame = fsNone;
            styleSelected();
        }
    });
}

// Takes a copy, so edits stay away from the caller's set until EditStyleSet returns it.
void TEStylesWDReport::SetStyleSet(const TDBReportStyleSet &set)
{
    m_set = set;
    // Every part of the report has its style, also in a set that lacked one.
    for (const QString &name : TDBReportStyleSheet::StyleNames())
        if (!m_set.Find(name))
            m_set.Styles.push_back(m_set.Style(name));
    // Keeps clear and setCurrentRow from running styleSelected while the list is being rebuilt; it
    // is called once when the list is complete.
    const QSignalBlocker block(LBStyl);
    LBStyl->clear();
    for (const TDBReportStyle &s : m_set.Styles)
        LBStyl->addItem(TDBReportStyle::DisplayName(s.Name));
    LBStyl->setCurrentRow(0);
    styleSelected();
}

// Gives null when no row is selected, which callers have to test. The pointer leads into
// m_set.Styles, so it must not be kept across a change of that list.
TDBReportStyle *TEStylesWDReport::CurrentStyle()
{
    const int row = LBStyl->currentRow();
    return row >= 0 && row < int(m_set.Styles.size()) ? &m_set.Styles[size_t(row)] : nullptr;
}

void TEStylesWDReport::styleSelected()
{
    const TDBReportStyle *s = CurrentStyle();
    if (!s)
        return;
    // The controls show the style; their signals change nothing meanwhile.
    m_loading = true;
    CBFont->setCurrentFont(QFont(s->Font.Family));
    ESize->setValue(s->Font.Size);
    QPixmap swatch(24, 14);
    // The swatch on the button is the sole place in the controls that shows the background colour,
    // so it is redrawn for each style.
    swatch.fill(s->Color);
    BColor->setIcon(QIcon(swatch));
    BTop->setChecked(s->Frame & fsTop);
    BBottom->setChecked(s->Frame & fsBottom);
    BLeft->setChecked(s->Frame & fsLeft);
    BRight->setChecked(s->Frame & fsRight);
    m_loading = false;
    Preview->SetStyle(*s);
}

void TEStylesWDReport::frameClicked(int side, bool on)
{
    TDBReportStyle *s = CurrentStyle();
    if (!s || m_loading)
        return;
    // Sets or clears just this side's bit: with top and bottom lines on, switching the top off
    // leaves the bottom one.
    s->Frame = on ? s->Frame | side : s->Frame & ~side;
    changed();
}

// The callers have already written to the style; what remains is to redraw the sample. The
// controls are not reloaded, as the one in use already shows the new value.
void TEStylesWDReport::changed()
{
    if (const TDBReportStyle *s = CurrentStyle())
        Preview->SetStyle(*s);
}

bool TEStylesWDReport::EditStyleSet(TDBReportStyleSet &set, QWidget *owner)
{
    TEStylesWDReport dialog(owner);
    dialog.SetStyleSet(set);
    // Until the dialog is confirmed the caller's set is untouched, so a false result means there
    // is nothing to undo.
    if (!dialog.Execute())
        return false;
    set = dialog.StyleSet();
    return true;
}
