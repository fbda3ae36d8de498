#pragma once
// The browse shells of the currencies (key IDN) and of the rate tables.

#include "shells/ClientDataSetBrowseShell.h"

class TShlWaluty : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlWaluty(TComponent *Owner = nullptr);
};

class TShlTabelaKursow : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlTabelaKursow(TComponent *Owner = nullptr);
};
