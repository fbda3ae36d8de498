#pragma once
// The main window's nodes: everything its menus, tool bar and explorer tree
// can open, each with its place id (SysId), caption, mode and whether the
// node starts visible. Two ids appear twice (2021, 44019); a lookup by id
// answers the first.

#include "bases/AppCenter.h"

#include <vector>

struct TMainNodeDef {
    int SysId;
    const char *Caption;   // UTF-8
    TAppNodeMode Mode;
    bool Visible;
    const char *CoreId;    // the cores catalogue's id; empty for most nodes
};

// In the order of the collection.
const std::vector<TMainNodeDef> &MainNodeTable();

// Appends one node per row of the table to the collection, named
// "AppNode<SysId>" (a second node of an id "AppNode<SysId>_2").
void FillMainNodes(TAppItems *Items);

// Nodes hidden at every rights update (three import entries of a
// credit-union banking system).
inline constexpr int AlwaysHiddenNodes[] = {2617, 2618, 2619};

// Nodes shown only where an area bound an action to them: the demo register
// exists in the demo firm's database only; the weighing desk's trips,
// weighings and archive (hidden in the table) show where their windows are
// registered, to users with the right "Wazenie_widoczne_w_systemie".
inline constexpr int RegisteredOnlyNodes[] = {2040, 4111, 4112, 4113};
