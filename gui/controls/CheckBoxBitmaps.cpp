/*
 * Paints check boxes with the application's current style, either into cached pixmaps or straight
 * onto a caller's painter. The three picture functions differ only in the size, box and backing
 * they pass to make, and both routes end in drawIndicator. Each picture set is a function-local
 * static, so it is built on the first call, which needs an existing QApplication, and keeps the
 * look of the style in use then.
 */
#include "controls/CheckBoxBitmaps.h"

#include "ui/UiTypes.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <array>

namespace {
void drawIndicator(QPainter &p, const QRect &r, int state)
{
    QStyleOptionButton opt;
    opt.rect = r;
    opt.state = QStyle::State_Enabled |
        (state == cbsChecked      ? QStyle::State_On
             : state == cbsGrayed ? QStyle::State_NoChange
                                  : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p);
}

QPixmap make(int size, const QRect &box, bool windowBackground, bool marked, int state)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    if (windowBackground)
        p.fillRect(pm.rect(), ColorOf(clWindow));
    if (marked)
        p.fillRect(QRect(QPoint(4, 4), QPoint(13, 13)), ColorOf(clAqua));
    drawIndicator(p, box, state);
    return pm;
}

// Keeps the index inside the three-element arrays: -1 gives picture 0 and 7 gives picture 2.
int clampState(int state) { return std::clamp(state, 0, 2); }
}   // namespace

const QPixmap &SmallCheckBoxBitmap(int state)
{
    static const std::array<QPixmap, 3> pictures = {make(12, QRect(0, 0, 12, 12), true, false, 0),
                                                    make(12, QRect(0, 0, 12, 12), true, false, 1),
                                                    make(12, QRect(0, 0, 12, 12), true, false, 2)};
    return pictures[clampState(state)];
}

const QPixmap &MarkedCheckBoxBitmap(int state)
{
    static const std::array<QPixmap, 3> pictures = {make(16, QRect(2, 2, 12, 12), true, true, 0),
                                                    make(16, QRect(2, 2, 12, 12), true, true, 1),
                                                    make(16, QRect(2, 2, 12, 12), true, true, 2)};
    return pictures[clampState(state)];
}

const QPixmap &CheckBoxBitmap(int state)
{
    static const std::array<QPixmap, 3> pictures = {make(16, QRect(4, 4, 8, 8), false, false, 0),
                                                    make(16, QRect(4, 4, 8, 8), false, false, 1),
                                                    make(16, QRect(4, 4, 8, 8), false, false, 2)};
    return pictures[clampState(state)];
}

QSize CheckBoxCellSize()
{
    const QStyle *s = QApplication::style();
    return QSize(s->pixelMetric(QStyle::PM_IndicatorWidth), s->pixelMetric(QStyle::PM_IndicatorHeight));
}

void DrawFlatCheckBox(QPainter &p, const QRect &r, const QColor &color, int state)
{
    const QSize cell = CheckBoxCellSize();
    // One offset serves both axes: with a 13 x 13 indicator and a rectangle 21 wide at (10, 5) it
    // is 4, so the box starts at (14, 9).
    const int offset = (r.width() - cell.width()) / 2;
    const QRect box(r.left() + offset, r.top() + offset, cell.width(), cell.height());
    const QColor previous = p.brush().color();
    p.fillRect(box, color);
    drawIndicator(p, box, clampState(state));
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(previous);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so the frame is shrunk to stay on the box's outermost pixels.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(ColorOf(clBtnShadow));
    p.drawRect(box.adjusted(1, 1, -2, -2));
    p.restore();
}
