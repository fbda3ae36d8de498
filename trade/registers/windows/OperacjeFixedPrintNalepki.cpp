/*
 * Prints goods labels for a document's positions. OpenGoodsLabels computes the whole label, prices
 * and package count included, in one query, and PrintGoodsLabels hands those rows to the template
 * as the data set "Nalepki" without further arithmetic.
 */
#include "trade/registers/windows/OperacjeFixedPrintNalepki.h"

#include "trade/registers/windows/OperacjeFixedPrint.h"

#include "goods/towary/GoodsSettings.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "report/DataSetReportData.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace TRNalepkiTowarowe {

// Gives null without a connection or a GUID. The price conditions sit in the join, so a position
// without a matching price keeps its label with NULL prices. With a gross price of 12.00, a weight
// of 0.4 gives 30.00 in cena_waga, and przelicznik_m 1 with przelicznik_l 4 gives 3.00 in
// cena_jednostkipom. A quantity of 25 at 10 per package gives 3 in opakowan.
std::unique_ptr<TClientDataSet> OpenGoodsLabels(const QString &DocumentGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || DocumentGUID.isEmpty())
        return nullptr;
    const int priceClass = ReadGoodsSettingInt(u"Domyslna_klasa_cen"_s, 1, u"OPNGINFOPATH"_s);
    TParams p;
    // A class of zero or below is replaced by 1.
    p.CreateParam(ftInteger, u"k"_s).SetValue(Variant(priceClass > 0 ? priceClass : 1));
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(DocumentGUID));
    // The prices per kilogram and per auxiliary unit only where the goods'
    // weight and conversion make them (never a division by zero).
    return work->OpenQueryOwned(
        u"SELECT o.idn, o.lp, COALESCE(NULLIF(T.symbol, ''), o.towrsymb) AS symbol, o.towrsymb AS towrsymbol, "
        "o.towrnazwa, COALESCE(NULLIF(T.nazwa, ''), o.towrnazwa) AS nazwa, COALESCE(T.jednostka, 0) AS jednostka, "
        "COALESCE(NULLIF(J.Nazwa, ''), o.jednostka) AS JednostkaStr, COALESCE(T.przelicznik_m, 1) AS przelicznik_m, "
        "COALESCE(T.przelicznik_l, 1) AS przelicznik_l, COALESCE(T.jednostka_pom, 0) AS jednostka_pom, "
        "COALESCE(JP.Nazwa, '') AS JednostkaPomStr, C.cenabrt AS cena_cennik, "
        "IF(T.jednostka_pom > 0 AND JP.idn IS NOT NULL AND T.przelicznik_l > 0 AND T.przelicznik_m > 0, "
        "ROUND(C.cenabrt * T.przelicznik_m / T.przelicznik_l, 2), NULL) AS cena_jednostkipom, "
        "IF(T.waga > 0, ROUND(C.cenabrt / T.waga, 2), NULL) AS cena_waga, o.ilosc, N.datawystaw, o.cenanet, "
        "o.cenabrt, o.ilewopakowaniu, IF(o.ilewopakowaniu > 0, CEILING(o.ilosc / o.ilewopakowaniu), NULL) AS opakowan, "
        "COALESCE(T.waga, 0) AS waga, o.termin_waznosci, "
        "TRIM(SUBSTRING_INDEX(COALESCE(T.sklad, ''), '|', -1)) AS sklad "
        "FROM oppo o JOIN opng N ON N.GUID = o.GUIDNg AND N.deleted = 0 "
        "LEFT JOIN TowrNg T ON T.GUID = o.idntowr LEFT JOIN Jednostki J ON J.idn = T.jednostka "
        "LEFT JOIN Jednostki JP ON JP.idn = T.jednostka_pom "
        "LEFT JOIN cennik C ON C.idntowr = o.idntowr AND o.idntowr <> '' AND C.czyzakup = 0 AND C.klasa = :k "
        "AND C.waluta = 0 "
        "WHERE o.GUIDNg = :g AND o.deleted = 0 ORDER BY o.lp, o.idn"_s,
        &p);
}

bool PrintGoodsLabels(const QString &DocumentGUID, int Kind)
{
    std::unique_ptr<TClientDataSet> labels = OpenGoodsLabels(DocumentGUID);
    // Null means the query could not be run and ends quietly; an empty set means no positions and
    // is told to the user.
    if (!labels)
        return false;
    if (labels->IsEmpty()) {
        ScreenMessage(NoPositions);
        return false;
    }
    TReport report;
    if (!OperacjeFixedPrint::LoadTemplate(report, Template))
        return false;
    // The adapter gets a bare pointer: labels keeps ownership and, being declared first, is
    // destroyed after data and report.
    TDataSetReportData data(labels.get());
    report.AddDataSet(u"Nalepki"_s, &data);
    return OperacjeFixedPrint::Output(report, Kind, 1, QApplication::activeWindow());
}

}   // namespace TRNalepkiTowarowe
