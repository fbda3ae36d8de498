#pragma once
// The browse shells of the currencies (key IDN) and of the rate tables: both
// are a statement and a key and nothing more, so they are described shells
// (shells/DescribedShell.h) registered under their class names TShlWaluty
// and TShlTabelaKursow.

#include "shells/DescribedShell.h"

#include <QString>

inline const QString ShlWalutyClass = QStringLiteral("TShlWaluty");
inline const QString ShlTabelaKursowClass = QStringLiteral("TShlTabelaKursow");

// Registers the two descriptions once.
void RegisterCurrencyShells();
