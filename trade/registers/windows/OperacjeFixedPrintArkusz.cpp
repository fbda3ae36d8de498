/*
 * Prints the stock-taking sheet of one document in a single pass. Two queries bound to the same
 * document GUID read its heading and its positions; the heading becomes report variables and the
 * positions the data set "Pozycje". OperacjeFixedPrint loads the template before the data is
 * attached and prepares and outputs the report at the end.
 */
#include "trade/registers/windows/OperacjeFixedPrintArkusz.h"

#include "trade/registers/windows/OperacjeFixedPrint.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "report/DataSetReportData.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"

#include <QApplication>

#include <memory>

using namespace Qt::StringLiterals;

namespace TRArkuszSpisowy {

bool PrintStockTakingSheet(const QString &DocumentGUID, int Kind)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || DocumentGUID.isEmpty())
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(DocumentGUID));
    std::unique_ptr<TClientDataSet> header = work->OpenQueryOwned(
        u"SELECT N.nrdokmag, N.nrdokfin, DATE_FORMAT(N.datawystaw, '%Y-%m-%d') AS datawykonania, "
        "COALESCE(M.Opis, '') AS magazyn FROM opng N LEFT JOIN Magazyny M ON M.IdnMagazynu = N.zmagazynu "
        "WHERE N.GUID = :g AND N.deleted = 0"_s,
        &p);
    // NULLIF turns an empty name or symbol into NULL, so COALESCE falls back to the text stored on
    // the position; positions whose goods record is not found stay on the sheet.
    std::unique_ptr<TClientDataSet> positions = work->OpenQueryOwned(
        u"SELECT o.jednostka AS JednostkaNazwa, COALESCE(NULLIF(T.nazwa, ''), o.towrnazwa) AS nazwa, "
        "COALESCE(NULLIF(T.symbol, ''), o.towrsymb) AS symbol, o.iloscbylo AS ilosc, o.lp FROM oppo o "
        "LEFT JOIN TowrNg T ON T.GUID = o.idntowr WHERE o.GUIDNg = :g AND o.deleted = 0 "
        "ORDER BY symbol, o.lp"_s,
        &p);
    // A missing or deleted document ends without a message; only a document without positions is
    // reported.
    if (!header || header->IsEmpty())
        return false;
    if (!positions || positions->IsEmpty()) {
        ScreenMessage(NoPositions);
        return false;
    }
    TReport report;
    if (!OperacjeFixedPrint::LoadTemplate(report, Template))
        return false;
    TDataSetReportData data(positions.get());
    report.AddDataSet(u"Pozycje"_s, &data);
    // The warehouse number is preferred, and the financial number stands in when it is empty.
    const QString number = header->FieldByName(u"nrdokmag"_s)->AsString();
    auto &v = report.Variables;
    v[u"V_NrDok"_s] = Variant(number.isEmpty() ? header->FieldByName(u"nrdokfin"_s)->AsString() : number);
    v[u"V_DataWykonania"_s] = Variant(header->FieldByName(u"datawykonania"_s)->AsString());
    v[u"V_NumerMagazynu"_s] = Variant(header->FieldByName(u"magazyn"_s)->AsString());
    return OperacjeFixedPrint::Output(report, Kind, 1, QApplication::activeWindow());
}

}   // namespace TRArkuszSpisowy
