/*
 * Works with VAT-27 declarations through the program's connection. Making a declaration, working
 * it out again and marking a row are calls of one stored procedure whose first argument names the
 * operation; counting and listing are plain SELECTs. A declaration is addressed by its GUID, which
 * its rows carry in deklGUID, so rows opened before Insert or Calculate have to be opened again to
 * show the new result. GroupSums works on the data set it is handed, without going to the server.
 */
#include "tax/vat27/Vat27.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <cmath>

namespace Vat27 {

QString GroupText(int grupa)
{
    switch (grupa) {
    case 1: return QStringLiteral("dostawach towarów");
    case 2: return QStringLiteral("świadczonych usługach");
    default: return QString();
    }
}

void Insert(const QString &guid, int year, int month, int purpose, int kind)
{
    TParams p;
    // The ? marks carry no names, so the order in which the parameters are made decides where they
    // go: year, month, GUID, then purpose and kind behind @_eDeklContent. Numbers travel as text,
    // month 3 as '3'.
    p.CreateParam(ftString, QStringLiteral("r")).SetValue(QString::number(year));
    p.CreateParam(ftString, QStringLiteral("m")).SetValue(QString::number(month));
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
    p.CreateParam(ftString, QStringLiteral("c")).SetValue(QString::number(purpose));
    p.CreateParam(ftString, QStringLiteral("k")).SetValue(QString::number(kind));
    ConnectSupport()->ExecuteWithParams(
        QStringLiteral("CALL e_dekl_vat27_tools('vat27.rec.insert', ?, ?, ?, @_eDeklContent, ?, ?)"), &p);
}

bool FirstFilingExists(int year, int month)
{
    int n = 0;
    TParams p;
    p.CreateParam(ftInteger, QStringLiteral("r")).SetValue(year);
    p.CreateParam(ftInteger, QStringLiteral("m")).SetValue(month);
    ConnectSupport()->GetInteger(QStringLiteral("SELECT COUNT(*) AS ile FROM zelto_dekl_vat27 WHERE rok = :r and miesiac = :m "
                                                "and CelZlozenia = 1 and deleted = 0 "),
                                 QStringLiteral("ile"), n, &p);
    return n > 0;
}

void Calculate(const QString &guid)
{
    TParams p;
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
    ConnectSupport()->ExecuteWithParams(QStringLiteral("CALL e_dekl_vat27_tools('vat27.data.calc', '', '', ?, @tmp, '', '')"),
                                        &p);
}

void MarkRow(const QString &rowGuid, bool changed)
{
    TParams p;
    // The row's own GUID goes where the other operations pass the declaration's GUID.
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(rowGuid);
    p.CreateParam(ftString, QStringLiteral("z")).SetValue(changed ? QStringLiteral("1") : QStringLiteral("0"));
    ConnectSupport()->ExecuteWithParams(QStringLiteral("CALL e_dekl_vat27_tools('vat27.poz.mark', '', '', ?, @tmp, ?, '')"),
                                        &p);
}

std::unique_ptr<TClientDataSet> OpenRows(const QString &guid)
{
    TParams p;
    p.CreateParam(ftString, QStringLiteral("g")).SetValue(guid);
    return ConnectSupport()->OpenQueryOwned(
        QStringLiteral("SELECT GUID, grupa, kontrNazwa, kontrNIP, kwota, zmiana FROM zelto_dekl_vat27_poz WHERE deklGUID = :g "
                       "ORDER BY grupa, kontrNIP"),
        &p);
}

std::map<int, qint64> GroupSums(TClientDataSet *rows)
{
    std::map<int, qint64> sums;
    if (!rows)
        return sums;
    for (rows->First(); !rows->Eof(); rows->Next())
        sums[rows->FieldByName(QStringLiteral("grupa"))->AsInteger()] +=
            std::llround(rows->FieldByName(QStringLiteral("kwota"))->AsFloat() * 100.0);
    // The walk ends behind the last row; the cursor goes to the first one, not to the row that was
    // current before.
    rows->First();
    return sums;
}

}   // namespace Vat27
