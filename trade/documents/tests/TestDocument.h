#pragma once
// A document as the tests drive it: the controller over opng and its
// positions shell over oppo on the connection, wired as a document data
// module wires them, with the header's and positions' fields at hand.

#include "trade/documents/DocumentDataSets.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"

template <class Controller, class PositionsShell> struct TestDocument {
    explicit TestDocument(TSQLConnection *c)
    {
        BindDocumentDataSets(c, header, positions, ctrl, po);
        ctrl.ShowSaveProgress = false;
    }
    TField *h(const char *name) { return header.FieldByName(QString::fromLatin1(name)); }
    TField *p(const char *name) { return positions.FieldByName(QString::fromLatin1(name)); }
    // The header's field set, the header put into editing first.
    void setH(const char *name, const Variant &v)
    {
        if (header.State() != dsEdit && header.State() != dsInsert)
            header.Edit();
        h(name)->SetValue(v);
    }
    // Declared before the shells, so that the shells go first.
    TJSQLClientDataSet header, positions;
    Controller ctrl;
    PositionsShell po;
};
