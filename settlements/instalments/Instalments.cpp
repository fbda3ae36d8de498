/*
 * Carries a split of one document through the session table t_row: Init has the server fill it and
 * reads the rows, Balance corrects the edited rows in memory, and Apply writes them back and has
 * the server act on them. All of this must run on one connection, because the table belongs to the
 * session. Rows are matched by Lp, so it must keep the value read by Init.
 */
#include "settlements/instalments/Instalments.h"

#include "settlements/state/ServerCall.h"

#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

using namespace Qt::StringLiterals;

namespace {

QString moneyText(const Currency &v)
{
    // The raw value counts ten-thousandths. The sign is put on separately, because the whole part
    // of a small negative amount is 0 and would lose it: raw -5000 gives "-0.5000".
    const int64_t raw = v.Raw();
    const int64_t a = raw < 0 ? -raw : raw;
    return u"%1%2.%3"_s.arg(raw < 0 ? u"-"_s : QString()).arg(a / 10000).arg(a % 10000, 4, 10, QChar(u'0'));
}

QString text(const TSQLResult &r, int row, const char *column)
{
    const Variant v = r.Value(row, r.IndexOf(QString::fromLatin1(column)));
    return v.IsNull() ? QString() : VarToStr(v);
}

}   // namespace

Currency Instalments::Sum(const std::vector<TInstalmentRow> &Rows)
{
    Currency sum;
    for (const TInstalmentRow &r : Rows)
        sum += r.CKwotaWal;
    return sum;
}

bool Instalments::Balance(std::vector<TInstalmentRow> &Rows, const Currency &Amount)
{
    if (Rows.empty())
        return false;
    const Currency difference = Amount - Sum(Rows);
    // Both directions are tested, so this is the absolute difference. For an amount of 100.00,
    // three rows of 33.33 are 0.01 short and stay as they are; with 33.33, 33.33 and 33.32 the gap
    // is 0.02 and the last row becomes 33.34.
    if (difference <= Tolerance && -difference <= Tolerance)
        return false;
    Rows.back().CKwotaWal += difference;
    return true;
}

std::vector<TInstalmentRow> Instalments::Init(TSQLConnection *Connection, const QString &GUID, int Count)
{
    // This call has to come first: the select below reads what it leaves in t_row.
    TServerCall(Connection).Call(u"zelto_clone_tools"_s,
                                 {u"tworz.rozrach.init"_s, GUID, QString(), QString::number(Count), QString(), QString()});
    const auto r = Connection->ExecuteQuery(u"select * from t_row Order by lp "_s);
    std::vector<TInstalmentRow> rows;
    for (int i = 0; r && i < r->RowCount(); ++i) {
        TInstalmentRow row;
        row.Lp = text(*r, i, "lp").toInt();
        // The value's text is the locale's (a decimal comma) or the server's.
        QString amount = text(*r, i, "CKwotaWal");
        amount.replace(u'.', u',');
        Currency::TryParse(QStringView(amount), u',', row.CKwotaWal);
        row.NumerDokFin = text(*r, i, "numerdokfin");
        row.NumerWewn = text(*r, i, "numerwewn");
        // The first ten characters drop a time part, if there is one. NULL or unreadable text
        // gives an invalid date, which Apply writes as an empty string.
        row.DataPlatnosci = QDate::fromString(text(*r, i, "dataplatnosci").left(10), u"yyyy-MM-dd"_s);
        row.DataWystaw = QDate::fromString(text(*r, i, "datawystaw").left(10), u"yyyy-MM-dd"_s);
        row.Opis = text(*r, i, "opis");
        rows.push_back(row);
    }
    return rows;
}

QString Instalments::Apply(TSQLConnection *Connection, const QString &GUID, const std::vector<TInstalmentRow> &Rows)
{
    for (const TInstalmentRow &row : Rows) {
        TParams params;
        // The question marks carry no names, so the parameters are created in the order in which
        // the statement uses them, with lp last.
        params.CreateParam(ftString, u"k"_s).SetValue(Variant(moneyText(row.CKwotaWal)));
        params.CreateParam(ftString, u"p"_s).SetValue(Variant(row.DataPlatnosci.toString(u"yyyy-MM-dd"_s)));
        params.CreateParam(ftString, u"w"_s).SetValue(Variant(row.DataWystaw.toString(u"yyyy-MM-dd"_s)));
        params.CreateParam(ftString, u"o"_s).SetValue(Variant(row.Opis));
        params.CreateParam(ftInteger, u"l"_s).SetValue(Variant(row.Lp));
        Connection->Execute(
            u"UPDATE t_row SET CKwotaWal = ?, dataplatnosci = ?, datawystaw = ?, opis = ? WHERE lp = ?"_s, &params);
    }
    // Sent once, after every row is written, since the server works from t_row and not from Rows.
    const TServerAnswer a = TServerCall(Connection).Call(
        u"zelto_clone_tools"_s, {u"tworz.rozrach.apply"_s, GUID, QString(), u"0"_s, QString(), QString()});
    return a.Text(u"info"_s);
}
