#pragma once
// TAlignLayout: places the child controls of a widget by their alignment, as
// forms of the system are designed: every control aligned alTop takes the
// remaining area's top strip at its own height, alBottom the bottom strip,
// then alLeft and alRight the side strips at their own width, and alClient
// fills what is left. Controls of one alignment follow each other in the
// order they joined the layout (the first alTop is topmost, the first
// alBottom bottommost). alNone controls keep the geometry their code gives
// them; hidden controls take no room.
//
// A control's alignment is its "Align" property (the panels publish it; any
// other widget gets it as a dynamic property through SetControlAlign). A
// widget gets the layout when the first of its children is aligned, unless
// it has another Qt layout already (a QFormLayout, a QGridLayout): then the
// alignment is only kept and the widget's own layout places the child. The
// layout takes in every child widget its parent gets, so code only creates a
// control with the parent and sets its alignment; a control made on a window
// that is already shown is shown by the next pass of the event loop unless
// its code hid it.
//
// A control's own height (alTop, alBottom) or width (alLeft, alRight) is its
// current one once code or the user has sized it, else its size hint, and
// never less than its minimum size or what its contents need (a panel's own
// layout, a label's text). The layout's minimum size adds these up, so a
// window is never made smaller than its aligned controls need; its size hint
// gives the alClient control its size hint. Contents margins are the
// parent's client-area insets (border, header).

#include "ui/UiTypes.h"

#include <QLayout>
#include <QList>

class TAlignLayout : public QLayout {
    Q_OBJECT
public:
    // Becomes parent's layout and adopts the children it already has.
    explicit TAlignLayout(QWidget *parent);
    ~TAlignLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }

    // The area left for alClient controls after the edge controls, in the
    // parent's coordinates (what the last layout pass gave).
    QRect ClientRect() const { return m_clientRect; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void adopt(QWidget *w);
    QSize total(bool minimum) const;

    QList<QLayoutItem *> m_items;
    QRect m_clientRect;
};

// The widget's alignment layout: the one it has, a new one when it has no
// layout; nullptr when it has another layout.
TAlignLayout *AlignLayoutOf(QWidget *parent);

TAlign ControlAlign(const QWidget *control);
// Sets the control's "Align" and lays its parent out again.
void SetControlAlign(QWidget *control, TAlign align);
// Lays the control's parent out again at once (after code changed the
// control's size or alignment).
void RealignParent(QWidget *control);
