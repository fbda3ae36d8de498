#pragma once
// Colours as the settings and the grids' layouts store them: one number,
// red in the low byte, then green, then blue.

#include <QColor>

inline QColor ColorOfNumber(int n) { return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF); }

inline int NumberOfColor(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
