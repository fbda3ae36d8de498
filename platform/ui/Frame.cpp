/*
 * A plain widget that hands out its alignment layout on request.
 */
#include "ui/Frame.h"
#include "ui/AlignLayout.h"

TFrame::TFrame(QWidget *parent) : QWidget(parent) {}

TAlignLayout *TFrame::AlignLayout() { return AlignLayoutOf(this); }
