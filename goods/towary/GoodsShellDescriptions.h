#pragma once
// The goods shells that are only a statement, described by data
// (docs/shells.md): the grouping cards TShlTowaryGrupujace.

#include <QString>

inline const QString ShlTowaryGrupujaceClass = QStringLiteral("TShlTowaryGrupujace");

// Registers the descriptions; running it again changes nothing.
void RegisterGoodsShellDescriptions();
