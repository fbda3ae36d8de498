#pragma once
// TFrame: a reusable part of a window (a grid list, an editor's page) built in
// code; its children are laid out by their alignment like a form's.

#include "ui/UiTypes.h"

#include <QWidget>

class TAlignLayout;

class TFrame : public QWidget {
    Q_OBJECT
public:
    explicit TFrame(QWidget *parent = nullptr);
    TAlignLayout *AlignLayout() const { return m_layout; }

private:
    TAlignLayout *m_layout;
};
