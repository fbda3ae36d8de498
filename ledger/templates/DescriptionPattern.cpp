/*
 * Fills a description pattern in one pass over a fixed macro list; a missing value is not
 * reported, its macro just disappears.
 */
#include "ledger/templates/DescriptionPattern.h"

#include <utility>

QString ExpandDescription(const QString &Pattern, const TDescriptionValues &V)
{
    QString text = Pattern;
    for (const auto &[macro, value] :
         {std::pair{"%t", V.Towary}, std::pair{"%o", V.Opis}, std::pair{"%n", V.NrDokFin}, std::pair{"%m", V.NrDokMag},
          std::pair{"%w", V.NrWewn}, std::pair{"%k", V.KontrSymbol}, std::pair{"%d", V.Dotyczy.left(250)},
          std::pair{"%r", V.Rodzaj}, std::pair{"%v", V.DataVat}, std::pair{"%a", V.DataWystaw}}) {
        // The search starts again from the beginning, so text inserted by earlier macros is
        // searched too.
        const int at = text.indexOf(QLatin1String(macro));
        if (at >= 0)
            text.replace(at, 2, value);
    }
    return text;
}
