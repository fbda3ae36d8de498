#pragma once
// IObjectInfo: what attachments, documents and printouts ask a shell about
// the object it stands on. The documents shell fills Tabela, PoleKlucz and
// Klucz of a new attachment from GetTableName, GetKeyFieldName and
// GetObjectKey.

#include "core/Variant.h"

#include <QString>

class IObjectInfo {
public:
    virtual ~IObjectInfo() = default;
    // The current row's name.
    [[nodiscard]] virtual QString GetObjectName() const = 0;
    // The current key value.
    [[nodiscard]] virtual Variant GetObjectKey() const = 0;
    // The key field (a comma list where the object is found by several).
    [[nodiscard]] virtual QString GetKeyFieldName() const = 0;
    [[nodiscard]] virtual QString GetTableName() const = 0;
    [[nodiscard]] virtual QString GetRightsKey() const = 0;
    // A mail address for the object; empty when the shell has none.
    [[nodiscard]] virtual QString GetMailAddress() const = 0;
};
