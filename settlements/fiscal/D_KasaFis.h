#pragma once
// TDKasaFis: the data module of the fiscal cash registers' dictionary: the
// list's client dataset over "select * from kasy_fis" and its browse shell
// keyed by idn, opened when the module is made (the dictionary's place
// makes it when the node is first asked for).

#include "ui/DataModule.h"

class TShellKasyFis;
class TJSQLClientDataSet;

class TDKasaFis : public TDataModule {
public:
    explicit TDKasaFis(TComponent *Owner = nullptr);

    // Owned by the module (its components).
    TJSQLClientDataSet *cdsKasyFis;
    TShellKasyFis *ShellKasyFis;
};
