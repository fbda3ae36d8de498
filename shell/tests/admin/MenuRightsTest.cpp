// The main window's nodes and actions by the user's rights: inside the menu
// steps a key the rights do not hold counts as shown, elsewhere as hidden;
// the bookkeeping nodes need "zapisyfk|poziom" and their own keys, except
// the two year-closing nodes; three entries follow their keys only when the
// keys are defined.

#include "body/MainMenuRights.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

TMenuRights rightsOf(const QHash<QString, int> &held, bool administrator = false)
{
    TMenuRightsReader reader;
    reader.AccountAdministrator = administrator;
    reader.Level = [held](const QString &key, int def) { return held.value(key, def); };
    reader.Defined = [held](const QString &key) { return held.contains(key); };
    return ComputeMenuRights(reader);
}

TEST(MenuRights, AnUndefinedDictionaryKeyShowsItsNodeWhileAnUndefinedNodeKeyHidesIt)
{
    const TMenuRights none = rightsOf({});
    EXPECT_TRUE(none.Nodes.value(5000));    // countries: "Slow_Kraje_widoczny_w_systemie" undefined
    EXPECT_FALSE(none.Nodes.value(2000));   // operations: "Kartoteka_operacji" undefined
    // The control files' node is not shown only to be refused.
    EXPECT_FALSE(none.Nodes.value(44019, true));
    EXPECT_TRUE(rightsOf({{QStringLiteral("JPK|Execute"), 1}}).Nodes.value(44019));
    // Administrator mode answers 5 for every key, the undefined one too.
    TMenuRightsReader admin;
    admin.Level = [](const QString &, int) { return 5; };
    admin.Defined = [](const QString &key) { return key != QStringLiteral("JPK|Execute"); };
    EXPECT_FALSE(ComputeMenuRights(admin).Nodes.value(44019, true));
    EXPECT_FALSE(none.DataExport);
    const TMenuRights denied = rightsOf({{QStringLiteral("Slow_Kraje_widoczny_w_systemie"), 0},
                                         {QStringLiteral("Kartoteka_operacji"), 1},
                                         {QStringLiteral("Eksport_Danych"), 2}});
    EXPECT_FALSE(denied.Nodes.value(5000));
    EXPECT_TRUE(denied.Nodes.value(5100));
    EXPECT_TRUE(denied.Nodes.value(2000));
    EXPECT_TRUE(denied.DataExport);
    // Without the dictionaries' menu none of its entries shows.
    const TMenuRights noMenu = rightsOf({{QStringLiteral("Slowniki_widoczne_w_systemie"), 0}});
    for (int id : {5000, 5100, 5500, 5610})
        EXPECT_FALSE(noMenu.Nodes.value(id, true)) << id;
}

TEST(MenuRights, BookkeepingNeedsItsLevelExceptTheYearClosing)
{
    QHash<QString, int> held{{QStringLiteral("zapisyfk|poziom"), 0}, {QStringLiteral("ZapisyFK|zamkniecieroku"), 3}};
    for (const TKeyedNode &n : BookkeepingNodes)
        held.insert(QString::fromUtf8(n.Key), 5);
    const TMenuRights closed = rightsOf(held);
    for (const TKeyedNode &n : BookkeepingNodes) {
        SCOPED_TRACE(n.Key);
        EXPECT_FALSE(closed.Nodes.value(n.SysId, true));
    }
    EXPECT_TRUE(closed.Nodes.value(2651));
    EXPECT_TRUE(closed.Nodes.value(2652));
    EXPECT_TRUE(closed.Nodes.value(5602));
    EXPECT_FALSE(closed.Visible.value(QStringLiteral("ActionKopiujPlanKont"), true));

    held[QStringLiteral("zapisyfk|poziom")] = 1;
    held[QStringLiteral("ZapisyFK|ksiegowanie")] = 0;
    held[QStringLiteral("ZapisyFK|zamkniecieroku")] = 0;
    const TMenuRights open = rightsOf(held);
    EXPECT_TRUE(open.Nodes.value(2600));
    EXPECT_FALSE(open.Nodes.value(2615, true));
    EXPECT_FALSE(open.Nodes.value(2651, true));
    EXPECT_FALSE(open.Nodes.value(2652, true));
    EXPECT_FALSE(open.Nodes.value(5602, true));
}

TEST(MenuRights, ThreeEntriesFollowTheirKeysOnlyWhenDefined)
{
    const QString zbior = QStringLiteral("ZbiorZestawien_widoczny_w_systemie");
    EXPECT_TRUE(rightsOf({{QStringLiteral("Zestawienia_Zelto"), 2}}).Nodes.value(2055));
    EXPECT_FALSE(rightsOf({{QStringLiteral("Zestawienia_Zelto"), 2}, {zbior, 0}}).Nodes.value(2055, true));
    EXPECT_TRUE(rightsOf({{QStringLiteral("Zestawienia_Zelto"), 0}, {zbior, 1}}).Nodes.value(2055));
}

TEST(MenuRights, AdministratorActionsFollowTheAccountsFlag)
{
    const TMenuRights plain = rightsOf({});
    EXPECT_FALSE(plain.Visible.value(QStringLiteral("ActionNewDB"), true));
    EXPECT_FALSE(plain.Visible.value(QStringLiteral("ActionOwnerPackage"), true));
    EXPECT_FALSE(plain.Enabled.value(QStringLiteral("ActionDatyGraniczne"), true));
    EXPECT_TRUE(rightsOf({{QStringLiteral("UstawianieGranicznejDatyEdycjiDokumentow"), 1}})
                    .Enabled.value(QStringLiteral("ActionDatyGraniczne")));
    const TMenuRights admin = rightsOf({}, true);
    EXPECT_TRUE(admin.Visible.value(QStringLiteral("ActionNewDB")));
    EXPECT_TRUE(admin.Visible.value(QStringLiteral("ActionOwnerPackage")));
    EXPECT_TRUE(admin.Enabled.value(QStringLiteral("ActionDatyGraniczne")));
}

}   // namespace

TEST(MenuRights, GoodsGroupsFollowTheirKeyAndTheDictionariesMenu)
{
    const QString name = QStringLiteral("ActionGrupyTowarowe");
    EXPECT_TRUE(rightsOf({}).Visible.value(name)) << "an undefined key shows it";
    EXPECT_FALSE(rightsOf({{QStringLiteral("Slow_Grupy_Towarowe_widoczny_w_systemie"), 0}}).Visible.value(name, true));
    EXPECT_FALSE(rightsOf({{QStringLiteral("Slowniki_widoczne_w_systemie"), 0}}).Visible.value(name, true));
}

// The organisational dictionaries' switch (and the dictionaries' menu) rule
// every node of that group, the HR ones included.
TEST(MenuRights, OrganisationalDictionariesFollowTheirSwitch)
{
    const TMenuRights off = rightsOf({{QStringLiteral("Slow_Organizacyjne_widoczne_w_systemie"), 0}});
    const TMenuRights noMenu = rightsOf({{QStringLiteral("Slowniki_widoczne_w_systemie"), 0}});
    const TMenuRights on = rightsOf({});
    for (int id : {5015, 5016, 5021, 5195, 5057, 42120}) {
        EXPECT_FALSE(off.Nodes.value(id, true)) << id;
        EXPECT_FALSE(noMenu.Nodes.value(id, true)) << id;
        EXPECT_TRUE(on.Nodes.value(id)) << id;
    }
    for (int invented : {5024, 5025})
        EXPECT_FALSE(on.Nodes.contains(invented)) << invented;
}
