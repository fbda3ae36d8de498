/*
 * Builds, copies and merges menus whose items are QAction objects, an item's children being the
 * actions of its sub-menu. New items go through NewMenuItem() and InsertMenuItem(). Copies go
 * through copyOf(), which calls CopyMenuItems() for the children, which calls copyOf() again, so a
 * whole branch is copied. Items are owned by the parent object of the item they are made for, not
 * by the menu that shows them.
 */
#include "controls/JVclUtil.h"

#include <QActionGroup>
#include <QCursor>
#include <QMenu>

namespace {
// The menu that holds the item's children, made when asked for.
QMenu *childMenu(QAction *item, bool make)
{
    if (!item->menu() && make) {
        // If the item's parent is not a widget the menu gets no parent, and setMenu() does not
        // take ownership either; the connection below is then what frees it.
        auto *menu = new QMenu(qobject_cast<QWidget *>(item->parent()));
        // The sub-menu lives as long as its item.
        QObject::connect(item, &QObject::destroyed, menu, &QObject::deleteLater);
        item->setMenu(menu);
    }
    return item->menu();
}

QList<QAction *> children(const QAction *item) { return item->menu() ? item->menu()->actions() : QList<QAction *>(); }

// The menu the item is shown in.
QMenu *ownMenu(const QAction *item)
{
    // An action can be shown in several places; the first menu found counts. Null means that it is
    // in no menu.
    for (QObject *o : item->associatedObjects())
        if (auto *m = qobject_cast<QMenu *>(o))
            return m;
    return nullptr;
}

TJMenuItem *copyOf(const QAction *source, QObject *owner)
{
    auto *item = new TJMenuItem(owner);
    CopyMenuItemProps(item, source);
    if (source->isSeparator())
        item->setSeparator(true);
    // The copied children get the same owner as this copy, at whatever depth they are.
    CopyMenuItems(item, source, false);
    return item;
}
}   // namespace

int MenuItemTag(const QAction *item) { return item ? item->data().toInt() : 0; }

TJMenuItem *NewMenuItem(QAction *parent, const QString &caption, int tag)
{
    if (!parent)
        return nullptr;
    // The item is made but not yet shown in a menu; InsertMenuItem() places it.
    auto *item = new TJMenuItem(caption, parent->parent());
    item->setData(tag);
    if (caption == QLatin1String("-"))
        item->setSeparator(true);
    return item;
}

TJMenuItem *InsertMenuItem(QAction *parent, const QString &caption, int tag, int index)
{
    TJMenuItem *item = NewMenuItem(parent, caption, tag);
    if (!item)
        return nullptr;
    QMenu *menu = childMenu(parent, true);
    const QList<QAction *> list = menu->actions();
    // An index outside the list appends, as insertAction() does for a null position. With three
    // entries, index 1 goes before the second, and 3 or -1 goes to the end.
    menu->insertAction(index >= 0 && index < list.size() ? list[index] : nullptr, item);
    return item;
}

TJMenuItem *AddMenuItem(QAction *parent, const QString &caption, int tag)
{
    // The null check has to come first, since children() reads through the pointer. The child
    // count as index means the end.
    return parent ? InsertMenuItem(parent, caption, tag, int(children(parent).size())) : nullptr;
}

TJMenuItem *AddMenuSeparator(QAction *parent) { return AddMenuItem(parent, QStringLiteral("-"), 0); }

void CopyMenuItemProps(QAction *target, const QAction *source)
{
    if (!target || !source)
        return;
    target->setEnabled(source->isEnabled());
    target->setToolTip(source->toolTip());
    target->setStatusTip(source->statusTip());
    target->setText(source->text());
    target->setVisible(source->isVisible());
    target->setCheckable(source->isCheckable());
    target->setChecked(source->isChecked());
    // In an exclusive group the copy joins its source's choice, so checking one entry unchecks the
    // others, copies included.
    if (source->actionGroup() && source->actionGroup()->isExclusive())
        source->actionGroup()->addAction(target);
    target->setData(source->data());
    // Properties that the source does not have, and a null icon further down, leave the target's
    // own values alone.
    for (const char *name : {"ImageIndex", "HelpContext"})
        if (source->property(name).isValid())
            target->setProperty(name, source->property(name));
    if (!source->icon().isNull())
        target->setIcon(source->icon());
    // The click runs what the source's click runs.
    QObject::connect(target, &QAction::triggered, source, &QAction::triggered);
}

void CopyMenuItems(QAction *target, const QAction *source, bool after)
{
    if (!target || !source)
        return;
    // The list is taken before anything is added, so copies put into the same menu are not copied
    // again.
    const QList<QAction *> items = children(source);
    if (items.isEmpty())
        return;
    if (!after) {
        QMenu *menu = childMenu(target, true);
        for (const QAction *a : items)
            menu->addAction(copyOf(a, target->parent()));
        return;
    }
    QMenu *menu = ownMenu(target);
    if (!menu)
        return;
    // One after another behind the target: each goes before the item that
    // followed the target.
    const QList<QAction *> list = menu->actions();
    const qsizetype at = list.indexOf(target);
    QAction *before = at + 1 < list.size() ? list[at + 1] : nullptr;
    // With the menu T, X and the children a, b, X stays the fixed point: first T, a, X, then T, a,
    // b, X. A null position, when T is last, appends.
    for (const QAction *a : items)
        menu->insertAction(before, copyOf(a, target->parent()));
}

void MergePopupMenuItems(QAction *item, const QMenu *popup)
{
    if (!item || !popup)
        return;
    if (!children(item).isEmpty())
        AddMenuSeparator(item);
    QMenu *menu = childMenu(item, true);
    for (const QAction *a : popup->actions())
        menu->addAction(copyOf(a, item->parent()));
}

void InsertPopupItemsBefore(const QMenu *popup, QAction *item)
{
    if (!popup || !item)
        return;
    QMenu *menu = ownMenu(item);
    if (!menu)
        return;
    // A line before the item and one after it, unless one is there already.
    const QList<QAction *> list = menu->actions();
    // The position refers to the list as it was before lines are added. From A, item, B and a
    // popup with p, q comes A, line, p, q, item, line, B. At either end of the menu no line is
    // added on that side.
    const qsizetype at = list.indexOf(item);
    QAction *lineBefore = at > 0 && list[at - 1]->isSeparator() ? list[at - 1] : nullptr;
    if (!lineBefore && at > 0)
        lineBefore = menu->insertSeparator(item);
    if (!(at + 1 < list.size() && list[at + 1]->isSeparator()) && at + 1 < list.size())
        menu->insertSeparator(list[at + 1]);
    for (const QAction *a : popup->actions())
        menu->insertAction(item, copyOf(a, item->parent()));
}

void PopupMenuAtCursor(QMenu *popup)
{
    if (!popup)
        return;
    // A popup without the property opens; only a value that reads as false holds it back.
    const QVariant autoPopup = popup->property("AutoPopup");
    if (!autoPopup.isValid() || autoPopup.toBool())
        popup->popup(QCursor::pos());
}
