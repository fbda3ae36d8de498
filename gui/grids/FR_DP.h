#pragma once
// TFRDP: the dock panel of a browse window ("Dolny panel..."): related lists
// docked at the bottom, the top or a side of the window, side by side (each
// item in a small TFRDP of its own, "FRDP_" + the control's name, with its
// own caption bar) or on tabs. Its caption bar lies at the top
// (horizontal) or at the right (vertical); dragging the horizontal bar past
// half the panel towards the other edge docks it there. The splitter on its
// inner edge resizes it within MinHeight and MaxHeight. Its menu switches
// the items on and off, the way they are shown, the side and the bars.
//
// The panel is placed by its parent's alignment layout (SetControlAlign).
// Items learn that they are seen or hidden through Qt's own show and hide
// events (a grid list opens its data only while it is seen).

#include "ui/UiTypes.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;
class TSplitterInner;

class TFRDP : public QFrame {
    Q_OBJECT
public:
    enum TPresentMode { pmSideBySide = 0, pmTabs = 1, pmNotSet = 2 };
    enum THeaderOrientation { hoHorizontal = 0, hoVertical = 1 };

    explicit TFRDP(QWidget *parent = nullptr);
    ~TFRDP() override;

    // The caption shown in the horizontal bar (" " + text + " ").
    void SetCaption(const QString &text);
    QString Caption() const { return m_caption; }

    // Adds an item once (a control already docked is ignored); the caption
    // defaults to the control's window title. The control becomes the
    // panel's child.
    void AddGridList(QWidget *control, const QString &caption = {});
    int ItemCount() const { return int(m_items.size()); }
    QWidget *Item(int index) const { return m_items.at(index).Control; }
    QString ItemCaption(int index) const { return m_items.at(index).Caption; }
    // The small panel of an item shown side by side (none before).
    TFRDP *SubFrame(const QWidget *control) const;

    TPresentMode PresentMode() const { return m_presentMode; }
    void SetPresentMode(TPresentMode mode);
    THeaderOrientation HeaderOrientation() const { return m_headerOrientation; }
    void SetHeaderOrientation(THeaderOrientation orientation);
    // Shows each item's frame as its control is (side by side), arranges
    // the sub-frames along the panel.
    void ArrangeItems();

    // Docks the panel at a side of its parent (alTop, alBottom, alLeft,
    // alRight, or alClient for the whole area).
    void DockAt(TAlign align);
    TAlign Dock() const;
    // The splitter's side follows the dock: the inner edge.
    TAlign SplitterSide() const;

    int MinHeight = 2;
    int MaxHeight = 0;   // 0: none

    QWidget *PanelVertical, *PanelHorizontal, *PanelArea;
    QLabel *LCaption;
    // The close buttons of the horizontal and the vertical header.
    QToolButton *BtnPanelClose, *BtnPanelPulpit;
    // The items as tabs (the tabbed present mode).
    QTabWidget *PageControlItems;
    TSplitterInner *Splitter;
    QMenu *PopupMenuFDRP;
    QAction *ActionHeaderVertical, *ActionHeaderHorizontal, *ActionTabsTop, *ActionTabsBottom, *ActionSideBySide,
        *ActionTabs, *ActionClose;
    QMenu *MenuTabPositions;

    // The default height of a tab bar with two or more tabs; a single tab
    // keeps the bar 15 high.
    static constexpr int SingleTabHeight = 15;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct TItem {
        QPointer<QWidget> Control;
        QString Caption;
        QPointer<TFRDP> SubFrame;
        QAction *Toggle;
    };
    void placeItem(TItem &item, TPresentMode mode);
    void updatePages();
    void closePanel();
    void dragEnded(const QPoint &globalEnd);
    void arrangeAt(TAlign align);
    void menuAboutToShow();
    void toggleItem(TItem &item);
    void placeSplitter();

    QList<TItem> m_items;
    QString m_caption;
    TPresentMode m_presentMode = pmNotSet;
    THeaderOrientation m_headerOrientation = hoHorizontal;
    QPoint m_dragStart;
    bool m_dragging = false;
};

// A dock panel on the parent at the alignment.
TFRDP *CreateFRDP(QWidget *parent, TAlign align);
// A dock panel holding one control: its caption the given one or the
// control's title, its bar horizontal, no menu.
TFRDP *CreateFRDPForControl(QWidget *parent, TAlign align, QWidget *control, const QString &caption);
