/*
 * Draws a number through TD98_Decl, passing warehouse 0 with Lock and Internal on; the counter is
 * already drawn when an empty text returns false.
 */
#include "trade/documents/ContractNumbering.h"

#include "trade/documents/D_98_Decl.h"

#include <QDate>

bool TContractNumbering::NextNumber(int Kind, const QString &, const QString &, const QString &, QString &Number)
{
    const QDate today = QDate::currentDate();
    int counter = -1;
    QString text;
    TD98_Decl::FormatSampleNumber(counter, Kind, 0, 0, today.year(), today.month(), true, true, text);
    if (text.isEmpty())
        return false;
    Number = text;
    return true;
}
