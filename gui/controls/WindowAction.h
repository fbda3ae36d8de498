#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QWidget;

// An action of a window whose key works only while the focus is inside that
// window, so that windows side by side with the same keys do not clash.
QAction *AddWindowAction(QWidget *window, const QString &text, const QKeySequence &key = {});
