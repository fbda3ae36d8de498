/*
 * Puts a telephone list into a table or into menu actions that already exist. The list's menu, the
 * call history and the popup share fillItems, which recognises its items by tag and shows, hides
 * or relabels them without adding or removing any.
 */
#include "parties/commaddr/windows/PhoneWidgets.h"

#include "parties/commaddr/windows/AddrKindIcons.h"
#include "parties/commaddr/Telephony.h"

#include "controls/JVclUtil.h"
#include "ui/ImageList.h"

#include <QMenu>
#include <algorithm>
#include <QTableWidget>

namespace {
const QString NoEntriesCaption = QStringLiteral("(Brak)");

void setKind(QAction *item, int kind)
{
    item->setProperty("ImageIndex", kind);
    item->setIcon(AddressKindImages()->Icon(kind));
}

// The numbered items of one list in the given items (a sub-menu's actions).
void fillItems(const QList<QAction *> &items, const TTelList &list, int firstTag, bool hideAllButFirst)
{
    if (items.isEmpty())
        return;
    // The range is half open: from 1000 with five entries it accepts 1000 to 1004, not 1005.
    auto tagged = [firstTag](const QAction *a) {
        const int tag = MenuItemTag(a);
        return tag >= firstTag && tag < firstTag + CallHistorySize;
    };
    // The first item becomes the placeholder whatever its tag; the loop below overwrites it if the
    // list has an entry and the item is tagged.
    items[0]->setVisible(true);
    items[0]->setEnabled(false);
    items[0]->setText(NoEntriesCaption);
    items[0]->setIcon(QIcon());
    items[0]->setProperty("ImageIndex", -1);
    for (qsizetype i = 1; i < items.size(); ++i)
        if (hideAllButFirst || tagged(items[i]))
            items[i]->setVisible(false);
    // Entries beyond the items are dropped. Five items and three entries fill items 0 to 2, and
    // the tagged rest stays hidden.
    const qsizetype count = std::min(items.size(), list.size());
    for (qsizetype i = 0; i < count; ++i) {
        QAction *item = items[i];
        // Item and entry share one index, so an untagged item leaves its entry out instead of
        // shifting the rest.
        if (!tagged(item))
            continue;
        item->setVisible(true);
        item->setEnabled(true);
        // The caption goes in last, so a "%1" within it is not replaced.
        item->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(list.GetEntryCaption(int(i))));
        setKind(item, list.GetEntryKind(int(i)));
    }
}

// No item or no sub-menu gives an empty list, on which fillItems does nothing.
QList<QAction *> subItems(const QAction *item) { return item && item->menu() ? item->menu()->actions() : QList<QAction *>(); }
}   // namespace

void FillPhoneGrid(const TTelList &List, QTableWidget *Grid)
{
    if (!Grid)
        return;
    if (Grid->columnCount() < 2)
        Grid->setColumnCount(2);
    Grid->setRowCount(int(List.size()));
    for (int i = 0; i < List.size(); ++i) {
        const int kind = List.GetEntryKind(i);
        auto *value = new QTableWidgetItem(AddressKindImages()->Icon(kind), List.GetEntryValue(i));
        value->setData(Qt::UserRole, kind);
        value->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        auto *label = new QTableWidgetItem(List.GetEntryLabel(i));
        label->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        Grid->setItem(i, 0, value);
        Grid->setItem(i, 1, label);
    }
}

void FillPhoneMenu(QAction *Item, const TTelList &List) { fillItems(subItems(Item), List, PhoneListTag, false); }

void FillHistoryMenu(QAction *Item) { fillItems(subItems(Item), CallHistory(), HistoryListTag, true); }

void FillPhonePopup(QMenu *Popup, const TTelList &List)
{
    if (!Popup)
        return;
    const QList<QAction *> items = Popup->actions();
    fillItems(items, List, PhoneListTag, false);
    for (QAction *item : items)
        if (MenuItemTag(item) == HistoryMenuTag) {
            FillHistoryMenu(item);
            break;
        }
}
