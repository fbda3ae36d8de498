#pragma once
// TTowaryPoBrowse: the stock rows of the current goods per warehouse. Its
// columns show quantities with the program's decimals of quantities and
// their Polish labels; a shortage below zero reads "OK", none "Minimum".

#include "shells/PersistentDataSetBrowseShell.h"

// The decimals of quantities ("IloscPrecision", path "OPNGINFOPATH", default 2).
int TowaryIloscPrecision();

class TTowaryPoBrowse : public TPersistentDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TTowaryPoBrowse(TComponent *owner = nullptr);

    // The decimals and labels of the columns the dataset has.
    void CreateShellFields() override;
};
