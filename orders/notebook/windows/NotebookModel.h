#pragma once
// The goods grid's model of the supplier order notebook: one line per
// notebook row; Ilość PU, Powin.zam., the realisation date and the
// seasonality are edited in place, every other column is read only.

#include "orders/notebook/Notebook.h"

#include <QAbstractTableModel>

class TNotebookModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { cSymbol, cTowar, cIle, cIlePot, cCena, cWartosc, cTermin, cSezon, cDostawca, cMinStan, cIlosc7,
                  cIlosc31, cIlosc365, cZapotrz, ColumnCount };
    explicit TNotebookModel(TNotebook *Notebook, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // After the notebook's rows changed as a whole.
    void Reset();
    bool NonZeroOnly = false;

private:
    TNotebook *m_notebook;
};
