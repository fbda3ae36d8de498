/*
 * Loads goods and their stock per warehouse, works out quantities to order and turns the rows into
 * supplier orders or a production list, with an XML file as storage. Open sets Filter and Rows
 * before it calls OpenStock, because the stock query is built from Filter. LoadFromFile restores
 * Filter and Rows but empties Stock, so OpenStock has to run before CalculateProposals can take
 * stock into account. The calculation writes Ile, and that quantity decides which rows
 * SupplierOrders and ProductionList take.
 */
#include "orders/notebook/Notebook.h"

#include "core/Variant.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <map>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The goods of the notebook: not services, not blocked for ordering, in the
// tree branch. Each '?' of the text is bound by addGoodsParams.
QString goodsCondition(const TNotebookFilter &f)
{
    // Both the goods query and the stock query use this condition, so they cover the same goods.
    QString where = u"(T.usluga = 0) AND (T.zamw_status = 0)"_s;
    if (!f.TreePath.isEmpty())
        where += u" AND T.treenode LIKE CONCAT(?, '%')"_s;
    return where;
}

void addGoodsParams(TParams &p, const TNotebookFilter &f)
{
    // This test must stay the same as the one in goodsCondition, or the number of values would no
    // longer match the placeholders.
    if (!f.TreePath.isEmpty()) {
        QString escaped = f.TreePath;
        // The backslash has to be escaped first, otherwise the backslashes added for % and _ would
        // be doubled and the wildcards would work again. The path 01_A becomes 01\_A and matches
        // only a real underscore.
        escaped.replace(u"\\"_s, u"\\\\"_s).replace(u"%"_s, u"\\%"_s).replace(u"_"_s, u"\\_"_s);
        p.CreateParam(ftString, u"tree"_s).SetValue(escaped);
    }
}

// The stock rows a shortage kind lists its goods by.
QString shortageJoin(int kind)
{
    // With ilosc 5, zamowiono 10, zamowiono_OO 2 and a minimum of 8, this kind gets 13 and skips
    // the warehouse, while nkBrakiOdbiorcow ignores incoming goods, gets 3 and takes it. A NULL
    // minimum never matches. As the test is part of the join, the sums in Open cover only the
    // warehouses that pass it.
    if (kind == nkBraki)
        return u" AND (IFNULL(O.ilosc, 0) + IFNULL(O.zamowiono, 0) - IFNULL(O.zamowiono_OO, 0) < O.stan_minimalny)"_s;
    if (kind == nkBrakiOdbiorcow)
        return u" AND (IFNULL(O.ilosc, 0) - IFNULL(O.zamowiono_OO, 0) < O.stan_minimalny)"_s;
    return {};
}

// A missing column and a NULL both give 0, so callers cannot tell them from a real zero.
double num(const TSQLResult &r, int row, const char *name)
{
    const int c = r.IndexOf(QString::fromLatin1(name));
    if (c < 0)
        return 0;
    const Variant v = r.Value(row, c);
    return v.HasValue() ? v.ToDouble() : 0;
}

QString text(const TSQLResult &r, int row, const char *name)
{
    const int c = r.IndexOf(QString::fromLatin1(name));
    return c < 0 ? QString() : VarToStr(r.Value(row, c));
}

}   // namespace

QString TNotebook::ModificationText(const QDateTime &At)
{
    // The order follows dayOfWeek, which runs from 1 for Monday to 7 for Sunday: Wednesday is 3
    // and takes index 2. At must be a valid moment, since an invalid date gives 0.
    static const char16_t *days[] = {u"poniedziałek", u"wtorek", u"środę", u"czwartek", u"piątek", u"sobotę",
                                     u"niedzielę"};
    return QString::fromUtf16(days[At.date().dayOfWeek() - 1]) + At.toString(u" dd-MM-yyyy (hh:mm)"_s);
}

void TNotebook::Open(TSQLConnection *Connection, const TNotebookFilter &NewFilter)
{
    const TNotebookFilter f = NewFilter;
    const bool shortage = f.Kind == nkBraki || f.Kind == nkBrakiOdbiorcow;
    const bool demand = f.Kind == nkZapotrzebowanie;
    // The sums run over the joined warehouses and are scaled by days over 30: an sr7 of 60 gives
    // an Ilosc7 of 14. Ilosc31 is taken from sr30 and Ilosc90 from sr31_60. Cena is multiplied by
    // the result of the rights check, so a user without the GlobWidocznoscCenZakupu right gets 0,
    // and the order values in SupplierOrders become 0 too.
    QString sql =
        u"SELECT T.GUID, T.idn AS idnTowr, T.Symbol AS TowrSymbol, T.Nazwa AS Towar, T.DostawcaGUID, "
        "K.Symbol AS KontrSymbol, K.Nazwa AS Kontrahent, IFNULL(K.czasrealizacji, 0) AS czasrealizacji, "
        "IFNULL(K.dlmagazynu, 0) AS dlmagazynu, T.info_dla_zmdd, T.symboludost, T.treenode, T.promocja_status, "
        "IFNULL(MAX(SZ.styl), 0) AS styl, IFNULL(MAX(SZ.kolor), 0) AS kolor, "
        "ROUND(SUM(O.sr7 * 7 / 30), 2) AS Ilosc7, ROUND(SUM(O.sr14 * 14 / 30), 2) AS Ilosc14, "
        "ROUND(SUM(O.sr30), 2) AS Ilosc31, ROUND(SUM(O.sr31_60), 2) AS Ilosc90, "
        "ROUND(SUM(O.sr365 * 365 / 30), 2) AS Ilosc365, SUM(IFNULL(O.stan_minimalny, 0)) AS min_stan_alert, "
        "T.default_na_zam, IFNULL(MAX(C.cena), 0) * (_sys_right_level('GlobWidocznoscCenZakupu') > 0) AS Cena, T.vat AS idnvat, IFNULL(MAX(V.`VALUE`), 0) AS stawkavat"_s;
    // The demand is what is still unrealised on the chosen order: a position of 10 with 4 realised
    // adds 6. Other kinds select a constant 0, so the column exists either way.
    sql += demand ? u", (SELECT SUM(ZD.ilosc - ZD.zrealizowano) FROM zmpo ZD WHERE ZD.idnNG = ? AND ZD.idntowr = "
                    "T.GUID AND ZD.tymczasowa = 0) AS ilosc_zapotrz"_s
                  : u", 0 AS ilosc_zapotrz"_s;
    // The shortage text starts with AND and must directly follow the ON clause of TowrPo. The left
    // joins keep goods that have no supplier, stock or purchase price.
    sql += u" FROM TowrNg T LEFT JOIN kontrah K ON K.GUID = T.DostawcaGUID "
           "LEFT JOIN TowrPo O ON O.IdnTowr = T.GUID"_s + shortageJoin(f.Kind) +
           u" LEFT JOIN cennik C ON C.idntowr = T.GUID AND C.waluta = ? AND C.czyzakup = 1 "
           "LEFT JOIN erp_vat V ON V.ID = T.vat LEFT JOIN status_zapisu SZ ON SZ.idn = T.promocja_status AND SZ.rodzaj = 0 WHERE "_s +
           goodsCondition(f);
    if (demand)
        sql += u" AND EXISTS (SELECT 1 FROM zmpo ZE WHERE ZE.idnNG = ? AND ZE.idntowr = T.GUID AND ZE.tymczasowa = 0)"_s;
    sql += u" GROUP BY T.GUID"_s;
    // The left join also returns goods whose stock rows all failed the shortage test. COUNT skips
    // the NULL idn of those, so this removes them.
    if (shortage)
        sql += u" HAVING COUNT(O.idn) > 0"_s;
    sql += u" ORDER BY T.Symbol"_s;
    // The values are added in the order of the placeholders in the text: the demand subquery, the
    // currency, the tree path, then the EXISTS test. Moving a part of the statement means moving
    // its value as well.
    TParams p;
    if (demand)
        p.CreateParam(ftString, u"z"_s).SetValue(f.OrderGUID);
    p.CreateParam(ftInteger, u"w"_s).SetValue(f.Currency);
    addGoodsParams(p, f);
    if (demand)
        p.CreateParam(ftString, u"z2"_s).SetValue(f.OrderGUID);
    std::unique_ptr<TSQLResult> r;
    Connection->Execute(sql, &p, &r);
    // Rows are collected in a local list, so a failing query leaves the notebook's present
    // contents alone.
    QList<TNotebookRow> rows;
    const QDate today = QDate::currentDate();
    for (int i = 0; r && i < r->RowCount(); ++i) {
        TNotebookRow row;
        row.GUID = text(*r, i, "GUID");
        row.idnTowr = int(num(*r, i, "idnTowr"));
        row.TowrSymbol = text(*r, i, "TowrSymbol");
        row.Towar = text(*r, i, "Towar");
        row.DostawcaGUID = text(*r, i, "DostawcaGUID");
        row.KontrSymbol = text(*r, i, "KontrSymbol");
        row.Kontrahent = text(*r, i, "Kontrahent");
        row.czasrealizacji = num(*r, i, "czasrealizacji");
        row.dlmagazynu = num(*r, i, "dlmagazynu");
        row.info_dla_zmdd = text(*r, i, "info_dla_zmdd");
        row.symboludost = text(*r, i, "symboludost");
        row.treenode = text(*r, i, "treenode");
        row.promocja_status = int(num(*r, i, "promocja_status"));
        row.styl = int(num(*r, i, "styl"));
        row.kolor = int(num(*r, i, "kolor"));
        row.Ilosc7 = num(*r, i, "Ilosc7");
        row.Ilosc14 = num(*r, i, "Ilosc14");
        row.Ilosc31 = num(*r, i, "Ilosc31");
        row.Ilosc90 = num(*r, i, "Ilosc90");
        row.Ilosc365 = num(*r, i, "Ilosc365");
        row.min_stan_alert = num(*r, i, "min_stan_alert");
        row.default_na_zam = num(*r, i, "default_na_zam");
        row.Cena = num(*r, i, "Cena");
        row.ilosc_zapotrz = num(*r, i, "ilosc_zapotrz");
        row.idnvat = int(num(*r, i, "idnvat"));
        row.stawkavat = num(*r, i, "stawkavat");
        // The demand kind orders what the internal order still needs.
        if (demand)
            row.Ile = row.ilosc_zapotrz;
        // All rows start with the same date, so SupplierOrders splits them only by supplier until
        // dates are changed.
        row.terminrealizacji = today;
        rows.append(row);
    }
    // Filter must be in place before OpenStock, which reads the kind, the day and the tree path
    // from it.
    Filter = f;
    Rows = rows;
    Modified = ModificationText(QDateTime::currentDateTime());
    OpenStock(Connection);
    Saved = true;
}

void TNotebook::OpenStock(TSQLConnection *Connection)
{
    QString sql;
    TParams p;
    // Kinds that are not per day use the ordered quantities stored in TowrPo; per-day kinds add
    // them up from the open order positions.
    if (!NotebookKindPerDay(Filter.Kind)) {
        sql = u"SELECT T.GUID, P.Magazyn AS idnmagazynu, IFNULL(P.ilosc, 0) AS Ilosc, IFNULL(P.zamowiono, 0) AS "
              "zamowiono, IFNULL(P.zamowiono_OO, 0) AS zamowiono_OO, P.stan_minimalny, (P.stan_minimalny - (P.ilosc - "
              "P.zamowiono_OO + P.zamowiono)) AS Braki, P.sr365 AS sr_sprzed365, T.ilewopakowaniu, "
              "T.ilewopakowaniu_zbiorczym_d FROM TowrNg T JOIN TowrPo P ON T.GUID = P.IdnTowr WHERE "_s +
              goodsCondition(Filter) + u" ORDER BY T.GUID, P.Magazyn"_s;
        addGoodsParams(p, Filter);
    } else {
        // Open positions of supplier orders (28, 74) come in, of customer and
        // internal orders (27, 52, 73, 91) go out; only the current version.
        const QString due = Filter.Day.isValid() ? u" AND Z.terminrealizacji < ?"_s : QString();
        // Absolute values let negative positions count as open too: -5 with -2 realised still has
        // -3 to go. Warehouses without open positions stay in the result with both sums at 0.
        sql = u"SELECT T.GUID, P.Magazyn AS idnmagazynu, IFNULL(P.ilosc, 0) AS Ilosc, "
              "IFNULL(SUM(IF(Z.rodzaj IN (28, 74), Z.ilosc - Z.zrealizowano, 0)), 0) AS zamowiono, "
              "IFNULL(SUM(IF(Z.rodzaj IN (27, 52, 73, 91), Z.ilosc - Z.zrealizowano, 0)), 0) AS zamowiono_OO, "
              "P.stan_minimalny, P.sr365 AS sr_sprzed365, T.ilewopakowaniu, T.ilewopakowaniu_zbiorczym_d "
              "FROM TowrNg T JOIN TowrPo P ON T.GUID = P.IdnTowr LEFT JOIN zmpo Z ON Z.idntowr = T.GUID AND "
              "Z.rodzaj IN (27, 28, 52, 73, 74, 91) AND Z.idnmagazyn = P.Magazyn AND Z.tymczasowa = 0 AND "
              "ABS(Z.ilosc) > ABS(Z.zrealizowano) AND Z.wersja = (SELECT N.wersja FROM zmng N WHERE N.GUID = "
              "Z.idnNG)"_s + due + u" WHERE "_s + goodsCondition(Filter) +
              u" GROUP BY T.GUID, P.Magazyn ORDER BY T.GUID, P.Magazyn"_s;
        // The day's placeholder stands in the join, ahead of the goods condition, so its value is
        // added before the tree path.
        if (Filter.Day.isValid())
            p.CreateParam(ftString, u"d"_s).SetValue(Filter.Day.toString(u"yyyy-MM-dd"_s));
        addGoodsParams(p, Filter);
    }
    std::unique_ptr<TSQLResult> r;
    Connection->Execute(sql, &p, &r);
    QHash<QString, QList<TNotebookStock>> stock;
    for (int i = 0; r && i < r->RowCount(); ++i) {
        TNotebookStock s;
        s.idnmagazynu = int(num(*r, i, "idnmagazynu"));
        s.Ilosc = num(*r, i, "Ilosc");
        s.zamowiono = num(*r, i, "zamowiono");
        s.zamowiono_OO = num(*r, i, "zamowiono_OO");
        s.stan_minimalny = num(*r, i, "stan_minimalny");
        // Counted here for both queries, as the per-day one returns no such column. A minimum of
        // 10 with 4 in stock, 3 going out and 5 coming in gives 10 - (4 - 3 + 5) = 4; a negative
        // result is a surplus.
        s.Braki = s.stan_minimalny - (s.Ilosc - s.zamowiono_OO + s.zamowiono);
        s.sr_sprzed365 = num(*r, i, "sr_sprzed365");
        s.ilewopakowaniu = num(*r, i, "ilewopakowaniu");
        s.ilewopakowaniu_zbiorczym_d = num(*r, i, "ilewopakowaniu_zbiorczym_d");
        // Appending keeps the warehouse order of the query within each goods item.
        stock[text(*r, i, "GUID")].append(s);
    }
    // Stock is replaced as a whole and only after the query has succeeded.
    Stock = stock;
}

// Overwrites Ile and IlePot in every row, including the demand quantities Open put there and any
// changes made since.
void TNotebook::CalculateProposals(double Threshold, bool SinglePackage)
{
    TNotebookProposalSettings settings;
    settings.Kind = Filter.Kind;
    settings.Warehouse = Filter.Warehouse;
    settings.Threshold = Threshold;
    settings.SinglePackage = SinglePackage;
    for (TNotebookRow &row : Rows) {
        TNotebookProposalInput in;
        in.sezonowosc = row.sezonowosc;
        in.czasrealizacji = row.czasrealizacji;
        in.dlmagazynu = row.dlmagazynu;
        in.min_stan_alert = row.min_stan_alert;
        // Goods without stock rows have no entry in Stock, and value then gives an empty list, so
        // they are still computed.
        const TNotebookProposal pr = ComputeNotebookProposal(settings, in, Stock.value(row.GUID));
        row.IlePot = pr.P;
        row.Ile = pr.Q;
    }
    Saved = false;
}

QList<TNotebookSupplierOrder> TNotebook::SupplierOrders() const
{
    // The map keeps its keys sorted, which gives the result its order: symbol, then supplier GUID,
    // then date.
    std::map<std::pair<QString, QDate>, TNotebookSupplierOrder> groups;
    for (int i = 0; i < Rows.size(); ++i) {
        const TNotebookRow &row = Rows[i];
        // Written as a negation so that a NaN is skipped along with zero and negative quantities.
        if (!(row.Ile > 0))
            continue;
        // The GUID in the key keeps two suppliers with the same symbol apart. The separator sorts
        // below printable characters, so the supplier AB comes before AB C. Rows without a
        // supplier share an empty symbol and GUID and form groups of their own.
        TNotebookSupplierOrder &o = groups[{row.KontrSymbol + u'\x1f' + row.DostawcaGUID, row.terminrealizacji}];
        o.KontrGUID = row.DostawcaGUID;
        o.KontrSymbol = row.KontrSymbol;
        o.Kontrahent = row.Kontrahent;
        o.Termin = row.terminrealizacji;
        // The indexes fit Rows as it is now; sorting, removing or reloading rows makes them point
        // elsewhere.
        o.Rows.append(i);
        // Rows of 4 at 2.50 and 3 at 10 add up to 40.
        o.Value += row.Cena * row.Ile;
    }
    QList<TNotebookSupplierOrder> out;
    for (auto &[key, order] : groups)
        out.append(order);
    return out;
}

QList<TNotebookProductionLine> TNotebook::ProductionList(const QList<int> &VisibleRows) const
{
    QList<TNotebookProductionLine> out;
    for (int i : VisibleRows) {
        // Rounding to four decimals comes before the test, so 0.00004 becomes 0 and is left out
        // while 0.00006 becomes 0.0001 and stays. An index out of range gives a default row with
        // Ile 0 and is skipped before Rows[i] is reached.
        const double ile = std::round(Rows.value(i).Ile * 10000) / 10000;
        if (ile > 0)
            out.append({Rows[i].GUID, ile});
    }
    return out;
}

// ---------------------------------------------------------------- the file

namespace {

const QString RootTag = u"notatnik_zamowien"_s;

// Seventeen significant digits bring a double back unchanged when the file is read, and the text
// does not depend on the locale.
QString number(double v) { return QString::number(v, 'g', 17); }

}   // namespace

bool TNotebook::SaveToFile(const QString &Path, QString *Error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an earlier
    // notebook survives a failed save.
    QSaveFile file(Path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (Error)
            *Error = u"Nie można zapisać pliku %1: %2"_s.arg(Path, file.errorString());
        return false;
    }
    QXmlStreamWriter w(&file);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(RootTag);
    w.writeAttribute(u"Modyfikacja"_s, Modified);
    w.writeAttribute(u"TrybNotatnika"_s, QString::number(Filter.Kind));
    w.writeAttribute(u"waluta"_s, QString::number(Filter.Currency));
    w.writeAttribute(u"Magazyn"_s, QString::number(Filter.Warehouse));
    w.writeAttribute(u"Drzewo"_s, Filter.TreePath);
    w.writeAttribute(u"Zamowienie"_s, Filter.OrderGUID);
    // An invalid day is written as empty text, which LoadFromFile turns back into an invalid day,
    // meaning no date limit.
    w.writeAttribute(u"Dzien"_s, Filter.Day.isValid() ? Filter.Day.toString(Qt::ISODate) : QString());
    for (const TNotebookRow &r : Rows) {
        w.writeStartElement(u"towar"_s);
        // These names are the file format and must match the ones LoadFromFile asks for.
        const std::pair<const char *, QString> texts[] = {
            {"GUID", r.GUID}, {"TowrSymbol", r.TowrSymbol}, {"Towar", r.Towar}, {"DostawcaGUID", r.DostawcaGUID},
            {"KontrSymbol", r.KontrSymbol}, {"Kontrahent", r.Kontrahent}, {"treenode", r.treenode},
            {"info_dla_zmdd", r.info_dla_zmdd}, {"symboludost", r.symboludost},
            {"terminrealizacji", r.terminrealizacji.toString(Qt::ISODate)}};
        for (const auto &[name, value] : texts)
            w.writeAttribute(QString::fromLatin1(name), value);
        // The whole numbers pass through double without loss. LoadFromFile requires each of these
        // attributes, so a new one that is also read there makes files saved earlier fail to load.
        const std::pair<const char *, double> numbers[] = {
            {"idnTowr", r.idnTowr}, {"promocja_status", r.promocja_status}, {"styl", r.styl}, {"kolor", r.kolor}, {"idnvat", r.idnvat}, {"stawkavat", r.stawkavat},
            {"Ilosc7", r.Ilosc7}, {"Ilosc14", r.Ilosc14}, {"Ilosc31", r.Ilosc31}, {"Ilosc90", r.Ilosc90},
            {"Ilosc365", r.Ilosc365}, {"Cena", r.Cena}, {"czasrealizacji", r.czasrealizacji},
            {"dlmagazynu", r.dlmagazynu}, {"min_stan_alert", r.min_stan_alert}, {"default_na_zam", r.default_na_zam},
            {"ilosc_zapotrz", r.ilosc_zapotrz}, {"sezonowosc", r.sezonowosc}, {"Ile", r.Ile}, {"IlePot", r.IlePot}};
        for (const auto &[name, value] : numbers)
            w.writeAttribute(QString::fromLatin1(name), number(value));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    // Write errors from the whole document surface here, which is why the writes above are not
    // checked one by one.
    if (!file.commit()) {
        if (Error)
            *Error = u"Nie można zapisać pliku %1: %2"_s.arg(Path, file.errorString());
        return false;
    }
    Saved = true;
    return true;
}

// Everything is parsed into local variables and assigned at the end, so a file that fails to load
// leaves the notebook as it was.
bool TNotebook::LoadFromFile(const QString &Path, QString *Error)
{
    QFile file(Path);
    auto fail = [&](const QString &why) {
        if (Error)
            *Error = u"Nie można wczytać notatnika %1: %2"_s.arg(Path, why);
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    QXmlStreamReader x(&file);
    if (!x.readNextStartElement() || x.name() != RootTag)
        return fail(u"to nie jest plik notatnika zamówień."_s);
    TNotebookFilter f;
    const QXmlStreamAttributes root = x.attributes();
    // Once a number fails to parse this stays false; the header and the rows share it through the
    // lambdas.
    bool ok = true;
    auto integer = [&](const QXmlStreamAttributes &a, const char *name) {
        bool good = false;
        const int v = a.value(QString::fromLatin1(name)).toInt(&good);
        ok = ok && good;
        return v;
    };
    f.Kind = integer(root, "TrybNotatnika");
    f.Currency = integer(root, "waluta");
    f.Warehouse = integer(root, "Magazyn");
    f.TreePath = root.value(u"Drzewo"_s).toString();
    f.OrderGUID = root.value(u"Zamowienie"_s).toString();
    f.Day = QDate::fromString(root.value(u"Dzien"_s).toString(), Qt::ISODate);
    // The kind selects the queries and the calculation, so a number outside the known range is
    // refused before any row is read.
    if (!ok || f.Kind < 0 || f.Kind >= NotebookKindCount)
        return fail(u"nieznany rodzaj notatnika."_s);
    QList<TNotebookRow> rows;
    while (x.readNextStartElement()) {
        if (x.name() != u"towar"_s) {
            // Unknown elements are skipped with their content; otherwise the next read would step
            // inside them.
            x.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes a = x.attributes();
        auto s = [&](const char *name) { return a.value(QString::fromLatin1(name)).toString(); };
        // A missing attribute fails to parse as a number and rejects the file, while a missing
        // text attribute is simply read as empty.
        auto d = [&](const char *name) {
            bool good = false;
            const double v = a.value(QString::fromLatin1(name)).toDouble(&good);
            ok = ok && good;
            return v;
        };
        TNotebookRow r;
        r.GUID = s("GUID"), r.TowrSymbol = s("TowrSymbol"), r.Towar = s("Towar"), r.DostawcaGUID = s("DostawcaGUID");
        r.KontrSymbol = s("KontrSymbol"), r.Kontrahent = s("Kontrahent"), r.treenode = s("treenode");
        r.info_dla_zmdd = s("info_dla_zmdd"), r.symboludost = s("symboludost");
        r.terminrealizacji = QDate::fromString(s("terminrealizacji"), Qt::ISODate);
        r.idnTowr = int(d("idnTowr")), r.promocja_status = int(d("promocja_status")), r.styl = int(d("styl"));
        r.kolor = int(d("kolor")), r.idnvat = int(d("idnvat")), r.stawkavat = d("stawkavat");
        r.Ilosc7 = d("Ilosc7"), r.Ilosc14 = d("Ilosc14"), r.Ilosc31 = d("Ilosc31"), r.Ilosc90 = d("Ilosc90");
        r.Ilosc365 = d("Ilosc365"), r.Cena = d("Cena"), r.czasrealizacji = d("czasrealizacji");
        r.dlmagazynu = d("dlmagazynu"), r.min_stan_alert = d("min_stan_alert"), r.default_na_zam = d("default_na_zam");
        r.ilosc_zapotrz = d("ilosc_zapotrz"), r.sezonowosc = d("sezonowosc"), r.Ile = d("Ile"), r.IlePot = d("IlePot");
        // A row needs a real date because SupplierOrders groups by it. The number in the message
        // counts from 1: with two rows accepted, the failing one is reported as 3.
        if (!ok || !r.terminrealizacji.isValid())
            return fail(u"błędna pozycja %1."_s.arg(rows.size() + 1));
        rows.append(r);
        // Moves past the end of this row. Without it the next readNextStartElement would meet that
        // end tag, return false and stop the loop after the first row.
        x.skipCurrentElement();
    }
    // The loop ends in the same way at the end of the root element and on broken XML; only this
    // check tells them apart.
    if (x.hasError())
        return fail(x.errorString());
    Filter = f;
    Rows = rows;
    Modified = root.value(u"Modyfikacja"_s).toString();
    // The old stock belonged to the previous rows and filter.
    Stock.clear();
    Saved = true;
    return true;
}

// ---------------------------------------------------------------- the opening's choices

namespace {

// Columns are taken by position, so the statement must select the key first and the shown text
// second. Without a result the list is empty.
QList<TNotebookChoice> choices(TSQLConnection *Connection, const QString &sql)
{
    QList<TNotebookChoice> out;
    auto r = Connection->ExecuteQuery(sql);
    for (int i = 0; r && i < r->RowCount(); ++i)
        out.append({VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1))});
    return out;
}

}   // namespace

QList<TNotebookChoice> NotebookWarehouses(TSQLConnection *Connection)
{
    return choices(Connection, u"SELECT IdnMagazynu, CONCAT(IdnMagazynu, ' - ', Opis) FROM Magazyny WHERE IdnMagazynu > 0 "
                               "ORDER BY IdnMagazynu"_s);
}

QList<TNotebookChoice> NotebookCurrencies(TSQLConnection *Connection)
{
    // The key is the idn that the price list join in Open compares with C.waluta.
    return choices(Connection, u"SELECT idn, symbol FROM waluty ORDER BY idn"_s);
}

QList<TNotebookChoice> NotebookInternalOrders(TSQLConnection *Connection)
{
    // The newest orders come first, with idn deciding within a day, and anything past the first
    // 500 is not offered. Orders of status 8 are left out.
    return choices(Connection, u"SELECT GUID, CONCAT(nrzamw, ' (', DATE_FORMAT(datawystaw, '%d-%m-%Y'), ')') FROM zmng "
                               "WHERE rodzaj IN (52, 73, 91) AND status <> 8 ORDER BY datawystaw DESC, idn DESC LIMIT 500"_s);
}
