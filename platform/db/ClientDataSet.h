#pragma once
// TClientDataSet: the in-memory dataset that keeps a change log of its
// inserts, modifications and deletes, made from field definitions
// (CreateDataSet) or filled by a provider or a data packet.

#include "DataSet.h"

class TClientDataSet : public TDataSet {
    Q_OBJECT
public:
    explicit TClientDataSet(TComponent *owner = nullptr);
    ~TClientDataSet() override;

    // Makes an empty dataset from the field definitions, or from the
    // fields when there are no definitions, and opens it.
    void CreateDataSet();
    // Removes every record (and the change log).
    void EmptyDataSet();

protected:
    void InternalInitFieldDefs() override;
    void LoadRecords() override;

private:
    bool m_creating = false;
};
