#pragma once
// A dataset's controls disabled for a scope and enabled again however the
// scope ends, so that the disable count is the same afterwards as before.

#include "db/DataSet.h"

class TControlsDisabled {
public:
    explicit TControlsDisabled(TDataSet *dataSet) : m_dataSet(dataSet)
    {
        if (m_dataSet)
            m_dataSet->DisableControls();
    }
    ~TControlsDisabled()
    {
        if (m_dataSet)
            m_dataSet->EnableControls();
    }
    TControlsDisabled(const TControlsDisabled &) = delete;
    TControlsDisabled &operator=(const TControlsDisabled &) = delete;

private:
    TDataSet *m_dataSet;
};
