/*
 * Registers one shell purely by data: its rows are the cards with a non-zero czygrupa, and GUID is
 * their key.
 */
#include "goods/towary/GoodsShellDescriptions.h"

#include "shells/DescribedShell.h"

void RegisterGoodsShellDescriptions()
{
    RegisterShellDescription({.ClassName = ShlTowaryGrupujaceClass,
                              .ObjectName = QStringLiteral("ShlTowaryGrupujace"),
                              .Statement = QStringLiteral("SELECT GUID, Symbol, Nazwa FROM TowrNg WHERE czygrupa <> 0  "),
                              .TableAlias = QString(),
                              .KeyFieldName = QStringLiteral("GUID")});
}
