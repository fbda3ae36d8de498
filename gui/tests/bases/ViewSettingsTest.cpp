/*
 * Checks view settings that are kept as the single record of a data set, using a small subclass
 * that defines four fields with their defaults. Values are read and written by field name. A write
 * stores the value, raises OnSettingsChanged with the field tagged only while the event runs, and
 * moves the check mark among the radio actions tied to that field. Each test calls Init before it
 * touches a setting.
 */
#include "bases/VqGUISettings.h"

#include "bases/JAction.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <gtest/gtest.h>

namespace {

// The settings of a search window: "Rodzaj" -1000, the rest without a
// default (0); the two radio groups are display widths 1 and 2.
class TSearchSettings : public TGUIViewSettingsPersist {
public:
    using TGUIViewSettingsPersist::TGUIViewSettingsPersist;

protected:
    TDataSet *GetSettingsDataSet() override { return CreateSettingsDataSet(); }
    void DefineSettingsFields(TDataSet *ds) override
    {
        // The number after the type is the display width, and AddRadioAction takes the same number
        // to find the field its action follows. Two fields with one width could not be told apart,
        // so keep them distinct.
        AddSettingField(ds, ftInteger, 1, Variant(-1000), QStringLiteral("Rodzaj"));
        AddSettingField(ds, ftInteger, 2, Variant::Null(), QStringLiteral("Szuflada"));
        AddSettingField(ds, ftInteger, 3, Variant::Null(), QStringLiteral("StatusView"));
        AddSettingField(ds, ftString, 4, Variant(QStringLiteral("abc")), QStringLiteral("Tekst"));
    }
};

} // namespace

TEST(ViewSettings, StartsFromTheDefaultsWithNothingChanged)
{
    TSearchSettings s;
    s.Init();
    EXPECT_EQ(s.GetInteger(QStringLiteral("Rodzaj")), -1000);
    EXPECT_EQ(s.GetInteger(QStringLiteral("Szuflada")), 0);
    EXPECT_FALSE(s.IsChanged(QStringLiteral("Rodzaj")));
    EXPECT_FALSE(s.IsChanged(QStringLiteral("Szuflada")));
    EXPECT_FALSE(s.Modified());
    ASSERT_TRUE(s.DataSource()->DataSet());
    EXPECT_EQ(s.DataSource()->DataSet()->RecordCount(), 1);
    // Reading an unknown name throws, whereas writing one is silently ignored, as the next test
    // shows.
    EXPECT_THROW(s.GetInteger(QStringLiteral("Brak")), Exception);
}

TEST(ViewSettings, OnlyTheChangedFieldIsTaggedInsideTheEvent)
{
    TSearchSettings s;
    s.Init();
    int calls = 0;
    // Each flag starts opposite to the value expected, so an event that never ran could not pass
    // the checks.
    bool lastChanged = false, rodzaj = true, szuflada = false;
    s.OnSettingsChanged = [&](TGUIViewSettingsPersist *sender, bool changed) {
        ++calls;
        lastChanged = changed;
        // The tags have to be read here through the sender: once SetValue returns they are
        // cleared, while Modified stays true.
        rodzaj = sender->IsChanged(QStringLiteral("Rodzaj"));
        szuflada = sender->IsChanged(QStringLiteral("Szuflada"));
    };
    s.SetValue(QStringLiteral("Szuflada"), Variant(3), true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(lastChanged);
    EXPECT_TRUE(szuflada);
    EXPECT_FALSE(rodzaj);
    EXPECT_FALSE(s.IsChanged(QStringLiteral("Szuflada"))) << "after the event nothing counts as changed";
    EXPECT_TRUE(s.Modified());
    EXPECT_EQ(s.GetInteger(QStringLiteral("Szuflada")), 3);

    // Without notice: the value is set, the event says "no change".
    s.SetValue(QStringLiteral("Rodzaj"), Variant(5), false);
    EXPECT_EQ(calls, 2);
    // The first event left this flag true, so false proves that the second one reported its own
    // state.
    EXPECT_FALSE(lastChanged);
    EXPECT_EQ(s.GetInteger(QStringLiteral("Rodzaj")), 5);

    // Letter case alone is no change.
    s.SetValue(QStringLiteral("Tekst"), Variant(QStringLiteral("ABC")), true);
    EXPECT_FALSE(s.IsChanged(QStringLiteral("Tekst")));
    // The event is still raised for a value differing only in case, which takes the count from 2
    // to 3.
    EXPECT_EQ(calls, 3);

    // A name without a field does nothing.
    s.SetValue(QStringLiteral("Brak"), Variant(1), true);
    EXPECT_EQ(calls, 3);
}

TEST(ViewSettings, RadioActionsFollowTheirField)
{
    TSearchSettings s;
    s.Init();
    TActionKeltNET all, drawer2, drawer3, status3;
    // The core id is the text of the field value that checks the action: "-1000" matches the
    // default of "Rodzaj". drawer3 and status3 share "3" on purpose, so only their group keeps
    // them apart.
    for (auto [a, core] : {std::pair{&all, "-1000"}, {&drawer2, "2"}, {&drawer3, "3"}, {&status3, "3"}}) {
        a->setCheckable(true);
        a->SetCoreId(QString::fromLatin1(core));
    }
    s.AddRadioAction(&all, 1);
    s.AddRadioAction(&drawer2, 2);
    s.AddRadioAction(&drawer3, 2);
    s.AddRadioAction(&status3, 3);
    s.SetValue(QStringLiteral("Szuflada"), Variant(3), false);
    EXPECT_TRUE(drawer3.isChecked()) << "radio actions follow even without notice";
    EXPECT_FALSE(drawer2.isChecked());
    EXPECT_FALSE(status3.isChecked()) << "another group";
    // "Rodzaj" already holds -1000 here, yet its action is unchecked: neither adding the action
    // nor a change in another group checks it.
    EXPECT_FALSE(all.isChecked());
    // The value first moves away to 7, so that the write below is a real change back to -1000.
    s.SetValue(QStringLiteral("Rodzaj"), Variant(7), true);
    s.SetValue(QStringLiteral("Rodzaj"), Variant(-1000), true);
    EXPECT_TRUE(all.isChecked());
}
