#pragma once
// What the trade presenter prints for the goods instances' label
// scenarios ("TW_ETYKIETYTOWAROWE", "TW_ETYKIETYTOWAROWE_ST",
// "TW_ETYKIETYTOWAROWEOLD"): the rows of the label list the caller hands
// over as its shell, as the list shows them (its filter too), under
// "frxDBUniversalOne" and "frxUniversalOnePozycje". No document is read.

#include <QString>
#include <memory>

class TClientDataSetBrowseShell;
class TMemoryReportData;
class TReport;

class TInstanceLabelsPresentData {
public:
    static bool IsLabelScenario(const QString &Scenario);
    // The shell's rows; false (nothing to print) without rows.
    bool Prepare(TClientDataSetBrowseShell *Shell);
    void AddDataSets(TReport *Report) const;

    std::shared_ptr<TMemoryReportData> Rows;
};
