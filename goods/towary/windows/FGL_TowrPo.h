#pragma once
// Detail grid frames of the current goods item under a positions editor:
//   TFGLTowrPo      its stock per warehouse (the host's dataset), the first
//                   column bold where the stock is short of the minimum
//                   (Braki above 0); a hidden strip below for the host's
//                   packaging labels;
//   TFGLTowrCennik  its prices (the host's dataset).
// The host owns the datasets, captions and placement.

#include "grids/F_GridList.h"

class QLabel;
class QWidget;
class TDataSet;

class TFGLTowrPo : public TFGridList {
    Q_OBJECT
public:
    explicit TFGLTowrPo(QWidget *parent = nullptr);
    void SetDataSet(TDataSet *DataSet);
    // Whether the current row's first column is drawn bold.
    static bool IsShort(TDataSet *DataSet);
    QWidget *PanelDolnyFGLTowrPo;
    QLabel *LIleWOpakowaniu, *LOpakowanieZbiorcze, *LInfoDlaZMDD;
};

class TFGLTowrCennik : public TFGridList {
    Q_OBJECT
public:
    explicit TFGLTowrCennik(QWidget *parent = nullptr);
    void SetDataSet(TDataSet *DataSet);
};
