#pragma once
// The catalogue of everything a main window can open: one TAppNode per
// entry, known by its SysId (the place id that its menu item and action
// carry as their tag), with caption, icons, mode, right key, and the menu
// item and action that show it. A TAppCenter holds the nodes in AppItems and
// turns the execution of any node's action into one event, AppItemsExecute
// (centre, SysId), which the main window's dispatcher handles.
//
// CurrentAppItems() is the node list of the active main window, through
// which any window finds the caption and icons of its node and executes a
// node by its id.
//
// Actions and menu items are not owned by the nodes: a node forgets one that
// is freed. Menu items are QActions in menus; a tag is the action's data()
// as an integer (MenuItemTag).

#include "bases/JIconsList.h"
#include "core/Collection.h"
#include "core/Component.h"
#include "core/Event.h"

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>


class TAppItems;
class TImageList;

namespace AppCenterEnums {
Q_NAMESPACE
// Only anmHome and anmChild nodes become the current node and appear in the
// list of open windows.
enum TAppNodeMode { anmHome, anmNone, anmModal, anmChild, anmSub };
Q_ENUM_NS(TAppNodeMode)
}   // namespace AppCenterEnums
using namespace AppCenterEnums;

// The refusal of a node name another node of the collection has.
inline const QString AppNodeDuplicateNameMessage = QStringLiteral("Powtórzona nazwa");

class TAppNode : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString ActionCaption READ ActionCaption WRITE SetActionCaption)
    Q_PROPERTY(AppCenterEnums::TAppNodeMode AppNodeMode READ AppNodeMode WRITE SetAppNodeMode)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ImageIndex16 READ ImageIndex16 WRITE SetImageIndex16)
    Q_PROPERTY(int ImageIndex32 READ ImageIndex32 WRITE SetImageIndex32)
    Q_PROPERTY(int SysId READ SysId WRITE SetSysId)
    Q_PROPERTY(QString CoreId READ CoreId WRITE SetCoreId)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
public:
    TAppNode();
    // Joins the collection at its end; in a TAppItems it is named
    // "AppNode<count>".
    explicit TAppNode(TCollection *collection);
    // Takes the centre's handler off its action and forgets action and menu item.
    ~TAppNode() override;

    // An empty name reads as the display name.
    QString Name() const;
    // Raises Exception(AppNodeDuplicateNameMessage) when another node of the
    // TAppItems has the name in any case; the old name stays then.
    void SetName(const QString &value);
    QString GetDisplayName() const override;

    QAction *MenuItem() const { return m_menuItem; }
    // The item's tag becomes SysId; SyncLinks.
    void SetMenuItem(QAction *item);
    QAction *Action() const { return m_action; }
    // The action takes caption, hint, tag, visibility and the centre's
    // execute handler; SyncLinks.
    void SetAction(QAction *action);
    QString ActionCaption() const { return m_actionCaption; }
    void SetActionCaption(const QString &value) { m_actionCaption = value; }
    TAppNodeMode AppNodeMode() const { return m_mode; }
    void SetAppNodeMode(TAppNodeMode value) { m_mode = value; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value) { m_caption = value; }

    // From the reachable icon list at ImageIndex16 when valid, else the own.
    QIcon Icon16() const;
    // The own large icon when not empty, else the icon list's at ImageIndex32.
    QIcon Icon32() const;
    void SetIcon16(const QIcon &icon);
    void SetIcon32(const QIcon &icon);
    int ImageIndex16() const { return m_imageIndex16; }
    // A new value also becomes ImageIndex32 while that is negative.
    void SetImageIndex16(int value);
    int ImageIndex32() const { return m_imageIndex32; }
    // A new value also becomes ImageIndex16 while that is negative.
    void SetImageIndex32(int value);
    int SysId() const { return m_sysId; }
    void SetSysId(int value) { m_sysId = value; }
    QString CoreId() const { return m_coreId; }
    void SetCoreId(const QString &value) { m_coreId = value; }
    bool Visible() const { return m_visible; }
    // Passed on to the action.
    void SetVisible(bool value);

    // The silver 16 and 32 pixel pictures with the icons drawn at the top
    // left; painted at the first question after the icons changed.
    const QPixmap &Bitmap16() const;
    const QPixmap &Bitmap32() const;
    // The node's own icon list (set when copied from another collection), else
    // its collection's; not owned.
    TIconsList *IconsList() const;
    void SetOwnIconsList(TIconsList *list) { m_ownIcons = list; }

    // Both bitmaps redrawn (at their next use), then SyncLinks.
    void RedrawBitmaps();
    // Gives the action and the menu item what the node says.
    void SyncLinks();
    // The action's trigger when there is an action, else the menu item's.
    void Execute();
    bool IsHomeOrChild() const { return m_mode == anmHome || m_mode == anmChild; }

private:
    TAppItems *items() const;
    friend class TAppItems;
    void redraw16();
    void redraw32();
    void bindAction();

    QPointer<QAction> m_menuItem;
    QPointer<QAction> m_action;
    QMetaObject::Connection m_actionHandler;
    QMetaObject::Connection m_menuToAction;
    QString m_name;
    // The key under which the node's name is counted in its TAppItems;
    // empty while it is in none.
    QString m_nameKey;
    QString m_actionCaption;
    TAppNodeMode m_mode = anmHome;
    QString m_caption;
    QIcon m_icon16;
    QIcon m_icon32;
    int m_imageIndex16 = -1;
    int m_imageIndex32 = -1;
    int m_sysId = -1;
    QString m_coreId;
    bool m_visible = true;
    mutable QPixmap m_bitmap16;
    mutable QPixmap m_bitmap32;
    mutable bool m_bitmap16Stale = true;
    mutable bool m_bitmap32Stale = true;
    QPointer<TIconsList> m_ownIcons;
};

class TAppItems : public TCollection {
    Q_OBJECT
public:
    // The handler every node's action runs (the centre's ActionExecute).
    using TExecuteHandler = std::function<void(QObject *sender)>;

    explicit TAppItems(TPersistent *owner = nullptr, TExecuteHandler handler = {});

    TAppNode *Add() { return static_cast<TAppNode *>(TCollection::Add()); }
    TAppNode *Items(int index) const { return static_cast<TAppNode *>(TCollection::Items(index)); }
    // The first node with the id; nullptr when none.
    TAppNode *FindBySysId(int sysId) const;
    // The small bitmap of the node; a null pixmap when none has the id.
    QPixmap GetBitmapBySysId(int sysId) const;
    // The icon list's icon at the node's ImageIndex16 when a list is reachable
    // and the index is not negative, else the node's Icon16; empty when none.
    QIcon GetIconBySysId(int sysId) const;
    // Empty when no node has the id.
    QString GetCaptionBySysId(int sysId) const;
    // The last index whose node holds the action (menu item); -1 when none.
    int IndexOfAction(const QAction *action) const;
    int IndexOfMenuItem(const QAction *item) const;
    // The first index whose name equals the text in any case; -1 when none.
    int IndexOfName(const QString &name) const;
    // Whether a node's name equals the text in any case (without a scan).
    bool HasName(const QString &name) const;
    // Execute of the node; nothing when no node has the id.
    void ExecuteBySysId(int sysId) const;
    // RedrawBitmaps of every node.
    void UpdateAll();
    // Takes over every node of the other collection: the node of the same
    // SysId here, or a new one, gets its SysId, icon list, captions, menu
    // item, action, mode, icons (as read), image indexes and visibility.
    void MergeFrom(const TAppItems *other);

    int CurrSysId() const { return m_currSysId; }
    void SetCurrSysId(int value) { m_currSysId = value; }
    // Not owned.
    TIconsList *IconsList() const { return m_icons; }
    void SetIconsList(TIconsList *list) { m_icons = list; }
    const TExecuteHandler &ExecuteHandler() const { return m_handler; }

protected:
    void Notify(TCollectionItem *item, TCollectionNotification action) override;

private:
    friend class TAppNode;
    // The names of the nodes by their case-folded form, with how many nodes
    // have each: a node's name is checked against all the others whenever
    // it is set, and the main window sets some three hundred.
    void countName(TAppNode *node);
    void uncountName(TAppNode *node);

    QHash<QString, int> m_names;
    int m_currSysId = -1;
    QPointer<TIconsList> m_icons;
    TExecuteHandler m_handler;
};

class TAppCenter : public TComponent {
    Q_OBJECT
public:
    explicit TAppCenter(TComponent *owner = nullptr);
    ~TAppCenter() override;

    TAppItems *AppItems() const { return m_items; }   // owned
    int CurrSysId() const { return m_items->CurrSysId(); }
    void SetCurrSysId(int value) { m_items->SetCurrSysId(value); }
    // (centre, SysId): the main window's dispatcher.
    TEvent<TAppCenter *, int> AppItemsExecute;

    // The sender's tag (an action or a menu item; -1 otherwise) to
    // DispatchSysId when it is not negative.
    void ActionExecute(QObject *sender);
    // Nothing without an AppItemsExecute handler. A home or child node of the
    // id becomes the current node; then the handler runs.
    void DispatchSysId(int sysId);
    void UpdateNodes() { m_items->UpdateAll(); }
    // With a logged user and a node of the id: the node is visible exactly
    // when the user's level for the right key is above 0.
    void SetVisibleByRight(const QString &rightKey, int sysId);
    TIconsList *IconsList() const { return m_icons; }
    // Not owned; the centre and its collection use the new list.
    void SetIconsList(TIconsList *list);
    // Every icon of the centre's icon list, in order.
    void FillImageList(TImageList *images) const;

private:
    TAppItems *m_items;
    QPointer<TIconsList> m_icons;
};

// The node list of the active main window; nullptr when none is set or it
// was freed.
TAppItems *CurrentAppItems();
void SetCurrentAppItems(TAppItems *items);
// The node's Icon32 when not empty, else its Icon16; empty without a node list,
// for a negative id or an id no node has.
QIcon GetNodeLargeIcon(int sysId);
