#pragma once
// The drop-downs of a column value filter (filters/AutoFieldFilter.h):
// - TAutoFieldFilterCombo shows "  <brak filtrowania>" and the distinct
//   values of the filter's column; picking one filters the dataset by it,
//   picking the first removes the filter. The list is read from the filter's
//   value list when it shows, row by row, so a column of many values costs
//   nothing until it is scrolled.
// - TGridHeaderFilterCombo is the same drop-down laid over a column title of
//   a grid: it hides when its list closes or it loses the focus, and gives
//   the focus back to the grid.

#include "filters/AutoFieldFilter.h"

#include <QComboBox>
#include <QPointer>

class TAutoFieldFilterListModel;
class TGridList;

class TAutoFieldFilterCombo : public QComboBox, public IAutoFieldFilterCombo {
    Q_OBJECT
public:
    static constexpr int DefaultDropDownRows = 25;
    static constexpr int MaxDropDownWidth = 600;

    explicit TAutoFieldFilterCombo(QWidget *parent = nullptr);
    ~TAutoFieldFilterCombo() override;

    TAutoFieldFilter *Filter() const { return m_filter; }
    // Leaves the old filter and binds to the new one (none: unbound).
    void SetFilter(TAutoFieldFilter *filter);
    // The largest number of rows the list shows.
    int MaxDropDownRows = DefaultDropDownRows;
    // When bound: switches the filter to the field (rebuilding its list),
    // then, when the filter has a field, shows, focuses and drops down the
    // combo, its list as wide as GetDropDownWidth (at most 600 pixels) and
    // as many rows high as it has values plus one, at most MaxDropDownRows.
    void ShowForField(const QString &fieldName);
    // The filter's width for its field, not less than the combo's own.
    virtual int GetDropDownWidth();
    // The number of rows the list shows when it drops down.
    int DropDownRows() const { return maxVisibleItems(); }

    // IAutoFieldFilterCombo
    void ValueListUnbound() override;
    void ValueListBound(const QString &keyField) override;
    void FilterDestroyed() override;

protected:
    // A row picked in the list: the filter takes its value and filters.
    virtual void Chosen(int row);

private:
    void showChoice();

    TAutoFieldFilterListModel *m_list;
    TAutoFieldFilter *m_filter = nullptr;
};

class TGridHeaderFilterCombo : public TAutoFieldFilterCombo {
    Q_OBJECT
public:
    explicit TGridHeaderFilterCombo(QWidget *parent = nullptr);

    // Out of line: the guarded pointer needs the complete grid list.
    TGridList *GridList() const;
    void SetGridList(TGridList *grid);
    int Column() const { return m_column; }
    // When bound to a filter and a grid: covers the title rectangle (in the
    // grid's coordinates, one pixel higher and wider) and drops down the
    // values of the column's field.
    void ShowInHeader(int column, const QRect &rect);
    // The column field's display width times 8 pixels; the list then shows
    // at most the grid's visible rows less 2.
    int GetDropDownWidth() override;

    void hidePopup() override;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void leave();

    QPointer<TGridList> m_grid;
    int m_column = -1;
};
