/*
 * Turns a grid's columns into print columns and places them across a band. AddGridColumns appends
 * an entry for every grid column, with its width, alignment and kind of sum; ArrangeColumns then
 * gives the visible ones their left edges, cutting or hiding what does not fit. Arranging can hide
 * a column but never shows one again, so a wider band needs a freshly filled list.
 */
#include "printing/lists/ColumnList.h"

#include "db/AggregateField.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "ui/DataSetTableModel.h"

#include <QHeaderView>

int TColumnList::PrintedWidth(int GridWidth, double FontPoints)
{
    // A Qt font sized in pixels reports -1 points, which would make the width negative, so 8
    // stands in. An 80-pixel column at 8 points gives 80 × 6 / 8 = 60 units.
    if (FontPoints <= 0)
        FontPoints = 8;
    return int(GridWidth * 6 / FontPoints);
}

void TColumnList::AddGridColumns(TGridList *Grid)
{
    if (!Grid || !Grid->Model())
        return;
    const double points = Grid->font().pointSizeF();
    // The columns in the order the user arranged them.
    auto *header = Grid->horizontalHeader();
    for (int visual = 0; visual < Grid->Model()->ColumnCount(); ++visual) {
        // Entries follow the visual order, but the grid is asked by logical index, so a column
        // dragged elsewhere keeps its own width and field.
        const int c = header ? header->logicalIndex(visual) : visual;
        TField *f = Grid->ColumnField(c);
        TColumnInfo col;
        col.Width = PrintedWidth(Grid->columnWidth(c), points);
        col.Visible = f && f->Visible() && !Grid->isColumnHidden(c);
        if (f) {
            col.FieldName = f->FieldName();
            col.Caption = f->DisplayLabel();
            col.Alignment = f->Alignment() == taRightJustify ? Qt::AlignRight
                : f->Alignment() == taCenter                 ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
            switch (f->DataType()) {
            case ftFloat:
            case ftCurrency:
            case ftBCD:
            case ftFMTBcd:
            case ftExtended:
            case ftSingle: {
                col.Summable = true;
                auto *n = dynamic_cast<TNumericField *>(f);
                col.DisplayFormat =
                    n && !n->DisplayFormat().isEmpty() ? n->DisplayFormat() : QStringLiteral("#,##0.00");
                break;
            }
            default: break;
            }
        }
        if (f && Grid->DataSet())
            for (const QString &link : Grid->AggLinkFields()) {
                // A link reads "field;aggregate". The first link naming this field decides; later
                // ones are not looked at, even when its aggregate is not found.
                const qsizetype semicolon = link.indexOf(u';');
                if (semicolon < 0 || link.left(semicolon).compare(f->FieldName(), Qt::CaseInsensitive) != 0)
                    continue;
                auto *aggregate = dynamic_cast<TAggregateField *>(Grid->DataSet()->FindField(link.mid(semicolon + 1)));
                if (!aggregate)
                    break;
                col.Summable = true;
                if (aggregate->Expression().toUpper().contains(QStringLiteral("SUM"))) {
                    if (!aggregate->DisplayFormat().isEmpty())
                        col.DisplayFormat = aggregate->DisplayFormat();
                    else if (col.DisplayFormat.isEmpty())
                        col.DisplayFormat = QStringLiteral("#,##0.##");
                } else {
                    col.AggregateField = aggregate->FieldName();
                }
                break;
            }
        m_columns.push_back(std::move(col));
    }
}

void TColumnList::ArrangeColumns(int BandWidth)
{
    int x = m_leftOffset;
    bool full = false;
    for (TColumnInfo &c : m_columns) {
        if (!c.Visible)
            continue;
        if (full) {
            c.Visible = false;
            continue;
        }
        c.Left = x;
        // With offset 20, band 100 and widths 40, 40 and 30, the first column stands at 20, the
        // second at 67 cut to 31, and the third would start at 105 and is hidden. A start at least
        // 9 units before the edge leaves a cut column 7 units or more.
        if (x < BandWidth - 8) {
            if (x + c.Width > BandWidth)
                c.Width = BandWidth - x - 2;
        } else {
            c.Visible = false;
            full = true;
        }
        x += c.Width + 1 + 6;
    }
    m_lastVisible = 0;
    for (int i = 0; i < int(m_columns.size()); ++i)
        if (m_columns[size_t(i)].Visible)
            m_lastVisible = i;
    if (m_columns.empty() || !m_columns[size_t(m_lastVisible)].Visible) {
        m_totalWidth = 0;
        return;
    }
    const TColumnInfo &last = m_columns[size_t(m_lastVisible)];
    m_totalWidth = last.Left + last.Width - m_leftOffset + 1;
}
