#pragma once
// "Grupy towarowe" of the main window: the goods classification tree (tree
// 300, root "Wszystkie") in the tree dialog "Grupy towarowe..." in editing
// mode; after OK the goods module reads the tree's symbols again. The main
// window offers the action while the goods place exists (installed after
// the goods register's place, which needs the goods data module).

inline constexpr const char *GoodsGroupsActionName = "ActionGrupyTowarowe";

// The dialog; true when its changes were saved.
bool EditGoodsGroups();
void RegisterGoodsGroupsAction();
void ReleaseGoodsGroupsAction();
// Adds the registration above to the places' data module (after the goods
// register's row).
void AddGoodsGroupsRegistration();
