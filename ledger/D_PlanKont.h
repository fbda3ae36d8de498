#pragma once
// TDPlanKont: the data module of the chart of accounts. It installs the
// chart of the active fiscal year (TPlanKontChart) as the program's chart,
// so the accounts place 5600 and every account field work on it, with the
// display setting "Konta_pierwsze_znaki_bez_separatora" read once.

#include "ui/DataModule.h"

#include <memory>

class TPlanKontChart;

class TDPlanKont : public TDataModule {
public:
    explicit TDPlanKont(TComponent *Owner = nullptr);
    ~TDPlanKont() override;
    TPlanKontChart *Chart() const { return m_chart.get(); }

private:
    std::shared_ptr<TPlanKontChart> m_chart;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDPlanKont *DPlanKont();
