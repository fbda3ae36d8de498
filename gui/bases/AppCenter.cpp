/*
 * Keeps the program's command nodes and links each one with an action and a menu item. A node
 * copies its caption, icon, visibility and number to them in SyncLinks, and a triggered action
 * runs the handler of the collection the node is in. For TAppCenter's list that handler reads the
 * number back from the action and passes it to AppItemsExecute. The list also counts its names in
 * a case-folded form, so a duplicate is found without a scan. Pictures are only marked stale on a
 * change and painted when asked for.
 */
#include "bases/AppCenter.h"

#include "bases/JIconsList.h"
#include "bases/LazyIcon.h"
#include "controls/JVclUtil.h"
#include "services/ShellServices.h"
#include "ui/ImageList.h"

#include <QAction>
#include <QPainter>

namespace {
constexpr int SmallSize = 16;
constexpr int LargeSize = 32;

// QPointer turns null when the list is freed, so callers get nullptr and not a dangling pointer.
QPointer<TAppItems> &currentItems()
{
    static QPointer<TAppItems> items;
    return items;
}

// The result is opaque: the icon is painted over a silver square, and a null icon gives the plain
// square.
QPixmap silverWith(const QIcon &icon, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(QColor(0xC0, 0xC0, 0xC0));
    if (!icon.isNull()) {
        QPainter painter(&pixmap);
        icon.paint(&painter, QRect(0, 0, size, size));
    }
    return pixmap;
}

void setTag(QAction *action, int tag) { action->setData(tag); }

// The form in which two names equal in any case are the same text: each code
// point case-folded, as QString::compare(Qt::CaseInsensitive) compares them.
QString nameKey(const QString &name)
{
    QString key;
    key.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name.at(i).unicode();
        // Joins a surrogate pair into one code point before folding, and the ++i inside skips its
        // second half. A lone surrogate is folded as it stands. "AppNode3" and "APPNODE3" both
        // become "appnode3".
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), name.at(++i).unicode());
        key.append(QChar::fromUcs4(QChar::toCaseFolded(c)));
    }
    return key;
}
}   // namespace

// --- TAppNode

TAppNode::TAppNode() = default;

TAppNode::TAppNode(TCollection *collection) : TAppNode() { SetCollection(collection); }

TAppNode::~TAppNode()
{
    // The collection's notice of a node freed directly comes when the node is
    // only an item any more.
    if (TAppItems *list = items())
        list->uncountName(this);
    QObject::disconnect(m_actionHandler);
    // This connection runs from the menu item to the action and does not involve the node as an
    // object, so Qt would not drop it when the node dies.
    QObject::disconnect(m_menuToAction);
}

TAppItems *TAppNode::items() const { return qobject_cast<TAppItems *>(Collection()); }

// The qualified call matters: the node's own GetDisplayName calls Name, so a virtual call here
// would recurse without end for an unnamed node.
QString TAppNode::Name() const { return m_name.isEmpty() ? TCollectionItem::GetDisplayName() : m_name; }

QString TAppNode::GetDisplayName() const { return Name(); }

// The duplicate check comes before any change, so a node keeps its old name when the exception is
// thrown. A change of case only, such as "Home" to "HOME", skips the check, because the list would
// find the node's own name. An empty name is accepted and brings back the default one.
void TAppNode::SetName(const QString &value)
{
    TAppItems *list = items();
    if (!value.isEmpty() && value.compare(m_name, Qt::CaseInsensitive) != 0)
        if (list && list->HasName(value))
            throw Exception(AppNodeDuplicateNameMessage);
    // The old key must leave the counts before countName overwrites it in the node.
    if (list)
        list->uncountName(this);
    m_name = value;
    if (list)
        list->countName(this);
}

// A node's own list wins over the collection's. Image indexes have a meaning only in the list
// returned here.
TIconsList *TAppNode::IconsList() const
{
    if (m_ownIcons)
        return m_ownIcons;
    const TAppItems *list = items();
    return list ? list->IconsList() : nullptr;
}

// A valid index in the icon list wins and the node's own icon is the fallback. Icon32 asks in the
// reverse order: its own icon first, then the list.
QIcon TAppNode::Icon16() const
{
    if (const TIconsList *list = IconsList(); list && list->IsValidIndex(m_imageIndex16))
        return list->IconAt(m_imageIndex16);
    return m_icon16;
}

QIcon TAppNode::Icon32() const
{
    if (!m_icon32.isNull())
        return m_icon32;
    if (const TIconsList *list = IconsList(); list && list->IsValidIndex(m_imageIndex32))
        return list->IconAt(m_imageIndex32);
    return m_icon32;
}

void TAppNode::SetIcon16(const QIcon &icon)
{
    m_icon16 = icon;
    redraw16();
    // The small icon is also shown by the linked action and menu item, so the links are refreshed
    // too. SyncLinks does not use the large icon, so SetIcon32 does without this.
    RedrawBitmaps();
}

void TAppNode::SetIcon32(const QIcon &icon)
{
    m_icon32 = icon;
    redraw32();
}

void TAppNode::SetImageIndex16(int value)
{
    if (value == m_imageIndex16)
        return;
    m_imageIndex16 = value;
    // The first index given serves both sizes until the other gets its own. With the large index
    // at -1, setting 5 here makes both 5, and a later SetImageIndex32(9) changes only the large
    // one.
    if (m_imageIndex32 < 0)
        m_imageIndex32 = value;
}

void TAppNode::SetImageIndex32(int value)
{
    if (value == m_imageIndex32)
        return;
    m_imageIndex32 = value;
    if (m_imageIndex16 < 0)
        m_imageIndex16 = value;
}

void TAppNode::SetVisible(bool value)
{
    m_visible = value;
    SyncLinks();
}

// The main window makes some three hundred nodes, and few of their pictures
// are ever shown: they are painted when first asked for.
void TAppNode::redraw16() { m_bitmap16Stale = true; }

void TAppNode::redraw32() { m_bitmap32Stale = true; }

// Paints only on the first call after a redraw was asked for; later calls return the cached
// picture. The reference points to that cache, so its content changes with the next repaint.
const QPixmap &TAppNode::Bitmap16() const
{
    if (m_bitmap16Stale) {
        m_bitmap16 = silverWith(Icon16(), SmallSize);
        m_bitmap16Stale = false;
    }
    return m_bitmap16;
}

const QPixmap &TAppNode::Bitmap32() const
{
    if (m_bitmap32Stale) {
        m_bitmap32 = silverWith(Icon32(), LargeSize);
        m_bitmap32Stale = false;
    }
    return m_bitmap32;
}

void TAppNode::RedrawBitmaps()
{
    redraw16();
    redraw32();
    SyncLinks();
}

void TAppNode::SetAction(QAction *action)
{
    // SyncLinks binds again only when there is an action and the owner is not loading. The old
    // action is therefore disconnected here, or it would go on running this node's handler.
    if (m_action != action)
        QObject::disconnect(m_actionHandler);
    m_action = action;
    SyncLinks();
}

void TAppNode::SetMenuItem(QAction *item)
{
    m_menuItem = item;
    if (item)
        setTag(item, m_sysId);
    SyncLinks();
}

void TAppNode::bindAction()
{
    // SyncLinks comes here on many changes. Without this, each pass would add a connection, and
    // after three passes one click would run the handler three times.
    QObject::disconnect(m_actionHandler);
    const TAppItems *list = items();
    if (!m_action || !list || !list->ExecuteHandler())
        return;
    // The handler is read at each trigger, so a node moved to another
    // collection runs that collection's.
    QAction *action = m_action;
    m_actionHandler = QObject::connect(action, &QAction::triggered, this, [this, action] {
        if (const TAppItems *owner = items(); owner && owner->ExecuteHandler())
            owner->ExecuteHandler()(action);
    });
}

// Pushes the node's state to its action and menu item. It may be called any number of times, since
// both connections are dropped before they are made again.
void TAppNode::SyncLinks()
{
    if (m_action) {
        m_action->setText(m_actionCaption.isEmpty() ? m_caption : m_actionCaption);
        m_action->setToolTip(m_caption);
        m_action->setStatusTip(m_caption);
        setTag(m_action, m_sysId);
        m_action->setVisible(m_visible);
        m_action->setIcon(Icon16());
        const TComponent *owner = items() ? qobject_cast<const TComponent *>(items()->GetOwner()) : nullptr;
        // While the owning component is loading, the action gets its texts and icon but no
        // handler; a SyncLinks after loading binds it.
        if (!(owner && owner->IsLoading()))
            bindAction();
    }
    if (m_menuItem) {
        setTag(m_menuItem, m_sysId);
        // Without an image index the item gets a silver-backed picture painted only when needed.
        // The icon is captured by value, so that later painting does not depend on the node.
        if (m_imageIndex16 >= 0)
            m_menuItem->setIcon(Icon16());
        else
            m_menuItem->setIcon(LazyIcon([icon = Icon16()] { return QIcon(silverWith(icon, SmallSize)); }));
    }
    QObject::disconnect(m_menuToAction);
    // The same object in both roles is left out, because its triggered signal would trigger it
    // again endlessly.
    if (m_action && m_menuItem && m_action != m_menuItem) {
        // The menu item shows the action: its text, hint, visibility and
        // state follow it and a click runs it.
        m_menuItem->setText(m_action->text());
        m_menuItem->setToolTip(m_action->toolTip());
        m_menuItem->setVisible(m_action->isVisible());
        m_menuItem->setEnabled(m_action->isEnabled());
        QAction *action = m_action;
        // The action is the connection's context, so freeing it removes the connection and the
        // captured pointer is not used afterwards.
        m_menuToAction = QObject::connect(m_menuItem.data(), &QAction::triggered, action, [action] { action->trigger(); });
    }
}

// Triggers just one of the two: a linked menu item passes its click to the action, so triggering
// both would run the command twice.
void TAppNode::Execute()
{
    if (m_action)
        m_action->trigger();
    else if (m_menuItem)
        m_menuItem->trigger();
}

// --- TAppItems

TAppItems::TAppItems(TPersistent *owner, TExecuteHandler handler)
    : TCollection(&TAppNode::staticMetaObject, FactoryOf<TAppNode>(), owner), m_handler(std::move(handler))
{
}

void TAppItems::Notify(TCollectionItem *item, TCollectionNotification action)
{
    TCollection::Notify(item, action);
    auto *node = qobject_cast<TAppNode *>(item);
    if (!node)
        return;
    if (action != cnAdded) {
        uncountName(node);
        return;
    }
    countName(node);
    const QString name = QStringLiteral("AppNode%1").arg(Count());
    // Only a node still carrying the default name is given an automatic one. With Count() at 3 it
    // is "AppNode3"; if that is taken, the node keeps the default.
    if (node->Name() == node->TCollectionItem::GetDisplayName() && !HasName(name))
        node->SetName(name);
}

// The key is kept in the node, so uncountName removes exactly what was added here even if the name
// has changed since. Counts are needed because unnamed nodes can share a default name: with two of
// them, removing one leaves 1 and HasName stays true.
void TAppItems::countName(TAppNode *node)
{
    node->m_nameKey = nameKey(node->Name());
    ++m_names[node->m_nameKey];
}

void TAppItems::uncountName(TAppNode *node)
{
    // A null key means the node is not counted, which makes a second call harmless when both
    // Notify and the destructor report the same node.
    if (node->m_nameKey.isNull())
        return;
    if (auto named = m_names.find(node->m_nameKey); named != m_names.end() && --*named <= 0)
        m_names.erase(named);
    node->m_nameKey = QString();
}

// Scans from the start, so the first node wins if a number occurs twice; nullptr when there is
// none.
TAppNode *TAppItems::FindBySysId(int sysId) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->SysId() == sysId)
            return Items(i);
    return nullptr;
}

QPixmap TAppItems::GetBitmapBySysId(int sysId) const
{
    const TAppNode *node = FindBySysId(sysId);
    return node ? node->Bitmap16() : QPixmap();
}

QIcon TAppItems::GetIconBySysId(int sysId) const
{
    const TAppNode *node = FindBySysId(sysId);
    if (!node)
        return {};
    if (const TIconsList *list = node->IconsList(); list && node->ImageIndex16() >= 0)
        return list->IconAt(node->ImageIndex16());
    return node->Icon16();
}

QString TAppItems::GetCaptionBySysId(int sysId) const
{
    const TAppNode *node = FindBySysId(sysId);
    return node ? node->Caption() : QString();
}

// Scans from the end, so the last node wins when several share an action. A null action finds the
// last node without one.
int TAppItems::IndexOfAction(const QAction *action) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Action() == action)
            return i;
    return -1;
}

int TAppItems::IndexOfMenuItem(const QAction *item) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->MenuItem() == item)
            return i;
    return -1;
}

bool TAppItems::HasName(const QString &name) const { return m_names.contains(nameKey(name)); }

int TAppItems::IndexOfName(const QString &name) const
{
    // Settles a miss from the name counts without walking the nodes.
    if (!HasName(name))
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TAppItems::ExecuteBySysId(int sysId) const
{
    if (TAppNode *node = FindBySysId(sysId))
        node->Execute();
}

void TAppItems::UpdateAll()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->RedrawBitmaps();
}

// Matches nodes by number: known ones are overwritten, new ones are added, and nodes found only in
// this list stay. Names are not taken over, and the actions and menu items are shared with the
// source, not copied.
void TAppItems::MergeFrom(const TAppItems *other)
{
    if (!other)
        return;
    for (int i = 0; i < other->Count(); ++i) {
        const TAppNode *source = other->Items(i);
        TAppNode *node = FindBySysId(source->SysId());
        if (!node)
            node = Add();
        node->SetSysId(source->SysId());
        // Keeps the copied image indexes pointing into the list they were made for, even if this
        // collection uses another.
        node->SetOwnIconsList(source->IconsList());
        node->SetCaption(source->Caption());
        node->SetActionCaption(source->ActionCaption());
        node->SetMenuItem(source->MenuItem());
        node->SetAction(source->Action());
        node->SetAppNodeMode(source->AppNodeMode());
        node->SetIcon16(source->Icon16());
        node->SetIcon32(source->Icon32());
        node->SetImageIndex16(source->ImageIndex16());
        // Must follow the small index, which may have filled in the large one. For a source with 5
        // and -1, the line above can leave 5 and 5, and this call puts -1 back.
        node->SetImageIndex32(source->ImageIndex32());
        node->SetVisible(source->Visible());
        // The index setters do not mark the pictures stale, so the pictures and links are
        // refreshed once everything is copied.
        node->RedrawBitmaps();
    }
}

// --- TAppCenter

TAppCenter::TAppCenter(TComponent *owner)
    : TComponent(owner), m_items(new TAppItems(this, [this](QObject *sender) { ActionExecute(sender); }))
{
    m_items->setParent(this);
}

TAppCenter::~TAppCenter()
{
    // The list is a child and is freed only after this body, so it is withdrawn first and nobody
    // finds the list of a center being destroyed.
    if (CurrentAppItems() == m_items)
        SetCurrentAppItems(nullptr);
}

void TAppCenter::ActionExecute(QObject *sender)
{
    const auto *action = qobject_cast<const QAction *>(sender);
    // A sender that is not an action gives -1, and negative numbers are dropped below.
    const int sysId = action ? MenuItemTag(action) : -1;
    if (sysId >= 0)
        DispatchSysId(sysId);
}

void TAppCenter::DispatchSysId(int sysId)
{
    if (!AppItemsExecute)
        return;
    // The current number is set before the handler runs, so the handler already sees the new one.
    // Without a handler nothing changes, and a node that is not home or child leaves the current
    // number alone.
    if (const TAppNode *node = m_items->FindBySysId(sysId); node && node->IsHomeOrChild())
        SetCurrSysId(sysId);
    AppItemsExecute(this, sysId);
}

void TAppCenter::SetVisibleByRight(const QString &rightKey, int sysId)
{
    const IUser *user = CurrentUser();
    TAppNode *node = m_items->FindBySysId(sysId);
    // Level 0 hides the node and level 1 or more shows it. Without a user or a node, visibility
    // stays as it was.
    if (user && node)
        node->SetVisible(user->GetLevel(rightKey) > 0);
}

void TAppCenter::SetIconsList(TIconsList *list)
{
    if (list == m_icons)
        return;
    m_icons = list;
    m_items->SetIconsList(list);
}

void TAppCenter::FillImageList(TImageList *images) const
{
    if (!m_icons || !images)
        return;
    // Icons are appended in list order, so their indexes match the icon list only if the image
    // list was empty.
    for (const QIcon &icon : m_icons->Icons())
        images->Add(icon);
}

TAppItems *CurrentAppItems() { return currentItems(); }

void SetCurrentAppItems(TAppItems *items) { currentItems() = items; }

// Falls back to the small icon when the node has no large one. A negative number or no current
// list gives an empty icon.
QIcon GetNodeLargeIcon(int sysId)
{
    const TAppItems *items = CurrentAppItems();
    const TAppNode *node = items && sysId >= 0 ? items->FindBySysId(sysId) : nullptr;
    if (!node)
        return {};
    const QIcon large = node->Icon32();
    return large.isNull() ? node->Icon16() : large;
}
