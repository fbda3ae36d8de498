#pragma once
// Which of the main window's nodes and menu entries the logged user's rights
// show, computed afresh at every rights broadcast. A node absent from the
// answer is left as the window's own rules set it (its place, the nodes
// hidden by default); an entry of Nodes can only narrow those rules.
//
// Inside the dictionary and module steps a right key the user's rights do
// not hold counts as level 1 (shown); everywhere else as level 0. The
// dictionary entries of the menu are nodes of this window, so their keys
// name nodes; a key of a group of dictionaries names its nodes.

#include <QHash>
#include <QString>
#include <functional>

struct TMenuRightsReader {
    // The level of a key (administrator mode answers 5); a key the user's
    // rights do not hold answers Default.
    std::function<int(const QString &Key, int Default)> Level;
    // Whether the user's rights hold the key.
    std::function<bool(const QString &Key)> Defined;
    // The account has the administrator flag.
    bool AccountAdministrator = false;
};

struct TMenuRights {
    QHash<int, bool> Nodes;
    // Shell actions by object name ("ActionNewDB", ...): shown / enabled.
    QHash<QString, bool> Visible;
    QHash<QString, bool> Enabled;
    bool DataExport = false;
};

TMenuRights ComputeMenuRights(const TMenuRightsReader &Reader);

// The bookkeeping nodes and their keys (all need "zapisyfk|poziom" too).
struct TKeyedNode {
    int SysId;
    const char *Key;
};
extern const TKeyedNode BookkeepingNodes[9];
