#pragma once

#include <functional>

class QBoxLayout;
class QWidget;
class TDataSet;

// Adds the four record-move buttons (first, prior, next, last) to a layout.
// The dataset is asked for at each click, so a window whose data source
// changes keeps working; a missing or closed dataset makes a click do nothing.
void AddDataSetNavigator(QWidget *Parent, QBoxLayout *Layout, std::function<TDataSet *()> DataSet);
