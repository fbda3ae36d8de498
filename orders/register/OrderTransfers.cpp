/*
 * Turns orders and a span of months into payment form rows: one method lists the months, one reads
 * the orders, and TransferRows crosses the two lists. The account check and ReadOrders remove the
 * same characters from the base account, so their patterns have to stay alike. ReadOrders does not
 * check the base itself, which leaves that call to its user.
 */
#include "orders/register/OrderTransfers.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "db/Params.h"
#include "db/SqlResult.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QStringList TOrderTransfers::MonthPeriods(const QString &Separator, const QDate &First, const QDate &Last)
{
    QStringList months;
    if (!First.isValid() || !Last.isValid())
        return months;
    int year = First.year(), month = First.month();
    // Pairs compare the year first, so November 2024 to February 2025 gives 11, 12, 01 and 02.
    // Days play no part: 31 January to 1 February gives two months.
    while (std::pair(year, month) <= std::pair(Last.year(), Last.month())) {
        months << u"%1%2%3"_s.arg(month, 2, 10, QChar(u'0')).arg(Separator).arg(year, 4, 10, QChar(u'0'));
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return months;
}

bool TOrderTransfers::BaseAccountValid(const QString &BaseAccount)
{
    QString digits = BaseAccount;
    digits.remove(QRegularExpression(u"[\\s.\\-]"_s));
    // "1234 5678-9012" has 12 digits left and passes; a letter stays in the text and fails the
    // match.
    static const QRegularExpression allDigits(u"^[0-9]{12,}$"_s);
    return allDigits.match(digits).hasMatch();
}

std::vector<TOrderTransfers::TOrder> TOrderTransfers::ReadOrders(IConnectSupport &Work, const QStringList &GUIDs,
                                                                 const QString &BaseAccount, int *Chunks)
{
    QStringList keys;
    // A repeated key falling into two chunks would otherwise return its order twice.
    for (const QString &g : GUIDs)
        if (!keys.contains(g))
            keys << g;
    QString base = BaseAccount;
    base.remove(QRegularExpression(u"[\\s.\\-]"_s));
    std::vector<TOrder> orders;
    if (Chunks)
        *Chunks = 0;
    // 90 keys run as three statements of 40, 40 and 10; appending the chunks in turn keeps the
    // order of the keys.
    for (qsizetype from = 0; from < keys.size(); from += ChunkSize) {
        const QStringList chunk = keys.mid(from, ChunkSize);
        QStringList terms;
        TParams params;
        // The "?" marks are filled by position, so parameters are created in the order of the
        // text: the base, the keys of WHERE, then the keys of FIELD. Two keys make five: base, g1,
        // g2, o3, o4.
        params.CreateParam(ftString, u"base"_s).SetValue(base);
        for (const QString &g : chunk) {
            terms << u"z.GUID = ?"_s;
            params.CreateParam(ftString, u"g%1"_s.arg(params.Count())).SetValue(g);
        }
        // The left joins keep an order that has no positions or no customer; its gross is then 0
        // or its customer texts are empty.
        const QString sql =
            u"SELECT z.terminrealizacji AS dataplatnosci, COALESCE(SUM(zp.wartbrt), 0) AS brutto, z.idn, "
            "COALESCE(CONCAT(k.NazwaMiasta, ' ', k.ulica), '') AS adres, k.idn AS kontridn, k.nazwa AS kontrahent, "
            "z.nrzamw AS NumerZamowienia, z.datawystaw, k.symbol AS kontrSymbol, "
            "COALESCE(GetNRBbyIDN(?, k.idn, FALSE), '') AS konto "
            "FROM zmng z LEFT JOIN zmpo zp ON zp.idnNG = z.GUID LEFT JOIN kontrah k ON k.GUID = z.kontrGUID "
            "WHERE (%1) GROUP BY z.GUID ORDER BY FIELD(z.GUID, %2)"_s.arg(terms.join(u" OR "_s),
                                                                            QStringList(chunk.size(), u"?"_s).join(u','));
        // The keys again for the order of the rows: as they were checked.
        for (const QString &g : chunk)
            params.CreateParam(ftString, u"o%1"_s.arg(params.Count())).SetValue(g);
        std::unique_ptr<TSQLResult> r;
        Work.ExecuteWithParams(sql, &params, &r);
        if (Chunks)
            ++*Chunks;
        for (int row = 0; r && row < r->RowCount(); ++row) {
            // Cells go by their place in the SELECT list, 5 being k.nazwa and 9 the account, so a
            // column added before the end shifts them.
            const auto cell = [&](int c) { return r->Value(row, c); };
            TOrder o;
            o.DataPlatnosci = cell(0).IsNull() ? QDate() : DateTimeToQDate(cell(0).ToDateTime());
            o.Brutto = cell(1).IsNull() ? Currency() : cell(1).ToCurrency();
            o.Adres = VarToStr(cell(3));
            o.KontrIdn = cell(4).IsNull() ? 0 : cell(4).ToInt();
            o.Kontrahent = VarToStr(cell(5));
            o.Konto = VarToStr(cell(9));
            orders.push_back(o);
        }
    }
    return orders;
}

std::vector<TTransferFormRow> TOrderTransfers::TransferRows(const std::vector<TOrder> &Orders,
                                                            const QStringList &Months, const QString &TitlePrefix)
{
    std::vector<TTransferFormRow> rows;
    // Two orders over three months give six rows, each with the order's full gross; the amount is
    // not divided among the months.
    for (const TOrder &o : Orders)
        for (const QString &month : Months) {
            TTransferFormRow r;
            r.Idn = o.KontrIdn;
            r.Brutto = o.Brutto;
            r.Kontrahent = o.Kontrahent;
            r.Adres = o.Adres;
            r.KontrahentKonto = o.Konto;
            r.NrDokFin = TitlePrefix + u' ' + month;
            r.DataPlatnosci = o.DataPlatnosci;
            rows.push_back(r);
        }
    return rows;
}
