// The rights caches and the nodes' visibility over a user's rights.

#include "sorvan/DocumentKinds.h"
#include "sorvan/RightCaches.h"
#include "user/UprawnieniaList.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// Rights as the logged user's list answers them: defined keys their level,
// undefined ones the default level (or the dictionary's default), and 5 for
// every key in administrator mode.
class FakeRights : public IRightsReader {
public:
    QHash<QString, int> Levels;
    QHash<QString, int> DictionaryDefaults;
    // Administrator mode is asked first in Level, so it wins even over a key defined with 0.
    bool Admin = false;
    // Not fixed for a test: recomputing the caches may change it through SetDefaultLevel.
    int DefaultLevel = 0;

    int Level(const QString &Key) override
    {
        if (Admin)
            return rlDelete;
        if (Levels.contains(Key))
            return Levels.value(Key);
        // With the special value the dictionary decides key by key, and a key it does not list
        // gives 0.
        return DefaultLevel == DefaultLevelFromDictionary ? DictionaryDefaults.value(Key, 0) : DefaultLevel;
    }
    // Takes no notice of administrator mode: a key without a level stays undefined there too.
    bool Defined(const QString &Key) override { return Levels.contains(Key); }
    void SetDefaultLevel(int Level) override { DefaultLevel = Level; }
};

int kindGroup(int Kind) { return DocumentKinds()->Group(Kind); }

TRightCaches caches(int (*group)(int) = kindGroup)
{
    // The group function has to be set before Recompute, which uses it to find each kind's group.
    TRightCaches c;
    c.KindGroup = group;
    return c;
}

}   // namespace

TEST(RightCaches, KindLevelsFollowTheirKeysAndGroups)
{
    FakeRights rights;
    rights.Levels = {{QStringLiteral("opng|rodzaj|ST"), 3}, {QStringLiteral("opng|rodzaj|MG|WZ"), 2}};
    TRightCaches c = caches();
    c.Recompute(rights);
    EXPECT_EQ(c.GroupLevel(0), 3);
    EXPECT_EQ(c.GroupLevel(1), 4) << "an undefined group key gives its group level 4";
    EXPECT_EQ(c.KindLevel(10), 2);
    EXPECT_EQ(c.KindLevel(0), 3) << "a sales kind without a key of its own takes its group's lower level";
    EXPECT_EQ(c.KindLevel(1), 0) << "an undefined key of a document kind gives 0 outside administrator mode";
    rights.Admin = true;
    c.Recompute(rights);
    EXPECT_EQ(c.KindLevel(1), 5);
}

TEST(RightCaches, LowerOnlyGroupsKeepTheLowerLevelAcrossRecomputations)
{
    FakeRights rights;
    // Puts kind 6 in group 1 and kind 40 in group 5, and leaves every other kind without a group.
    TRightCaches c = caches([](int kind) { return kind == 6 ? 1 : kind == 40 ? 5 : -1; });
    rights.Levels = {{QStringLiteral("opng|rodzaj|ZT"), 2}, {QStringLiteral("opng|rodzaj|WE"), 2}};
    c.Recompute(rights);
    EXPECT_EQ(c.KindLevel(6), 2);
    EXPECT_EQ(c.KindLevel(40), 2);
    // The same cache object is used again, so the levels of the first pass are still in it. Kind 6
    // keeps the lower of 2 and 5, while kind 40 goes up to 5.
    rights.Levels = {{QStringLiteral("opng|rodzaj|ZT"), 5}, {QStringLiteral("opng|rodzaj|WE"), 5}};
    c.Recompute(rights);
    EXPECT_EQ(c.KindLevel(6), 2) << "group 1 keeps the lower of its previous level and the group's";
    EXPECT_EQ(c.KindLevel(40), 5) << "group 5 always takes the group level";
}

TEST(RightCaches, OrderKindKeysCountOnlyWhenDefined)
{
    FakeRights rights;
    rights.Levels = {{QStringLiteral("zmng|poziom"), 3}};
    TRightCaches c = caches();
    c.Recompute(rights);
    EXPECT_EQ(c.KindLevel(87), 3) << "neither OF nor WE defined: the group's level stays";
    rights.Levels.insert(QStringLiteral("zmng|rodzaj|OF"), 1);
    rights.Levels.insert(QStringLiteral("zmng|rodzaj|WE"), 4);
    c.Recompute(rights);
    EXPECT_EQ(c.KindLevel(87), 4) << "both defined: WE is read last";
    // The second argument picks the kind's own key within the group; a group without a key gives
    // the placeholder below.
    EXPECT_EQ(TRightCaches::GroupRightKey(7, 52), QStringLiteral("zmng|rodzaj|EX"));
    EXPECT_EQ(TRightCaches::GroupRightKey(15), QStringLiteral("???"));
}

TEST(RightCaches, WarehousesWithoutTheRightAreLeftOutOfTheConditions)
{
    FakeRights rights;
    rights.Levels = {{QStringLiteral("magazyny|rozchod"), 3},  {QStringLiteral("magazyny|2|rozchod"), 1},
                     {QStringLiteral("magazyny|5|rozchod"), 0}, {QStringLiteral("magazyny|7|rozchod"), 2},
                     {QStringLiteral("magazyny|przychod"), 5}};
    TRightCaches c = caches();
    c.Recompute(rights);
    // Warehouse 2 with level 1 and warehouse 5 with level 0 are left out, while 7 with level 2
    // stays, so issuing needs at least 2.
    EXPECT_EQ(c.IssueCondition(), QStringLiteral("idnmagazynu<>2 and idnmagazynu<>5"));
    // Warehouse 1 has no key of its own and takes the general level 3.
    EXPECT_EQ(c.IssueLevel(1), 3);
    EXPECT_EQ(c.IssueLevel(7), 2);
    // With nothing to leave out the condition is empty.
    EXPECT_EQ(c.ReceiptCondition(), QString());
    rights.Levels.remove(QStringLiteral("magazyny|przychod"));
    c.Recompute(rights);
    EXPECT_EQ(c.ReceiptLevel(4), 0) << "an undefined key counts as 0 here";
    EXPECT_TRUE(c.ReceiptCondition().endsWith(QStringLiteral("idnmagazynu<>9")));
}

TEST(RightCaches, AfterARecomputationUndefinedKeysAnswerTheDictionarysDefault)
{
    FakeRights rights;
    rights.DictionaryDefaults = {{QStringLiteral("nowy_klucz"), 2}};
    TRightCaches c = caches();
    c.Recompute(rights);
    // Asks the rights, not the cache: Recompute leaves them in the mode where the dictionary
    // answers for undefined keys.
    EXPECT_EQ(rights.Level(QStringLiteral("nowy_klucz")), 2);
    EXPECT_EQ(rights.Level(QStringLiteral("bez_domyslnego")), 0) << "not 5";
}

TEST(RightCaches, PlaceVisibility)
{
    struct Case {
        const char *name;
        int place;
        QHash<QString, int> levels;
        bool admin;
        bool visible;
    };
    // An undefined key hides the chart of accounts but not a place whose key counts only when
    // defined. Place 2630 stays hidden even from an administrator.
    const Case cases[] = {
        {"a place no rule names", 1200, {}, false, true},
        {"a place never shown", 2630, {}, true, false},
        {"the chart of accounts with its key", 5600, {{QStringLiteral("PL_SL_PLAN_KONT"), 1}}, false, true},
        {"the chart of accounts without the right", 5600, {{QStringLiteral("PL_SL_PLAN_KONT"), 0}}, false, false},
        {"the chart of accounts, key undefined", 5600, {}, false, false},
        {"administrator mode", 5600, {}, true, true},
        {"a when-defined key left undefined", 2080, {}, false, true},
        {"a when-defined key at 0", 2080, {{QStringLiteral("Obroty_Zamowien"), 0}}, false, false},
        {"tax offices' dictionary, undefined", 5017, {}, false, true},
        {"the weighings with the right", 4112, {{QStringLiteral("Wazenie_widoczne_w_systemie"), 1}}, false, true},
        {"the trips without the right", 4111, {}, false, false},
        {"the weighings' archive, administrator", 4113, {}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeRights rights;
        rights.Levels = c.levels;
        rights.Admin = c.admin;
        // Called on the class with the rights passed in, so no cache has to be recomputed first.
        EXPECT_EQ(TRightCaches::IsPlaceVisible(rights, c.place), c.visible);
    }
}
