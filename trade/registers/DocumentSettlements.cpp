/*
 * Composes the query that lists a document's settlement partners, adding one looked-up name for
 * each of the five category columns.
 */
#include "trade/registers/DocumentSettlements.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString TDocumentSettlements::Statement()
{
    // The number fills each %1: 2 reads v_kkn2 by katcol2 into Katcol2STR. LIMIT 1 keeps the
    // subquery scalar when both year 0 and the issue year match.
    QStringList categories;
    for (int i = 0; i < 5; ++i)
        categories << u"IFNULL((SELECT v.valuex FROM v_kkn%1 v WHERE O.katcol%1 = v.klucz AND v.rok IN (0, YEAR(O.datawystaw)) "
                      u"LIMIT 1), '') AS Katcol%1STR"_s.arg(i);
    return u"SELECT O.rodzaj, (SELECT D.nazwa FROM operdoc D WHERE D.rodzaj = O.rodzaj) AS rodzajStr, "
           u"IF(O.rodzaj IN (5, 6, 7, 8, 23, 24, 25, 26), O.nrwewn, IF(O.rodzaj IN (20, 21), O.nrraportu, "
           u"IF(O.rodzaj IN (36, 37), CONCAT(O.nrraportu, '/', O.pozycjawyciagu), O.nrdokfin))) AS nr, O.waluta_rozliczen, "
           u"O.kurs_rozliczen, O.datawystaw, O.nrdokfin, R.roznice_kursowe, R.kwota, R.kwotawal, R.odsetki, "_s +
           categories.join(u", "_s) + u" FROM rozrach R JOIN opng O ON O.GUID = R.idnoper2 WHERE R.idnoper = :g ORDER BY R.lp"_s;
}
