/*
 * Holds the process's price switches in one static object created on first use, and reads discount
 * and precision settings from the settings store.
 */
#include "goods/prices/PriceFlags.h"

#include "goods/prices/PricesLogging_p.h"

#include "settings/RegKelt.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcPrices, "tarnik.goods.prices")

TPriceFlags &PriceFlags()
{
    static TPriceFlags flags;
    return flags;
}

int ReadForeignPricePrecision()
{
    const IPriceDocumentSettings *settings = PriceDocumentSettings();
    const int def = settings ? settings->CurrencyPricePrecision() : 4;
    // The clamp bounds the document settings' default too: 6 becomes 4 and -1 becomes 0.
    return std::clamp(ReadGoodsSettingInt(QStringLiteral("CenyPrecisionWalutowe"), def, PriceSettingsPath), 0, 4);
}

void ApplyDiscountSettings()
{
    if (!RegKelt())
        return;
    const QString section = QStringLiteral("Rabaty");
    PriceFlags().HierarchicalDiscounts = ReadGoodsSettingInt(QStringLiteral("RabatyHierarchiczne"), 1, section) == 1;
    PriceFlags().MatrixValidityFilter =
        ReadGoodsSettingBool(QStringLiteral("Rabaty hierarchiczne uzywaj daty waznosci"), false, section);
}
