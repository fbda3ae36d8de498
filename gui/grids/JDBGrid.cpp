/*
 * Shows a dataset in a table view, keeps the current cell and the dataset's record in step, and
 * paints indicators, cells and a footer itself. The model reports record moves to
 * modelCurrentRowChanged and the view reports cell moves to currentChanged; m_syncing keeps one
 * from answering the other. applyOptions turns the options into header, selection and edit
 * settings. Sorting goes through a sort agent, and ReadSortState then reads back the field,
 * direction and title marker. Typed keys run from keyPressEvent to StartSearch, which picks the
 * way of searching. The painting classes hold just a pointer to the grid and read its state.
 */
#include "grids/JDBGrid.h"
#include "controls/ClipboardRows.h"

#include "grids/DBExportService.h"
#include "grids/GridFindBar.h"
#include "grids/GridSearch.h"
#include "dialogs/SmallWindows.h"
#include "search/EDBFind.h"

#include "core/Exceptions.h"
#include "datasets/DBSortAgent.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "ui/DataSetTableModel.h"

#include <QAction>
#include <QApplication>
#include <QMimeData>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <qdrawutil.h>
#include <QPolygon>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

namespace {

const QString &noSourceText()
{
    static const QString t = QStringLiteral("(Brak źródła danych)");
    return t;
}

// These field types may be wrapped inside a cell, and get a hint whenever their text has several
// lines.
bool isMemoField(const TField *f)
{
    const TFieldType t = f->DataType();
    return t == ftMemo || t == ftFmtMemo || t == ftWideMemo;
}

// The push pin of kind-2 columns, drawn once.
const QPixmap &pushPinPixmap()
{
    // Filled at the first call, which comes from painting, so the application object that a
    // QPixmap needs already exists.
    static const QPixmap pin = [] {
        QPixmap p(TGridList::GraphicSize, TGridList::GraphicSize);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::darkGray, 1.5));
        painter.drawLine(QPointF(8, 9), QPointF(4, 14));
        painter.setBrush(QColor(0xd0, 0x20, 0x20));
        painter.setPen(QPen(QColor(0x80, 0, 0), 1));
        painter.drawEllipse(QRectF(6, 2, 8, 8));
        return p;
    }();
    return pin;
}

} // namespace

// ---------------------------------------------------------------- indicator header

// The vertical header paints the indicator columns of each row side by side.
class TGridIndicatorHeader : public QHeaderView {
public:
    explicit TGridIndicatorHeader(TGridList *grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid)
    {
        // The rows share one height, set by fitRowHeight, so a single row may not be dragged
        // taller.
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(true);
        setHighlightSections(false);
    }

    // Adds up the same list with the same widths that paintSection and KindAt walk through. The
    // three have to agree, or a click would be taken for a different column than the one drawn
    // there.
    int TotalWidth() const
    {
        int width = 0;
        for (int kind : m_grid->m_indicators)
            width += m_grid->IndicatorColumnWidth(kind);
        return width;
    }
    // The indicator kind at an x position of the header, ikNone outside.
    int KindAt(int x) const
    {
        // With columns of 12 and 22 pixels, x from 0 to 11 is the first, 12 to 33 the second, and
        // 34 gives ikNone.
        int left = 0;
        for (int kind : m_grid->m_indicators) {
            const int w = m_grid->IndicatorColumnWidth(kind);
            if (x >= left && x < left + w)
                return kind;
            left += w;
        }
        return ikNone;
    }

protected:
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        s.setWidth(TotalWidth());
        return s;
    }

    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->save();
        // Restores the painter on each way out, also when a callback throws.
        const auto restore = qScopeGuard([painter] { painter->restore(); });
        TDataSet *ds = m_grid->DataSet();
        const int current = m_grid->m_model->CurrentRow();
        const bool isCurrent = logicalIndex == current;
        const QPalette &pal = palette();
        int left = rect.left();
        for (int kind : m_grid->m_indicators) {
            const int w = m_grid->IndicatorColumnWidth(kind);
            const QRect cell(left, rect.top(), w, rect.height());
            left += w;
            switch (kind) {
            // The number is counted from the current record: with RecNo 41 on row 3, row 5 shows
            // 41 + (5 - 3) = 43. Without a record number or a current row the rows are counted
            // from 1.
            case ikRowNumber: {
                painter->fillRect(cell, pal.button());
                qDrawShadePanel(painter, cell, pal, isCurrent && m_grid->m_showRowNumbers, 1);
                if (!m_grid->m_showRowNumbers || !ds)
                    break;
                // The current record's number plus the row's distance to it.
                const int number = ds->RecNo() > 0 && current >= 0 ? ds->RecNo() + (logicalIndex - current)
                                                                    : logicalIndex + 1;
                QFont f = m_grid->font();
                // Drawn at 85 % of the grid's font but not below 6 points, and bold on the current
                // row. IndicatorColumnWidth measures with the same size in bold, so the two have
                // to be changed together or numbers get cut off.
                f.setPointSizeF(std::max(6.0, f.pointSizeF() * 0.85));
                f.setBold(isCurrent);
                painter->setFont(f);
                painter->setPen(pal.color(QPalette::WindowText));
                painter->drawText(cell.adjusted(1, 1, -1, -1), Qt::AlignCenter,
                                  QFontMetrics(f).elidedText(QString::number(number), Qt::ElideRight, cell.width() - 2));
                break;
            }
            case ikIndicator: {
                painter->fillRect(cell, pal.button());
                qDrawShadePanel(painter, cell, pal, false, 1);
                if (!isCurrent || !ds)
                    break;
                painter->setPen(pal.color(QPalette::WindowText));
                painter->setBrush(pal.color(QPalette::WindowText));
                const QPoint c = cell.center();
                // An inserted record shows a star, an edited one a vertical bar, and any other
                // state the arrow.
                if (ds->State() == dsInsert) {
                    painter->drawText(cell, Qt::AlignCenter, QStringLiteral("*"));
                } else if (ds->State() == dsEdit) {
                    painter->drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
                } else {
                    QPolygon arrow;
                    arrow << QPoint(c.x() - 2, c.y() - 4) << QPoint(c.x() + 2, c.y()) << QPoint(c.x() - 2, c.y() + 4);
                    painter->drawPolygon(arrow);
                }
                break;
            }
            case ikPushPin:
            case ikCheck: {
                painter->fillRect(cell, kind == ikPushPin ? pal.button() : QBrush(m_grid->Color()));
                QPixmap graphic;
                TAlignBmp align = abLeft;
                if (m_grid->OnNeedGraphicNoData && ds) {
                    // The callback is given no row, so it is called inside a peek at this row's
                    // position. A row without a position is asked about only when it is the
                    // current one, where the dataset already stands.
                    const int position = m_grid->m_model->PositionOfRow(logicalIndex);
                    if (position >= 0) {
                        TDataSet::TRecordPeek peek(*ds, position);
                        if (peek.Valid())
                            m_grid->OnNeedGraphicNoData(m_grid, kind, align, graphic);
                    } else if (logicalIndex == current) {
                        m_grid->OnNeedGraphicNoData(m_grid, kind, align, graphic);
                    }
                }
                // A pin column falls back to the drawn pin; a check column without a graphic stays
                // blank.
                if (graphic.isNull() && kind == ikPushPin)
                    graphic = pushPinPixmap();
                if (!graphic.isNull()) {
                    const int size = std::min(TGridList::GraphicSize, cell.height());
                    painter->drawPixmap(QRect(cell.left() + 2, cell.top() + (cell.height() - size) / 2, size, size),
                                        graphic);
                }
                break;
            }
            default: break;
            }
        }
    }

    // QHeaderView's own handling is left out here and in the two handlers below, so a press
    // neither selects the row nor starts a resize. The dataset is moved first, because
    // OnIndicatorClick gets the kind but no row and has to look at the current record.
    void mousePressEvent(QMouseEvent *event) override
    {
        const int row = logicalIndexAt(event->position().toPoint());
        const int kind = KindAt(event->position().toPoint().x());
        if (row >= 0) {
            m_grid->m_model->MoveToRow(row);
            if (kind != ikNone && m_grid->OnIndicatorClick)
                m_grid->OnIndicatorClick(m_grid, kind);
            viewport()->update();
        }
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }

private:
    TGridList *m_grid;
};

// ---------------------------------------------------------------- footer

// The footer row under the rows: the aggregate values of the linked columns,
// kept in step with the column header.
class TGridFooter : public QWidget {
public:
    explicit TGridFooter(TGridList *grid) : QWidget(grid), m_grid(grid) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QPalette &pal = palette();
        p.fillRect(rect(), pal.button());
        const int indicatorWidth = m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0;
        if (indicatorWidth > 0) {
            // "S" in the symbol font marks the sums: the sigma.
            QFont bold = font();
            bold.setBold(true);
            p.setFont(bold);
            p.drawText(QRect(0, 0, indicatorWidth, height()), Qt::AlignCenter, QString(QChar(0x03A3)));
        }
        p.setFont(font());
        QHeaderView *header = m_grid->horizontalHeader();
        // Columns are walked by logical number but placed where the header says they are, so
        // moved, resized and scrolled columns keep their sums under their titles. A column without
        // a text still gets its frame.
        for (int column = 0; column < m_grid->m_model->ColumnCount(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const int x = indicatorWidth + m_grid->frameWidth() + header->sectionViewportPosition(column);
            const QRect cell(x, 0, header->sectionSize(column), height());
            p.setPen(pal.color(QPalette::Mid));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            const QString text = m_grid->AggregateFooterText(column);
            if (text.isEmpty())
                continue;
            TField *f = m_grid->ColumnField(column);
            Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
            if (f && f->Alignment() == taRightJustify)
                align = Qt::AlignRight | Qt::AlignVCenter;
            else if (f && f->Alignment() == taCenter)
                align = Qt::AlignCenter;
            p.setPen(pal.color(QPalette::ButtonText));
            p.drawText(cell.adjusted(3, 0, -3, 0), align, fontMetrics().elidedText(text, Qt::ElideRight, cell.width() - 6));
        }
    }

private:
    TGridList *m_grid;
};

// ---------------------------------------------------------------- cells

// One delegate for every column: cell colour, the row graphic of column 0,
// the text (whole memo texts wrapped when asked) and the chosen grid lines.
class TGridListDelegate : public QStyledItemDelegate {
public:
    explicit TGridListDelegate(TGridList *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Draws the whole cell without the base class: first the callbacks settle colours, font and
    // graphic, then come the background, the graphic, the text, the grid lines and the focus
    // frame. What is drawn later covers what came before, so the lines have to follow the
    // background.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        const auto restore = qScopeGuard([painter] { painter->restore(); });
        TField *field = m_grid->ColumnField(index.column());
        TDataSet *ds = m_grid->DataSet();
        QColor background = m_grid->Color();
        QFont font = option.font;
        QPixmap graphic;
        const int position = m_grid->m_model->PositionOfRow(index.row());
        QColor textColor;
        // A peek is made only when a callback is there to use it, since this runs for each cell
        // painted. The graphic callback counts for column 0 alone.
        if (ds && (m_grid->OnGetCellParams || m_grid->OnGetCellTextColor ||
                   (index.column() == 0 && m_grid->m_showGraphics && m_grid->OnNeedGraphic))) {
            std::optional<TDataSet::TRecordPeek> peek;
            if (position >= 0)
                peek.emplace(*ds, position);
            // Without a position the callbacks see the dataset as it stands. An invalid peek skips
            // them, and the cell keeps its default look. The peek ends with this block, before the
            // text is fetched from the model.
            if (!peek || peek->Valid()) {
                if (m_grid->OnGetCellParams)
                    m_grid->OnGetCellParams(m_grid, field, background, font);
                if (m_grid->OnGetCellTextColor)
                    m_grid->OnGetCellTextColor(m_grid, field, textColor);
                if (index.column() == 0 && m_grid->m_showGraphics && m_grid->OnNeedGraphic) {
                    TAlignBmp align = abLeft;
                    m_grid->OnNeedGraphic(m_grid, 0, align, graphic);
                }
            }
        }
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &pal = option.palette;
        // The selection shows only while the grid has the focus, unless dgAlwaysShowSelection is
        // set. That is why the focus events repaint the viewport. Highlight colours take the place
        // of those the callbacks chose, but a font from OnGetCellParams still applies.
        const bool showSelection = m_grid->hasFocus() || m_grid->HasOption(dgAlwaysShowSelection);
        QRect r = option.rect;
        if (selected && showSelection) {
            painter->fillRect(r, pal.brush(QPalette::Highlight));
            painter->setPen(pal.color(QPalette::HighlightedText));
        } else {
            painter->fillRect(r, background);
            painter->setPen(textColor.isValid() ? textColor : pal.color(QPalette::Text));
        }
        QString text = index.data(Qt::DisplayRole).toString();
        // The delegate set for this cell may implement IGridCellPresenter; it can then change the
        // text and offer an icon. The icon is used only when OnNeedGraphic has given no graphic.
        if (auto *presenter = dynamic_cast<const IGridCellPresenter *>(m_grid->itemDelegateForIndex(index))) {
            QIcon icon;
            presenter->PresentCell(index, text, icon);
            if (graphic.isNull() && !icon.isNull())
                graphic = icon.pixmap(TGridList::GraphicSize, TGridList::GraphicSize);
        }
        int textLeft = r.left() + 2;
        if (!graphic.isNull()) {
            const QSize size = m_grid->m_fixedGraphicSize ? QSize(TGridList::GraphicSize, TGridList::GraphicSize)
                                                          : graphic.size();
            // Centred in the row: a 16-pixel graphic in a 22-pixel row starts 3 pixels down. One
            // taller than the row starts at the row's top instead of reaching into the row above.
            painter->drawPixmap(QRect(QPoint(r.left() + 2, r.top() + std::max(0, (r.height() - size.height()) / 2)),
                                      size),
                                graphic);
            textLeft = r.left() + 2 + size.width() + 4;
        }
        painter->setFont(font);
        const int align = index.data(Qt::TextAlignmentRole).toInt();
        const QRect textRect(textLeft, r.top(), r.right() - textLeft - 1, r.height());
        // Wrapping needs a row higher than two lines of text: with a font height of 16, a row of
        // 32 pixels still shows one shortened line and one of 33 wraps.
        const bool wrap = field && isMemoField(field) && m_grid->m_drawMemoText && r.height() > option.fontMetrics.height() * 2;
        if (wrap) {
            painter->drawText(textRect, Qt::TextWordWrap | (align & Qt::AlignHorizontal_Mask) | Qt::AlignTop, text);
        } else {
            // Line breaks become spaces and carriage returns vanish, so a Windows line end leaves
            // one space and the text can be shortened as a single line.
            QString line = text;
            line.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
            // An alignment of 0 means the model gave none; the text then stands left and centred
            // in height.
            painter->drawText(textRect, align ? Qt::Alignment(align) : (Qt::AlignLeft | Qt::AlignVCenter),
                              QFontMetrics(font).elidedText(line, Qt::ElideRight, textRect.width()));
        }
        painter->setPen(pal.color(QPalette::Mid));
        if (m_grid->HasOption(dgColLines))
            painter->drawLine(r.topRight(), r.bottomRight());
        if (m_grid->HasOption(dgRowLines))
            painter->drawLine(r.bottomLeft(), r.bottomRight());
        // With dgRowSelect the whole row is the unit, so no single cell is framed.
        if (option.state & QStyle::State_HasFocus && !m_grid->HasOption(dgRowSelect)) {
            painter->setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
            painter->drawRect(r.adjusted(0, 0, -1, -1));
        }
    }

private:
    TGridList *m_grid;
};

// ---------------------------------------------------------------- grid

TGridList::TGridList(QWidget *parent)
    : QTableView(parent), m_model(new TDataSetTableModel(this)), m_indicatorHeader(new TGridIndicatorHeader(this)),
      m_footer(new TGridFooter(this)), m_gridSearch(new TGridSearch(this)),
      m_sortAgent(std::make_unique<TDBSortAgent>())
{
    setVerticalHeader(m_indicatorHeader);
    setModel(m_model);
    setItemDelegate(new TGridListDelegate(this));
    // The delegate draws the lines that dgColLines and dgRowLines ask for; the view's own grid
    // would double them.
    setShowGrid(false);
    setWordWrap(false);
    // Tab leaves the grid for the next control instead of going from cell to cell.
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Keeps the header's own minimum from overruling the height that fitRowHeight sets next.
    verticalHeader()->setMinimumSectionSize(1);
    fitRowHeight();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    m_footer->hide();
    connect(m_model, &TDataSetTableModel::CurrentRowChanged, this, &TGridList::modelCurrentRowChanged);
    // A reset can bring other columns, so the title marker, the widths and the footer are worked
    // out again. Widths dragged by the user are replaced at this point. The information text goes
    // once the dataset is open.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (DataSet() && DataSet()->Active())
            m_infoText.clear();
        ReadSortState();
        fitColumnWidths();
        placeFooter();
    });
    // The star, bar or arrow of the indicator column depends on the dataset's state.
    connect(m_model, &TDataSetTableModel::StateChanged, this, [this] { verticalHeader()->viewport()->update(); });
    // The sums follow the records.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, m_footer, qOverload<>(&QWidget::update));
    connect(m_model, &QAbstractItemModel::dataChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_model, &TDataSetTableModel::EditRejected, this,
            [](const QString &message) { ScreenErrorReport(message); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TGridList::TitleClick);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] {
        ReadSortState();
        horizontalHeader()->viewport()->update();
    });
    // Comes from fitColumnWidths as well as from the user's dragging, so OnColWidthsChanged can be
    // called during a model reset or a font change.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        m_footer->update();
        if (OnColWidthsChanged)
            OnColWidthsChanged(this);
    });
    // Comes last because it replaces some of the settings made above, such as the edit triggers,
    // by what the options say.
    applyOptions();
}

// One fixed row height: a million rows cost no more than a page.
void TGridList::fitRowHeight()
{
    // Takes the text or a row graphic, whichever needs more room. placeFooter derives the footer's
    // height from this size, so it has to run after a change here, as changeEvent does.
    verticalHeader()->setDefaultSectionSize(std::max(fontMetrics().height() + 4, GraphicSize + 2));
}

// Each column as wide as its field's display width in the grid's font, and
// at least as wide as its title.
void TGridList::fitColumnWidths()
{
    const QFontMetrics titles = fontMetrics();   // the titles take the grid's font
    for (int c = 0; c < m_model->ColumnCount(); ++c) {
        TField *f = m_model->ColumnField(c);
        // Display widths are held between 3 and 60 characters, and a column without a field counts
        // as 10. With an average character of 7 pixels, a width of 20 gives 20 * 7 + 8 = 148
        // pixels, unless the title plus 12 is wider.
        const int chars = std::clamp(f ? f->DisplayWidth() : 10, 3, 60);
        const QString title = m_model->headerData(c, Qt::Horizontal).toString();
        horizontalHeader()->resizeSection(
            c, std::max(fontMetrics().averageCharWidth() * chars + 8, titles.horizontalAdvance(title) + 12));
    }
}

void TGridList::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitRowHeight();
        fitColumnWidths();
        placeFooter();
    }
}

TGridList::~TGridList()
{
    // The model leaves the data source before the grid's parts go.
    m_model->SetDataSource(nullptr);
}

void TGridList::SetDataSource(TDataSource *source)
{
    m_model->SetDataSource(source);
    // DataSet() asks the model, so the model must have taken the new source before this line.
    m_sortAgent->SetDataSet(DataSet());
    ReadSortState();
}

TDataSource *TGridList::DataSource() const { return m_model->DataSource(); }

TDataSet *TGridList::DataSet() const { return m_model->DataSet(); }

TField *TGridList::ColumnField(int column) const { return m_model->ColumnField(column); }

int TGridList::CurrentRow() const { return m_model->CurrentRow(); }

void TGridList::SetOptions(TGridOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    applyOptions();
}

void TGridList::applyOptions()
{
    horizontalHeader()->setVisible(HasOption(dgTitles));
    horizontalHeader()->setSectionResizeMode(HasOption(dgColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    setSelectionBehavior(HasOption(dgRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode(HasOption(dgMultiSelect) ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
    // Cells take typed values only with dgEditing and without row selection.
    const bool editable = HasOption(dgEditing) && !HasOption(dgRowSelect);
    // The model's flag and the view's triggers are switched together. keyPressEvent also reads the
    // flag: in an editable grid a typed character belongs to the cell and does not start a search.
    m_model->SetEditable(editable);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    layoutIndicators();
    viewport()->update();
}

void TGridList::SetShowGraphics(bool on)
{
    if (on == m_showGraphics)
        return;
    m_showGraphics = on;
    viewport()->update();
}

void TGridList::SetShowRowNumbers(bool on)
{
    if (on == m_showRowNumbers)
        return;
    m_showRowNumbers = on;
    verticalHeader()->viewport()->update();
}

QColor TGridList::Color() const { return palette().color(QPalette::Base); }

void TGridList::SetColor(const QColor &color)
{
    // The colour lives in the palette's Base role, where Color() reads it back for the cells and
    // the state text.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
    viewport()->update();
}

// ---------------------------------------------------------------- indicators

void TGridList::SetIndicatorAt(int index, int kind)
{
    if (index < 0 || index >= MaxIndicators || kind < ikRowNumber || kind > ikNone)
        return;
    // Kinds up to ikPushPin may appear once; a kind above it may be repeated.
    if (kind <= ikPushPin && HasIndicator(kind))
        return;
    std::vector<int> list = m_indicators;
    // The padding lets the insertion reach its index in a short list: with an empty list and index
    // 2, two ikNone entries go in first. They are taken out again below, and the kinds that remain
    // are kept in ascending order.
    while (int(list.size()) < index)
        list.push_back(ikNone);
    list.insert(list.begin() + index, kind);
    list.erase(std::remove(list.begin(), list.end(), int(ikNone)), list.end());
    std::stable_sort(list.begin(), list.end());
    // Because of the sorting, it is the highest kinds that drop off when the list is too long.
    if (int(list.size()) > MaxIndicators)
        list.resize(MaxIndicators);
    m_indicators = std::move(list);
    layoutIndicators();
}

void TGridList::SetIndicators(TIndicatorSet set)
{
    if (set == m_indicatorSet)
        return;
    m_indicatorSet = set;
    m_indicators.clear();
    for (int kind = ikRowNumber; kind <= ikCheck; ++kind)
        if (set & IndicatorBit(kind))
            m_indicators.push_back(kind);
    // While dgIndicator is on, an empty set still gives the plain indicator column.
    if (HasOption(dgIndicator) && m_indicators.empty())
        m_indicators.push_back(ikIndicator);
    layoutIndicators();
    viewport()->update();
}

int TGridList::GetIndicatorKind(int index) const
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (index < 0 || size_t(index) >= m_indicators.size())
        return ikNone;
    return m_indicators[size_t(index)];
}

bool TGridList::HasIndicator(int kind) const
{
    return std::find(m_indicators.begin(), m_indicators.end(), kind) != m_indicators.end();
}

int TGridList::IndicatorColumnWidth(int kind) const
{
    switch (kind) {
    case ikIndicator: return std::max(IndicatorWidth, fontMetrics().height() / 2 + 3);
    case ikRowNumber: {
        // Wide enough for the numbers of the rows the dataset has.
        const TDataSet *ds = DataSet();
        const int rows = ds && ds->Active() ? ds->RecordCount() : 0;
        QFont f = font();
        f.setPointSizeF(std::max(6.0, f.pointSizeF() * 0.85));
        f.setBold(true);
        // Measures at least two digits, so 7 rows are measured as "99" and 1500 rows as "1500".
        // The six pixels leave a margin around the number.
        return std::max(IndicatorWideWidth, QFontMetrics(f).horizontalAdvance(QString::number(std::max(rows, 99))) + 6);
    }
    case ikPushPin:
    case ikCheck: return std::max(IndicatorWideWidth, GraphicSize + 6);
    default: return 0;
    }
}

void TGridList::layoutIndicators()
{
    const bool on = HasOption(dgIndicator) && !m_indicators.empty();
    verticalHeader()->setVisible(on);
    if (on)
        verticalHeader()->setFixedWidth(m_indicatorHeader->TotalWidth());
    // QTableView sets the margins it keeps for its headers here, so a new width or a hidden header
    // takes effect at once.
    updateGeometries();
    verticalHeader()->viewport()->update();
}

// ---------------------------------------------------------------- footer

void TGridList::SetAggLinkFields(const QStringList &links)
{
    m_aggLinks = links;
    placeFooter();
}

void TGridList::SetColumnSummaries(std::function<QString(TField *field)> text)
{
    m_columnSummaries = std::move(text);
    placeFooter();
}

// The links come first, and the first one naming the column decides, even if its aggregate is
// missing or fails and the cell stays blank. Only a column without a link goes on to
// m_columnSummaries.
QString TGridList::AggregateFooterText(int column) const
{
    if (m_aggLinks.isEmpty() && !m_columnSummaries)
        return {};
    TField *field = ColumnField(column);
    TDataSet *ds = DataSet();
    if (!field || !ds || !ds->Active())
        return {};
    for (const QString &link : m_aggLinks) {
        // A link reads "field;aggregate": "amount;total" puts the text of the field total under
        // the column amount. An entry without a semicolon is passed over.
        const int semicolon = link.indexOf(QLatin1Char(';'));
        if (semicolon < 0 || link.left(semicolon).compare(field->FieldName(), Qt::CaseInsensitive) != 0)
            continue;
        TField *aggregate = ds->FindField(link.mid(semicolon + 1));
        if (!aggregate)
            return {};
        // The footer calls this while painting, and an exception must not escape from a Qt event
        // handler. A failing aggregate therefore leaves its cell blank.
        try {
            QString text = aggregate->DisplayText();
            if (OnGetFooterText)
                OnGetFooterText(const_cast<TGridList *>(this), column, aggregate, text);
            return text;
        } catch (const Exception &) {
            return {};
        }
    }
    if (!m_columnSummaries)
        return {};
    try {
        return m_columnSummaries(field);
    } catch (const Exception &) {
        return {};
    }
}

void TGridList::placeFooter()
{
    const bool on = !m_aggLinks.isEmpty() || m_columnSummaries;
    const int height = on ? verticalHeader()->defaultSectionSize() + 2 : 0;
    // The view keeps its headers in the left and top margins.
    const QMargins margins = viewportMargins();
    // Setting the margins resizes the viewport, which leads back here through resizeEvent and
    // updateGeometries. The comparison ends that circle, and the left and top values are handed
    // back unchanged so the headers keep their room.
    if (margins.bottom() != height)
        setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    m_footer->setVisible(on);
    if (on) {
        // Read after the margins are set, as they move the bottom edge under which the footer
        // goes.
        const QRect vp = viewport()->geometry();
        m_footer->setGeometry(frameWidth(), vp.bottom() + 1, width() - 2 * frameWidth(), height);
        m_footer->update();
    }
}

void TGridList::updateGeometries()
{
    // The base class sets the viewport margins for its headers, which can take away the room kept
    // for the footer, so a visible footer is placed again afterwards.
    QTableView::updateGeometries();
    if (m_footer && m_footer->isVisible())
        placeFooter();
}

void TGridList::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeFooter();
}

void TGridList::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The footer has columns but no rows of its own, so scrolling up or down does not change it.
    if (dx != 0)
        m_footer->update();
}

// ---------------------------------------------------------------- states

void TGridList::SetBusy(bool busy, const QString &text)
{
    // Calls do not nest: a second SetBusy(true) changes nothing, not even the text, and a single
    // SetBusy(false) ends the state.
    if (busy == m_busy)
        return;
    m_busy = busy;
    m_busyText = text.isEmpty() ? QStringLiteral("Przetwarzam") : text;
    if (TDataSource *source = DataSource())
        source->SetEnabled(!busy);
    viewport()->update();
}

void TGridList::SetInfoText(const QString &text)
{
    m_infoText = text;
    viewport()->update();
}

QString TGridList::StateText() const
{
    TDataSet *ds = DataSet();
    // An empty answer tells paintEvent to draw the table; any other text is drawn in its place. A
    // dataset being edited or inserted into counts as having something to show even while the
    // model has no rows.
    if (ds && ds->Active() && !m_busy && (m_model->rowCount() > 0 || ds->State() == dsEdit || ds->State() == dsInsert))
        return {};
    if (!ds)
        return noSourceText();
    // Tested before the dataset's own state, so the busy text wins over the ones for an empty or
    // closed dataset.
    if (m_busy)
        return m_busyText;
    if (ds->Active())
        return m_emptyText.isEmpty() ? QStringLiteral("Aktywna, ale brak pozycji w tym zestawieniu") : m_emptyText;
    return m_inactiveText.isEmpty() ? QStringLiteral("(Nieaktywna)") : m_inactiveText;
}

void TGridList::paintEvent(QPaintEvent *event)
{
    const QString state = StateText();
    if (state.isEmpty()) {
        QTableView::paintEvent(event);
        return;
    }
    QPainter p(viewport());
    const QColor background = Color();
    p.fillRect(viewport()->rect(), background);
    // Gray letters would hardly show on silver, so the window's text colour is used there.
    const bool silver = background == QColor(0xc0, 0xc0, 0xc0);
    p.setPen(silver ? palette().color(QPalette::WindowText) : QColor(Qt::gray));
    const QRect r = viewport()->rect();
    p.drawText(QRect(r.left(), r.top() + 10, r.width(), std::max(20, fontMetrics().height())), Qt::AlignHCenter | Qt::AlignTop,
               state);
    if (!m_infoText.isEmpty())
        p.drawText(QRect(r.left() + 10, r.top() + 30 + fontMetrics().height(), r.width() - 20, r.height() - 40),
                   Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_infoText);
}

// ---------------------------------------------------------------- columns

int TGridList::ColumnIndexByFieldName(const QString &name) const
{
    for (int c = 0; c < m_model->ColumnCount(); ++c)
        if (TField *f = m_model->ColumnField(c); f && f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString TGridList::GetSelectedFieldName() const
{
    TField *f = ColumnField(currentIndex().column());
    return f ? f->FieldName() : QString();
}

void TGridList::SelectColumnByFieldName(const QString &name)
{
    const int column = ColumnIndexByFieldName(name);
    if (column > 0 && CurrentRow() >= 0)
        setCurrentIndex(m_model->index(CurrentRow(), column));
}

QRect TGridList::GetCurrentCellRect() const { return visualRect(currentIndex()); }

bool TGridList::EditCellValue(const QString &Caption, QString &Text, bool SelectAll)
{
    const QRect cell = GetCurrentCellRect();
    // The editor opens over the cell, in screen coordinates.
    const QRect onScreen(viewport()->mapToGlobal(cell.topLeft()), cell.size());
    return ExecuteCalcFieldEdit(Caption, onScreen, Text, SelectAll);
}

// Compares names exactly, unlike ColumnIndexByFieldName, so "Name" does not find "NAME". A null
// grid gives -1, the same answer as a missing column.
int GridListFindColumn(const TGridList *Grid, const QString &FieldName)
{
    if (!Grid)
        return -1;
    for (int c = 0; c < Grid->model()->columnCount(); ++c)
        if (TField *f = Grid->ColumnField(c); f && f->FieldName() == FieldName)
            return c;
    return -1;
}

void TGridList::InvalidateRowCells(int row)
{
    if (row < 0 || row >= m_model->rowCount() || m_model->ColumnCount() == 0)
        return;
    // One cell gives the row's place and height; the repaint then spans the viewport's whole
    // width.
    const QRect first = visualRect(m_model->index(row, 0));
    viewport()->update(QRect(0, first.top(), viewport()->width(), first.height()));
}

// ---------------------------------------------------------------- current record

void TGridList::modelCurrentRowChanged(int row)
{
    // The flag is set while currentChanged moves the dataset. The view already stands where it
    // should, so there is nothing to follow.
    if (m_syncing)
        return;
    // setCurrentIndex below calls currentChanged, which sees the flag and does not move the
    // dataset again. The guard also clears the flag on the early return.
    const QScopedValueRollback guard(m_syncing, true);
    if (row < 0 || row >= m_model->rowCount() || m_model->ColumnCount() == 0) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    // The column is kept when the record changes; without a current cell its number is -1 and
    // column 0 is taken.
    const int column = std::max(0, currentIndex().column());
    const QModelIndex index = m_model->index(row, column);
    // With multi-selection the selection is left alone, so that moving through the records does
    // not lose the marked rows. Otherwise the new cell, or with dgRowSelect the whole row,
    // replaces the old selection.
    const auto flags = HasOption(dgMultiSelect) ? QItemSelectionModel::NoUpdate
                                                : (QItemSelectionModel::ClearAndSelect |
                                                   (HasOption(dgRowSelect) ? QItemSelectionModel::Rows
                                                                           : QItemSelectionModel::NoUpdate));
    selectionModel()->setCurrentIndex(index, flags);
    scrollTo(index);
    verticalHeader()->viewport()->update();
}

QString TGridList::columnFieldName(int column) const
{
    TField *f = ColumnField(column);
    return f ? f->FieldName() : QString();
}

// Keys, double clicks and plain calls of edit(index) all come through this overload, so one test
// of the column's right covers them. False means that no editor was opened.
bool TGridList::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (index.isValid() && !m_columnAccess.CanEdit(columnFieldName(index.column())))
        return false;
    return QTableView::edit(index, trigger, event);
}

QModelIndex TGridList::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex to = QTableView::moveCursor(cursorAction, modifiers);
    if (m_columnAccess.IsEmpty() || !to.isValid())
        return to;
    // The sign tells which side to search first. Going right from column 2 to a refused column 3
    // gives 1, so 4 and the columns after it are tried before 2. Moving up or down gives 0, and
    // the nearest column on either side is taken.
    const int step = to.column() - currentIndex().column();
    const QModelIndex focusable = m_columnAccess.FocusableIndex(
        to, step, [this](int c) { return columnFieldName(c); }, [this](int c) { return isColumnHidden(c); });
    // A row whose columns all refuse the current cell keeps the column.
    return focusable.isValid() ? focusable : to;
}

void TGridList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // A click (or a caller) on a column that may not hold the current cell
    // makes the nearest one of that row current instead, which moves the
    // dataset in turn.
    if (current.isValid() && !m_columnAccess.IsEmpty()) {
        // Here the step points back to where the cell came from: a click on a refused column 5
        // coming from column 2 gives 2 - 5 = -3, so 4, 3 and 2 are tried before 6.
        const QModelIndex focusable = m_columnAccess.FocusableIndex(
            current, previous.isValid() ? previous.column() - current.column() : 0,
            [this](int c) { return columnFieldName(c); }, [this](int c) { return isColumnHidden(c); });
        if (focusable.isValid() && focusable != current) {
            const auto flags = HasOption(dgMultiSelect)
                                   ? QItemSelectionModel::NoUpdate
                                   : (QItemSelectionModel::ClearAndSelect |
                                      (HasOption(dgRowSelect) ? QItemSelectionModel::Rows
                                                              : QItemSelectionModel::NoUpdate));
            // This enters currentChanged again with the accepted cell, and that inner call does
            // the rest of the work. Going on here would handle the move a second time with the
            // refused column.
            selectionModel()->setCurrentIndex(focusable, flags);
            return;
        }
    }
    // With the flag set the dataset is already where it belongs, and the view is only catching up.
    if (m_syncing || !current.isValid())
        return;
    bool allowed = true;
    if (OnSelectCell)
        OnSelectCell(this, current.column(), current.row(), allowed);
    // MoveToRow makes the model report the new row; modelCurrentRowChanged has to ignore that
    // report, because the view began the move.
    const QScopedValueRollback guard(m_syncing, true);
    if (current.row() != m_model->CurrentRow()) {
        // The call comes from a signal of the selection model, through which an exception must not
        // pass. It is shown instead, and the check after it puts the view back on the dataset's
        // row.
        try {
            m_model->MoveToRow(current.row());
        } catch (const Exception &e) {
            ShowErrorReport(e);
        }
        // The dataset may have refused the move (a record that does not post).
        if (m_model->CurrentRow() != current.row() && m_model->CurrentRow() >= 0)
            selectionModel()->setCurrentIndex(m_model->index(m_model->CurrentRow(), current.column()),
                                              QItemSelectionModel::NoUpdate);
    }
    verticalHeader()->viewport()->update();
}

// ---------------------------------------------------------------- sorting

void TGridList::ReadSortState()
{
    // Reset first, so that a closed dataset or one without a sort leaves no field, ascending order
    // and column -1.
    m_sortField.clear();
    m_sortAscending = true;
    m_sortColumn = -1;
    TDataSet *ds = DataSet();
    if (ds && ds->Active()) {
        m_sortAgent->SetDataSet(ds);
        int direction = TDBSortAgent::sdNone;
        // Only the first sort entry counts here. Any direction other than descending is taken as
        // ascending.
        if (m_sortAgent->ReadCurrentSort() && m_sortAgent->GetSortEntryOf(0, m_sortField, direction)) {
            m_sortAscending = direction != TDBSortAgent::sdDescending;
            m_sortColumn = ColumnIndexByFieldName(m_sortField);
        }
    }
    // The title marker: the sort field's column shows its direction.
    QHeaderView *header = horizontalHeader();
    // The sort field need not have a column in the grid. The marker is then hidden, while
    // m_sortField still holds the name for the sort commands and the find window.
    header->setSortIndicatorShown(m_sortColumn >= 0);
    if (m_sortColumn >= 0)
        header->setSortIndicator(m_sortColumn, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TGridList::TitleClick(int column)
{
    TField *field = ColumnField(column);
    TDataSet *ds = DataSet();
    if (m_sortWhenTitleClick && field && ds && ds->Active() && field->FieldKind() != fkCalculated) {
        const QScopedValueRollback guard(m_busyDrawing, true);
        m_sortAgent->SetDataSet(ds);
        m_sortAgent->SortByField(field->FieldName(), TDBSortAgent::sdAscending, true);
    }
    // Read back from the dataset instead of assumed, so OnTitleClick gets the direction in force,
    // also when the click sorted nothing.
    ReadSortState();
    if (OnTitleClick)
        OnTitleClick(this, column, m_sortAscending);
}

// ---------------------------------------------------------------- search and keys

void TGridList::StartSearch(const QString &text)
{
    // The ways of searching are tried in order: the lookup combo unless the mode is classic, then
    // the owner's OnSearch, then the find bar over the titles. The find window remains for the
    // case where no field can be searched. A closed or empty dataset starts none of them.
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    ReadSortState();
    if (m_gridSearch->Mode() != gsmdFind) {
        m_gridSearch->Search(text);
        return;
    }
    if (OnSearch) {
        // The keys already typed after the first one join its text before the
        // search window opens; later ones go to that window (keyPressEvent).
        const QPointer<TGridList> self(this);
        QString typed = text;
        {
            const QScopedValueRollback opening(m_searchOpening, true);
            m_typedAhead = text;
            // Waiting key events are delivered here and come to keyPressEvent, which appends them
            // to m_typedAhead while m_searchOpening is set. With "a" passed in and "bc" waiting,
            // the search opens with "abc".
            QCoreApplication::processEvents();
            if (!self)
                return;
            typed = std::exchange(m_typedAhead, QString());
        }
        // The first guard ended with its block, so the flag is set again. While OnSearch runs,
        // keys that still reach the grid are sent on to the window it opened.
        const QScopedValueRollback opening(m_searchOpening, true);
        OnSearch(this, typed);
        return;
    }
    // The search line over the grid's sort field. A dataset without a sort
    // is sorted by the current column first (as the find window does with
    // the column chosen), so that the typed text is searched where the user
    // looks and the title shows the order searched.
    TDBSortAgent agent(ds);
    QString searchField;
    agent.GetSortTextOrIndexFields(searchField);
    // Only the leading field of the order is searched: "name;city" gives "name".
    searchField = searchField.section(QLatin1Char(';'), 0, 0).trimmed();
    // A search column the owner named is searched in its own order.
    if (TField *named = IncSearchField.isEmpty() ? nullptr : ds->FindField(IncSearchField);
        named && named->FieldKind() == fkData && searchField.compare(named->FieldName(), Qt::CaseInsensitive) != 0) {
        const QScopedValueRollback guard(m_busyDrawing, true);
        m_sortAgent->SetDataSet(ds);
        m_sortAgent->SortByField(named->FieldName(), TDBSortAgent::sdAscending, false);
        ReadSortState();
        searchField = named->FieldName();
    }
    // Also taken when the order names something that is not a field of the dataset. Without a
    // current cell the first column is used.
    if (searchField.isEmpty() || !ds->FindField(searchField)) {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        // Only a data field will do. With the cell in a column of another kind searchField stays
        // unusable, the test below fails and the find window opens.
        if (TField *field = ColumnField(column); field && field->FieldKind() == fkData) {
            const QScopedValueRollback guard(m_busyDrawing, true);
            m_sortAgent->SetDataSet(ds);
            m_sortAgent->SortByField(field->FieldName(), TDBSortAgent::sdAscending, false);
            ReadSortState();
            searchField = field->FieldName();
        }
    }
    if (!searchField.isEmpty() && ds->FindField(searchField)) {
        if (!m_findBar)
            m_findBar = new TGridFindBar(this);
        m_findBar->Start(searchField, text);
        return;
    }
    // No column to search (no data field shown): the find window, where the
    // user chooses one.
    const QPoint at = mapToGlobal(QPoint(0, 0));
    // Opens 90 pixels above the grid's top edge, but not at a negative height.
    ExecuteFindDialog(ds, m_sortField, text, false, at.x(), std::max(0, at.y() - 90));
}

QMenu *TGridList::SearchModeMenu()
{
    if (!m_searchMenu) {
        m_searchMenu = new QMenu(this);
        m_searchMenu->addActions(m_gridSearch->ModeActions());
    }
    // Refreshed at each call, because the masks, the search field or the combo's parameters may
    // have changed since the menu was built.
    m_gridSearch->UpdateActions();
    return m_searchMenu;
}

void TGridList::keyPressEvent(QKeyEvent *event)
{
    // The owner's handler comes before everything else, so it can take a key from the search, the
    // menu and the cell editors alike.
    if (OnKeyPress) {
        bool handled = false;
        OnKeyPress(this, event, handled);
        if (handled) {
            event->accept();
            return;
        }
    }
    // Shift and the keypad flag are masked out on purpose: a capital letter or a keypad digit then
    // still counts as typed without modifiers and can start a search.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_R && mods == Qt::AltModifier) {
        SearchModeMenu()->popup(mapToGlobal(QPoint(0, 0)));
        event->accept();
        return;
    }
    const QString text = event->text();
    TDataSet *ds = DataSet();
    const bool editing = ds && (ds->State() == dsEdit || ds->State() == dsInsert);
    if (m_searchOpening) {
        // Typed while the search window opens: into its text, in order.
        QWidget *modal = QApplication::activeModalWidget();
        // Once another modal window is up, the key goes to the widget holding the focus there, or
        // to the window itself if none does. Until then printable characters collect in
        // m_typedAhead.
        if (modal && modal->window() != window()) {
            QWidget *target = modal->focusWidget() ? modal->focusWidget() : modal;
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), text);
            QApplication::sendEvent(target, &copy);
        } else if (!text.isEmpty() && text.at(0).isPrint()) {
            m_typedAhead += text;
        }
        // Other keys are swallowed too, so an arrow or Enter does not act on the grid while the
        // search is opening.
        event->accept();
        return;
    }
    // Typing searches only in a grid that is not editable and whose dataset is not being edited or
    // inserted into. The limit of 33 leaves out the space, code 32, which goes on to the view with
    // the other keys.
    if (m_searchOnTyping && !m_model->Editable() && mods == Qt::NoModifier && !text.isEmpty() &&
        text.at(0).unicode() >= 33 && !editing && text.at(0).isPrint()) {
        StartSearch(text);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool TGridList::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        // Outside the cells the text is empty, which hides a hint still showing. A shown hint is
        // tied to the cell's rectangle and goes when the mouse leaves it.
        const QString text = index.isValid() ? HintTextAt(index) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(viewport()->mapToGlobal(visualRect(index).topLeft() + QPoint(0, 1)), text, viewport(),
                               visualRect(index));
        // Handled in either case, so the base class does not add a tool tip of its own.
        return true;
    }
    return QTableView::viewportEvent(event);
}

QString TGridList::HintTextAt(const QModelIndex &index, int *width) const
{
    if (!index.isValid() || m_model->rowCount() == 0)
        return {};
    TField *field = ColumnField(index.column());
    const QString text = m_model->TextAt(index.row(), index.column());
    const QFontMetrics fm(font());
    int widest = 0;
    // Measured line by line, since the hint shows the line breaks and its width follows the
    // longest line.
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(QString(line).remove(QLatin1Char('\r'))));
    const QRect cell = visualRect(index);
    const bool multiLine = field && isMemoField(field) && text.contains(QLatin1Char('\n'));
    // A hint appears only when the cell cannot show the text in full: in a cell of 100 pixels a
    // line of 96 gives none and one of 97 does. A memo with several lines gets one at any width.
    if (widest <= cell.width() - 4 && !multiLine)
        return {};
    // Written only when a hint is returned; otherwise the caller's value stays untouched.
    if (width)
        *width = widest + 6;
    return text;
}

void TGridList::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    verticalHeader()->viewport()->update();
    // The delegate looks at hasFocus() for each selected cell, so the whole viewport is repainted
    // and not just the current cell.
    viewport()->update();
}

void TGridList::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    verticalHeader()->viewport()->update();
    viewport()->update();
}

// ---------------------------------------------------------------- commands

bool TGridList::CanSearch() const
{
    TDataSet *ds = DataSet();
    return ds && ds->Active() && !ds->IsEmpty();
}

int TGridList::GetSelectedCount() const
{
    if (!selectionModel())
        return 0;
    // selectedRows counts rows with every column selected, so one selected cell in a wider row
    // adds nothing.
    return int(selectionModel()->selectedRows().size());
}

// The clipboard commands are claimed only with the focus, which leaves them to a text edit that
// has it. Export, filter and sorting are claimed without it.
bool TGridList::HandlesDBGUI(int code) const
{
    switch (code) {
    case gtEditSelectAll:
    case gtEditCopy:
    case gtEditPaste: return hasFocus();
    case gtExport:
    case gtFilter:
    case gtSortAZ:
    case gtSortZA: return true;
    default: return false;
    }
}

void TGridList::ExecuteDBGUI(QAction *action, int code, bool execute)
{
    TDataSet *ds = DataSet();
    const bool hasRows = ds && ds->Active() && !ds->IsEmpty();
    // With execute false the call only brings the action's enabled and checked state up to date
    // and leaves the data alone; with execute true it carries the command out and does not need an
    // action.
    if (!execute) {
        if (!action)
            return;
        switch (code) {
        case gtEditSelectAll:
        case gtRefreshF5:
        case gtRefreshAll: action->setEnabled(true); break;
        case gtEditCopy: action->setEnabled(hasFocus() && GetSelectedCount() > 0); break;
        case gtEditPaste: {
            const QMimeData *clip = QApplication::clipboard()->mimeData();
            // Needs rows in the clipboard's own row format, so plain text copied elsewhere does
            // not enable the command.
            action->setEnabled(ds && ds->Active() && ds->CanModify() && clip && clip->hasFormat(ClipboardRowsFormat));
            break;
        }
        case gtExport: action->setEnabled(hasRows && DBExportService()); break;
        case gtFilter:
            action->setEnabled(ds && ds->Active());
            action->setChecked(ds && ds->Filtered());
            break;
        case gtSortAZ:
        case gtSortZA:
            action->setEnabled(hasRows);
            action->setChecked(code == gtSortAZ ? m_sortAscending : !m_sortAscending);
            break;
        default:
            // Commands in this range have no case in the part that executes, so their actions are
            // switched off. Other codes not listed leave the action as it was.
            if (code >= gtCheck && code <= gtRepushPin)
                action->setEnabled(false);
            break;
        }
        return;
    }
    switch (code) {
    case gtEditSelectAll: selectAll(); break;
    case gtEditCopy: CopyToClipboard(); break;
    case gtEditPaste: PasteFromClipboard(); break;
    case gtExport: Export(); break;
    case gtFilter:
        if (ds && ds->Active()) {
            // The command works as a switch. Turning the filter off also clears its text; turning
            // it on uses the text the dataset has at that moment.
            const bool on = !ds->Filtered();
            ds->SetFiltered(on);
            if (!on)
                ds->SetFilter(QString());
        }
        break;
    case gtSortAZ:
    case gtSortZA:
        if (ds && ds->Active()) {
            ReadSortState();
            const bool wantAscending = code == gtSortAZ;
            // Sorts only when the direction really differs. Without a sort field there is nothing
            // to turn round, and the command does nothing.
            if (!m_sortField.isEmpty() && m_sortAscending != wantAscending) {
                const QScopedValueRollback guard(m_busyDrawing, true);
                m_sortAgent->SetDataSet(ds);
                m_sortAgent->SortByField(m_sortField,
                                         wantAscending ? TDBSortAgent::sdAscending : TDBSortAgent::sdDescending, false);
            }
            ReadSortState();
        }
        break;
    default: break;
    }
}

void TGridList::CopyToClipboard()
{
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active())
        return;
    std::vector<int> positions;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        if (const int position = m_model->PositionOfRow(index.row()); position >= 0)
            positions.push_back(position);
    // With no whole row selected, the current record is copied.
    if (positions.empty() && ds->CursorPosition() >= 0)
        positions.push_back(ds->CursorPosition());
    // The selection lists rows in the order they were marked; sorting brings them into the
    // dataset's order.
    std::sort(positions.begin(), positions.end());
    // A registered export service does the copying. Without one the rows go to the clipboard as
    // text with tabs between the values.
    if (IDBExportService *service = DBExportService()) {
        service->SetDataSet(ds);
        service->CopyRowsToClipboard(positions);
        return;
    }
    QApplication::clipboard()->setText(TLocalDBExport::RowsText(ds, positions, QLatin1Char('\t')));
}

void TGridList::PasteFromClipboard()
{
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active() || !ds->CanModify())
        return;
    // The rows pasted before a refused one stay; the refusal is shown.
    RunShowingErrorReport([ds] { PasteRowsFromClipboard(ds); });
}

// Differs from Export in leaving the filter, the position and the controls alone and in not
// calling OnBeforeExport.
void TGridList::PlainExport()
{
    IDBExportService *service = DBExportService();
    if (!DataSource() || !service)
        return;
    service->SetDataSet(DataSet());
    service->SetDataSource(DataSource());
    service->Run();
}

void TGridList::Export()
{
    IDBExportService *service = DBExportService();
    TDataSet *ds = DataSet();
    if (!DataSource() || !service || !ds || !ds->Active())
        return;
    // Saved before anything is changed, so the guard below can put it back on each way out, also
    // when the service or OnBeforeExport throws.
    const QString oldFilter = ds->Filter();
    const bool oldFiltered = ds->Filtered();
    const TBookmark position = ds->GetBookmark();
    // Keeps the views from following the temporary filter and the export's walk through the
    // records.
    ds->DisableControls();
    // The order matters: the filter goes back first, because the bookmarked record may be missing
    // under the temporary one, and the controls are enabled last so that the views see the final
    // state.
    const auto restore = qScopeGuard([&] {
        // The guard runs in a destructor, where an escaping exception would end the program, so a
        // failure is only reported.
        try {
            if (ds->Filter() != oldFilter)
                ds->SetFilter(oldFilter);
            ds->SetFiltered(oldFiltered);
            if (ds->BookmarkValid(position))
                ds->GotoBookmark(position);
        } catch (const Exception &) {
            ScreenError(QStringLiteral("Problem przy przywróceniu kursora podczas exportu"), QString());
        }
        ds->EnableControls();
    });
    if (ds->FindField(QStringLiteral("checked"))) {
        const QString checked = QStringLiteral(" checked <> '0' ");
        ds->SetFilter(oldFilter.trimmed().isEmpty() ? checked : oldFilter + QStringLiteral(" AND") + checked);
        ds->SetFiltered(true);
        if (ds->IsEmpty()) {
            // No checked row: every row goes, under the filter there was.
            ds->SetFilter(oldFilter);
            ds->SetFiltered(oldFiltered);
        }
    }
    service->SetDataSet(ds);
    service->SetDataSource(DataSource());
    // Called with the filter in place and the service already given its dataset, so the handler
    // finds what is about to be exported.
    if (OnBeforeExport)
        OnBeforeExport(this);
    // The service must be finished with the dataset when this returns, since the guard then
    // restores filter and position.
    service->Run();
}

void TGridList::DragOverScroll(const QPoint &point)
{
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // The point is in the grid's coordinates, headers included; over the title row its height in
    // the viewport is therefore negative, which means one record back.
    const QPoint inViewport = viewport()->mapFrom(this, point);
    if (inViewport.y() < 0) {
        ds->Prior();
        return;
    }
    const QModelIndex index = indexAt(inViewport);
    if (!index.isValid())
        return;
    // Over the last visible row each call goes one record forward, so dragging there scrolls the
    // list. When the rows end above the viewport's bottom, rowAt gives -1 and the last row is
    // treated like any other.
    const int lastVisible = rowAt(viewport()->height() - 1);
    if (index.row() == lastVisible && lastVisible >= 0) {
        ds->Next();
        return;
    }
    m_model->MoveToRow(index.row());
}
