#include "printing/presenter/DocumentPresentRep.h"

#include "printing/presenter/AutoPresentRep.h"
#include "printing/presenter/CallPresentRep.h"
#include "printing/presenter/DefaultPresentRep.h"
#include "printing/presenter/FKPresentRep.h"
#include "printing/presenter/OrderPresentRep.h"
#include "printing/presenter/RozrachPresentRep.h"
#include "printing/presenter/TowrPresentRep.h"
#include "printing/presenter/TradePresentRep.h"
#include "printing/presenter/TradePresentSql.h"
#include "printing/trade_extras/RejVatPresentRep.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "report/Report.h"
#include "report/ReportExpression.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The header: the document, its buyer's language, its payer (the buyer of a
// receipt, else the payer named on the document), its currency, payment
// method and kind.
const QString HeaderSql =
    u"SELECT o.GUID, o.idn, o.rodzaj, o.rodzaj_typ, o.nrdokfin, o.nrdokmag, o.nrdokkas, o.symboper, o.datawystaw, "
    "o.datasprzed, o.dataplatnosci, o.kontrGUID, o.kontrsymbol, o.KontrNazwa, o.KontrAdres, o.Kontrnip, "
    "o.platnikGUID, COALESCE(pk.nazwa, '') AS platnik_nazwa, COALESCE(pk.nip, '') AS platnik_nip, "
    "o.netto, o.vat, o.brutto, o.nettowal, o.vatWal, o.BruttoWal, o.CKwota, o.CKwotaWal, o.kurs, o.waluta, "
    "IF(o.waluta = 0, 'PLN', COALESCE(NULLIF(w.Symbol, ''), 'PLN')) AS WalutaStr, o.uwagi, o.uwagi2, o.opis, "
    "o.dotyczy, o.odbierajacy, o.split_payment, o.FVRUdoWZ AS fvrudowz, o.korektaGUID, o.korektanrdokfin, "
    "o.korektadata, o.RokKorekty AS rokkorekty, o.rodzajplatnosci AS RodzajPlatnosci, o.kontrupowaznienie, "
    "o.zmagazynu, o.domagazynu, o.usluga_ciagla, COALESCE(NULLIF(k.lang_id, ''), 'pl') AS Lang_id, "
    "o.status AS Status, o.nrkasy, o.kontridn, o.wysylacFVviaMail, "
    "(SELECT COUNT(*) FROM oppo sp WHERE sp.GUIDNg = o.GUID AND sp.deleted = 0) AS ilepoz, "
    "(SELECT COUNT(*) FROM oppo su WHERE su.GUIDNg = o.GUID AND su.deleted = 0 AND su.usluga = 1) AS ilepozusl, "
    "COALESCE(k.UwagiNaFV, '') AS UwagiNaFV, COALESCE(k.uwagi, '') AS uwagikontrah, "
    "COALESCE(k.bankkonto, '') AS kontr_bank_numer, COALESCE(pk.bankkonto, '') AS platnik_bank_numer, "
    "COALESCE(od.opis, '') AS RodzajOpis, COALESCE(m.Opis, '') AS MagazynNazwa, "
    "EXISTS (SELECT 1 FROM oppo rc WHERE rc.GUIDNg = o.GUID AND rc.deleted = 0 AND rc.idnvat = 19) AS "
    "odwrotne_obciazenie, "
    "EXISTS (SELECT 1 FROM oppo zw WHERE zw.GUIDNg = o.GUID AND zw.deleted = 0 AND zw.idnvat = 3) AS zwolnione, "
    "COALESCE((SELECT ds.nazwa FROM erp_division_schema ds WHERE ds.GUID = o.ugrpGUID LIMIT 1), '') AS "
    "oddzial_nazwa, "
    "IF(pl.idn IS NULL, o.nazwaplatnosci, IF(pl.dni > 1, CONCAT(REPLACE(pl.nazwa, '%d', pl.dni), ' ', pl.dni, ' dni'), "
    "IF(pl.dni > 0, CONCAT(REPLACE(pl.nazwa, '%d', pl.dni), ' ', pl.dni, ' dzień'), pl.nazwa))) AS SposobPlatnosci "
    "FROM opng o LEFT JOIN waluty w ON w.IDN = o.waluta LEFT JOIN kontrah k ON k.GUID = o.kontrGUID "
    "LEFT JOIN kontrah pk ON pk.GUID = IF(o.rodzaj = 0 OR o.platnikGUID = '', o.kontrGUID, o.platnikGUID) "
    "LEFT JOIN operdoc od ON od.rodzaj = o.rodzaj LEFT JOIN platnosc pl ON pl.idn = o.sposobplatn "
    "LEFT JOIN Magazyny m ON m.IdnMagazynu = o.zmagazynu AND o.zmagazynu <> 0 "
    "WHERE o.GUID = ? AND o.deleted = 0 LIMIT 1"_s;

// The value columns of the positions: in the document's currency (the PLN
// values beside them), or in PLN.
const QString DocCurrencyValues =
    u"p.wartnet AS wartnetpln, p.wartvat / p.kurs AS wartvat, p.wartnet / p.kurs AS wartnet, "
    "IF(p.wartvat = 0, p.wartnetWal, p.wartbrt / p.kurs) AS wartbrt, p.cenabrt / p.kurs AS cenabrt, "
    "p.wartbrt AS wartbrtwal, p.wartvat AS wartvatwal, p.CenaNetWalzRab AS cena"_s;
const QString DocPlnValues =
    u"p.wartnet AS wartnetpln, p.wartvat, p.wartnet, p.wartbrt, p.cenabrt, p.wartbrt / p.kurs AS wartbrtwal, "
    "p.wartvat / p.kurs AS wartvatwal, p.cenanet AS cena"_s;
// %1 the value columns, %2 the column naming the document (GUIDNg, or the
// invoice's idn in idnOperfin for a composite invoice). A position that
// still carries its goods' catalogue name prints the name's translation
// into the document's language where there is one; a name edited on the
// document is kept. A document in another language than Polish shows the
// units' second (foreign) name where they have one.
const QString PositionsSql =
    u"SELECT p.lp, p.idn, p.GUID, p.towrsymb, IF(t.nazwa = p.towrnazwa, COALESCE((SELECT lt.tostr FROM "
    "lang_translations lt WHERE lt.to_lang = ? AND lt.object_name = 'TowrNg' AND lt.object_key = p.IdnTowr "
    "AND lt.tostr <> '' LIMIT 1), p.towrnazwa), p.towrnazwa) AS towrnazwa, p.towrnazwa AS towrnazwa_org, "
    "COALESCE(IF(? <> 'pl' AND j.Nazwa1 <> '', j.Nazwa1, j.Nazwa), p.jednostka) AS jednostka, p.ilosc, "
    "p.cenanet, p.CenaNetWalzRab, p.rabat, p.pkwiu, p.usluga, p.kurs, p.idnvat, p.nrdokmag, p.GUIDKorPO, %1, "
    "COALESCE(v.shortname, '') AS stawka FROM oppo p LEFT JOIN TowrNg t ON t.GUID = p.IdnTowr "
    "LEFT JOIN Jednostki j ON p.jednostka REGEXP '^[0-9]{1,9}$' AND j.idn = CAST(p.jednostka AS UNSIGNED) "
    "LEFT JOIN erp_vat v ON v.ID = p.idnvat "
    "WHERE p.%2 = ? AND p.deleted = 0 AND p.usluga <> 2 ORDER BY %3"_s;
// The totals by VAT rate of a document valued in its currency, summed by
// the server from its positions in the document's currency as its
// positions print (%2, each position rounded as printed), with the PLN
// sums beside them.
const QString RatesCurrencyValues =
    u"SUM(ROUND(p.wartnet / p.kurs, 2)) AS netto, SUM(ROUND(p.wartvat / p.kurs, 2)) AS vat, "
    "SUM(ROUND(IF(p.wartvat = 0, p.wartnetWal, p.wartbrt / p.kurs), 2)) AS brutto"_s;
// A correction's position holds its change at its own rate. One that changes
// the rate also moves what its corrected position held before it (the
// corrected position with the corrections issued before this one, the rate
// of the last of them) from the old rate to the new one, so each rate shows
// what the document holds at it after the correction less before it (30 net
// moved from 23 % to 8 %: -30 at 23 %, +30 at 8 %). %3 is the table of the
// corrected positions.
const QString RatesSql =
    u"WITH moved AS (SELECT P.idnvat, COALESCE(L.idnvat, P2.idnvat) AS idnvat_bylo, P.kurs, "
    "P2.wartnet + COALESCE(E.wartnet, 0) AS wartnet, P2.wartvat + COALESCE(E.wartvat, 0) AS wartvat, "
    "P2.wartbrt + COALESCE(E.wartbrt, 0) AS wartbrt, P2.wartnetWal + COALESCE(E.wartnetWal, 0) AS wartnetWal, "
    "P2.vatWal + COALESCE(E.vatWal, 0) AS vatWal, P2.wartbrtWal + COALESCE(E.wartbrtWal, 0) AS wartbrtWal "
    "FROM oppo P JOIN %3 P2 ON P2.GUID = P.GUIDKorPO "
    "LEFT JOIN (SELECT C.idn, SUM(O.wartnet) AS wartnet, SUM(O.wartvat) AS wartvat, SUM(O.wartbrt) AS wartbrt, "
    "SUM(O.wartnetWal) AS wartnetWal, SUM(O.vatWal) AS vatWal, SUM(O.wartbrtWal) AS wartbrtWal, "
    "MAX(O.idn) AS ostatnia FROM oppo C JOIN oppo O ON O.GUIDKorPO = C.GUIDKorPO AND O.idn < C.idn "
    "AND O.deleted = 0 AND O.rodzaj NOT IN (65, 66, 70) WHERE C.%1 = ? AND C.GUIDKorPO <> '' GROUP BY C.idn) E "
    "ON E.idn = P.idn LEFT JOIN oppo L ON L.idn = E.ostatnia "
    "WHERE P.%1 = ? AND P.deleted = 0 AND P.usluga <> 2 AND P.GUIDKorPO <> '' "
    "AND COALESCE(L.idnvat, P2.idnvat) <> P.idnvat) "
    "SELECT COALESCE(MAX(v.shortname), '') AS stawka, COALESCE(MAX(v.shortname), '') AS Name, %2, "
    "SUM(p.wartnet) AS nettopln, SUM(p.wartvat) AS vatpln, SUM(p.wartbrt) AS bruttopln, SUM(p.wartnetWal) AS NettoWal, "
    "SUM(p.vatWal) AS VatWal, SUM(p.wartbrtWal) AS BruttoWal FROM ("
    "SELECT p.idnvat, p.kurs, p.wartnet, p.wartvat, p.wartbrt, p.wartnetWal, p.vatWal, p.wartbrtWal FROM oppo p "
    "WHERE p.%1 = ? AND p.deleted = 0 AND p.usluga <> 2 "
    "UNION ALL SELECT idnvat, kurs, wartnet, wartvat, wartbrt, wartnetWal, vatWal, wartbrtWal FROM moved "
    "UNION ALL SELECT idnvat_bylo, kurs, -wartnet, -wartvat, -wartbrt, -wartnetWal, -vatWal, -wartbrtWal FROM moved"
    ") p LEFT JOIN erp_vat v ON v.ID = p.idnvat GROUP BY p.idnvat ORDER BY MIN(v.IdOrder), p.idnvat"_s;
// The VAT table of a document valued in PLN as the header stores it (the
// table the window shows and the totals, "VAT:", "Do zapłaty" and the words
// come from): one row per built-in rate whose bucket holds an amount or a
// position, each bucket tabwartnetto<n>, tabwartvat<n>, tabwartbrutto<n> of
// the n-th built-in rate (the two exempt rates have no VAT column), the
// positions' currency sums beside it. Summed from the positions, a table
// counted from each rate's net or gross sum printed other amounts than the
// document's (3 × 0,07 at 23 %: 0,06 VAT against the table's 0,05). %1 is
// the column naming the document in its positions.
// The header's VAT table as it stores it: one row per built-in rate (b the
// bucket, 1 to 14), tabwartnetto<n>, tabwartvat<n>, tabwartbrutto<n> of the
// n-th built-in rate (the two exempt rates have no VAT column); the header's
// GUID is its one parameter.
QString headerBucketsSql()
{
    static const int rateIds[] = {0, 1, 4, 5, 2, 3, 6, 7, 8, 15, 16, 17, 18, 19};
    QStringList buckets, netto, vat, brutto;
    for (int b = 1; b <= 14; ++b) {
        buckets << u"SELECT %1 AS b, %2 AS idnvat"_s.arg(b).arg(rateIds[b - 1]);
        netto << u"WHEN %1 THEN h.tabwartnetto%1"_s.arg(b);
        if (b <= 12)
            vat << u"WHEN %1 THEN h.tabwartvat%1"_s.arg(b);
        brutto << u"WHEN %1 THEN h.tabwartbrutto%1"_s.arg(b);
    }
    return u"SELECT m.b, m.idnvat, CASE m.b %1 END AS netto, CASE m.b %2 ELSE 0 END AS vat, CASE m.b %3 END AS brutto "
           "FROM opng h JOIN (%4) m WHERE h.GUID = ?"_s
        .arg(netto.join(u' '), vat.join(u' '), brutto.join(u' '), buckets.join(u" UNION ALL "_s));
}
// The VAT table of a document valued in PLN as the header stores it (the
// table the window shows and the totals, "VAT:", "Do zapłaty" and the words
// come from): one row per built-in rate whose bucket holds an amount or a
// position, the positions' currency sums beside it. Summed from the
// positions, a table counted from each rate's net or gross sum printed other
// amounts than the document's (3 × 0,07 at 23 %: 0,06 VAT against the
// table's 0,05). %1 is the column naming the document in its positions.
QString storedRatesSql()
{
    static const int rateIds[] = {0, 1, 4, 5, 2, 3, 6, 7, 8, 15, 16, 17, 18, 19};
    QStringList ids;
    for (const int id : rateIds)
        ids << QString::number(id);
    return u"SELECT COALESCE(v.shortname, '') AS stawka, COALESCE(v.shortname, '') AS Name, t.netto, t.vat, t.brutto, "
           "t.netto AS nettopln, t.vat AS vatpln, t.brutto AS bruttopln, COALESCE(w.NettoWal, 0) AS NettoWal, "
           "COALESCE(w.VatWal, 0) AS VatWal, COALESCE(w.BruttoWal, 0) AS BruttoWal FROM (%1) t "
           "LEFT JOIN (SELECT GREATEST(FIELD(p.idnvat, %2), 1) AS b, SUM(p.wartnetWal) AS NettoWal, "
           "SUM(p.vatWal) AS VatWal, SUM(p.wartbrtWal) AS BruttoWal FROM oppo p "
           "WHERE p.%3 = ? AND p.deleted = 0 AND p.usluga <> 2 GROUP BY 1) w ON w.b = t.b "
           "LEFT JOIN erp_vat v ON v.ID = t.idnvat "
           "WHERE w.b IS NOT NULL OR t.netto <> 0 OR t.vat <> 0 OR t.brutto <> 0 ORDER BY v.IdOrder, t.idnvat"_s
        .arg(headerBucketsSql(), ids.join(u", "_s), u"%1"_s);
}
// The VAT table of a document valued in its currency as the server stores
// it in that currency (opng_vat_wal, each rate rounded once, as both saves
// write it): net, VAT and gross in the currency, the header's PLN amounts of
// the rate's bucket beside them. Parameters: the header's GUID twice.
QString storedCurrencyRatesSql()
{
    return u"SELECT COALESCE(v.shortname, '') AS stawka, COALESCE(v.shortname, '') AS Name, w.NettoWal AS netto, "
           "w.VatWal AS vat, w.BruttoWal AS brutto, COALESCE(t.netto, 0) AS nettopln, COALESCE(t.vat, 0) AS vatpln, "
           "COALESCE(t.brutto, 0) AS bruttopln, w.NettoWal, w.VatWal, w.BruttoWal FROM opng_vat_wal w "
           "LEFT JOIN (%1) t ON t.b = w.bucket + 1 LEFT JOIN erp_vat v ON v.ID = w.idnvat "
           "WHERE w.GUIDNg = ? ORDER BY v.IdOrder, w.idnvat"_s.arg(headerBucketsSql());
}
// A correction's positions: each holds the change of its corrected
// position (quantities and values) and the prices after it; the state
// before is the corrected position with the corrections issued before this
// one. %1 is the table of the corrected positions. In the document's
// language (the first three values) the state after prints the correction
// position's goods name translated, the state before (and towrnazwa) the
// corrected position's; without a translation the stored names.
const QString CorrectionsSql =
    u"SELECT P.lp AS Lp, P.GUID, COALESCE(P2.towrsymb, P.towrsymb) AS towrsymb, "
    "COALESCE((SELECT lt.tostr FROM lang_translations lt WHERE lt.to_lang = ? AND lt.object_name = 'TowrNg' "
    "AND lt.object_key = COALESCE(P2.IdnTowr, P.IdnTowr) AND lt.tostr <> '' LIMIT 1), P.towrnazwa) AS towrnazwa, "
    "P.towrnazwa AS towrnazwa_org, "
    "COALESCE((SELECT lt.tostr FROM lang_translations lt WHERE lt.to_lang = ? AND lt.object_name = 'TowrNg' "
    "AND lt.object_key = P.IdnTowr AND lt.tostr <> '' LIMIT 1), P.towrnazwa) AS towrnazwa_jest, "
    "COALESCE((SELECT lt.tostr FROM lang_translations lt WHERE lt.to_lang = ? AND lt.object_name = 'TowrNg' "
    "AND lt.object_key = COALESCE(P2.IdnTowr, P.IdnTowr) AND lt.tostr <> '' LIMIT 1), "
    "COALESCE(P2.towrnazwa, P.towrnazwa)) AS towrnazwa_bylo, "
    "COALESCE(j.Nazwa, P.jednostka) AS Jednostka, "
    "COALESCE(P2.ilosc, 0) + COALESCE(E.ilosc, 0) AS Ilosc, "
    "COALESCE(P2.ilosc, 0) + COALESCE(E.ilosc, 0) + P.ilosc AS Ilosc_jest, "
    "COALESCE(L.cenanet, P2.cenanet, 0) AS cenanet, P.cenanet AS cenanet_jest, "
    "COALESCE(P2.wartnet, 0) + COALESCE(E.wartnet, 0) AS wartnet, "
    "COALESCE(P2.wartnet, 0) + COALESCE(E.wartnet, 0) + P.wartnet AS wartnet_jest, "
    "COALESCE(P2.wartvat, 0) + COALESCE(E.wartvat, 0) AS wartvat, "
    "COALESCE(P2.wartvat, 0) + COALESCE(E.wartvat, 0) + P.wartvat AS wartvat_jest, "
    "COALESCE(P2.wartbrt, 0) + COALESCE(E.wartbrt, 0) AS wartbrt, "
    "COALESCE(P2.wartbrt, 0) + COALESCE(E.wartbrt, 0) + P.wartbrt AS wartbrt_jest, "
    "P.wartnet AS wartnet_zmiana, P.wartvat AS wartvat_zmiana, P.wartbrt AS wartbrt_zmiana, "
    "COALESCE(L.idnvat, P2.idnvat, P.idnvat) AS idnvat, P.idnvat AS idnvat_jest, "
    "COALESCE(vb.shortname, '') AS stawka, COALESCE(vj.shortname, '') AS stawka_jest, "
    "COALESCE(K.nrdokfin, N.korektanrdokfin) AS NrdokfinDocKor, COALESCE(K.datawystaw, N.korektadata) AS "
    "DataWystawDocKor, K.rodzaj AS RodzajDocKor, "
    "COALESCE((SELECT LEFT(GROUP_CONCAT(DISTINCT KK.nrdokfin ORDER BY KK.nrdokfin SEPARATOR ', '), 100) FROM oppo O3 "
    "JOIN opng KK ON KK.GUID = O3.GUIDNg WHERE P.GUIDKorPO <> '' AND O3.GUIDKorPO = P.GUIDKorPO AND O3.idn < P.idn "
    "AND O3.deleted = 0 AND O3.rodzaj NOT IN (65, 66, 70)), '') AS DotychczasoweKorekty "
    "FROM opng N JOIN oppo P ON P.GUIDNg = N.GUID AND P.deleted = 0 "
    "LEFT JOIN %1 P2 ON P2.GUID = P.GUIDKorPO AND P.GUIDKorPO <> '' "
    "LEFT JOIN (SELECT C.GUID, SUM(O.ilosc) AS ilosc, SUM(O.wartnet) AS wartnet, SUM(O.wartvat) AS wartvat, "
    "SUM(O.wartbrt) AS wartbrt, MAX(O.idn) AS ostatnia FROM oppo C JOIN oppo O ON O.GUIDKorPO = C.GUIDKorPO "
    "AND O.idn < C.idn AND O.deleted = 0 AND O.rodzaj NOT IN (65, 66, 70) WHERE C.GUIDNg = ? "
    "AND C.GUIDKorPO <> '' GROUP BY C.GUID) E ON E.GUID = P.GUID "
    "LEFT JOIN oppo L ON L.idn = E.ostatnia "
    "LEFT JOIN opng K ON K.GUID = N.korektaGUID AND N.korektaGUID <> '' "
    "LEFT JOIN Jednostki j ON P.jednostka REGEXP '^[0-9]{1,9}$' AND j.idn = CAST(P.jednostka AS UNSIGNED) "
    "LEFT JOIN erp_vat vb ON vb.ID = COALESCE(L.idnvat, P2.idnvat, P.idnvat) LEFT JOIN erp_vat vj ON vj.ID = P.idnvat "
    "WHERE N.GUID = ? %3ORDER BY %2"_s;
// Only the positions the correction changes: a quantity or value, the rate,
// the net price or the goods' name.
const QString ChangedCorrectionPositions =
    u"AND (P.ilosc <> 0 OR P.wartnet <> 0 OR P.wartvat <> 0 OR P.wartbrt <> 0 "
    "OR P.idnvat <> COALESCE(L.idnvat, P2.idnvat, P.idnvat) OR P.cenanet <> COALESCE(L.cenanet, P2.cenanet, P.cenanet) "
    "OR P.towrnazwa <> COALESCE(P2.towrnazwa, P.towrnazwa)) "_s;

// An order: its number, its counterparty from the card, its positions'
// nearest date; no values (orders keep no prices here).
const QString OrderHeaderSql =
    u"SELECT z.GUID, z.idn, z.rodzaj, z.rodzaj_typ, z.nrzamw AS nrdokfin, '' AS nrdokmag, '' AS nrdokkas, "
    "z.nrzamw, z.nrzamwkontr, '' AS symboper, CAST(NULL AS DATE) AS datawystaw, CAST(NULL AS DATE) AS datasprzed, "
    "CAST(NULL AS DATE) AS dataplatnosci, (SELECT MIN(p.terminrealizacji) FROM zmpo p WHERE p.idnng = z.GUID) AS "
    "terminrealizacji, z.kontrGUID, COALESCE(k.symbol, '') AS kontrsymbol, COALESCE(k.nazwa, '') AS KontrNazwa, "
    "TRIM(BOTH ', ' FROM CONCAT_WS(', ', NULLIF(k.ulica, ''), NULLIF(TRIM(CONCAT(k.zipcode, ' ', k.NazwaMiasta)), "
    "''))) AS KontrAdres, COALESCE(k.nip, '') AS Kontrnip, '' AS platnikGUID, COALESCE(k.nazwa, '') AS "
    "platnik_nazwa, COALESCE(k.nip, '') AS platnik_nip, 0 AS netto, 0 AS vat, 0 AS brutto, 0 AS nettowal, "
    "0 AS vatWal, 0 AS BruttoWal, 0 AS CKwota, 0 AS CKwotaWal, 1 AS kurs, 0 AS waluta, 'PLN' AS WalutaStr, "
    "'' AS uwagi, '' AS uwagi2, '' AS opis, '' AS dotyczy, '' AS odbierajacy, 0 AS split_payment, 0 AS fvrudowz, "
    "'' AS korektaGUID, '' AS korektanrdokfin, CAST(NULL AS DATE) AS korektadata, 0 AS rokkorekty, "
    "0 AS RodzajPlatnosci, '' AS kontrupowaznienie, 0 AS zmagazynu, 0 AS domagazynu, "
    "COALESCE(NULLIF(k.lang_id, ''), 'pl') AS Lang_id, COALESCE(od.opis, '') AS RodzajOpis, '' AS MagazynNazwa, "
    "0 AS odwrotne_obciazenie, 0 AS zwolnione, '' AS oddzial_nazwa, COALESCE(k.uwagi, '') AS uwagikontrah, "
    "COALESCE(k.bankkonto, '') AS kontr_bank_numer, '' AS platnik_bank_numer, COALESCE(k.UwagiNaFV, '') AS UwagiNaFV, '' AS SposobPlatnosci "
    "FROM zmng z LEFT JOIN kontrah k ON k.GUID = z.kontrGUID LEFT JOIN operdoc od ON od.rodzaj = z.rodzaj "
    "WHERE z.GUID = ? LIMIT 1"_s;
const QString OrderPositionsSql =
    u"SELECT ROW_NUMBER() OVER (ORDER BY p.idn) AS lp, p.idn, p.GUID, COALESCE(t.symbol, '') AS towrsymb, "
    "COALESCE(NULLIF(p.towrnazwa, ''), t.nazwa, '') AS towrnazwa, COALESCE(j.Nazwa, '') AS jednostka, p.ilosc, "
    "p.zrealizowano, p.terminrealizacji, 0 AS cenanet, 0 AS cena, 0 AS cenabrt, 0 AS wartnet, 0 AS wartvat, "
    "0 AS wartbrt, '' AS stawka FROM zmpo p LEFT JOIN TowrNg t ON t.GUID = p.idntowr "
    "LEFT JOIN Jednostki j ON j.idn = t.jednostka WHERE p.idnng = ? %1ORDER BY p.idn"_s;

// An inspection certificate's service lines: the order's quantities summed
// by goods symbol, in the order of the service texts.
const QString CertificateSql =
    u"SELECT SUM(IF(t.symbol RLIKE 'S.GP[0-9a-z-]+', p.ilosc, 0)) AS suma1, "
    "SUM(IF(t.symbol RLIKE 'S.GS[0-9a-z-]+', p.ilosc, 0)) AS suma2, "
    "SUM(IF(t.symbol RLIKE 'S.GW[0-9a-z-]+', p.ilosc, 0)) AS suma3, "
    "SUM(IF(t.symbol LIKE 'S.ASL%' OR t.symbol LIKE 'S.AP%', p.ilosc, 0)) AS suma4, "
    "SUM(IF(t.symbol LIKE 'S.ALS%' OR t.symbol LIKE 'S.SUG%', p.ilosc, 0)) AS suma5, "
    "SUM(IF(t.symbol LIKE 'S.CUG%', p.ilosc, 0)) AS suma6, SUM(IF(t.symbol LIKE 'S.GH%', p.ilosc, 0)) AS suma7 "
    "FROM zmpo p LEFT JOIN TowrNg t ON t.GUID = p.idntowr WHERE p.idnng = ?"_s;
const char *const CertificateServices[] = {
    "przegląd gaśnic proszkowych ", "przegląd gaśnic śniegowych ", "przegląd gaśnic pianowych ",
    "przegląd agregatów ", "przegląd systemu gaśniczego ", "przegląd czystego urządzenia gaśniczego ",
    "przegląd gaśnicy halonowej  FE 36 "};

std::unique_ptr<TMemoryReportData> reportRows(const std::unique_ptr<TSQLResult> &r)
{
    return r ? TradePresentSql::Data(*r) : std::make_unique<TMemoryReportData>(QStringList());
}

std::unique_ptr<TMemoryReportData> readRows(IConnectSupport &work, const QString &sql, const std::vector<Variant> &args)
{
    TParams p;
    int n = 0;
    for (const Variant &a : args)
        p.CreateParam(a.IsText() ? ftString : ftInteger, u"p%1"_s.arg(++n)).SetValue(a);
    std::unique_ptr<TSQLResult> r;
    work.ExecuteWithParams(sql, &p, &r);
    return reportRows(r);
}

double docNumber(const Variant &v) { return v.IsNull() || !v.HasValue() ? 0.0 : v.ToDouble(); }

}   // namespace

TRDocumentPresentRep::TRDocumentPresentRep() = default;
TRDocumentPresentRep::~TRDocumentPresentRep() = default;

bool TRDocumentPresentRep::IsCurrencyValuedKind(int Kind)
{
    return Kind == 50 || Kind == 62 || Kind == 69 || Kind == 80 || Kind == 81;
}

bool TRDocumentPresentRep::IsDomesticCurrency(int Kind, double Rate)
{
    static constexpr int foreign[] = {50, 52, 62, 69, 80, 81, 85, 90};
    return Rate == 1.0 || std::find(std::begin(foreign), std::end(foreign), Kind) == std::end(foreign);
}

void TRDocumentPresentRep::SetPostingLines(std::unique_ptr<TMemoryReportData> Lines)
{
    m_postings = std::move(Lines);
}

QString TRDocumentPresentRep::PositionOrder(const QString &Setting, const QString &Alias)
{
    // Only the positions' own columns, each with its direction: the text
    // comes from the settings any station writes, so nothing of it reaches
    // the statement but a name of this list.
    static const QStringList columns = {u"lp"_s,      u"idn"_s,     u"towrsymb"_s, u"towrnazwa"_s, u"ilosc"_s,
                                        u"cenanet"_s, u"wartnet"_s, u"wartbrt"_s,  u"idnvat"_s,    u"pkwiu"_s,
                                        u"nrdokmag"_s, u"jednostka"_s};
    static const QRegularExpression item(u"^\\s*(?:[A-Za-z]\\.)?([A-Za-z_]+)(?:\\s+(ASC|DESC))?\\s*$"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList order;
    for (const QString &part : Setting.split(u',')) {
        const auto m = item.match(part);
        const qsizetype known = m.hasMatch() ? columns.indexOf(m.captured(1).toLower()) : -1;
        if (known < 0)
            return u"%1.lp, %1.idn"_s.arg(Alias);
        order << u"%1.%2%3"_s.arg(Alias, columns[known],
                                  m.captured(2).compare(u"DESC"_s, Qt::CaseInsensitive) == 0 ? u" DESC"_s : QString());
    }
    order << Alias + u".idn"_s;
    return order.join(u", "_s);
}

Variant TRDocumentPresentRep::HeaderValue(const QString &Field) const
{
    if (!m_header || m_header->RowCount() == 0)
        return Variant();
    m_header->First();
    return m_header->Value(Field);
}

bool TRDocumentPresentRep::readOrder()
{
    IConnectSupport *work = ConnectSupport();
    const QString guid = GetObjectGUID();
    m_header = readRows(*work, OrderHeaderSql, {guid});
    if (m_header->RowCount() == 0)
        return false;
    m_order = true;
    // The request's "KatCol0" limits the positions to goods of that first
    // category: an integer, bound; any other text matches no goods.
    if (HasParam(u"KatCol0"_s)) {
        bool ok = false;
        const int category = Param(u"KatCol0"_s).trimmed().toInt(&ok);
        m_positions = readRows(*work, OrderPositionsSql.arg(u"AND t.katcol0 = ? AND ? "_s),
                               {guid, Variant(ok ? category : 0), Variant(ok ? 1 : 0)});
    } else {
        m_positions = readRows(*work, OrderPositionsSql.arg(QString()), {guid});
    }
    if (IsCurrentScenario(u"STZTMGZM_CERTYFIKAT"_s)) {
        auto sums = readRows(*work, CertificateSql, {guid});
        m_certificate = std::make_unique<TMemoryReportData>(QStringList{u"towrnazwa"_s, u"Ilosc"_s, u"wystawil"_s});
        sums->First();
        for (int n = 0; sums->RowCount() > 0 && n < 7; ++n) {
            const double sum = docNumber(sums->Value(u"suma%1"_s.arg(n + 1)));
            if (sum > 0)
                m_certificate->AddRow({QString::fromUtf8(CertificateServices[n]), sum, QString()});
        }
    }
    m_rates = std::make_unique<TMemoryReportData>(
        QStringList{u"stawka"_s, u"Name"_s, u"netto"_s, u"vat"_s, u"brutto"_s, u"NettoWal"_s, u"VatWal"_s,
                    u"BruttoWal"_s});
    m_corrections = std::make_unique<TMemoryReportData>(QStringList{u"Lp"_s});
    return true;
}

bool TRDocumentPresentRep::readDocument()
{
    IConnectSupport *work = ConnectSupport();
    const QString guid = GetObjectGUID();
    m_order = false;
    m_certificate.reset();
    m_postings.reset();
    // The section statements are read anew for each request.
    for (auto &v : m_callValues)
        v.reset();
    m_callValuesRead = false;
    if (!work || !work->GetConnection() || !work->GetConnection()->Connected() || guid.isEmpty())
        return false;
    if (PrintsOrder() && readOrder())
        return true;
    m_header = readRows(*work, HeaderSql, {guid});
    if (m_header->RowCount() == 0)
        return readOrder();
    const int kind = int(docNumber(HeaderValue(u"rodzaj"_s)));
    const double rate = docNumber(HeaderValue(u"kurs"_s));
    const bool currencyValues = rate != 1.0 && IsCurrencyValuedKind(kind) && !IsDomesticCurrency(kind, rate);
    // A composite invoice is made of its warehouse documents' positions,
    // which name it by its idn in idnOperfin.
    const bool composite = docNumber(HeaderValue(u"fvrudowz"_s)) != 0;
    const QString by = composite ? u"idnOperfin"_s : u"GUIDNg"_s;
    const Variant key = composite ? Variant(int(docNumber(HeaderValue(u"idn"_s)))) : Variant(guid);
    const QString lang = VarToStr(HeaderValue(u"Lang_id"_s)).toLower();
    // The firm's order of the printed positions.
    QString orderSetting = u"P.Lp"_s;
    if (IRegKelt *settings = RegKelt()) {
        try {
            orderSetting = settings->ReadString(u"Sortowanie pozycji dokumentu FV"_s, u"P.Lp"_s, u"Wydruki\\FV"_s);
        } catch (const std::exception &) {
        }
    }
    m_positions = readRows(*work,
                           PositionsSql.arg(currencyValues ? DocCurrencyValues : DocPlnValues, by,
                                            PositionOrder(orderSetting, u"p"_s)),
                           {Variant(lang), Variant(lang.isEmpty() ? u"pl"_s : lang), key});
    // The corrected positions of an earlier year stand in that year's
    // table when it was closed into one (a name made of digits only).
    QString corrected = u"oppo"_s;
    const int year = int(docNumber(HeaderValue(u"rokkorekty"_s)));
    if (year >= 1901 && year <= 9999) {
        auto t = readRows(*work,
                          u"SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                          "AND TABLE_NAME = ?"_s,
                          {Variant(u"oppo%1"_s.arg(year))});
        if (t->RowCount() > 0)
            corrected = u"oppo%1"_s.arg(year);
    }
    // A document prints its stored table, a correction too (its changes by
    // rate, with the rates a position moves between, as the save stores
    // them): in PLN the header's, in its currency the server's table in that
    // currency. A currency document saved before that table was kept has no
    // rows there and sums its positions in its currency instead.
    if (currencyValues) {
        m_rates = readRows(*work, storedCurrencyRatesSql(), {guid, guid});
        if (m_rates->RowCount() == 0)
            m_rates = readRows(*work, RatesSql.arg(by, RatesCurrencyValues, corrected), {key, key, key});
    } else {
        m_rates = readRows(*work, storedRatesSql().arg(by), {guid, key});
    }
    // A correction prints the positions it changes, or every one of its
    // positions with "Pokaz_wszystkie_pozycje_korekty".
    bool everyPosition = false;
    if (IRegKelt *settings = RegKelt()) {
        try {
            everyPosition = settings->ReadInteger(u"Pokaz_wszystkie_pozycje_korekty"_s, 0, u"Wydruki"_s) != 0;
        } catch (const std::exception &) {
        }
    }
    m_corrections = readRows(*work,
                             CorrectionsSql.arg(corrected, PositionOrder(orderSetting, u"P"_s),
                                                everyPosition ? QString() : ChangedCorrectionPositions),
                             {Variant(lang), Variant(lang), Variant(lang), guid, guid});
    return true;
}

bool TRDocumentPresentRep::CanPresent()
{
    if (readDocument())
        return true;
    m_header.reset();
    m_positions.reset();
    m_rates.reset();
    m_corrections.reset();
    m_certificate.reset();
    m_postings.reset();
    ScreenMessage(NotSavedMessage);
    return false;
}

bool TRDocumentPresentRep::PrepareExportFileNames()
{
    if (m_header && m_header->RowCount() > 0 && OutputPath.contains(u'[')) {
        m_header->First();
        // Each value becomes one plain part of a file name.
        const auto part = [](QString Value) {
            static const QRegularExpression unsafe(u"[\\\\/:*?\"<>|\\s]"_s);
            Value.replace(unsafe, u"_"_s);
            return Value.isEmpty() || Value == u"."_s || Value == u".."_s ? u"_"_s : Value;
        };
        QString number = VarToStr(m_header->Value(u"nrdokfin"_s));
        if (number.isEmpty())
            number = VarToStr(m_header->Value(u"nrdokmag"_s));
        const Variant issued = m_header->Value(u"datawystaw"_s);
        OutputPath.replace(u"[nrdokfin]"_s, part(number), Qt::CaseInsensitive);
        OutputPath.replace(u"[rodzaj]"_s, part(VarToStr(m_header->Value(u"rodzaj"_s))), Qt::CaseInsensitive);
        OutputPath.replace(u"[idn]"_s, part(VarToStr(m_header->Value(u"idn"_s))), Qt::CaseInsensitive);
        OutputPath.replace(u"[data]"_s,
                           part(issued.HasValue() ? ReportValueText(issued, u"yyyy-mm-dd"_s) : QString()),
                           Qt::CaseInsensitive);
    }
    return TRPresentRepPersist::PrepareExportFileNames();
}

void TRDocumentPresentRep::readSectionStatements()
{
    m_callValuesRead = true;
    if (BuiltSectionParams.empty())
        return;
    const QStringList &first = BuiltSectionParams.front();
    for (int i = 0; i < 4; ++i) {
        const QString name = u"CALL%1"_s.arg(i + 1);
        QString statement;
        for (const QString &line : first)
            if (line.section(u'=', 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                statement = line.section(u'=', 1).trimmed();
        if (statement.isEmpty())
            continue;
        // The printed object's GUID where "%s" or [GUID] stands, and the
        // request's first option where CALL1 and CALL2 name the tranche:
        // bound values, never text of the statement.
        std::vector<std::pair<QString, QString>> markers = {{u"%s"_s, GetObjectGUID()}, {u"[GUID]"_s, GetObjectGUID()}};
        if (i < 2)
            markers.push_back({u"#transza_zamow#"_s, VarToStr(OptionA)});
        try {
            m_callValues[i] = reportRows(OpenSectionStatement(statement, markers));
        } catch (const std::exception &e) {
            m_callValues[i].reset();
            ScreenError(u"Polecenie %1 sekcji wydruku nie zostało wykonane: %2"_s.arg(name, QString::fromUtf8(e.what())));
        }
    }
}

void TRDocumentPresentRep::BeforePrepareSection(TFRCollectorItem &Item)
{
    TReport *report = Item.Report();
    if (!m_callValuesRead)
        readSectionStatements();
    if (report)
        for (int i = 0; i < 4; ++i)
            if (m_callValues[i])
                report->AddDataSet(i == 0 ? u"frDBSTZTMGCallValue"_s : u"frDBSTZTMGCallValue%1"_s.arg(i + 1),
                                   m_callValues[i].get());
    if (!report || !m_header)
        return;
    // Each under its name and the name installations' templates know it by.
    for (const auto &[name, alias, data] :
         {std::tuple{u"Dokument"_s, u"frDBNg"_s, m_header.get()}, std::tuple{u"Pozycje"_s, u"frDBPo"_s, m_positions.get()},
          std::tuple{u"StawkiVAT"_s, u"frDBVat"_s, m_rates.get()},
          std::tuple{u"PozycjeKorekty"_s, u"frxDBSTPoCorr"_s, m_corrections.get()},
          std::tuple{u"PozycjeCertyfikatu"_s, u"frxDBCertyfPo"_s, m_certificate.get()}}) {
        if (!data)
            continue;
        report->AddDataSet(name, data);
        report->AddDataSet(alias, data);
    }
    // The posting lines: an empty set where none were built, so a template
    // that prints them prints no lines instead of failing.
    if (!m_postings)
        m_postings = std::make_unique<TMemoryReportData>(QStringList{u"Strona"_s, u"symbol_fmt"_s, u"kwota"_s});
    report->AddDataSet(u"Dekretka"_s, m_postings.get());
    report->AddDataSet(u"frDBDekretka"_s, m_postings.get());
}

bool TRDocumentPresentRep::FinishPresent()
{
    const bool done = TRPresentRepPersist::FinishPresent();
    // The reports keep their prepared pages, not the rows they were read from.
    for (int i = 0; i < Collector.Count(); ++i)
        if (auto r = Collector.Item(i).SharedReport())
            r->ClearDataSets();
    m_header.reset();
    m_positions.reset();
    m_rates.reset();
    m_corrections.reset();
    m_certificate.reset();
    m_postings.reset();
    for (auto &v : m_callValues)
        v.reset();
    m_callValuesRead = false;
    return done;
}

std::unique_ptr<IPresentRep> MakePresentRep(const QString &Kind)
{
    if (Kind.isEmpty())
        return std::make_unique<TRPresentRepPersist>();
    if (Kind == PresentRepDocuments)
        return std::make_unique<TRSTZTMGPresentRep>();
    if (Kind == PresentRepDefault)
        return std::make_unique<TRDefaultPresentRep>();
    if (Kind == PresentRepAuto)
        return std::make_unique<TRAutoPresentRep>();
    if (Kind == PresentRepRozrach)
        return std::make_unique<TRRozrachPresentRep>();
    if (Kind == PresentRepFK)
        return std::make_unique<TRFKPresentRep>();
    if (Kind == PresentRepOrders)
        return std::make_unique<TROrderPresentRep>();
    if (Kind == PresentRepGoods)
        return std::make_unique<TRTowrPresentRep>();
    if (Kind == PresentRepCall)
        return std::make_unique<TRCallPresentRep>();
    if (Kind == PresentRepVatRegister)
        return std::make_unique<TRRejVatPresentRep>();
    return nullptr;
}
