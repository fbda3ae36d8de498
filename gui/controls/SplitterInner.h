#pragma once
// TSplitterInner: a splitter that resizes its neighbour control by dragging,
// and that can sit inside the panel it resizes (inner mode with a dock
// panel): there it resizes the dock panel and acts as if aligned to the
// opposite edge (a splitter at the top of a bottom panel makes it higher
// when dragged up).
//
// A drag keeps the size between MinSize and what the parent's other edge
// controls leave; with AutoSnap a size at or below MinSize snaps to 0. Lines
// and patterns are drawn on the parent during the drag and the size changes
// on release; rsUpdate changes it live. Escape ends the drag at the size last
// applied. OnMoved follows each change and the end of the drag.

#include "controls/PanelTypes.h"
#include "ui/UiTypes.h"

#include "core/Event.h"

#include <QPointer>
#include <QWidget>

class TSplitterInner : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AutoSnap READ AutoSnap WRITE SetAutoSnap)
    Q_PROPERTY(bool Beveled READ Beveled WRITE SetBeveled)
    Q_PROPERTY(int MinSize READ MinSize WRITE SetMinSize)
    Q_PROPERTY(TResizeStyle ResizeStyle READ ResizeStyle WRITE SetResizeStyle)
    Q_CLASSINFO("Default.MinSize", "30")
public:
    explicit TSplitterInner(QWidget *parent = nullptr);
    ~TSplitterInner() override;

    TAlign Align() const { return m_align; }
    void SetAlign(TAlign value);
    bool AutoSnap() const { return m_autoSnap; }
    void SetAutoSnap(bool value) { m_autoSnap = value; }
    bool Beveled() const { return m_beveled; }
    void SetBeveled(bool value);
    int MinSize() const { return m_minSize; }
    void SetMinSize(int value) { m_minSize = value; }
    TResizeStyle ResizeStyle() const { return m_resizeStyle; }
    void SetResizeStyle(TResizeStyle value) { m_resizeStyle = value; }
    QWidget *DockPanel() const { return m_dockPanel; }
    void SetDockPanel(QWidget *panel);
    bool Inner() const { return m_inner; }
    void SetInner(bool value) { m_inner = value; }
    // The alignment the drag works by: the opposite edge in inner mode.
    TAlign EffectiveAlign() const;
    // Places the splitter at the dock panel's edge of its alignment (hides
    // it for alClient).
    virtual void AlignToDockPanel();
    bool Sizing() const { return m_control != nullptr; }

    TEvent<QObject *> OnMoved;
    TEvent<QObject *, QPainter &> OnPaint;
    TEvent<QObject *, int &, bool &> OnCanResize;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *findControl() const;
    void calcSplitSize(const QPoint &at, int &newSize, int &split) const;
    bool doCanResize(int &newSize);
    void updateControlSize();
    void stopSizing();
    void showLine();

    TAlign m_align = alLeft;
    bool m_autoSnap = true;
    bool m_beveled = false;
    int m_minSize = 10;
    TResizeStyle m_resizeStyle = rsPattern;
    QPointer<QWidget> m_dockPanel;
    bool m_inner = false;

    QPointer<QWidget> m_control;   // the control being resized during a drag
    QPoint m_downPos;
    int m_maxSize = 0;
    int m_newSize = 0;
    int m_split = 0;
    int m_oldSize = -1;
    QPointer<QWidget> m_line;
};
