#pragma once
// TColumnList: the visible columns of a data grid laid out across the band
// of a list print. Positions and widths are report units of a point (1/72
// inch); a grid column keeps its width in characters of its font: its width
// in pixels × 6 / the font's size in points. Columns go left to right from
// the left offset, 7 units apart; the first one that does not start inside
// the band hides itself and every later one, and one that starts inside but
// passes the band's edge is cut to it.

#include <QString>
#include <Qt>
#include <vector>

class TGridList;

struct TColumnInfo {
    int Left = 0;
    int Width = 0;
    QString FieldName;
    QString Caption;
    // The number pattern of amounts (empty: the field's own text).
    QString DisplayFormat;
    Qt::Alignment Alignment = Qt::AlignRight;
    // Amounts summed per page and running on in the list's footer.
    bool Summable = false;
    // The grid's aggregate of the column when it is no sum (an average, a
    // count): its value as the dataset shows it, in both sum rows.
    QString AggregateField;
    bool Visible = true;
};

class TColumnList {
public:
    explicit TColumnList(int LeftOffset) : m_leftOffset(LeftOffset) {}

    // Millimetres of a report unit.
    static constexpr double UnitMM = 25.4 / 72.0;
    // A grid column's printed width: pixels × 6 / points, truncated.
    static int PrintedWidth(int GridWidth, double FontPoints);

    // The grid's columns in the order shown; a hidden column or one without
    // a field is kept invisible. Amounts are summed, and so is a column the
    // grid sums (its aggregate link's expression holds SUM); one with another
    // aggregate shows the dataset's value of it.
    void AddGridColumns(TGridList *Grid);
    void Add(TColumnInfo Column) { m_columns.push_back(std::move(Column)); }
    // A column at least Width wide.
    void Widen(size_t Index, int Width)
    {
        if (Index < m_columns.size() && m_columns[Index].Width < Width)
            m_columns[Index].Width = Width;
    }
    // Places the columns on a band Width units wide.
    void ArrangeColumns(int BandWidth);

    const std::vector<TColumnInfo> &Columns() const { return m_columns; }
    int LeftOffset() const { return m_leftOffset; }
    // The highest index of a visible column (0 when none).
    int LastVisible() const { return m_lastVisible; }
    // From the left offset to the right edge of the last visible column.
    int TotalWidth() const { return m_totalWidth; }

private:
    std::vector<TColumnInfo> m_columns;
    int m_leftOffset;
    int m_lastVisible = 0;
    int m_totalWidth = 0;
};
