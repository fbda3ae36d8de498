#pragma once
// The contact list in widgets: a grid of its entries with their kind icons,
// and the numbered menu items of the list and of the call history. A menu
// item is a QAction; its sub-items are the actions of its sub-menu; a tag is
// the item's data() (MenuItemTag). Choosing an item is the caller's to wire:
// ExecutePhoneCommand(tag, owner, list).

#include "parties/commaddr/TelList.h"

class QAction;
class QMenu;
class QTableWidget;

// One row per entry: column 0 the value with the kind's icon (the kind also
// as the cell's Qt::UserRole data), column 1 the label without its kind
// digit. Rows beyond the list are removed; the cells are read-only.
void FillPhoneGrid(const TTelList &List, QTableWidget *Grid);

// The item's first sub-item shows "(Brak)", visible and disabled; the other
// sub-items tagged 1000..1004 are hidden; then sub-item i (tagged
// 1000..1004) shows entry i as "&<i+1> label: value" with the kind's icon,
// enabled, for as many entries as there are sub-items.
void FillPhoneMenu(QAction *Item, const TTelList &List);
// The same for the call history with the tags 2000..2004; every sub-item but
// the first is hidden first, whatever its tag.
void FillHistoryMenu(QAction *Item);
// FillPhoneMenu on the popup's items, then FillHistoryMenu on its first item tagged 999.
void FillPhonePopup(QMenu *Popup, const TTelList &List);
