/*
 * Sets up two browse shells keyed on IDN; the rate-table shell also carries its own select, while
 * the currency shell sets none.
 */
#include "dictionaries/C_Waluty.h"

TShlWaluty::TShlWaluty(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShlWaluty"));
    KeyFieldName = QStringLiteral("IDN");
}

TShlTabelaKursow::TShlTabelaKursow(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShlTabelaKursow"));
    KeyFieldName = QStringLiteral("IDN");
    BaseSQL = QStringLiteral("select * from tabele_kursowe");
}
