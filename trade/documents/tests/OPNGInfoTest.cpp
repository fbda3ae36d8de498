/*
 * Checks how TOPNGInfo takes its document settings from an IRegKelt store: defaults where nothing
 * was written, the stored values where something was. A test writes under TOPNGInfo::SettingsPath
 * first and then passes the same store to LoadDocumentSettings, which may run again on an object
 * already loaded.
 */
#include "trade/documents/OPNGInfo.h"

#include "settings/D_RegKelt.h"
#include "support/WorkFixture.h"

#include <gtest/gtest.h>

class OPNGInfoTest : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // The base SetUp must run first because it prepares conn. A row left in IReg could replace
        // a default that the tests expect.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM IReg"));
    }
};

TEST_F(OPNGInfoTest, WithoutSettingsTheDefaultsHold)
{
    TDRegKelt regKelt;
    IRegKelt &store = regKelt;
    TOPNGInfo info;
    info.LoadDocumentSettings(&store);
    EXPECT_EQ(info.IloscPrecision, 2);
    EXPECT_EQ(info.CenyPrecision, 2);
    EXPECT_EQ(info.CenyPrecisionWalutowe, 4);
    EXPECT_EQ(info.CenyZamPrecision, 2);
    EXPECT_EQ(info.ViewLastDni, 31);
    EXPECT_EQ(info.ZamDniRealizacji, 5);
    EXPECT_EQ(info.IloscRecepturyPrecision, 4);
    EXPECT_EQ(info.DataZabrOper, EncodeDate(2000, 1, 1));
    EXPECT_EQ(info.DataZabrOperZakupy, EncodeDate(2000, 1, 1));
    EXPECT_FALSE(info.DrukarkaFiskalna);
    EXPECT_FALSE(info.Rezerwacja);
}

TEST_F(OPNGInfoTest, OrderPricesFollowThePricesWhenNotSetThemselves)
{
    TDRegKelt regKelt;
    IRegKelt &store = regKelt;
    store.WriteInteger(QStringLiteral("CenyPrecision"), 3, TOPNGInfo::SettingsPath);
    store.WriteInteger(QStringLiteral("ViewLastDni"), 90, TOPNGInfo::SettingsPath);
    store.WriteBool(QStringLiteral("DrukarkaFiskalna"), true, TOPNGInfo::SettingsPath);
    store.WriteDate(QStringLiteral("DataZabrOperSprzedaz"), EncodeDate(2026, 3, 31), TOPNGInfo::SettingsPath);
    TOPNGInfo info;
    info.LoadDocumentSettings(&store);
    EXPECT_EQ(info.CenyPrecision, 3);
    // CenyZamPrecision has not been written, so it takes the 3 loaded for CenyPrecision, not the 2
    // it has in an empty store.
    EXPECT_EQ(info.CenyZamPrecision, 3);
    EXPECT_EQ(info.ViewLastDni, 90);
    EXPECT_TRUE(info.DrukarkaFiskalna);
    EXPECT_EQ(info.DataZabrOper, EncodeDate(2000, 1, 1));
    EXPECT_EQ(info.DataZabrOperSprzedaz, EncodeDate(2026, 3, 31));

    store.WriteInteger(QStringLiteral("CenyZamPrecision"), 1, TOPNGInfo::SettingsPath);
    // Loading again picks up the new value: a written 1 now wins over the 3 that was inherited.
    info.LoadDocumentSettings(&store);
    EXPECT_EQ(info.CenyZamPrecision, 1);
    EXPECT_EQ(info.CenyPrecision, 3);

    TOPNGInfo none;
    none.LoadDocumentSettings(nullptr);
    EXPECT_EQ(none.CenyPrecision, 2) << "no store: the defaults";
}
