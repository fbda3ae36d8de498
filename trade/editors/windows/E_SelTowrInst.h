#pragma once
// TESelTowrInst ("Wbór egzemplarza"): the choice of one instance of a
// goods item (tab "Egzemplarze") or of an instance of one of its
// substitutes (tab "Zamienniki"), read by towrng_instancje_serwis each time
// the tab changes. The caller tells a substitute from its own goods by the
// goods GUID the choice answers.

#include "ui/Form.h"

#include <memory>

class QTabBar;
class TClientDataSet;
class TDataSource;
class TGridList;

class TESelTowrInst : public TDialogForm {
    Q_OBJECT
public:
    TESelTowrInst(const QString &RowGuid, const QString &Goods, int A, int Warehouse, const QString &KontrGuid, int B,
                  int C, QWidget *owner = nullptr);
    ~TESelTowrInst() override;

    QTabBar *TabsRodzaj;
    TGridList *GridInstancje;
    // Reads the rows of the current tab, kept on the caller's row when it is
    // on the list.
    void LoadRows();
    [[nodiscard]] TClientDataSet *Rows() const { return m_rows.get(); }

    // True when the user confirmed; RowGuid and GoodsOut then hold the
    // current row's instance and goods (both empty for an empty list).
    static bool Execute(QString &RowGuid, QString &GoodsOut, const QString &Goods, int A, int Warehouse,
                        const QString &KontrGuid, int B, int C);

private:
    QString m_row, m_goods, m_kontr;
    int m_a, m_warehouse, m_b, m_c;
    std::unique_ptr<TClientDataSet> m_rows;
    std::unique_ptr<TDataSource> m_source;
};
