#pragma once
// TLVGridPersist: a grid of large cells, each an item shown as its picture
// and its text, filled column by column (FillByColumns: the columns follow
// the count of items) or row by row. The cell under the mouse is "hot"
// (HotFont, HotColor); the chosen one is drawn in SelectedFont and
// SelectedColor; HighlightMode says which part of a cell the highlight
// covers. A click on an item, or Enter, chooses it (ItemClick). Arrow keys
// move column by column; with TabOut, moving past the first or the last item
// leaves the grid for the previous or the next control.
//
// A cell's picture comes from one image list for the whole grid (Images)
// or, without one, from the list its item names (GetItemImages), at the
// index GetItemImageIndex gives (LargeImages asks for the large picture);
// a grid without either draws the item's own icon (GetItemIcon).
//
// TLVActions: the items are actions: a cell shows its action's text and
// picture, an invisible action drops out at the next rebuild, and choosing
// a cell runs its action. An action's large picture is its ImageIndexLarge
// in the large list (Images, else the program's 32-pixel pictures); its
// small one the program's 16-pixel picture of its key, else its own icon.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QTableWidget>
#include <functional>

class QAction;
#include "ui/ImageList.h"

class TLVGridPersist : public QTableWidget {
    Q_OBJECT
public:
    explicit TLVGridPersist(QWidget *parent = nullptr);
    ~TLVGridPersist() override;

    // Texts with their objects (an action, for TLVActions), in display order.
    struct TItem {
        QString Text;
        QPointer<QObject> Object;
        int ImageIndex = -1;   // the item's picture in the image list
    };
    QList<TItem> Items;

    QFont HotFont, SelectedFont;
    QColor HotColor, SelectedColor;
    // 0 the picture, 1 from the picture to the right end, 2 the text's
    // width after the picture, 3 the whole cell, 4 the picture and the text.
    int HighlightMode = 4;
    bool FillByColumns = true;
    bool TabOut = true;
    // One image list for every cell (not owned; forgotten when it is freed;
    // a change of the list repaints the grid).
    TImageList *Images() const { return m_images; }
    void SetImages(TImageList *images);
    bool LargeImages() const { return m_largeImages; }
    // Large: rows 42 high; small: 24 (at least what the font needs).
    void SetLargeImages(bool on);
    bool WordWrapText() const { return m_wordWrap; }
    void SetWordWrapText(bool on);

    void BeginUpdate() { ++m_updates; }
    void EndUpdate();
    // Refills the cells from Items (not while updating).
    void Rebuild();
    QPoint HotCell() const { return m_hot; }

    std::function<void(TLVGridPersist *)> OnItemClick;

    // The object in a cell, and whether the cell can be chosen.
    QObject *CellObject(int col, int row) const;

protected:
    // Fires OnItemClick.
    virtual void ItemClick();
    virtual QString GetItemText(int col, int row) const;
    // The cell's picture in the image list; -1 for none. The item's
    // ImageIndex here.
    virtual int GetItemImageIndex(int col, int row, bool large) const;
    // The image list of a cell's item when the grid has none. None here.
    virtual TImageList *GetItemImages(int col, int row) const;
    // The picture of a cell that has none in a list. None here.
    virtual QIcon GetItemIcon(int col, int row, bool large) const;
    virtual void SetCellItem(int col, int row, int index);
    // Before a rebuild, for every item from the last: may drop it. Nothing here.
    virtual void PruneItem(int index) { Q_UNUSED(index) }

    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Delegate;
    friend class Delegate;
    void setHot(const QPoint &cell);
    bool moveTo(int col, int row);
    void leave(bool forward);
    void applyRowHeight();
    // The cell's picture and the size it is drawn at (16 x 16 without one).
    QIcon cellImage(int col, int row, QSize &size) const;

    QPointer<TImageList> m_images;
    QPoint m_hot{-1, -1};
    int m_updates = 0;
    bool m_largeImages = false;
    bool m_wordWrap = true;
};

class TLVActions : public TLVGridPersist {
    Q_OBJECT
public:
    using TLVGridPersist::TLVGridPersist;
    // Adds the action with its text at the position (-1 appends) and rebuilds.
    void AddAction(QAction *action, int position = -1);
    QAction *ActionAt(int col, int row) const;

protected:
    void ItemClick() override;
    QString GetItemText(int col, int row) const override;
    int GetItemImageIndex(int col, int row, bool large) const override;
    TImageList *GetItemImages(int col, int row) const override;
    QIcon GetItemIcon(int col, int row, bool large) const override;
    void PruneItem(int index) override;
};

// An action grid on the panel, owned by it, with the given name: the
// actions (empty ones skipped) in rows by columns, small pictures without
// wrapping, cells 160 x 22 (at least what the font needs) in the panel's
// regular font.
TLVActions *CreateActionsGrid(QWidget *panel, const QString &name, const QList<QAction *> &actions, int rowCount,
                              int colCount, bool fillByColumns);
