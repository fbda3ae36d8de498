#pragma once
// TFlatCDSShell: a client-dataset browse shell that owns its client dataset
// and fills it in one step with the data packet of its statement, fetched
// through the work object. Its data is a detached copy: no inner SQL
// dataset, no further packets, nothing sent to the server by the shell (the
// shells of summaries and temporary results write with statements of their
// own). Every refresh reads the whole statement again.

#include "shells/ClientDataSetBrowseShell.h"

#include <memory>

class TJClientDataSet;

class TFlatCDSShell : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TFlatCDSShell(TComponent *owner = nullptr);
    ~TFlatCDSShell() override;

    // The shell's dataset, named "FlatCDSShell" (owned; lives as long as the shell).
    TJClientDataSet *FlatDataSet() const { return m_flat.get(); }

    // Unless the refresh cycle was stopped: OpenSQL, and LastOpenedSQL := DefaultSQL.
    void OpenData() override;
    // The given text is not used: the packet of DefaultSQL becomes the
    // dataset's data. An error of the statement passes on and the dataset
    // keeps its content.
    void OpenSQL(const QString &sql = QString()) override;

private:
    std::unique_ptr<TJClientDataSet> m_flat;
};

// "Sortowanie wg pola "<label>" (rosnąco)" of the first sort field of a
// browse client dataset; empty for any other dataset or without a sort.
void GetDataSetSortCaption(TDataSet *dataSet, QString &text);
