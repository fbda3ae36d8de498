#pragma once
// TEPlanKont: the editor of the sub-accounts of one account of the active
// year's chart (TShlEPlanKont): their list and the current one's segment,
// name, segment length of its own sub-accounts ("0" analytic), marks and
// category. Sub-accounts are added, changed and deleted in the list; the
// shell refuses what the chart's rules forbid and the row stays to be
// mended; closing saves on the server or drops the changes as every editor
// does.

#include "bases/EData.h"

class QLabel;
class TDBEdit;
class TFGridList;

class TEPlanKont : public TEData {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 5600;
    explicit TEPlanKont(QWidget *owner = nullptr);
    // `Subkonta konta: <symbol>, "<name>"`.
    static QString HeaderText(const QString &SymbolFmt, const QString &Name);

    TFGridList *FGL = nullptr;
    QLabel *LHeader = nullptr;
    TDBEdit *EAnalityka = nullptr, *ENazwa = nullptr, *EDlPotomka = nullptr, *EPozabilans = nullptr,
            *ERozrach = nullptr, *EStatus = nullptr, *EZablokowane = nullptr, *EKategoria = nullptr;

protected:
    void BindData() override;
};
