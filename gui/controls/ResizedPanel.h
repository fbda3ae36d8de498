#pragma once
// A panel that the user resizes by dragging the strip along one of its edges
// (the handle), and its published form TResizePanel. The handle follows the
// alignment: a panel aligned to the top is dragged at its bottom edge, one
// aligned left at its right edge, and so on; a client-aligned panel cannot
// be dragged. With stLine a patterned bar follows the mouse and the size
// changes on release; with stFull the panel resizes as the mouse moves. A
// drag keeps the size between the larger of the frame minimum and MinSize
// and the parent's width or height (or MaxSize when it is set, at least
// MinSize and below that).

#include "controls/PanelTypes.h"
#include "ui/Panel.h"

#include "core/Event.h"


// The bar that follows the mouse during an stLine drag: 4 pixels thick,
// painted in an 8 x 8 pattern of button-face and black rows.
class TSlide : public QWidget {
    Q_OBJECT
public:
    explicit TSlide(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class TCustomResizedPanel : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(THandlePosition HandlePosition READ HandlePosition WRITE SetHandlePosition)
    Q_PROPERTY(TSlideType SlideType READ SlideType WRITE SetSlideType)
    Q_PROPERTY(int MinSize READ MinSize WRITE SetMinSize)
    Q_PROPERTY(int MaxSize READ MaxSize WRITE SetMaxSize)
    Q_PROPERTY(bool ResizeActive READ ResizeActive WRITE SetResizeActive)
    Q_PROPERTY(bool DockSite READ DockSite WRITE SetDockSite)
public:
    // Grab inset, handle strip and edge reserve of a drag, in pixels.
    static constexpr int GrabInset = 2;
    static constexpr int HandleStrip = 4;
    static constexpr int EdgeReserve = 6;

    explicit TCustomResizedPanel(QWidget *parent = nullptr);

    THandlePosition HandlePosition() const { return m_handle; }
    void SetHandlePosition(THandlePosition value) { m_handle = value; }
    TSlideType SlideType() const { return m_slideType; }
    void SetSlideType(TSlideType value) { m_slideType = value; }
    int MinSize() const { return m_minSize; }
    void SetMinSize(int value) { m_minSize = value; }
    // 0, or a value below MinSize: no limit of its own.
    int MaxSize() const { return m_maxSize; }
    void SetMaxSize(int value) { m_maxSize = value; }
    bool ResizeActive() const { return m_resizeActive; }
    void SetResizeActive(bool value) { m_resizeActive = value; }
    bool DockSite() const { return m_dockSite; }
    void SetDockSite(bool value) { m_dockSite = value; }

    // 6 plus twice the border and each bevel present.
    int FrameMinimum() const;
    // The strip of the handle edge, in the panel's coordinates.
    QRect HandleRect() const;
    // Resizing is possible: ResizeActive and not client-aligned.
    bool CanResize() const { return m_resizeActive && Align() != alClient; }
    TSlide *Slide() const { return m_slide; }

    // Fired after the panel's visibility changed.
    TEvent<QObject *> OnVisibleChanging;
    void setVisible(bool visible) override;

protected:
    void RequestAlign() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool vertical() const { return m_handle == hpTop || m_handle == hpBottom; }
    bool inLimits(int size) const { return size >= m_lower && size <= m_upper; }
    // Sets the size and lays the parent out again.
    void applyGeometry(const QRect &r);

    TSlide *m_slide;
    THandlePosition m_handle = hpLeft;
    TSlideType m_slideType = stLine;
    int m_minSize;
    int m_maxSize = 0;
    bool m_resizeActive = true;
    bool m_dockSite = false;
    bool m_dragging = false;
    QPoint m_offset;
    int m_lower = 0, m_upper = 0;
};

class TResizePanel : public TCustomResizedPanel {
    Q_OBJECT
public:
    using TCustomResizedPanel::TCustomResizedPanel;
};
