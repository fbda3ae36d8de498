/*
 * Shows a list of items as a grid of cells with a picture and a text, which light up under the
 * mouse and act on a click or Enter. Rebuild() lays Items out into table cells, and the delegate
 * asks the virtual GetItem... methods for text and picture each time it paints. TLVActions
 * overrides these so that its cells follow live QAction objects. Changes to the list belong
 * between BeginUpdate() and EndUpdate(), which then lays it out once. Cell methods here take the
 * column first, while Qt's table calls take the row first.
 */
#include "controls/LVGridPersist.h"

#include "services/AppServices.h"
#include "bases/JAction.h"
#include "ui/ImageList.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int PersistObjectRole = Qt::UserRole + 1;
constexpr int ImageIndexRole = Qt::UserRole + 2;

} // namespace

// Paints a cell from the grid's own fonts, colours and pictures instead of the style's look. The
// grid is its parent, so the reference stays valid as long as the delegate lives.
class TLVGridPersist::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TLVGridPersist &grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int col = index.column(), row = index.row();
        // Only a cell with an object can be hot, and hot wins over selected when both apply.
        const bool hot = m_grid.m_hot == QPoint(col, row) && m_grid.CellObject(col, row);
        const bool selected = option.state & QStyle::State_Selected;
        QFont font = m_grid.font();
        QColor back = m_grid.palette().color(QPalette::Base);
        QColor highlight = back;
        if (hot) {
            font = m_grid.HotFont;
            highlight = m_grid.HotColor.isValid() ? m_grid.HotColor : back;
        } else if (selected) {
            font = m_grid.SelectedFont;
            highlight = m_grid.SelectedColor.isValid() ? m_grid.SelectedColor : back;
        }
        const QRect cell = option.rect;
        p->save();
        // The whole cell gets the base colour first, since the lit area may cover only part of it.
        p->fillRect(cell, back);
        QSize side;
        // This call also sets side, which the picture and text positions below depend on.
        const QIcon icon = m_grid.cellImage(col, row, side);
        const int imageArea = side.width() + 4;
        const QString text = m_grid.GetItemText(col, row);
        const QFontMetrics fm(font);
        const QRect textRect = cell.adjusted(imageArea + 2, 2, -2, -2);
        const int flags = Qt::AlignLeft | Qt::AlignTop | (m_grid.m_wordWrap ? Qt::TextWordWrap : 0);
        // Measured with the hot or selected font, as its text may be wider than in the grid's
        // normal font.
        const int textWidth = std::min(textRect.width(), fm.boundingRect(textRect, flags, text).width());
        QRect lit;
        // Mode 0 lights the picture, 1 everything right of it, 2 the text, 3 the whole cell, and
        // other values picture and text. With a picture 16 wide and text 50 wide, the picture area
        // is 20, the text runs from 22 to 72, and modes 2 and 4 both end at 73.
        switch (m_grid.HighlightMode) {
        case 0: lit = QRect(cell.left(), cell.top(), imageArea, cell.height()); break;
        case 1: lit = cell.adjusted(imageArea, 0, 0, 0); break;
        case 2: lit = QRect(cell.left() + imageArea, cell.top(), textWidth + 3, cell.height()); break;
        case 3: lit = cell; break;
        default: lit = QRect(cell.left(), cell.top(), imageArea + textWidth + 3, cell.height()); break;
        }
        if (hot || selected)
            p->fillRect(lit, highlight);
        if (selected && (option.state & QStyle::State_HasFocus)) {
            p->setPen(QPen(m_grid.palette().color(QPalette::Text), 1, Qt::DotLine));
            p->drawRect(lit.adjusted(0, 0, -1, -1));
        }
        if (!icon.isNull())
            icon.paint(p, QRect(QPoint(cell.left() + 1, cell.top() + (cell.height() - side.height()) / 2), side));
        p->setFont(font);
        p->setPen(hot && m_grid.HotFont.underline() ? QColor(Qt::darkBlue) : m_grid.palette().color(QPalette::Text));
        // Wrapped text may use several lines and is passed on whole; text on one line is shortened
        // to fit.
        const QString shown =
            m_grid.m_wordWrap ? text : fm.elidedText(text, Qt::ElideRight, textRect.width());
        p->drawText(textRect, flags, shown);
        p->restore();
    }

private:
    TLVGridPersist &m_grid;
};

// Virtual methods called from here run in their base versions, because the derived part does not
// exist yet. Items is still empty, so Rebuild() only sets the first size of the grid.
TLVGridPersist::TLVGridPersist(QWidget *parent) : QTableWidget(3, 3, parent)
{
    QFont f = font();
    f.setFamily(QStringLiteral("Verdana"));
    f.setBold(true);
    setFont(f);
    HotFont = f;
    HotFont.setUnderline(true);
    SelectedFont = f;
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, move events come only while a button is held, and no cell would turn hot.
    setMouseTracking(true);
    setItemDelegate(new Delegate(*this));
    horizontalHeader()->setDefaultSectionSize(220);
    SetLargeImages(true);
    Rebuild();
}

TLVGridPersist::~TLVGridPersist() = default;

void TLVGridPersist::SetImages(TImageList *images)
{
    if (images == m_images)
        return;
    // Only the old list's links to the viewport are cut, so that its changes no longer repaint
    // this grid.
    if (m_images)
        disconnect(m_images, nullptr, viewport(), nullptr);
    m_images = images;
    if (images)
        connect(images, &TImageList::Changed, viewport(), qOverload<>(&QWidget::update));
    applyRowHeight();
    viewport()->update();
}

void TLVGridPersist::SetLargeImages(bool on)
{
    m_largeImages = on;
    applyRowHeight();
    viewport()->update();
}

void TLVGridPersist::applyRowHeight()
{
    const int lines = m_wordWrap && m_largeImages ? 2 : 1;
    // A list of pictures taller than the row makes the rows as high as they are.
    const int pictures = m_images ? m_images->IconSize().height() + 2 : 0;
    // The largest of three needs wins. With a font 14 high, large pictures and wrapping, the text
    // needs 34 and a 32-pixel list also 34, so the row is 42; a 48-pixel list makes it 50.
    verticalHeader()->setDefaultSectionSize(
        std::max({m_largeImages ? 42 : 24, QFontMetrics(font()).height() * lines + 6, pictures}));
}

QIcon TLVGridPersist::cellImage(int col, int row, QSize &size) const
{
    // A list set with SetImages() comes first for the whole grid; otherwise a cell with an object
    // may name its own.
    const TImageList *list = m_images ? m_images.data() : CellObject(col, row) ? GetItemImages(col, row) : nullptr;
    if (list) {
        const QIcon listed = list->Icon(GetItemImageIndex(col, row, m_largeImages));
        // With a list set for the grid, a null picture is returned too and keeps its space, so the
        // texts line up. A cell's own list falls back to GetItemIcon() instead.
        if (!listed.isNull() || m_images) {
            size = list->IconSize();
            return listed;
        }
    }
    const QIcon own = GetItemIcon(col, row, m_largeImages);
    // An icon is drawn at its own size up to 32 (large) or 16 pixels.
    size = own.isNull() ? QSize(16, 16) : own.actualSize(m_largeImages ? QSize(32, 32) : QSize(16, 16));
    return own;
}

void TLVGridPersist::SetWordWrapText(bool on)
{
    m_wordWrap = on;
    applyRowHeight();
    viewport()->update();
}

void TLVGridPersist::EndUpdate()
{
    // Updates can nest: only the call that brings the count back to zero lays out the grid. A call
    // with no update open does nothing.
    if (m_updates > 0 && --m_updates == 0)
        Rebuild();
}

void TLVGridPersist::Rebuild()
{
    if (m_updates > 0)
        return;
    // From the back, because PruneItem() may remove the entry and so shift those behind it.
    for (int i = int(Items.size()) - 1; i >= 0; --i)
        PruneItem(i);
    const int n = int(Items.size());
    // FillByColumns decides only which side grows; the other keeps its count. Seven items in 3
    // rows need 6 / 3 + 1 = 3 columns, six need 5 / 3 + 1 = 2. With no items, -1 / 3 + 1 leaves 1.
    if (FillByColumns)
        setColumnCount((n - 1) / std::max(1, rowCount()) + 1);
    else
        setRowCount((n - 1) / std::max(1, columnCount()) + 1);
    clearContents();
    const int rows = std::max(1, rowCount());
    // Items run down the columns in both cases: with 3 rows, item 4 goes to column 1, row 1.
    for (int i = 0; i < n; ++i)
        SetCellItem(i / rows, i % rows, i);
    viewport()->update();
}

void TLVGridPersist::SetCellItem(int col, int row, int index)
{
    // The table takes ownership of the item and deletes the one it replaces.
    auto *item = new QTableWidgetItem(Items.at(index).Text);
    item->setData(PersistObjectRole, QVariant::fromValue(Items.at(index).Object.data()));
    item->setData(ImageIndexRole, Items.at(index).ImageIndex);
    setItem(row, col, item);
}

QObject *TLVGridPersist::CellObject(int col, int row) const
{
    const QTableWidgetItem *i = item(row, col);
    return i ? i->data(PersistObjectRole).value<QObject *>() : nullptr;
}

QString TLVGridPersist::GetItemText(int col, int row) const
{
    const QTableWidgetItem *i = item(row, col);
    return i ? i->text() : QString();
}

int TLVGridPersist::GetItemImageIndex(int col, int row, bool) const
{
    const QTableWidgetItem *i = item(row, col);
    return i ? i->data(ImageIndexRole).toInt() : -1;
}

TImageList *TLVGridPersist::GetItemImages(int, int) const { return nullptr; }

QIcon TLVGridPersist::GetItemIcon(int, int, bool) const { return QIcon(); }

void TLVGridPersist::ItemClick()
{
    if (OnItemClick)
        OnItemClick(this);
}

// Moves the highlight and repaints only the cell that loses it and the one that gains it. (-1, -1)
// stands for no cell and is skipped.
void TLVGridPersist::setHot(const QPoint &cell)
{
    if (cell == m_hot)
        return;
    const QPoint old = m_hot;
    m_hot = cell;
    for (const QPoint &c : {old, cell})
        if (c.x() >= 0)
            viewport()->update(visualRect(model()->index(c.y(), c.x())));
}

void TLVGridPersist::mouseMoveEvent(QMouseEvent *event)
{
    QTableWidget::mouseMoveEvent(event);
    const QModelIndex i = indexAt(event->position().toPoint());
    setHot(i.isValid() && CellObject(i.column(), i.row()) ? QPoint(i.column(), i.row()) : QPoint(-1, -1));
}

void TLVGridPersist::leaveEvent(QEvent *event)
{
    QTableWidget::leaveEvent(event);
    setHot({-1, -1});
}

void TLVGridPersist::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    const QModelIndex i = indexAt(event->position().toPoint());
    // ItemClick() in TLVActions acts on the current cell, so a release counts only where the cell
    // under the pointer is that one.
    if (event->button() == Qt::LeftButton && i.isValid() && i == currentIndex() && CellObject(i.column(), i.row()))
        ItemClick();
}

bool TLVGridPersist::moveTo(int col, int row)
{
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount())
        return false;
    // A cell without text is not a place to go to; the caller decides what happens instead.
    if (GetItemText(col, row).isEmpty())
        return false;
    setCurrentCell(row, col);
    return true;
}

void TLVGridPersist::leave(bool forward)
{
    // The form's focus chain, not the item view's move between cells.
    if (TabOut)
        QWidget::focusNextPrevChild(forward);
}

void TLVGridPersist::keyPressEvent(QKeyEvent *event)
{
    const int col = currentColumn(), row = currentRow();
    // In a right-to-left layout the next column in reading order has the lower number on Up and
    // Down.
    const int step = layoutDirection() == Qt::RightToLeft ? -1 : 1;
    const int lastRow = rowCount() - 1;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is used up here even when the cell has no object.
        if (CellObject(col, row))
            ItemClick();
        return;
    case Qt::Key_Up:
        if (row > 0)
            break;
        // From the top row, Up goes on at the bottom of the column before; before the first column
        // the focus leaves backwards.
        if (col - step >= 0 && col - step < columnCount())
            moveTo(col - step, lastRow);
        else
            leave(false);
        return;
    case Qt::Key_Down:
        if (row < lastRow) {
            // The items end here, so Down leaves the grid instead of stepping onto an empty cell.
            if (!CellObject(col, row + 1)) {
                leave(true);
                return;
            }
            break;
        }
        // From the last row, Down goes on at the top of the next column, and moveTo() refuses when
        // there is none or its top cell is empty.
        if (!moveTo(col + step, 0))
            leave(true);
        return;
    case Qt::Key_Right:
        // The last column may be shorter. With seven items in 3 rows it holds one, so Right from
        // column 1, row 2 goes to column 2, row 0.
        if (col + 1 < columnCount() && !CellObject(col + 1, row)) {
            moveTo(col + 1, 0);
            return;
        }
        break;
    default:
        break;
    }
    QTableWidget::keyPressEvent(event);
}

void TLVGridPersist::changeEvent(QEvent *event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyRowHeight();
}

// ----------------------------------------------------------------- TLVActions

void TLVActions::AddAction(QAction *action, int position)
{
    if (!action)
        return;
    const TItem item{action->text(), action};
    // A position outside the list appends.
    if (position < 0 || position >= Items.size())
        Items << item;
    else
        Items.insert(position, item);
    // A repaint is enough for a changed text, icon or visibility, as the cells read the action
    // when painted. The cells are laid out anew only by Rebuild().
    connect(action, &QAction::changed, this, [this] { viewport()->update(); });
    Rebuild();
}

QAction *TLVActions::ActionAt(int col, int row) const { return qobject_cast<QAction *>(CellObject(col, row)); }

void TLVActions::PruneItem(int index)
{
    // Entries whose object is gone or is not an action are dropped along with hidden ones. The
    // entry leaves Items itself, so an action shown again later has to be added again.
    auto *a = qobject_cast<QAction *>(Items.at(index).Object.data());
    if (!a || !a->isVisible())
        Items.removeAt(index);
}

QString TLVActions::GetItemText(int col, int row) const
{
    // The text comes from the action, not from the copy stored in the cell, and without the '&'
    // marks of its shortcuts. A hidden action gives an empty text, which also keeps moveTo() off
    // its cell.
    if (QAction *a = ActionAt(col, row))
        return a->isVisible() ? a->text().remove(u'&') : QString();
    return TLVGridPersist::GetItemText(col, row);
}

int TLVActions::GetItemImageIndex(int col, int row, bool large) const
{
    QAction *a = ActionAt(col, row);
    if (!a || !a->isVisible())
        return -1;
    auto *kelt = qobject_cast<TActionKeltNET *>(a);
    if (!kelt)
        return -1;
    if (large)
        return kelt->ImageIndexLarge();
    const std::shared_ptr<ICoresCatalogue> &catalogue = CoresCatalogue();
    return catalogue && !Images() ? catalogue->GetImageIndex(cisSize16, kelt->Img_Id()) : -1;
}

TImageList *TLVActions::GetItemImages(int col, int row) const
{
    // The program's pictures: an action takes its picture by its key.
    const std::shared_ptr<ICoresCatalogue> &catalogue = CoresCatalogue();
    // For other kinds of action null sends cellImage() on to GetItemIcon(), which gives the
    // action's own icon.
    auto *kelt = qobject_cast<TActionKeltNET *>(ActionAt(col, row));
    if (!catalogue || !kelt)
        return nullptr;
    return LargeImages() ? catalogue->GetImages32() : catalogue->GetImages16();
}

QIcon TLVActions::GetItemIcon(int col, int row, bool) const
{
    QAction *a = ActionAt(col, row);
    return a && a->isVisible() ? a->icon() : QIcon();
}

void TLVActions::ItemClick()
{
    // A disabled action is not triggered, but OnItemClick still runs, and for an enabled one it
    // runs after the action.
    if (QAction *a = ActionAt(currentColumn(), currentRow()); a && a->isEnabled())
        a->trigger();
    TLVGridPersist::ItemClick();
}

// Makes a grid of actions, owned by the panel, and shows it. Without a panel it becomes a window
// of its own, keeps the bold look and large pictures from the constructor, and belongs to the
// caller.
TLVActions *CreateActionsGrid(QWidget *panel, const QString &name, const QList<QAction *> &actions, int rowCount,
                              int colCount, bool fillByColumns)
{
    auto *grid = new TLVActions(panel);
    grid->setObjectName(name);
    grid->setRowCount(std::max(1, rowCount));
    grid->setColumnCount(std::max(1, colCount));
    grid->FillByColumns = fillByColumns;
    // AddAction() calls Rebuild() each time; the open update holds that back until EndUpdate().
    grid->BeginUpdate();
    for (QAction *a : actions)
        grid->AddAction(a);
    if (panel) {
        grid->SetLargeImages(false);
        grid->SetWordWrapText(false);
        QFont regular = panel->font();
        regular.setBold(false);
        grid->setFont(regular);
        // The hot and selected fonts are separate copies, so a new grid font does not reach them.
        grid->SelectedFont = regular;
        grid->HotFont = regular;
        grid->HotFont.setUnderline(true);
        grid->horizontalHeader()->setDefaultSectionSize(
            std::max(160, QFontMetrics(regular).averageCharWidth() * 22));
        // This has to stay after SetLargeImages(), SetWordWrapText() and setFont(), since each of
        // them leads to applyRowHeight(), which would overwrite the height set here.
        grid->verticalHeader()->setDefaultSectionSize(std::max(22, QFontMetrics(regular).height() + 6));
    }
    grid->EndUpdate();
    grid->show();
    return grid;
}
