/*
 * Builds one SQL statement that sums ledger lines per account or counterparty and loads the result
 * into a client dataset. Build takes the dates from Options, stores the first statement in m_sql
 * and opens the dataset, which obtains that text through GetDefaultSQL. For kinds 1 and 2 it then
 * runs further statements and appends their rows by column name, so the statements must share the
 * same aliases. The alias GroupByAll identifies a row: it orders each statement and lets kind 1
 * drop repeated accounts. Options, Year and PersonGUID must be set before Build runs.
 */
#include "ledger/entries/ShellSaldaObrotyStandard.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {
// The result carries its own quotes, so it goes into a statement as it is.
QString sqlDay(const QDate &d) { return u"'%1'"_s.arg((d.isValid() ? d : QDate::currentDate()).toString(u"yyyy-MM-dd"_s)); }
// The ten categories split into two families of five views: 3 gives v_kpk3, 7 gives v_kza2.
QString categoryView(int i) { return i < 5 ? u"v_kpk%1"_s.arg(i) : u"v_kza%1"_s.arg(i - 5); }
}   // namespace

QString AccountRangeCondition(const QString &Column, const TBalanceOptions &Options, TSQLConnection *Connection)
{
    const QString from = Options.AccountFrom.trimmed(), to = Options.AccountTo.trimmed();
    QString sql;
    if (!Connection)
        return sql;
    // Both bounds are compared as text, not as numbers. With AccountTo "201", the symbol "201-5"
    // is cut to "201" and passes, while "202" fails.
    if (!from.isEmpty())
        sql += u"AND (%1 >= %2) "_s.arg(Column, Connection->QuotedString(from));
    // Cut to the bound's length, an account below the bound equals it.
    if (!to.isEmpty())
        sql += u"AND (LEFT(%1, %2) <= %3) "_s.arg(Column).arg(to.size()).arg(Connection->QuotedString(to));
    return sql;
}

TShellSaldaObrotyStandard::TShellSaldaObrotyStandard(TSQLConnection *Connection, TComponent *Owner)
    : TClientDataSetBrowseShell(Owner), m_conn(Connection), m_cds(std::make_unique<TJSQLClientDataSet>())
{
    setObjectName(u"ShellSaldaObrotyStandard"_s);
    RestrictToKey = false;
    m_cds->SetName(u"cdsSaldaObroty"_s);
    m_cds->SetSQLConnection(Connection);
    Setup(m_cds.get(), m_cds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"Z"_s, u"GroupByAll"_s);
}

// Defined here because the header only forward-declares TJSQLClientDataSet, and unique_ptr needs
// the complete type to delete it.
TShellSaldaObrotyStandard::~TShellSaldaObrotyStandard() = default;

QString TShellSaldaObrotyStandard::BuildStatement(const QDate &From, const QDate &To, bool Detail, int Level) const
{
    const QString from = sqlDay(From), to = sqlDay(To);
    // Both helpers sum over Z, the pre-summed rows, so a condition may use only columns that the
    // inner select exposes.
    const auto wn = [](const QString &cond) { return u"SUM(IF(Z.stronaWN = 1 AND %1, Z.kwota, 0))"_s.arg(cond); };
    const auto ma = [](const QString &cond) { return u"SUM(IF(Z.stronaWN = 0 AND %1, Z.kwota, 0))"_s.arg(cond); };
    const QString bo = u"Z.rodzaj_fk IN (1, 2)"_s, normal = u"Z.rodzaj_fk IN (3, 4)"_s;
    // okr only tells whether the line is on or after From; the upper end comes from the WHERE
    // below, which cuts everything later than To.
    const QString period = u"Z.rodzaj_fk IN (3, 4) AND Z.okr = 1"_s;
    // The condition "1" is true for every row, so these totals take in all kinds, the opening
    // balance included.
    const QString sumWN = wn(u"1"_s), sumMA = ma(u"1"_s);
    QString konto, obcy, joins, group, key;
    if (Options.Kind == 2) {
        konto = Detail ? u"CONCAT(K.Symbol, ' : ', P.symbol_fmt)"_s : u"K.Symbol"_s;
        obcy = u"P.ObcyGUID AS ObcyGUID, "_s;
        // Here the whole account symbol is joined, so Level has no effect for counterparties.
        joins = u"LEFT JOIN plankont P ON Z.konto = P.symbol AND Z.Rok = P.Rok LEFT JOIN kontrah K ON K.GUID = P.ObcyGUID "_s;
        group = Detail ? u"P.ObcyGUID, CONCAT(K.Symbol, ' : ', P.symbol_fmt)"_s : u"P.ObcyGUID"_s;
        // IFNULL is needed because concat returns NULL as soon as one argument is NULL, and the
        // row would lose this part of its key.
        key = Detail ? u"IFNULL(K.Symbol, ''), ' : ', IFNULL(P.symbol, '')"_s : u"IFNULL(K.Symbol, '')"_s;
    } else {
        konto = u"P.symbol_fmt"_s;
        obcy = u"MAX(P.ObcyGUID) AS ObcyGUID, "_s;
        // Cuts the line's account to its first Level + 1 parts, which rolls sub-accounts up into
        // their ancestor: at level 1, '*|201|5' becomes '*|201'. A symbol with fewer parts comes
        // back whole. The left join keeps lines whose account is not in the chart, and they show
        // up as 'Brak konta!'.
        joins = u"LEFT JOIN plankont P ON substring_index(Z.konto, '|', %1 + 1) = P.symbol AND Z.Rok = P.Rok "_s.arg(Level);
        group = u"P.symbol_fmt"_s;
        key = u"IFNULL(P.symbol, '')"_s;
    }
    QString columns = u"SELECT %1 AS konto, %2MAX(Z.Id_Obcy) AS Id_Obcy, P.symbol AS SymbolKonta, '0' AS checked, "
                      "IF(P.Poziom = 1, 1, 0) AS poziom1, IFNULL(LEFT(P.nazwa, 200), 'Brak konta!') AS NazwaKonta, "
                      "P.dl_potomka AS dl_potomka, "_s.arg(konto, obcy);
    columns += u"%1 AS BO_WN, %2 AS BO_MA, %3 AS Obr_WN_NarastBezBO, %4 AS Obr_MA_NarastBezBO, %5 AS OBR_OKR_WN, "
               "%6 AS OBR_OKR_MA, %7 AS OBR_NAR_WN, %8 AS OBR_NAR_MA, "_s
                   .arg(wn(bo), ma(bo), wn(normal), ma(normal), wn(period), ma(period), sumWN, sumMA);
    // Only the side with the larger absolute total gets the difference: WN 150 and MA 100 give
    // SALDO_WN 50 and SALDO_MA 0. Equal totals fall to the MA branch and give 0 on both sides.
    columns += u"ROUND(IF(ABS(%1) > ABS(%2), %1 - %2, 0), 4) AS SALDO_WN, ROUND(IF(ABS(%1) <= ABS(%2), %2 - %1, 0), 4) AS SALDO_MA, "
               "%1 AS SALDO_WN_Strony, %2 AS SALDO_MA_Strony, "
               "IF(%3 > %4, %3 - %4, 0) AS SALDO_OKR_WN, IF(%4 > %3, %4 - %3, 0) AS SALDO_OKR_MA, "_s
                   .arg(sumWN, sumMA, wn(period), ma(period));
    // The month columns do not test okr, so they run from the start of the year up to To whatever
    // From is. The number is padded to two digits: March is OBR_OKR_WN_03.
    for (int m = 1; m <= 12; ++m) {
        const QString month = u"Z.rodzaj_fk IN (3, 4) AND Z.mies = %1"_s.arg(m);
        columns += u"%1 AS OBR_OKR_WN_%3, %2 AS OBR_OKR_MA_%3, "_s.arg(wn(month), ma(month)).arg(m, 2, 10, QLatin1Char('0'));
    }
    QString groupKey = u"concat("_s + key;
    for (int i = 0; i < 10; ++i) {
        // A chosen category must enter the columns, the grouping and the key together; without it
        // in the key, rows differing only by category would look like duplicates to Build.
        if (Options.GroupBy[i]) {
            columns += u"Z.katcol%1 AS Grupkatcol%1, (SELECT MAX(KC.valuex) FROM %2 KC WHERE KC.klucz = Z.katcol%1 "
                       "AND KC.rok IN (0, Z.Rok)) AS GrupkatcolStr%1, "_s
                           .arg(i)
                           .arg(categoryView(i));
            group += u", Z.katcol%1"_s.arg(i);
            groupKey += u", '_', Z.katcol%1"_s.arg(i);
        }
    }
    columns += u"MAX(Z.pozabilans) AS pozabilans, "_s + groupKey + u") AS GroupByAll "_s;
    // The year's lines summed first by what the columns tell apart (account,
    // side, kind, month, inside the period or not, the grouped categories):
    // the columns' conditional sums then run over those few rows.
    QString where = u"WHERE (L.data_dowodu <= %1) AND (L.Rok = %2) "_s.arg(to).arg(Year);
    if (Options.PostedOnly)
        where += u"AND (L.status <> 0) "_s;
    if (Options.HideOffBalance)
        where += u"AND (L.pozabilans = 0) "_s;
    // The account's group decides who sees its lines; an account with a NULL group counts as group
    // 'ALL', so the person needs a membership row for 'ALL' to see it.
    if (!PersonGUID.isEmpty() && m_conn)
        where += u"AND EXISTS (SELECT 1 FROM plankont PV JOIN grupy_osob grp ON grp.grupaGUID = "
                 "IFNULL(NULLIF(PV.ugrpGUID, ''), 'ALL') WHERE PV.symbol = L.konto AND PV.Rok = L.Rok AND grp.osobaGUID = %1) "_s
                     .arg(m_conn->QuotedString(PersonGUID));
    if (const QString range = AccountRangeCondition(u"PR.symbol_fmt"_s, Options, m_conn); !range.isEmpty())
        where += u"AND EXISTS (SELECT 1 FROM plankont PR WHERE PR.symbol = L.konto AND PR.Rok = L.Rok %1) "_s.arg(range);
    // These keys and the columns below must stay in step: whatever an outer condition tests has to
    // be a key here, or lines that differ in it would be summed together first.
    QString lineKeys = u"L.konto, L.Rok, L.stronaWN, L.rodzaj_fk, MONTH(L.data_dowodu), L.data_dowodu >= %1"_s.arg(from);
    QString lineColumns = u"L.konto, L.Rok, L.stronaWN, L.rodzaj_fk, MONTH(L.data_dowodu) AS mies, "
                          "L.data_dowodu >= %1 AS okr, SUM(L.kwota) AS kwota, MAX(L.Id_Obcy) AS Id_Obcy, "
                          "MAX(L.pozabilans) AS pozabilans"_s.arg(from);
    for (int i = 0; i < 10; ++i)
        if (Options.GroupBy[i]) {
            lineKeys += u", L.katcol%1"_s.arg(i);
            lineColumns += u", L.katcol%1"_s.arg(i);
        }
    // One arg call with three values fills all places in a single pass, so a percent sign inside a
    // quoted account bound is not taken for a placeholder.
    const QString lines = u"(SELECT %1 FROM zapisy L %2GROUP BY %3) Z "_s.arg(lineColumns, where, lineKeys);
    QStringList having;
    // Tests the finished balance, so an account with turnovers of 100 on both sides is hidden too.
    if (Options.HideZero)
        having << u"(( SALDO_WN <> 0 ) OR ( SALDO_MA <> 0 ))"_s;
    // Also drops a NULL ObcyGUID, since a comparison with NULL is never true.
    if (Options.Kind == 2)
        having << u"(ObcyGUID <> '')"_s;
    return columns + u"FROM "_s + lines + joins + u"GROUP BY "_s + group +
           (having.isEmpty() ? QString() : u" HAVING "_s + having.join(u" AND "_s)) + u" ORDER BY GroupByAll"_s;
}

void TShellSaldaObrotyStandard::GetDefaultSQL(QString &sql)
{
    // Build must have filled m_sql before the dataset opens.
    sql = m_sql;
    SQLStage = ssNone;
}

void TShellSaldaObrotyStandard::Build()
{
    const QDate from = Options.From.isValid() ? Options.From : QDate::currentDate();
    const QDate to = Options.To.isValid() ? Options.To : QDate::currentDate();
    // Only a warning: the statement is still built and run with the dates given.
    if ((YearStart.isValid() && (from < YearStart || to < YearStart)) || (YearEnd.isValid() && (from > YearEnd || to > YearEnd)))
        ScreenWarning(OutsideYearMessage, u"HELP_DatyPozaRokiemObrach"_s);
    m_sql = BuildStatement(from, to, false, Options.Depth);
    TDataSet *ds = GetDataSet();
    // An open dataset would keep the rows of the previous statement.
    if (ds->Active())
        ds->Close();
    OpenIfClosed(false);
    auto *cds = static_cast<TClientDataSet *>(ds);
    // Columns are matched by name and those without a field are skipped; a query without a result
    // adds no rows.
    const auto addRows = [&](const QString &sql) {
        auto r = m_conn->ExecuteQuery(sql);
        if (!r)
            return;
        for (int row = 0; row < r->RowCount(); ++row) {
            cds->Append();
            for (int c = 0; c < r->ColumnCount(); ++c)
                if (TField *f = ds->FindField(r->Columns()[size_t(c)].Name))
                    f->SetValue(r->Value(row, c));
            cds->Post();
        }
    };
    if (Options.Kind == 2) {
        addRows(BuildStatement(from, to, true, Options.Depth));
    } else if (Options.Kind == 1) {
        // Stops before Depth because the opening statement has already loaded that level: with
        // Depth 2 the loop adds 0 and 1.
        for (int level = 0; level < Options.Depth; ++level)
            addRows(BuildStatement(from, to, false, level));
        // Each account once: an account of fewer parts than a level comes back at it.
        QSet<QString> seen;
        cds->First();
        while (!cds->Eof()) {
            const QString key = ds->FieldByName(u"GroupByAll"_s)->AsString();
            if (seen.contains(key)) {
                // The loop relies on Delete bringing up the following row, so Next is called only
                // after a kept one.
                cds->Delete();
            } else {
                seen.insert(key);
                cds->Next();
            }
        }
        // The levels were appended one after another; the index puts each account among its
        // relatives.
        cds->SetIndexFieldNames(u"GroupByAll"_s);
    }
    // Makes the appended and deleted rows the dataset's baseline, so they do not count as pending
    // changes.
    cds->MergeChangeLog();
    cds->First();
}

void TShellSaldaObrotyStandard::PresetForOpeningBalance(const QDate &From, const QDate &To, bool WithoutOffBalance)
{
    // Clears every earlier filter, account range and grouping; Year and PersonGUID lie outside
    // Options and stay as set.
    Options = TBalanceOptions();
    Options.Kind = 0;
    // Level 10 keeps up to eleven symbol parts, so such accounts are matched whole, not rolled up.
    Options.Depth = 10;
    Options.From = From;
    Options.To = To;
    Options.HideOffBalance = WithoutOffBalance;
    Build();
}
