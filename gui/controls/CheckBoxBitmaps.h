#pragma once
// The check-box pictures of grid check columns, one per state (0 unchecked,
// 1 checked, 2 grayed), drawn by the current style and made on first use:
// small (12 x 12 on the window colour), marked (16 x 16: an aqua square from
// (4, 4) to (13, 13) under the small box at (2, 2)) and plain (16 x 16, the
// box in (4, 4, 12, 12)); transparent where they show nothing.

#include <QPixmap>
#include <QSize>

class QPainter;
class QColor;
class QRect;

enum TCheckBoxState { cbsUnchecked, cbsChecked, cbsGrayed };

const QPixmap &SmallCheckBoxBitmap(int state);
const QPixmap &MarkedCheckBoxBitmap(int state);
const QPixmap &CheckBoxBitmap(int state);
// The size of a check box of the current style.
QSize CheckBoxCellSize();
// A flat check box of the style's size centred in the rectangle (the width
// centres it both ways), its square filled with the colour, with a frame in
// the painter's previous brush colour around it and a shadow frame inside.
void DrawFlatCheckBox(QPainter &p, const QRect &r, const QColor &color, int state);
