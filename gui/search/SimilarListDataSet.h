#pragma once
// TSimilarListDataSet: the list a lookup combo fills with the rows of its
// similar search, keystroke after keystroke. A new statement's rows replace
// the old ones in the open dataset, its fields kept, whenever the result has
// the columns the fields were made for (the same statement format gives the
// same columns every time): no close, no new fields, one change for the
// drop-down's model. A result of other columns, or a dataset closed or
// changed by hand, opens anew as any client dataset does; so does opening
// it with its command text, as before.

#include "datasets/TervoSQLClientDataSet.h"

class TSimilarListDataSet : public TJSQLClientDataSet {
    Q_OBJECT
public:
    explicit TSimilarListDataSet(TComponent *owner = nullptr);
    ~TSimilarListDataSet() override;

    // Runs the statement and holds its rows, the first one current. An error
    // of the statement leaves the dataset closed and raises.
    void Fetch(const QString &statement);
    // The fetches that kept the fields (for tests and measurements).
    int Reloads() const { return m_reloads; }

private:
    bool reload();

    int m_reloads = 0;
};
