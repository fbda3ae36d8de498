#pragma once
// The process-wide switches of the two price roads and what the price roads
// read of the trade documents core.
//
// NewPriceFetching (off at start) chooses the server road (TCenyObj) at
// every call site; HierarchicalDiscounts (on at start) lets the sale road
// consult special prices and the discount matrix; MatrixValidityFilter
// (off) keeps only matrix rows valid on the price date; AskDiscountCondition
// (off) and DiscountQuestionsSuppressed (on) decide whether a matrix row's
// condition is asked about. The prices place sets the first two from the
// settings (ApplyDiscountSettings) when it is registered at the start of
// the session and on every "UPDATEREGSETTINGS"; the document window sets
// the others while it is open.

#include "goods/towary/GoodsSettings.h"

#include "services/ServiceRegistry.h"

#include <QString>

struct TPriceFlags {
    bool NewPriceFetching = false;
    bool HierarchicalDiscounts = true;
    bool MatrixValidityFilter = false;
    bool AskDiscountCondition = false;
    bool DiscountQuestionsSuppressed = true;
};
TPriceFlags &PriceFlags();

// HierarchicalDiscounts := integer "RabatyHierarchiczne" (section "Rabaty")
// equals 1; MatrixValidityFilter := "Rabaty hierarchiczne uzywaj daty
// waznosci" (section "Rabaty"). Nothing without a settings store.
void ApplyDiscountSettings();

// What the price roads need of the document settings of the trade documents
// core, which sits above this area and installs its service at start-up
// (Services::Install<IPriceDocumentSettings>).
class IPriceDocumentSettings {
public:
    virtual ~IPriceDocumentSettings() = default;
    // Decimals of prices in a foreign document currency (4 by default).
    [[nodiscard]] virtual int CurrencyPricePrecision() const = 0;
    // The fiscal printer is on: receipts and simplified invoices count from gross.
    [[nodiscard]] virtual bool FiscalPrinter() const = 0;
};
// The installed document settings; nullptr before the trade core's start-up
// (then the defaults above hold).
inline IPriceDocumentSettings *PriceDocumentSettings() { return Services::Get<IPriceDocumentSettings>(); }

// The section of the price roads' settings (read with ReadGoodsSetting*).
inline const QString PriceSettingsPath = QStringLiteral("OPNGINFOPATH");
// CenyPrecisionWalutowe with the document settings' default: the decimals of
// prices in a foreign document currency, 0..4.
int ReadForeignPricePrecision();
