/*
 * Paints texts, pictures, list rows and colour gradients through a painter that the caller has set
 * up. Cell and row backgrounds come from the painter's current brush, and a clip, pen or
 * background mode changed on the way is put back before the function returns. DrawTextIndented()
 * and DrawCellTextSimple() only fill in arguments for DrawTextInRect() and DrawCellText().
 * FillMultiGradient() cuts its rectangle into sections and has FillGradient() paint them.
 */
#include "controls/JVclUtil.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace {
// Codes other than 1 and 2 fall back to left.
Qt::Alignment horizontal(int alignment)
{
    return alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

// A tab becomes eight spaces wherever it stands, not a jump to the next tab stop. Measure and draw
// the same expanded text, or the widths will not match.
QString expandTabs(const QString &text)
{
    QString s = text;
    return s.replace(QLatin1Char('\t'), QStringLiteral("        "));
}

// The colour k / (n - 1) of the way from a to b, per channel, rounded.
QColor blend(const QColor &a, const QColor &b, int k, int n)
{
    // n must be at least 2 because of the division by n - 1. From 0 to 255 with n = 5, k = 1 gives
    // 63.75, rounded to 64; k = 0 and k = n - 1 give the two end colours.
    auto channel = [k, n](int from, int to) { return from + int(std::lround(double(k) * (to - from) / (n - 1))); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}
}   // namespace

void DrawTextInRect(QPainter &p, const QRect &r, const QString &text, int alignment, bool transparent)
{
    p.save();
    p.setBackgroundMode(transparent ? Qt::TransparentMode : Qt::OpaqueMode);
    const QString shown = p.fontMetrics().elidedText(expandTabs(text), Qt::ElideRight, r.width());
    p.drawText(r, int(horizontal(alignment) | Qt::AlignTop | Qt::TextSingleLine), shown);
    p.restore();
}

void DrawTextIndented(QPainter &p, int indent, const QString &text, const QRect &r, int alignment)
{
    DrawTextInRect(p, r.adjusted(indent, 2, 0, 0), text, alignment, true);
}

void DrawCellText(QPainter &p, const QRect &r, int fillMode, int leftOffset, int topOffset, const QString &text,
                  int alignment, int layout, bool wordWrap, bool ellipsis, int leftMargin, int rightMargin)
{
    const QString shownText = expandTabs(text);
    // With wrapping or an ellipsis the text is laid out inside a rectangle, and the background is
    // filled only for fillMode 1. Wrapping wins when both are set: the ellipsis is then not
    // applied.
    if (wordWrap || ellipsis) {
        if (fillMode == 1)
            p.fillRect(r, p.brush());
        QRect area = r.adjusted(leftOffset + leftMargin, topOffset, -leftOffset - rightMargin, -topOffset);
        const int flags = int(horizontal(alignment)) | (wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        // The wrapped height is measured only when layout needs it; for layout 0 the text stays at
        // the top and the value is not used.
        const int textHeight =
            wordWrap && layout != 0 ? p.boundingRect(area, flags, shownText).height() : p.fontMetrics().height();
        // Layout 1 centres and 2 puts the text at the bottom by moving the top edge down. In an
        // area 40 high from y = 0, text 16 high starts at 12 or at 24. The + 1 is there because
        // QRect::bottom() is the last row inside, here 39.
        if (layout == 1)
            area.setTop(area.top() + (area.height() - textHeight) / 2);
        else if (layout == 2)
            area.setTop(area.bottom() + 1 - textHeight);
        const QString shown =
            ellipsis && !wordWrap ? p.fontMetrics().elidedText(shownText, Qt::ElideRight, area.width()) : shownText;
        p.drawText(area, flags | Qt::AlignTop, shown);
        return;
    }
    // The plain path fills the cell whatever fillMode says and does not use layout or the margins.
    const int width = p.fontMetrics().horizontalAdvance(shownText);
    // Right-aligned text ends 3 pixels inside the cell: in a cell from 0, 100 wide, text 40 wide
    // starts at 57. Codes other than 0 and 1 are centred.
    const int x = alignment == 0 ? r.left() + leftOffset
        : alignment == 1         ? r.right() + 1 - width - 3
                                 : r.left() + r.width() / 2 - width / 2;
    p.save();
    // Drawing at a point has no bounds of its own, so the clip is what keeps a long text out of
    // the next cell.
    p.setClipRect(r);
    p.fillRect(r, p.brush());
    // The point given to drawText() is on the baseline, hence the added ascent.
    p.drawText(QPoint(x, r.top() + topOffset + p.fontMetrics().ascent()), shownText);
    p.restore();
}

void DrawCellTextSimple(QPainter &p, const QRect &r, int fillMode, const QString &text, int alignment, bool wordWrap,
                        bool ellipsis)
{
    DrawCellText(p, r, fillMode, 1, 1, text, alignment, 0, wordWrap, ellipsis, 0, 0);
}

void DrawGraphicClipped(QPainter &p, const QPixmap &graphic, int x, int y, int width, int height)
{
    if (graphic.isNull())
        return;
    p.save();
    p.setClipRect(x, y, width, height);
    // The picture is scaled to width by height, not cut to it.
    p.drawPixmap(QRect(x, y, width, height), graphic);
    p.restore();
}

void DrawListItemWithGlyph(QPainter &p, int glyphX, int glyphTopOffset, const QPixmap &graphic, const QString &text,
                           const QRect &r, int glyphWidth, int indent)
{
    p.fillRect(r.adjusted(0, 0, 0, 1), Qt::white);
    p.fillRect(r.adjusted(indent, 0, 0, 0), p.brush());
    if (!graphic.isNull())
        p.drawPixmap(QRect(glyphX, r.top() + glyphTopOffset, 16, 16), graphic);
    // glyphX is a painter coordinate while indent counts from the row's left edge, so r.left() is
    // taken off here. With r.left() = 10, glyphX = 14 and glyphWidth = 16 the text starts at 34.
    const QRect textRect = r.adjusted(glyphX + glyphWidth + 4 - r.left(), 2, 0, 0);
    p.save();
    p.setBackgroundMode(Qt::TransparentMode);
    p.drawText(textRect, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), text);
    p.restore();
    QPen pen(p.pen().color(), 1, Qt::DotLine);
    p.save();
    p.setPen(pen);
    p.drawRect(r.adjusted(indent, 0, -1, -1));
    p.restore();
}

void FillGradient(QPainter &p, const QRect &r, const QColor &start, const QColor &end, int direction, int steps)
{
    if (r.isEmpty())
        return;
    // One step has no second colour to blend to, and blend() could not divide by n - 1.
    if (steps < 2) {
        p.fillRect(r, start);
        return;
    }
    const bool vertical = direction == gdTopBottom || direction == gdBottomTop;
    const bool reversed = direction == gdBottomTop || direction == gdRightLeft;
    // The two backward directions are painted forwards with the colours swapped, so the loop below
    // knows only left to right and top to bottom.
    const QColor first = reversed ? end : start, last = reversed ? start : end;
    const int extent = vertical ? r.height() : r.width();
    // More bands than pixels would make them zero wide. An extent of 103 with 10 steps gives 10
    // bands of 10 pixels and a rest of 3, painted below in the last colour.
    const int bands = std::max(2, std::min(steps, extent));
    const int band = extent / bands;
    for (int k = 0; k < bands; ++k) {
        const QRect part = vertical ? QRect(r.left(), r.top() + k * band, r.width(), band)
                                    : QRect(r.left() + k * band, r.top(), band, r.height());
        p.fillRect(part, blend(first, last, k, bands));
    }
    const int rest = extent - band * bands;
    if (rest > 0) {
        const QRect tail = vertical ? QRect(r.left(), r.top() + band * bands, r.width(), rest)
                                    : QRect(r.left() + band * bands, r.top(), rest, r.height());
        p.fillRect(tail, last);
    }
}

void FillMultiGradient(QPainter &p, const QRect &r, const QList<QColor> &colors, int steps)
{
    if (colors.size() < 2 || r.isEmpty())
        return;
    // Neighbours of the same colour make no section: red, red, blue, green gives starts 1 and 2,
    // so red to blue and blue to green.
    QList<int> starts;   // the index of each section's first colour
    for (int i = 0; i + 1 < colors.size(); ++i)
        if (colors[i] != colors[i + 1])
            starts.append(i);
    if (starts.isEmpty()) {
        FillGradient(p, r, colors[0], colors[1], gdLeftRight, steps);
        return;
    }
    const int sections = int(starts.size());
    const int width = r.width() / sections;
    for (int s = 0; s < sections; ++s) {
        const int left = r.left() + s * width;
        // The last section takes what the division left over: 101 pixels in two sections become 50
        // and 51.
        const int w = s + 1 == sections ? r.right() + 1 - left : width;
        FillGradient(p, QRect(left, r.top(), w, r.height()), colors[starts[s]], colors[starts[s] + 1], gdLeftRight,
                     steps);
    }
}
