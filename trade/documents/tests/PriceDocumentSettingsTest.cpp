// The document settings reach the price roads once the trade core has
// started: a changed setting, reloaded as on a session refresh, is what the
// price calculation reads.

#include "trade/documents/ContractNumbering.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/TradeDocumentsModules.h"

#include "goods/prices/PriceFlags.h"

#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"
#include "sorvan/AreaServices.h"
#include "support/WorkFixture.h"

#include <gtest/gtest.h>

// Registers the trade core's services over emptied service slots, then follows two settings from
// the registry store to the price side. The IReg table is cleared first, so the first load shows
// the defaults; each later round writes both values, loads again and compares what the readers
// return.
class PriceDocumentSettingsTest : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DELETE FROM IReg"));
    }
    void TearDown() override
    {
        // The test's last load leaves fiscal true and 0 digits; loading from no store follows once
        // the test's own guards are gone, while the base fixture still stands.
        OPNGInfo().LoadDocumentSettings(nullptr);
        WorkFixture::TearDown();
    }
};

TEST_F(PriceDocumentSettingsTest, ChangedSettingsReachThePriceRoadsAfterARefresh)
{
    auto store = std::make_shared<TDRegKelt>();
    const Services::TInstalled<IRegKelt> installed(store);
    // The start-up installs the trade core's services; the earlier ones come back after the test.
    const Services::TInstalled<IPriceDocumentSettings> prices(nullptr);
    // Starting from null, as for the price settings above, makes the two ASSERT_NE checks prove
    // that the registration installed them.
    const Services::TInstalled<ITradeSettings> trade(nullptr);
    // These three guards put back the service already there, so they change nothing now and only
    // restore it at the end.
    const Services::TInstalled<IDocumentKinds> kinds(Services::Shared<IDocumentKinds>());
    const Services::TInstalled<INumDokSupport> numbering(Services::Shared<INumDokSupport>());
    const Services::TInstalled<IKindNumbering> kindNumbering(Services::Shared<IKindNumbering>());
    RegisterTradeDocumentsModules();
    ASSERT_NE(PriceDocumentSettings(), nullptr);
    ASSERT_NE(AreaTradeSettings(), nullptr);
    AreaTradeSettings()->Load();
    EXPECT_FALSE(PriceDocumentSettings()->FiscalPrinter());
    EXPECT_EQ(PriceDocumentSettings()->CurrencyPricePrecision(), 4);
    EXPECT_EQ(ReadForeignPricePrecision(), 4);

    struct Case {
        bool fiscal;
        int digits;
    };
    // Both values differ from the round before, starting from the defaults false and 4, so a stale
    // reading fails in every round. The last one checks that a stored 0 is kept and not replaced
    // by the default 4.
    for (const Case c : {Case{true, 2}, Case{false, 3}, Case{true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.fiscal << " " << c.digits);
        IRegKelt &reg = *store;
        reg.WriteBool(QStringLiteral("DrukarkaFiskalna"), c.fiscal, TOPNGInfo::SettingsPath);
        reg.WriteInteger(QStringLiteral("CenyPrecisionWalutowe"), c.digits, TOPNGInfo::SettingsPath);
        AreaTradeSettings()->Load();
        EXPECT_EQ(PriceDocumentSettings()->FiscalPrinter(), c.fiscal);
        EXPECT_EQ(PriceDocumentSettings()->CurrencyPricePrecision(), c.digits);
        EXPECT_EQ(ReadForeignPricePrecision(), c.digits);
    }
}
