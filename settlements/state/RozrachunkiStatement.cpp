/*
 * Builds the list's SELECT as text from the options, without touching a database. Build first
 * composes the expressions for the settled and remaining amounts, in one form for the present
 * state and another for a date, and reuses them in the columns, the ageing buckets and the
 * conditions. BucketCaption follows the same day ranges as the bucket columns, so the two must be
 * changed together.
 */
#include "settlements/state/RozrachunkiStatement.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

QString dateLiteral(const QDate &d) { return u"'"_s + d.toString(u"yyyy-MM-dd"_s) + u"'"_s; }

}   // namespace

const QStringList &TRozrachunkiStatement::AsOfDateColumns()
{
    static const QStringList columns = {u"datadekretacji"_s, u"datawystaw"_s, u"data_vat"_s, u"datasprzed"_s};
    return columns;
}

QString TRozrachunkiStatement::Guarded(const QString &Expression)
{
    return u"IF((O.kurs_rozliczen = 0 AND O.rodzaj NOT IN (20, 21, 36, 37)) OR O.To_RK, 0, %1)"_s.arg(Expression);
}

int TRozrachunkiStatement::IRozlicz(Currency RemainingWal, Currency SettledWal)
{
    // Raw counts ten-thousandths, so 9 (0.0009) is settled and 10 (0.001) is not. The remainder is
    // tested first, so a fully settled row answers 2 whatever SettledWal is.
    if (std::llabs(RemainingWal.Raw()) < 10)
        return 2;
    return SettledWal.Raw() != 0 ? 1 : 0;
}

QString TRozrachunkiStatement::BucketCaption(const std::array<int, 6> &Bounds, int Bucket)
{
    if (Bucket >= 6)
        return u"pow. %1"_s.arg(Bounds[5]);
    // With the default bounds 0, 30, 60, 90, 180, 180, bucket 1 gives "od 1-30", bucket 0 runs
    // from 1 to 0 and bucket 5 from 181 to 180, so both are empty, and bucket 6 gives "pow. 180".
    const int from = Bucket == 0 ? 1 : Bounds[size_t(Bucket - 1)] + 1;
    const int to = Bounds[size_t(Bucket)];
    return to < from ? QString() : u"od %1-%2"_s.arg(from).arg(to);
}

QString TRozrachunkiStatement::Build(const TRozrachunkiOptions &o)
{
    const bool asOf = IsAsOf(o.ViewMode);
    const QString due = o.ExpectedDueDate ? u"O.dataplatnosci_oczekiwana"_s : u"O.dataplatnosci"_s;
    const QString ref = asOf && o.AsOfDate.isValid() ? dateLiteral(o.AsOfDate) : u"CURRENT_DATE"_s;
    // The column's name enters the SQL unquoted, so a name outside the list is replaced by the
    // first one of the list.
    const QString dateColumn =
        AsOfDateColumns().contains(o.AsOfDateColumn) ? o.AsOfDateColumn : AsOfDateColumns().constFirst();
    const QString signedAmount = u"IF(O.CWN, O.CKwota, -O.CKwota)"_s;
    const QString signedWal = u"IF(O.CWN, O.CKwotaWal, -O.CKwotaWal)"_s;

    QString remaining, remainingWal, settled, netto;
    if (!asOf) {
        remaining = signedAmount + u" - O.CRozliczone"_s;
        remainingWal = signedWal + u" - O.CRozliczoneWal"_s;
        settled = u"O.CRozliczone"_s;
    } else {
        // A pair counts when the partner's date (its issue date without one)
        // is on or before the as-of date.
        const QString counted = u"IFNULL(O2.%1, O2.datawystaw) <= %2"_s.arg(dateColumn, ref);
        // A document without pairs has NULL in the joined columns, the condition fails and the sum
        // is 0. For a signed amount of 100 with a pair of 30 before the date and one of 50 after
        // it, 30 counts and 70 remains.
        const QString sumWal = u"IFNULL(SUM(IF(%1, r.kwotawal, 0)), 0)"_s.arg(counted);
        const QString sum = u"IFNULL(SUM(IF(%1, r.kwota, 0)), 0)"_s.arg(counted);
        remainingWal = u"(%1 - %2)"_s.arg(signedWal, sumWal);
        // When nothing remains in currency, this remainder is forced to 0 too, and settled then
        // shows the stored CRozliczone instead of the sum.
        remaining = u"IF(%1 <> 0, %2 - %3, 0)"_s.arg(remainingWal, signedAmount, sum);
        settled = u"IF(%1 = 0, O.CRozliczone, %2)"_s.arg(remaining, sum);
    }
    // The net amount is scaled by the part still open: 61.50 left of 123.00 with a net of 100.00
    // gives 50.00. The test for zero avoids a division by it.
    netto = u"ROUND(IF(%1 = 0, 0, (%2) / %1 * O.netto), 2)"_s.arg(signedAmount, remaining);

    // Dni counts from the due date to the settlement date, or to the reference date when the
    // document is not settled by then. Due 10 days before the reference, it gives 10 if open and 3
    // if settled three days after the due date. A missing settlement date is read as 100 years
    // ahead, so it takes the open branch.
    QString sql = uR"(SELECT '0' AS Checked, O.idn, O.GUID, O.rodzaj, O.rodzaj_typ, O.PlatnikGUID, O.KontrGUID, O.status,
 O.gruparozrach, O.nierozliczony, O.odsetki, O.odsetki_kredyt, O.datarozliczenia, O.netto, O.brutto, O.vat,
 O.wystawiono_note_ods,
 O.CKwota, O.CWN, O.CKwotaWal, O.CRozliczoneWal, O.waluta, O.waluta_rozliczen, O.kurs_rozliczen, O.kurs, O.To_RK,
 O.roznice_kursowe, O.ugrpGUID, O.zaksiegowana, O.datawystaw, O.datasprzed, O.dataplatnosci,
 O.dataplatnosci_oczekiwana, O.datadekretacji, O.opis, O.kontofk, O.nrwewn, O.sposobplatn, O.split_payment,
 O.BlokadaDatyRozlicz, RS.opis AS RodzajStr,
 CASE WHEN O.rodzaj IN (20, 21, 22) THEN O.nrdokkas
      WHEN O.rodzaj IN (36, 37) THEN IF(O.pozycjawyciagu <> 0, CONCAT(O.nrraportu, '/', O.pozycjawyciagu), O.nrraportu)
      ELSE O.nrdokfin END AS nrdokfin,
 K.symbol AS KontrSymbol, LEFT(O.KontrNazwa, 75) AS Kontrahent, KK.symbol AS PlatnikSymbol,
 LEFT(KK.nazwa, 75) AS PlatnikNazwa, KK.nip AS NipPlatnik, P.nazwa AS nazwaplatnosci,
 W.symbol AS SymbolWaluty, WR.symbol AS SymbolWalutyRozliczenia,
 IF(O.To_RK, 0, IF(O.CWN, O.CKwota, 0)) AS WN, IF(O.To_RK, 0, IF(O.CWN, 0, O.CKwota)) AS MA,
 #signed# AS WN_MA,
 IF(O.To_RK, 0, IF(O.CWN, O.CKwotaWal, 0)) AS WNWal, IF(O.To_RK, 0, IF(O.CWN, 0, O.CKwotaWal)) AS MAWal,
 0.0 AS odsetki_prognoza,
 IF(IFNULL(O.datarozliczenia, #ref# + INTERVAL 100 YEAR) > #ref#, TO_DAYS(#ref#) - TO_DAYS(#due#),
    TO_DAYS(O.datarozliczenia) - TO_DAYS(#due#)) AS Dni,
 )"_s;
    sql.replace(u"#signed#"_s, signedAmount);
    sql += settled + u" AS CRozliczone, "_s;
    sql += netto + u" AS NettoPozostalo, "_s;
    sql += u"IF(%1 >= %2, %3, 0) AS CPozostaloN, "_s.arg(due, ref, remaining);
    for (int k = 0; k < 6; ++k) {
        const int from = k == 0 ? 0 : o.Bounds[size_t(k - 1)];
        // BETWEEN needs the earlier date first, so the larger number of days comes first. For
        // bucket 2 of the default bounds the due date lies from 60 to 31 days before the reference
        // date; bounds that leave no day give a column of zeros.
        sql += u"IF(%1 BETWEEN DATE_SUB(%2, INTERVAL %3 DAY) AND DATE_SUB(%2, INTERVAL %4 DAY), %5, 0) AS CPozostalo%6, "_s
                   .arg(due, ref)
                   .arg(o.Bounds[size_t(k)])
                   .arg(from + 1)
                   .arg(remaining)
                   .arg(k);
    }
    sql += u"IF(%1 < DATE_SUB(%2, INTERVAL %3 DAY), %4, 0) AS CPozostaloP, "_s.arg(due, ref).arg(o.Bounds[5]).arg(remaining);
    sql += u"IFNULL(K.kredyt, 0) + IFNULL(K.kredyt_tymczasowy, 0) AS KredytKontrah, "_s;
    sql += Guarded(remainingWal) + u" AS CPozostaloWal, "_s;
    sql += Guarded(remaining) + u" AS CPozostalo "_s;
    sql.replace(u"#ref#"_s, ref);
    sql.replace(u"#due#"_s, due);

    sql += uR"(FROM opng O
 LEFT JOIN kontrah K ON O.KontrGUID = K.GUID
 LEFT JOIN kontrah KK ON O.PlatnikGUID = KK.GUID
 LEFT JOIN platnosc P ON O.sposobplatn = P.idn
 LEFT JOIN operdoc RS ON O.rodzaj = RS.rodzaj
 LEFT JOIN waluty W ON O.waluta = W.idn
 LEFT JOIN waluty WR ON O.waluta_rozliczen = WR.idn )"_s;
    // The LEFT JOIN keeps documents without pairs. It also repeats a document for each of its
    // pairs, which the GROUP BY below folds back into one row.
    if (asOf)
        sql += u" LEFT JOIN rozrach r ON r.idnoper = O.GUID LEFT JOIN opng O2 ON r.idnoper2 = O2.GUID "_s;

    QStringList where = {u"O.deleted = 0"_s, u"O.rozrachunek = 1"_s, u"O.tymczasowa < 2"_s};
    if (asOf)
        where << u"O.%1 <= %2"_s.arg(dateColumn, ref);
    // Settled and unsettled split at one grosz, so no row is both.
    switch (o.ViewMode) {
    // Guarded turns some remainders into 0, so those documents fall among the settled ones. The
    // modes as at a date cannot be tested here, because their remainder holds a SUM, which WHERE
    // does not allow.
    case rvSettled:
        where << u"ABS(%1) < 0.01"_s.arg(Guarded(remainingWal));
        break;
    case rvUnsettled:
        where << u"ABS(%1) >= 0.01"_s.arg(Guarded(remainingWal));
        break;
    case rvOverdue:
        where << u"ABS(%1) >= 0.01"_s.arg(Guarded(remainingWal))
              << u"TO_DAYS(CURRENT_DATE) - TO_DAYS(%1) > 0"_s.arg(due);
        break;
    case rvOverdueAsOf:
        where << u"TO_DAYS(%1) - TO_DAYS(O.dataplatnosci) > 0"_s.arg(ref);
        break;
    default:
        break;
    }
    // From here on the options' Quote is called for the person, payer and account; it must be set
    // when one of these conditions applies, as calling an empty std::function throws.
    if (!o.Administrator)
        where << u"(O.ugrpGUID = '' OR EXISTS (SELECT 1 FROM grupy_osob grp WHERE grp.grupaGUID = O.ugrpGUID "
                 u"AND grp.osobaGUID = %1))"_s.arg(o.Quote(o.PersonGUID));
    if (!o.PayerGUID.isEmpty())
        where << u"O.PlatnikGUID = %1"_s.arg(o.Quote(o.PayerGUID));
    // The stored symbol becomes a LIKE prefix, so its own wildcards are escaped, the backslash
    // first, or it would double the ones added for the percent sign and underscore. An account not
    // found in that year gives NULL, and the list is then empty.
    if (!o.Account.isEmpty()) {
        where << u"O.kontofk LIKE CONCAT(REPLACE(REPLACE(REPLACE((SELECT ps.symbol FROM plankont ps "
                 u"WHERE ps.symbol_fmt = %1 AND ps.rok = %2 LIMIT 1), '\\\\', '\\\\\\\\'), '%', '\\\\%'), '_', '\\\\_'), '%')"_s
                     .arg(o.Quote(o.Account), QString::number(o.FiscalYear));
    }
    sql += u" WHERE "_s + where.join(u" AND "_s);
    if (asOf) {
        sql += u" GROUP BY O.GUID"_s;
        // HAVING sees the grouped sums through the alias CPozostaloWal. The mode for all documents
        // as at a date gets no condition here.
        if (o.ViewMode == rvSettledAsOf)
            sql += u" HAVING ABS(CPozostaloWal) < 0.01"_s;
        else if (o.ViewMode == rvUnsettledAsOf || o.ViewMode == rvOverdueAsOf)
            sql += u" HAVING ABS(CPozostaloWal) >= 0.01"_s;
    }
    return sql;
}
