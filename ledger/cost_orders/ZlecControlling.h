#pragma once
// The controlling parameters' field rules of a cost order: after a field
// changes, the amounts that follow from it (purchase costs from materials,
// ZUS and ZFŚS from hours at the RBH rate or from the labour cost). Plain
// floating-point arithmetic, no rounding, as the amounts are stored.

#include <QString>

class TZlecRecord;

class TZlecControlling {
public:
    // The IReg settings under "Controlling".
    static inline const QString SubPath = QStringLiteral("Controlling");
    static inline const QString RateKey = QStringLiteral("Controlling_stawka_RBH");

    // Applies the rule of Field (a column name; others change nothing) with
    // Rate the RBH rate. True when the field has a rule.
    static bool FieldChanged(TZlecRecord &Record, const QString &Field, double Rate);
};
