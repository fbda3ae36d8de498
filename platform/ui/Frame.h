#pragma once
// TFrame: a reusable part of a window (a grid list, an editor's page) built in
// code. It takes any Qt layout; aligning its first child gives it the
// alignment layout (see AlignLayout.h).

#include "ui/UiTypes.h"

#include <QWidget>

class TAlignLayout;

class TFrame : public QWidget {
    Q_OBJECT
public:
    explicit TFrame(QWidget *parent = nullptr);
    // The frame's alignment layout, made on first use; nullptr when the
    // frame has another layout.
    TAlignLayout *AlignLayout();
};
