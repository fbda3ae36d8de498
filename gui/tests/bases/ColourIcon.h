#pragma once
// An icon of one colour, told apart from another by its pixels.

#include <QIcon>
#include <QPixmap>

inline QIcon ColourIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}
