/*
 * Draws the small badges of the register on first request and hands them out by number. Both
 * lookups work the same way: a static hash is checked, a missing entry is painted by the one
 * shared routine and stored, and the stored pixmap is returned. Kinds get a rounded square and
 * statuses a circle, so the two sets differ in outline too. The hashes have no lock and QPixmap
 * needs a running GUI application, so call them from the GUI thread only.
 */
#include "trade/registers/windows/OperacjeIcons.h"

#include <QHash>
#include <QPainter>

namespace {

// A small badge: a coloured shape with a letter, so that the kinds and
// states tell apart also without colour.
QPixmap badge(const QColor &colour, QChar letter, bool round)
{
    QPixmap pixmap(14, 14);
    // A new QPixmap has undefined content; without this fill the corners outside the shape would
    // show garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    if (round)
        p.drawEllipse(1, 1, 12, 12);
    else
        p.drawRoundedRect(1, 1, 12, 12, 2, 2);
    QFont font = p.font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    // Text is drawn with the pen, which until here held the darker outline colour.
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, QString(letter));
    return pixmap;
}

}   // namespace

QPixmap OperacjeKindPixmap(int Index)
{
    static QHash<int, QPixmap> cache;
    if (!cache.contains(Index)) {
        switch (Index) {
        case 1: cache.insert(Index, badge(QColor(0x2e, 0x7d, 0x32), u'F', false)); break;
        case 2: cache.insert(Index, badge(QColor(0xc6, 0x28, 0x28), u'K', false)); break;
        case 3: cache.insert(Index, badge(QColor(0x6a, 0x1b, 0x9a), u'D', false)); break;
        case 4: cache.insert(Index, badge(QColor(0xef, 0x6c, 0x00), u'N', false)); break;
        // An unknown number is stored as a null pixmap, so contains() finds it next time.
        default: cache.insert(Index, QPixmap()); break;
        }
    }
    return cache.value(Index);
}

QPixmap OperacjeStatusPixmap(int Index)
{
    static QHash<int, QPixmap> cache;
    if (!cache.contains(Index)) {
        // Number 4 has no case and therefore gives a null pixmap, like any other unlisted number.
        switch (Index) {
        case 1: cache.insert(Index, badge(QColor(0x15, 0x65, 0xc0), u'W', true)); break;
        case 2: cache.insert(Index, badge(QColor(0x55, 0x55, 0x55), u'Z', true)); break;
        case 3: cache.insert(Index, badge(QColor(0xc6, 0x28, 0x28), u'A', true)); break;
        case 5: cache.insert(Index, badge(QColor(0x8d, 0x6e, 0x63), u'P', true)); break;
        default: cache.insert(Index, QPixmap()); break;
        }
    }
    return cache.value(Index);
}
