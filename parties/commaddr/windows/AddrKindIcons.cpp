/*
 * Draws the address kind icons with QPainter instead of loading them. A kind gives a base name,
 * and the base name with a size suffix selects a drawing function and a scale. AddressKindImages
 * runs this path once for every slot and keeps the list in a file-level pointer until the
 * application object is destroyed.
 */
#include "parties/commaddr/windows/AddrKindIcons.h"

#include "parties/commaddr/PimAddrFmt.h"

#include "ui/ImageList.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace {
// The slot number is the kind itself, so this must cover the highest kind used as an image index.
constexpr int SlotCount = 6;
TImageList *images = nullptr;

// Setting the pointer back to null lets a later AddressKindImages build a new list instead of
// returning a deleted one.
void freeImages()
{
    delete images;
    images = nullptr;
}

// Every picture is drawn on a 16-unit square scaled to its size.
void drawPhone(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x34, 0x40));
    // The body with its keypad.
    QPainterPath body;
    body.moveTo(3, 15);
    body.lineTo(4.5, 8);
    body.lineTo(11.5, 8);
    body.lineTo(13, 15);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::white);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(5.5 + col * 2, 10 + row * 2.2, 1.2, 1.2));
    // The handset over it.
    QPen pen(QColor(0xc0, 0x39, 0x2b), 2.4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree: from 20 degrees, 140 degrees
    // counterclockwise to 160, which gives an arch over the top.
    p.drawArc(QRectF(1.5, 2, 13, 9), 20 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc0, 0x39, 0x2b));
    p.drawRoundedRect(QRectF(0.5, 4, 4, 2.8), 1, 1);
    p.drawRoundedRect(QRectF(11.5, 4, 4, 2.8), 1, 1);
}

void drawFax(QPainter &p)
{
    // The sheet coming out of the machine.
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 0.8, 8, 7.5));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(5.5, 2.8 + i * 1.8), QPointF(10.5, 2.8 + i * 1.8));
    // The machine.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4a, 0x5a, 0x6a));
    // Painted after the sheet, whose lower edge is at 8.3. The machine starts at 7.5 and hides
    // that edge, so the paper seems to come out of it.
    p.drawRoundedRect(QRectF(1, 7.5, 14, 7.5), 1.5, 1.5);
    p.setBrush(QColor(0x1e, 0x1e, 0x1e));
    p.drawRect(QRectF(3.5, 8.3, 9, 1.2));
    p.setBrush(QColor(0x9f, 0xd8, 0x9f));
    p.drawRect(QRectF(3, 11, 4, 2.4));
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(8.5 + i * 2, 11.2, 1.2, 1.2));
}

void drawMail(QPainter &p)
{
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x1e), 1.0));
    p.setBrush(QColor(0xff, 0xf3, 0xc4));
    p.drawRect(QRectF(1, 3.5, 14, 9.5));
    QPainterPath flap;
    flap.moveTo(1, 3.5);
    flap.lineTo(8, 9.5);
    flap.lineTo(15, 3.5);
    // Without this the open flap path would be filled as a triangle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
}

void drawGlobe(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x6f, 0xc5));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1, 6, 14));
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
    p.drawLine(QPointF(1, 8), QPointF(15, 8));
    // The circle has centre 8 and radius 7. At 3.5 units from the centre it reaches from about 1.9
    // to 14.1, so a line from 2.5 to 13.5 stays inside.
    p.drawLine(QPointF(2.5, 4.5), QPointF(13.5, 4.5));
    p.drawLine(QPointF(2.5, 11.5), QPointF(13.5, 11.5));
}
}   // namespace

QString AddressKindIconBase(int Kind)
{
    switch (Kind) {
    case akTelephone:
    case akMobile: return QStringLiteral("PHONE");
    case akFax: return QStringLiteral("FAX");
    case akEmail: return QStringLiteral("SMTP");
    case akWebPage: return QStringLiteral("WWW");
    default: return {};
    }
}

QPixmap AddressKindPixmap(const QString &Name)
{
    int size = 0;
    if (Name.endsWith(QStringLiteral("16")))
        size = 16;
    else if (Name.endsWith(QStringLiteral("32")))
        size = 32;
    // "PHONE16" gives "PHONE". An unsupported suffix leaves size at 0, and a bare "16" leaves an
    // empty base that matches no drawing, so both end in the null picture.
    const QString base = Name.left(Name.size() - 2);
    void (*draw)(QPainter &) = nullptr;
    if (base == u"PHONE")
        draw = drawPhone;
    else if (base == u"FAX")
        draw = drawFax;
    else if (base == u"SMTP")
        draw = drawMail;
    else if (base == u"WWW")
        draw = drawGlobe;
    if (!size || !draw)
        return {};
    QPixmap pixmap(size, size);
    // A new pixmap has undefined content, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawings use 16 units, so a 32-pixel picture is scaled by 2.
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    return pixmap;
}

TImageList *AddressKindImages()
{
    if (!images) {
        images = new TImageList;
        // A kind without a base name still adds an empty icon; skipping it would shift the indexes
        // after it.
        for (int kind = 0; kind < SlotCount; ++kind) {
            const QString base = AddressKindIconBase(kind);
            images->Add(base.isEmpty() ? QIcon() : QIcon(AddressKindPixmap(base + QStringLiteral("16"))));
        }
        // Registered with every list built, since Qt runs a post routine once, while the
        // application object is being destroyed.
        qAddPostRoutine(freeImages);
    }
    return images;
}
