#pragma once
// The list of how a document was received (a purchase's groups 1 and 4:
// v_statusy_email_z) or sent (any other group: v_statusy_email_s), the
// values of the header's statusEmail with their texts (Value,
// DisplayValue), sorted by the texts ignoring case. The caller owns the
// rows; raises what the server raises.

#include <QString>

#include <memory>

class TClientDataSet;

namespace FormaOtrzymania {

[[nodiscard]] bool IsPurchaseGroup(int Grupaoper);
[[nodiscard]] QString StatusesStatement(int Grupaoper);
std::unique_ptr<TClientDataSet> OpenStatuses(int Grupaoper);

}   // namespace FormaOtrzymania
