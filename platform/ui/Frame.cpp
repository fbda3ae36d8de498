#include "ui/Frame.h"
#include "ui/AlignLayout.h"

TFrame::TFrame(QWidget *parent) : QWidget(parent), m_layout(new TAlignLayout(this)) {}
