#pragma once
// The simple correction of an order's header from the orders register: its
// four texts read, and written by the server (zmng_korekta_uproszczona: the
// order's change right, no station's edit copy of it, the activity log in
// the same transaction, nothing written when nothing changed). Every text
// reaches the server bound.

#include <QString>
#include <optional>

struct TOrderSimpleTexts {
    QString WarunkiDostawy2, WarunkiDostawy, Info1, Info2;
    bool operator==(const TOrderSimpleTexts &) const = default;
};

// The order's texts; nullopt for no such order (or no connection).
std::optional<TOrderSimpleTexts> ReadOrderSimpleTexts(const QString &OrderGUID);

// The server's answer: Result 1 written, 0 not (nothing changed, no such
// order), 3 refused; Message the text for the user (empty when none).
struct TOrderSimpleEditAnswer {
    int Result = 0;
    QString Message;
};
TOrderSimpleEditAnswer SaveOrderSimpleTexts(const QString &OrderGUID, const TOrderSimpleTexts &Texts);
