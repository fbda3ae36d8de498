/*
 * Builds and runs the SQL for the zlec table, which holds contracts (Rodzaj 1) and cost orders
 * together. The class keeps no state: the list builders only return a statement for a browse
 * shell, and the other methods run theirs on the connection passed in. Load and Save both walk
 * TZlecRecord::Columns(), so a column added there is read and written without a change here. Dates
 * travel as ISO text, with empty text standing for NULL in both directions.
 */
#include "ledger/cost_orders/CostOrders.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// Needs a query with two columns, the key first and the shown text second. No result gives an
// empty list.
QList<QPair<QString, QString>> pairs(TSQLConnection *c, const QString &sql)
{
    QList<QPair<QString, QString>> list;
    const auto r = c->ExecuteQuery(sql);
    for (int i = 0; r && i < r->RowCount(); ++i)
        list.append({VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1))});
    return list;
}

// Empty text can mean no result, no row or an empty value; callers cannot tell these apart.
QString one(TSQLConnection *c, const QString &sql)
{
    const auto r = c->ExecuteQuery(sql);
    return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
}

// Turns a value into SQL text by the kind of its column. Numbers go unquoted, always with a
// decimal point whatever the locale.
QString literal(TSQLConnection *c, const TZlecColumn &col, const QVariant &v)
{
    switch (col.Kind) {
    case TZlecColumn::ckInt:
        return QString::number(v.toLongLong());
    case TZlecColumn::ckFloat:
        // Seventeen significant digits bring a double back unchanged: 0.1 is sent as
        // 0.10000000000000001.
        return QString::number(v.toDouble(), 'g', 17);
    case TZlecColumn::ckDate: {
        const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
        // Text that is not an ISO date, the empty one included, becomes NULL.
        return d.isValid() ? u'\'' + d.toString(Qt::ISODate) + u'\'' : u"NULL"_s;
    }
    case TZlecColumn::ckText:
        break;
    }
    // Cut to the column's length before quoting, so the characters added by escaping do not count.
    // With Length 5, "abcdefg" is stored as "abcde".
    return c->QuotedString(v.toString().left(col.Length));
}

}   // namespace

QString TCostOrders::ZlecListSQL(int View)
{
    // An account shows as the latest chart that holds it displays it.
    const auto account = [](const char *column) {
        // The stored symbol itself is shown when no year's chart holds it. A symbol present in
        // 2022 and 2023 takes its form from 2023.
        return u"IFNULL((SELECT P.symbol_fmt FROM plankont P WHERE P.symbol = z.%1 ORDER BY P.Rok DESC LIMIT 1), z.%1) AS %1"_s.arg(
            QLatin1String(column));
    };
    // The left joins keep orders that have no counterparty or contract. The contract comes from
    // zlec itself, under the alias kr, and only from rows with Rodzaj 1.
    QString sql = u"SELECT z.GUID, z.nr_zlecenia, "_s + account("konto_zlecenia") + u", z.opis, z.stawka_godz, "_s +
                  account("konto_przeciw") + u", "_s + account("konto_zus_zlecenia") + u", "_s + account("konto_zus_przeciw") +
                  u", k.Nazwa AS Kontrahent_Nazwa, kr.nr_zlecenia AS nr_kontraktu, z.rodzaj_kosztu, "
                  u"z.analityka, z.typ, z.kontrakt, z.kontrguid, z.KontraktGUID, z.wzordekrPW, z.wzordekrZW, z.wzordekrRW, "
                  u"z.data_zamkniecia, z.alocaltime FROM zlec z LEFT JOIN kontrah k ON k.GUID = z.kontrguid "
                  u"LEFT JOIN zlec kr ON kr.GUID = z.KontraktGUID AND kr.Rodzaj = 1 WHERE z.Rodzaj <> 1"_s;
    // Any View other than vwActive returns the full list. An order whose closing moment equals
    // NOW() is already left out.
    if (View == vwActive)
        sql += u" AND (z.data_zamkniecia IS NULL OR z.data_zamkniecia > NOW()) AND z.nieaktywne = 0"_s;
    return sql;
}

QString TCostOrders::KontraktyListSQL()
{
    return u"SELECT kr.GUID, kr.nr_zlecenia, Left(kr.uwagi, 250) AS UwagiStr, kr.opis, k.Nazwa AS Kontrahent_Nazwa, "
           u"kr.kraj, kr.rodzaj_kosztu, kr.KontraktGUID, kr.alocaltime FROM zlec kr LEFT JOIN kontrah k ON k.GUID = kr.KontrGUID "
           u"WHERE kr.Rodzaj = 1"_s;
}

bool TCostOrders::Load(TSQLConnection *c, const QString &Guid, TZlecRecord &Record)
{
    QStringList names;
    // The select list follows the order of Columns(), because the values are read back by position
    // below. In the date format only %1 is a marker for arg(); %Y, %m and %d pass through to the
    // server.
    for (const TZlecColumn &col : TZlecRecord::Columns())
        names << (col.Kind == TZlecColumn::ckDate ? u"IFNULL(DATE_FORMAT(`%1`, '%Y-%m-%d'), '')"_s.arg(QLatin1String(col.Name))
                                                  : u"`%1`"_s.arg(QLatin1String(col.Name)));
    const auto r = c->ExecuteQuery(u"SELECT "_s + names.join(u", "_s) + u" FROM zlec WHERE GUID = "_s + c->QuotedString(Guid));
    if (!r || r->RowCount() == 0)
        return false;
    // The record is reset only once a row was found, so a failed load leaves the caller's record
    // as it was.
    Record = TZlecRecord::NewCostOrder();
    int i = 0;
    for (const TZlecColumn &col : TZlecRecord::Columns()) {
        const Variant v = r->Value(0, i++);
        const QString name = QLatin1String(col.Name);
        switch (col.Kind) {
        case TZlecColumn::ckInt:
            Record.Set(name, v.HasValue() ? v.ToInt() : 0);
            break;
        case TZlecColumn::ckFloat:
            Record.Set(name, v.HasValue() ? v.ToDouble() : 0.0);
            break;
        // Text and date columns: a date arrives as yyyy-MM-dd or empty, the form literal() expects
        // when it is saved.
        default:
            Record.Set(name, VarToStr(v));
        }
    }
    return true;
}

void TCostOrders::Save(TSQLConnection *c, TZlecRecord &Record)
{
    QStringList values;
    for (const TZlecColumn &col : TZlecRecord::Columns()) {
        const QString name = QLatin1String(col.Name);
        // The key is left out of the assignments; it goes into the INSERT separately or into the
        // WHERE of the UPDATE.
        if (name == u"GUID"_s)
            continue;
        values << u"`%1` = %2"_s.arg(name, literal(c, col, Record.Value(name)));
    }
    if (Record.Guid().isEmpty()) {
        const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        // arg() is applied to the opening part only, before the values are joined on, so a percent
        // sign in a value is not taken for a marker.
        c->ExecuteDirect(u"INSERT INTO zlec SET GUID = %1, "_s.arg(c->QuotedString(guid)) + values.join(u", "_s));
        // Set after the insert has returned: if it raises, the GUID stays empty and the next
        // Save() inserts again.
        Record.Set(u"GUID"_s, guid);
    } else {
        c->ExecuteDirect(u"UPDATE zlec SET "_s + values.join(u", "_s) + u" WHERE GUID = "_s + c->QuotedString(Record.Guid()));
    }
    // The number the server gave.
    Record.Set(u"nr_zlecenia"_s, one(c, u"SELECT nr_zlecenia FROM zlec WHERE GUID = "_s + c->QuotedString(Record.Guid())));
}

void TCostOrders::Delete(TSQLConnection *c, const QString &Guid)
{
    c->ExecuteDirect(u"DELETE FROM zlec WHERE GUID = "_s + c->QuotedString(Guid));
}

int TCostOrders::DocumentCount(TSQLConnection *c, const QString &Guid)
{
    // Empty text from one() converts to 0, so no result counts as no documents.
    return one(c, u"SELECT COUNT(*) FROM opng WHERE zlecenieguid = "_s + c->QuotedString(Guid)).toInt();
}

QString TCostOrders::ContractNumber(TSQLConnection *c, const QString &Guid)
{
    if (Guid.isEmpty())
        return {};
    return one(c, u"SELECT nr_kontraktu FROM kontrakty WHERE GUID = "_s + c->QuotedString(Guid));
}

QString TCostOrders::CounterpartyName(TSQLConnection *c, const QString &Guid)
{
    if (Guid.isEmpty())
        return {};
    return one(c, u"SELECT Nazwa FROM kontrah WHERE GUID = "_s + c->QuotedString(Guid));
}

QList<QPair<QString, QString>> TCostOrders::Accounts(TSQLConnection *c, int Year)
{
    return pairs(c, u"SELECT symbol, CONCAT(symbol_fmt, '  ', nazwa) FROM plankont WHERE Rok = %1 ORDER BY symbol_fmt"_s.arg(Year));
}

QList<QPair<QString, QString>> TCostOrders::PostingTemplates(TSQLConnection *c, int Year)
{
    return pairs(c, u"SELECT symbol, CONCAT(symbol, '  ', nazwa) FROM wzordekr WHERE rok = %1 AND rodzaj = 0 ORDER BY symbol"_s.arg(Year));
}

QList<QPair<QString, QString>> TCostOrders::Contracts(TSQLConnection *c)
{
    // CONCAT gives NULL as soon as one part is NULL, so missing remarks are replaced by empty
    // text. Contract 12 without remarks then still reads "Nr: 12  -  ".
    return pairs(c, u"SELECT GUID, CONCAT('Nr: ', nr_zlecenia, '  -  ', IFNULL(Left(uwagi, 250), '')) FROM zlec WHERE Rodzaj = 1 "
                    u"ORDER BY nr_zlecenia"_s);
}

QList<QPair<QString, QString>> TCostOrders::Countries(TSQLConnection *c)
{
    return pairs(c, u"SELECT idn_kraju, NAZWA FROM Kraje ORDER BY NAZWA"_s);
}
