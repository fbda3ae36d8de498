#pragma once
// TEOdsetki: the editor of an interest or depreciation-rate table
// ("Odsetki"): the table's name, its kind (shown only) and its ledger
// analytics above the grid of its dated rates, with edits of the current
// rate (day, month, rate) and, for a depreciation table, the sum of its
// rates ("Suma:"). The rates are the shell the editor is executed on, which
// saves the table with them.

#include "bases/EData.h"

class QLabel;
class QLineEdit;
class TClientDataSetBrowseShell;
class TDBEdit;
class TDBKeyCombo;
class TGridList;

class TEOdsetki : public TEData {
    Q_OBJECT
public:
    explicit TEOdsetki(QWidget *owner = nullptr);
    // Set before Execute; not owned.
    void SetTableShell(TClientDataSetBrowseShell *Shell);

    // Whether the layout is the depreciation one (the table's kind above 1).
    bool IsDepreciationLayout() const { return m_depreciation; }
    // The sum of the rates as shown ("##0.00"), recounted whenever a rate
    // is posted or deleted.
    QString SumText() const;

    TDBEdit *EditNazwa;
    TDBKeyCombo *xlcRodzaj;
    TDBEdit *dbeAnalitykaFK;
    TGridList *GLRates;
    TDBEdit *dbeData;
    TDBEdit *EMiesiac;
    TDBEdit *dbeProcent;
    QLineEdit *ESProcent;
    QLabel *LabelData, *LabelMiesiac, *LabelSuma;
    TDataSource *TableSource;

protected:
    // The rates show their day, value and month; their keys stay hidden. The
    // table's kind chooses the layout: a depreciation table shows the month
    // and the sum and labels the rate "Wartość amortyzacji", an interest
    // table shows the day and labels it "Wartość odsetek".
    void BindData() override;
    bool IsModified() override;
    void PostData() override;
    void CancelUpdates() override;

private:
    void countSum();
    bool m_depreciation = false;
    bool m_counting = false;
};
