#pragma once
// The rights caches of the application data module: levels per kind group
// and per document kind, the warehouses' issue and receipt levels with the
// SQL conditions that leave out the warehouses without the right, and the
// level of "View_OLAP"; and which main-window nodes the user may see. The
// document controllers of the areas read them; they are recomputed on every
// "UPDATEUPRAWNIENIA".

#include <QString>
#include <array>
#include <functional>
#include <vector>

// What the caches read of the logged user's rights.
class IRightsReader {
public:
    virtual ~IRightsReader() = default;
    // The level of a key: 5 in administrator mode (or for an administrator
    // identity); a key the rights do not define answers the default level.
    virtual int Level(const QString &Key) = 0;
    // Whether the user's rights define the key.
    virtual bool Defined(const QString &Key) = 0;
    // The level answered for undefined keys; DefaultLevelFromDictionary
    // answers each key's dictionary default.
    virtual void SetDefaultLevel(int Level) = 0;
};

inline constexpr int KindGroupCount = 18;
inline constexpr int KindCount = 112;
inline constexpr int WarehouseCount = 9;
// The kind whose group key is an order kind's whatever its group.
inline constexpr int KindExport = 52;

class TRightCaches {
public:
    TRightCaches();

    // The kind's group 0..17, or -1 for a kind the table does not know.
    std::function<int(int Kind)> KindGroup;

    // Recomputes every cache from the rights; afterwards undefined keys
    // answer their dictionary's default level.
    void Recompute(IRightsReader &Rights);

    [[nodiscard]] int GroupLevel(int Group) const;
    [[nodiscard]] int KindLevel(int Kind) const;
    [[nodiscard]] int IssueLevel(int Warehouse) const;     // 1..9
    [[nodiscard]] int ReceiptLevel(int Warehouse) const;   // 1..9
    // "idnmagazynu <> n" joined by " and " for the warehouses of level 1 or less.
    [[nodiscard]] const QString &IssueCondition() const { return m_issueCondition; }
    [[nodiscard]] const QString &ReceiptCondition() const { return m_receiptCondition; }
    [[nodiscard]] int OlapLevel() const { return m_olapLevel; }

    // The group's right key ("???" for a group without one; kind 52 always
    // "zmng|rodzaj|EX").
    static QString GroupRightKey(int Group, int Kind = -1);

    // Whether the user may see the node of the place id.
    static bool IsPlaceVisible(IRightsReader &Rights, int PlaceId);

private:
    void loadGroupLevels(IRightsReader &Rights);
    void loadKindLevels(IRightsReader &Rights);
    void loadWarehouses(IRightsReader &Rights, const QString &OwnKey, const QString &AllKey, std::vector<int> &Levels,
                        QString &Condition);

    std::array<int, KindGroupCount> m_groupLevels;
    std::array<int, KindCount> m_kindLevels;
    std::vector<int> m_issueLevels, m_receiptLevels;
    QString m_issueCondition, m_receiptCondition;
    int m_olapLevel = 0;
};
