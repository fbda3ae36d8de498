#pragma once
// TFlowLayout: places its items in rows, left to right, each at its size
// hint, and begins a new row where the next item would pass the right edge,
// so a row of tool bars shows every action of each bar as long as the
// window is as wide as its widest bar. An item wider than the whole width
// gets the width (a tool bar then shows its overflow button). Hidden
// widgets take no room. The height follows the width (heightForWidth): a
// box layout above gives the rows the room they need.

#include <QLayout>
#include <QList>

class TFlowLayout : public QLayout {
    Q_OBJECT
public:
    explicit TFlowLayout(QWidget *parent = nullptr);
    ~TFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // One row of every item; the least: the widest item's least size.
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Lays the items out in Rect (only measures unless Apply); the height used.
    int place(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;   // owned
};
