/*
 * Implements a dockable panel with a header bar, a splitter on its inner edge and an area that
 * presents several controls side by side or as tabs. The docked side is not stored here but read
 * from the alignment layout, and the splitter and the arrangement of items are derived from it. In
 * side-by-side mode each control lives in a nested panel of the same class; in tab mode it moves
 * to a tab page while its nested panel stays hidden for reuse. After a change of items, mode or
 * side, ArrangeItems distributes the space. The header serves dragging, double clicks and the
 * context menu through an event filter.
 */
#include "grids/FR_DP.h"

#include "controls/Marlett.h"
#include "controls/ResizedPanel.h"
#include "controls/SplitterInner.h"
#include "ui/AlignLayout.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *closeButton(QWidget *parent, const char *name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(MarlettGlyph(u'r'));
    b->setAutoRaise(true);
    b->setToolTip(QStringLiteral("Zamknij panel"));
    // A click on the button leaves the keyboard focus in the docked control.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TFRDP::TFRDP(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FRDP"));
    setToolTip(QStringLiteral("Dolny panel..."));
    // The splitter joins the alignment layout first: it lies outermost, on
    // the panel's inner edge.
    Splitter = new TSplitterInner(this);
    Splitter->setObjectName(QStringLiteral("Splitter1"));
    Splitter->SetResizeStyle(rsLine);
    Splitter->SetInner(true);
    Splitter->SetDockPanel(this);
    // Stays hidden until placeSplitter finds a docked side; without one there is no inner edge to
    // drag.
    Splitter->hide();
    SetControlAlign(Splitter, alTop);

    PanelHorizontal = new QWidget(this);
    PanelHorizontal->setObjectName(QStringLiteral("PanelHorizontal"));
    PanelHorizontal->setAutoFillBackground(true);
    PanelHorizontal->setBackgroundRole(QPalette::Mid);
    LCaption = new QLabel(PanelHorizontal);
    LCaption->setObjectName(QStringLiteral("LCaption"));
    BtnPanelClose = closeButton(PanelHorizontal, "BtnPanelClose");
    auto *bar = new QHBoxLayout(PanelHorizontal);
    bar->setContentsMargins(2, 0, 0, 0);
    bar->addWidget(LCaption, 1);
    bar->addWidget(BtnPanelClose);
    SetControlAlign(PanelHorizontal, alTop);

    PanelVertical = new QWidget(this);
    PanelVertical->setObjectName(QStringLiteral("PanelVertical"));
    PanelVertical->setAutoFillBackground(true);
    PanelVertical->setBackgroundRole(QPalette::Mid);
    BtnPanelPulpit = closeButton(PanelVertical, "BtnPanelPulpit");
    auto *side = new QVBoxLayout(PanelVertical);
    side->setContentsMargins(0, 0, 0, 0);
    side->addWidget(BtnPanelPulpit);
    side->addStretch();
    SetControlAlign(PanelVertical, alRight);

    PanelArea = new QWidget(this);
    PanelArea->setObjectName(QStringLiteral("PanelArea"));
    // Takes the space that the splitter and the visible header leave free.
    SetControlAlign(PanelArea, alClient);
    // Shares PanelArea with the nested panels of the side-by-side mode; placeItem shows the tab
    // widget in one mode and hides it in the other.
    PageControlItems = new QTabWidget(PanelArea);
    PageControlItems->setObjectName(QStringLiteral("PageControlItems"));
    PageControlItems->setDocumentMode(true);
    PageControlItems->hide();
    SetControlAlign(PageControlItems, alClient);

    PopupMenuFDRP = new QMenu(this);
    PopupMenuFDRP->setObjectName(QStringLiteral("PopupMenuFDRP"));
    QMenu *container = PopupMenuFDRP->addMenu(QStringLiteral("Ustawienia kontenera"));
    auto *headers = new QActionGroup(this);
    ActionHeaderVertical = container->addAction(QStringLiteral("Nagłówek pionowy"));
    ActionHeaderHorizontal = container->addAction(QStringLiteral("Nagłówek poziomy"));
    for (QAction *a : {ActionHeaderVertical, ActionHeaderHorizontal}) {
        a->setCheckable(true);
        headers->addAction(a);
    }
    // setChecked does not emit triggered, so SetHeaderOrientation can tick these actions without
    // being called again.
    connect(ActionHeaderVertical, &QAction::triggered, this, [this] { SetHeaderOrientation(hoVertical); });
    connect(ActionHeaderHorizontal, &QAction::triggered, this, [this] { SetHeaderOrientation(hoHorizontal); });
    MenuTabPositions = PopupMenuFDRP->addMenu(QStringLiteral("Pozycje zakładek"));
    auto *tabSides = new QActionGroup(this);
    ActionTabsTop = MenuTabPositions->addAction(QStringLiteral("U góry"));
    ActionTabsBottom = MenuTabPositions->addAction(QStringLiteral("Na dole"));
    for (QAction *a : {ActionTabsTop, ActionTabsBottom}) {
        a->setCheckable(true);
        tabSides->addAction(a);
    }
    connect(ActionTabsTop, &QAction::triggered, this, [this] { PageControlItems->setTabPosition(QTabWidget::North); });
    connect(ActionTabsBottom, &QAction::triggered, this, [this] { PageControlItems->setTabPosition(QTabWidget::South); });
    QMenu *arrange = PopupMenuFDRP->addMenu(QStringLiteral("Rozmieść..."));
    const std::pair<const char *, TAlign> places[] = {{"Rozmieść do lewej strony", alLeft},
                                                      {"Rozmieść do prawej strony", alRight},
                                                      {"Rozmieść u góry", alTop},
                                                      {"Rozmieść na dole", alBottom},
                                                      {"Rozmieść na maksymalnym obszarze", alClient}};
    // Each handler captures its own copy of the side, since the local table is gone by the time an
    // action runs.
    for (const auto &[text, align] : places)
        connect(arrange->addAction(QString::fromUtf8(text)), &QAction::triggered, this,
                [this, a = align] { arrangeAt(a); });
    PopupMenuFDRP->addSeparator();
    auto *modes = new QActionGroup(this);
    ActionSideBySide = PopupMenuFDRP->addAction(QStringLiteral("Pokazuj sąsiadująco"));
    ActionTabs = PopupMenuFDRP->addAction(QStringLiteral("Pokazuj w zakładkach"));
    for (QAction *a : {ActionSideBySide, ActionTabs}) {
        a->setCheckable(true);
        modes->addAction(a);
    }
    // Only a starting mark: menuAboutToShow sets both marks from the real mode before the menu
    // appears.
    ActionTabs->setChecked(true);
    connect(ActionSideBySide, &QAction::triggered, this, [this] { SetPresentMode(pmSideBySide); });
    connect(ActionTabs, &QAction::triggered, this, [this] { SetPresentMode(pmTabs); });
    PopupMenuFDRP->addSeparator();
    ActionClose = PopupMenuFDRP->addAction(QStringLiteral("Zamknij panel"));
    connect(ActionClose, &QAction::triggered, this, &QWidget::hide);
    connect(PopupMenuFDRP, &QMenu::aboutToShow, this, &TFRDP::menuAboutToShow);

    for (QToolButton *b : {BtnPanelClose, BtnPanelPulpit})
        connect(b, &QToolButton::clicked, this, &TFRDP::closePanel);
    // The label covers most of the horizontal bar and gets the mouse events there itself, so it is
    // watched along with the bar.
    for (QWidget *w : {PanelHorizontal, static_cast<QWidget *>(LCaption), PanelVertical})
        w->installEventFilter(this);
    connect(PageControlItems, &QTabWidget::currentChanged, this, [this] { PageControlItems->updateGeometry(); });

    // The setter returns early when the value is unchanged. Going to horizontal and back makes it
    // really run, so the visibility of both bars and the action marks match the vertical start.
    m_headerOrientation = hoVertical;
    SetHeaderOrientation(hoHorizontal);
    SetHeaderOrientation(hoVertical);
    SetCaption(QStringLiteral("..."));
    resize(320, 160);
}

TFRDP::~TFRDP() = default;

void TFRDP::SetCaption(const QString &text)
{
    m_caption = text;
    // The spaces set the text off from the edges; an empty caption stays empty instead of becoming
    // two spaces.
    LCaption->setText(text.isEmpty() ? QString() : u' ' + text + u' ');
}

void TFRDP::SetHeaderOrientation(THeaderOrientation orientation)
{
    if (orientation == m_headerOrientation)
        return;
    m_headerOrientation = orientation;
    PanelHorizontal->setVisible(orientation == hoHorizontal);
    PanelVertical->setVisible(orientation == hoVertical);
    ActionHeaderHorizontal->setChecked(orientation == hoHorizontal);
    ActionHeaderVertical->setChecked(orientation == hoVertical);
}

// The alignment layout holds the only record of the side, so a change made there without DockAt is
// seen here too.
TAlign TFRDP::Dock() const { return ControlAlign(this); }

// The inner edge lies opposite the docked side: a panel docked at the left is resized at its right
// edge. A panel that fills the area or floats has no such edge and gives alNone.
TAlign TFRDP::SplitterSide() const
{
    switch (Dock()) {
    case alTop: return alBottom;
    case alBottom: return alTop;
    case alLeft: return alRight;
    case alRight: return alLeft;
    default: return alNone;
    }
}

void TFRDP::DockAt(TAlign align)
{
    // Must come first, because placeSplitter and ArrangeItems both read the new side through
    // Dock().
    SetControlAlign(this, align);
    placeSplitter();
    ArrangeItems();
}

void TFRDP::placeSplitter()
{
    const TAlign side = SplitterSide();
    if (side == alNone) {
        Splitter->hide();
        return;
    }
    // The side is set both on the splitter and in the alignment layout, and the two must agree.
    Splitter->SetAlign(side);
    SetControlAlign(Splitter, side);
    Splitter->setVisible(true);
}

void TFRDP::closePanel()
{
    // A panel inside a resize panel closes the resize panel with it, so no
    // empty strip stays behind.
    if (auto *holder = qobject_cast<TCustomResizedPanel *>(parentWidget()))
        holder->hide();
    else
        hide();
}

// Gives the panel a third of the parent's extent across the chosen side before docking: in a
// parent 900 wide, docking left or right makes it 300 wide. Filling the whole area leaves the size
// to the layout.
void TFRDP::arrangeAt(TAlign align)
{
    if (QWidget *p = parentWidget()) {
        if (align == alLeft || align == alRight)
            resize(p->width() / 3, height());
        else if (align == alTop || align == alBottom)
            resize(width(), p->height() / 3);
    }
    DockAt(align);
}

// Gives nullptr for a control not in the list, and also for one that has only been shown in a tab
// so far, as nested panels are created on first need.
TFRDP *TFRDP::SubFrame(const QWidget *control) const
{
    for (const TItem &i : m_items)
        if (i.Control == control)
            return i.SubFrame;
    return nullptr;
}

void TFRDP::AddGridList(QWidget *control, const QString &caption)
{
    if (!control)
        return;
    // A control is listed once; adding it again changes nothing, not even its caption.
    for (const TItem &i : std::as_const(m_items))
        if (i.Control == control)
            return;
    TItem item{control, caption.isEmpty() ? control->windowTitle() : caption, nullptr, nullptr};
    // The first item settles the mode if none was chosen before.
    if (m_presentMode == pmNotSet)
        m_presentMode = pmSideBySide;
    item.Toggle = new QAction(item.Caption, PopupMenuFDRP);
    item.Toggle->setObjectName(QStringLiteral("MenuChild%1").arg(m_items.size() + 1));
    item.Toggle->setCheckable(true);
    // Inserted before the present first entry, so the newest item stands on top. In an empty menu
    // value(0) is null and insertAction appends.
    PopupMenuFDRP->insertAction(PopupMenuFDRP->actions().value(0), item.Toggle);
    m_items << item;
    TItem &added = m_items.last();
    // The item is looked up by its control when the action runs. A reference to the list element
    // must not be captured, since m_items may move its elements when it grows.
    connect(added.Toggle, &QAction::triggered, this, [this, c = QPointer<QWidget>(control)] {
        for (TItem &i : m_items)
            if (i.Control == c)
                toggleItem(i);
    });
    placeItem(added, m_presentMode);
    updatePages();
    ArrangeItems();
}

// Moves one control into the place the mode requires. It can be repeated without harm: a control
// already on a tab page gets no second page, and an existing nested panel is used again.
void TFRDP::placeItem(TItem &item, TPresentMode mode)
{
    QWidget *control = item.Control;
    if (!control)
        return;
    // The page is the control's direct parent, so this is -1 whenever the control is not in a tab.
    const int page = PageControlItems->indexOf(control->parentWidget());
    if (mode == pmTabs) {
        if (page < 0) {
            // Hidden, not deleted, so the way back to side by side finds it again.
            if (item.SubFrame)
                item.SubFrame->hide();
            auto *tab = new QWidget;
            auto *fill = new QVBoxLayout(tab);
            fill->setContentsMargins(0, 0, 0, 0);
            control->setParent(tab);
            fill->addWidget(control);
            PageControlItems->addTab(tab, item.Caption);
            // setParent hides a widget, so it has to be shown again explicitly.
            control->show();
        }
        PageControlItems->show();
        return;
    }
    // Side by side: back from its tab page into a small panel of its own.
    if (!item.SubFrame) {
        // Created without the control, which is moved below, after its old page has been noted.
        item.SubFrame = CreateFRDPForControl(PanelArea, alLeft, nullptr, item.Caption);
        item.SubFrame->setObjectName(QStringLiteral("FRDP_") + control->objectName());
    }
    // Has to be read before setParent, which changes the parent.
    QWidget *oldPage = page >= 0 ? control->parentWidget() : nullptr;
    control->setParent(item.SubFrame->PanelArea);
    SetControlAlign(control, alClient);
    control->show();
    // removeTab does not delete the page, so that is done here. The control must have left the
    // page by now, or it would be deleted with it.
    if (oldPage) {
        PageControlItems->removeTab(PageControlItems->indexOf(oldPage));
        delete oldPage;
    }
    item.SubFrame->show();
    PageControlItems->hide();
}

// Moves each control first and only then updates the tab bar and the shares of space, which depend
// on where the controls ended up.
void TFRDP::SetPresentMode(TPresentMode mode)
{
    if (mode == m_presentMode)
        return;
    m_presentMode = mode;
    // Tabs are added in the items' order.
    if (mode == pmTabs)
        for (TItem &i : m_items)
            placeItem(i, mode);
    else
        for (auto i = m_items.rbegin(); i != m_items.rend(); ++i)
            placeItem(*i, mode);
    PageControlItems->setVisible(mode == pmTabs);
    ActionTabs->setChecked(mode == pmTabs);
    ActionSideBySide->setChecked(mode != pmTabs);
    updatePages();
    ArrangeItems();
}

void TFRDP::updatePages()
{
    // Hidden tabs do not count, so two tabs with one hidden are treated like a single tab.
    int shown = 0;
    for (int i = 0; i < PageControlItems->count(); ++i)
        shown += PageControlItems->isTabVisible(i) ? 1 : 0;
    // One tab is a caption: a low bar; two or more get the style's height.
    QTabBar *bar = PageControlItems->tabBar();
    // The height is never less than the font needs, so a large font is not cut off.
    if (shown == 1)
        bar->setFixedHeight(std::max(SingleTabHeight, bar->fontMetrics().height()));
    else {
        // setFixedHeight sets both limits, so both must be lifted for the bar to grow again.
        bar->setMinimumHeight(0);
        bar->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    if (shown == 0)
        PageControlItems->hide();
    else if (m_presentMode == pmTabs)
        PageControlItems->show();
    // Leaves no hidden tab as the current one; with no tabs at all, setCurrentIndex(0) has no
    // effect.
    const int current = PageControlItems->currentIndex();
    if (current < 0 || !PageControlItems->isTabVisible(current))
        PageControlItems->setCurrentIndex(0);
}

// Shares PanelArea among the nested panels: in a column when the panel is docked left or right,
// otherwise in a row. In tab mode it only makes sure that the controls are shown.
void TFRDP::ArrangeItems()
{
    const TAlign dock = Dock();
    const bool column = dock == alLeft || dock == alRight;
    int last = -1;
    // Runs backwards so that the first control found not hidden is the last one in the list; that
    // panel later fills the rest. If all are hidden, last stays -1.
    for (int i = int(m_items.size()) - 1; i >= 0; --i) {
        TItem &item = m_items[i];
        if (!item.Control)
            continue;
        if (m_presentMode == pmSideBySide && item.SubFrame) {
            // The control's own state decides, and its nested panel follows.
            item.SubFrame->setVisible(!item.Control->isHidden());
            if (last < 0 && !item.Control->isHidden())
                last = i;
        } else if (m_presentMode == pmTabs) {
            // In tabs the current page decides what is seen, so a control hidden side by side is
            // made visible again.
            item.Control->show();
        }
    }
    if (m_presentMode != pmSideBySide)
        return;
    int shown = 0;
    // isHidden looks at the widget's own state and not at its parents', so the count also holds
    // before this panel is on screen.
    for (const TItem &item : std::as_const(m_items))
        shown += item.SubFrame && !item.SubFrame->isHidden() ? 1 : 0;
    for (int i = 0; i < m_items.size(); ++i) {
        TFRDP *sub = m_items[i].SubFrame;
        if (!sub)
            continue;
        // The last shown panel takes what remains, including the pixels lost in the integer
        // division below.
        if (i == last) {
            SetControlAlign(sub, alClient);
            continue;
        }
        SetControlAlign(sub, column ? alTop : alLeft);
        // Equal shares, but never below a panel's minimum: with three shown in 600 pixels the
        // first two get 200 each and the last fills the rest. The test for shown also keeps the
        // division from meeting zero.
        if (shown > 0 && !column)
            sub->resize(std::max(PanelArea->width() / shown, sub->minimumSizeHint().width()), sub->height());
        else if (shown > 0)
            sub->resize(sub->width(), std::max(PanelArea->height() / shown, sub->minimumSizeHint().height()));
    }
}

void TFRDP::toggleItem(TItem &item)
{
    if (!item.Control)
        return;
    // Outside side-by-side mode, or without a nested panel, there is no space to share out, so
    // only the control is switched.
    if (m_presentMode != pmSideBySide || !parentWidget() || !item.SubFrame) {
        item.Control->setVisible(item.Control->isHidden());
        return;
    }
    item.SubFrame->setVisible(item.SubFrame->isHidden());
    // The control must follow its panel, because ArrangeItems sets the panel's visibility from the
    // control and would otherwise undo the toggle.
    item.Control->setVisible(!item.SubFrame->isHidden());
    ArrangeItems();
}

// Brings marks and visibility up to date just before the menu opens, so code that changes the
// state elsewhere need not care about the menu.
void TFRDP::menuAboutToShow()
{
    ActionSideBySide->setVisible(m_presentMode != pmNotSet);
    ActionTabs->setVisible(m_presentMode != pmNotSet);
    ActionTabs->setChecked(m_presentMode == pmTabs);
    ActionSideBySide->setChecked(m_presentMode != pmTabs);
    const bool hasPages = PageControlItems->count() > 0;
    for (TItem &item : m_items) {
        // Switching single items is offered side by side, or while there are no tab pages.
        item.Toggle->setVisible(m_presentMode == pmSideBySide || !hasPages);
        item.Toggle->setChecked(item.SubFrame ? !item.SubFrame->isHidden() : !item.Control->isHidden());
    }
    MenuTabPositions->menuAction()->setVisible(hasPages);
    ActionTabsTop->setChecked(PageControlItems->tabPosition() == QTabWidget::North);
    ActionTabsBottom->setChecked(PageControlItems->tabPosition() == QTabWidget::South);
}

// Decides at the end of a drag whether the panel changes sides. Only the opposite side can be
// reached this way; the other sides are chosen from the menu.
void TFRDP::dragEnded(const QPoint &globalEnd)
{
    QWidget *p = parentWidget();
    if (!p)
        return;
    const QPoint move = globalEnd - m_dragStart;
    // Where the left edge would be had the panel followed the mouse; the panel itself does not
    // move during the drag.
    const int newLeft = x() + move.x();
    const TAlign dock = Dock();
    // More than half of the panel would have to pass the parent's far edge. In a parent 1000 wide,
    // a panel 300 wide at x = 0 changes sides when dragged by more than 850.
    if (dock == alLeft && newLeft > p->width() - width() / 2) {
        DockAt(alRight);
        return;
    }
    // The mirrored case: the same panel at x = 700 goes left once its left edge would be under
    // 150, a drag of more than 550.
    if (dock == alRight && newLeft < width() / 2) {
        DockAt(alLeft);
        return;
    }
    const int newTop = y() + move.y();
    if (dock == alTop && newTop > p->height() - height() / 2) {
        DockAt(alBottom);
        return;
    }
    if (dock == alBottom && newTop < height() / 2) {
        DockAt(alTop);
        return;
    }
    // A smaller drag leaves a docked panel where its side is; a free one moves.
    if (dock == alNone)
        this->move(newLeft, newTop);
}

bool TFRDP::eventFilter(QObject *watched, QEvent *event)
{
    // Only the horizontal header and its label start a drag; the vertical bar takes part in double
    // clicks and the context menu alone.
    const bool bar = watched == PanelHorizontal || watched == LCaption;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (bar && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // Global coordinates, so that the start and the end compare directly whichever widget
            // reports them.
            m_dragStart = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            m_dragging = true;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // m_dragging ties the release to a press seen here. Qt sends the release to the widget
        // that was pressed, even when the mouse has left it.
        if (bar && m_dragging) {
            m_dragging = false;
            dragEnded(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        closePanel();
        return true;
    case QEvent::ContextMenu:
        // Panels made by CreateFRDPForControl have an emptied menu; for them the event is not
        // consumed and goes on to the watched widget.
        if (!PopupMenuFDRP->actions().isEmpty()) {
            PopupMenuFDRP->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

// Keeps the height within MinHeight and MaxHeight while docked at the top or bottom; a limit of 0
// is off. Each correction leads back into this handler, so MinHeight must not exceed MaxHeight
// when both are set.
void TFRDP::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const TAlign dock = Dock();
    const bool vertical = dock == alTop || dock == alBottom;
    if (vertical && MinHeight > 0 && height() < MinHeight)
        resize(width(), MinHeight);
    else if (vertical && MaxHeight > 0 && height() > MaxHeight)
        resize(width(), MaxHeight);
}

void TFRDP::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // The side may have been set in the alignment layout without DockAt, so the splitter is placed
    // again at each showing.
    placeSplitter();
}

TFRDP *CreateFRDP(QWidget *parent, TAlign align)
{
    auto *frame = new TFRDP(parent);
    frame->DockAt(align);
    return frame;
}

// The control may be null: placeItem passes none and moves its control in afterwards. The parent
// widget owns the new panel.
TFRDP *CreateFRDPForControl(QWidget *parent, TAlign align, QWidget *control, const QString &caption)
{
    TFRDP *frame = CreateFRDP(parent, align);
    if (control) {
        control->setParent(frame->PanelArea);
        SetControlAlign(control, alClient);
        // Lets code that has only the control find its panel; it is set only for a control passed
        // in here.
        control->setProperty("FRDP", QVariant::fromValue(static_cast<QObject *>(frame)));
    }
    frame->SetCaption(caption.isEmpty() && control ? control->windowTitle() : caption);
    frame->SetHeaderOrientation(TFRDP::hoHorizontal);
    // A panel of one control has no menu of its own.
    frame->PopupMenuFDRP->clear();
    return frame;
}
