#pragma once
// TEZmpoToOsoba ("Przypisywanie osoby...   "): the counterparty's people
// with the quantity of the current goods each has; the user types
// quantities (a quantity above 0 ticks the person) and OK turns the list
// into the positions of the goods (TZmpoToOsoba). Cancel changes no
// position.

#include "trade/editors/ZmpoToOsoba.h"

#include "ui/Form.h"

#include <memory>

class TButton;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TGridList;

class TEZmpoToOsoba : public TDialogForm {
    Q_OBJECT
public:
    TEZmpoToOsoba(const QString &KontrGUID, TDataSet *Positions, QWidget *owner = nullptr);
    ~TEZmpoToOsoba() override;
    TZmpoToOsoba Split;
    std::unique_ptr<TClientDataSet> cdsListaOsob;
    TGridList *GLOsob;
    TButton *BtnOK, *BtnAnuluj;

private:
    std::unique_ptr<TDataSource> m_ds;
};

// On OK the positions of the current position's goods follow the list;
// true after OK.
bool ExecuteZmpoToOsoba(const QString &KontrGUID, TDataSet *Positions, std::function<void()> AppendPosition = {});
