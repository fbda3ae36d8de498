#pragma once
// Where a window appears and how big it is.
//
// FitWindow grows a window to what its layout asks for (the sizes code gave
// are initial sizes) and keeps it inside the available area of its screen:
// a window never starts larger than the screen or with its title bar, close
// box or status bar off it.
//
// A window's geometry (and a main window's state) is kept in the station
// settings under the window's key. The window layer knows no settings: the
// program installs the store (WindowStateStore) at start; without one nothing
// is kept.

#include "ui/Form.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

struct TWindowStateStore {
    std::function<QByteArray(const QString &key)> Read;
    std::function<void(const QString &key, const QByteArray &value)> Write;
};
TWindowStateStore &WindowStateStore();

// The available area of the screen the window is on (the primary one when
// it is on none).
QRect AvailableArea(const QWidget *window);
// Grows the window to its layout's size hint, shrinks it to the available
// area and moves it inside; with a position other than poDesigned it is
// centred first.
void FitWindow(QWidget *window, TPosition position);
// The stored geometry (and a QMainWindow's state) of the window; false when
// nothing was stored. The restored window is clamped to the available area.
bool RestoreWindowPlacement(QWidget *window, const QString &key);
void SaveWindowPlacement(const QWidget *window, const QString &key);
// Moves and shrinks a rectangle (a frame geometry) so that it lies inside area.
QRect ClampToArea(const QRect &rect, const QRect &area);
