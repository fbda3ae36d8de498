/*
 * Describes the shells of the currencies and of the rate tables to the shell registry under their
 * class names. The work sits in the initialiser of a local static, so it runs on the first call
 * and later calls do nothing.
 */
#include "dictionaries/currencies/C_Waluty.h"


void RegisterCurrencyShells()
{
    static const bool registered = [] {
        RegisterShellDescription({.ClassName = ShlWalutyClass,
                                  .ObjectName = QStringLiteral("ShlWaluty"),
                                  .KeyFieldName = QStringLiteral("IDN")});
        RegisterShellDescription({.ClassName = ShlTabelaKursowClass,
                                  .ObjectName = QStringLiteral("ShlTabelaKursow"),
                                  .Statement = QStringLiteral("select * from tabele_kursowe"),
                                  .KeyFieldName = QStringLiteral("IDN")});
        return true;
    }();
    Q_UNUSED(registered)
}
