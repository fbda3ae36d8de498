#pragma once
// TShellKasyFis: the browse shell of the fiscal registers' dictionary: its
// statement, its key idn, and after each open the columns' Polish titles.

#include "shells/ClientDataSetBrowseShell.h"

class TShellKasyFis : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellKasyFis(TComponent *owner = nullptr);
    void DataSetAfterOpen(TDataSet *dataSet) override;
};
