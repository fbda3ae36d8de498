/*
 * Builds the statement in two steps on one connection: a grouped query writes the ledger lines,
 * one row per account, into a temporary table, and a second query joins the chart of accounts to
 * that table. Build runs both in this order and keeps the second text in m_sql, where
 * GetDefaultSQL picks it up for the shell's data set; DataSetAfterOpen then arranges the visible
 * columns. Year, PersonGUID and Options have to be set before Build, since both queries are
 * written from them. SumBalances stands apart and adds up the rows of an open data set.
 */
#include "ledger/balances/ShellSaldaObroty.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

namespace {
// An invalid date becomes today's, so the statements receive a quoted ISO day in either case, such
// as '2026-04-30'.
QString sqlDay(const QDate &d) { return u"'%1'"_s.arg((d.isValid() ? d : QDate::currentDate()).toString(u"yyyy-MM-dd"_s)); }
}   // namespace

TShellSaldaObroty::TShellSaldaObroty(TSQLConnection *Connection, TComponent *Owner)
    : TClientDataSetBrowseShell(Owner), m_conn(Connection), m_cds(std::make_unique<TJSQLClientDataSet>())
{
    setObjectName(u"ShellSaldaObroty"_s);
    RestrictToKey = false;
    PlaceNumber = 2611;
    m_cds->SetName(u"cds_SaldaObroty"_s);
    // This must be the connection Build creates the temporary table on, because such a table is
    // visible only to the session that made it.
    m_cds->SetSQLConnection(Connection);
    Setup(m_cds.get(), m_cds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"P"_s, u"PlanKont_Symbol"_s);
}

// Defined here, where TJSQLClientDataSet is a complete type; unique_ptr needs that to delete it,
// and the header only declares the name.
TShellSaldaObroty::~TShellSaldaObroty() = default;

// From is deliberately absent from the WHERE clause, because earlier lines still belong in the
// opening and cumulative sums. With From on 1 April, a line of kind 3 dated 10 March counts in
// OBR_NAR and in the balance, but not in OBR_OKR.
QString TShellSaldaObroty::AnalyticTableSQL(const QDate &From, const QDate &To) const
{
    const QString from = sqlDay(From);
    const auto sum = [](const QString &cond) { return u"SUM(IF(%1, Z.kwota, 0))"_s.arg(cond); };
    const QString boWN = sum(u"Z.rodzaj_fk IN (1, 2) AND Z.stronaWN"_s), boMA = sum(u"Z.rodzaj_fk IN (1, 2) AND NOT Z.stronaWN"_s);
    const QString okrWN = sum(u"Z.rodzaj_fk IN (3, 4) AND Z.stronaWN AND Z.data_dowodu >= %1"_s.arg(from));
    const QString okrMA = sum(u"Z.rodzaj_fk IN (3, 4) AND NOT Z.stronaWN AND Z.data_dowodu >= %1"_s.arg(from));
    const QString wn = sum(u"Z.stronaWN"_s), ma = sum(u"NOT Z.stronaWN"_s);
    // The balance lands on the side with the larger absolute sum: WN 50 and MA 200 give SALDO_WN 0
    // and SALDO_MA 150, and equal sums give 0 on both. One arg call fills %1 to %6 in a single
    // pass; the next two each take the lowest marker left, first %7, then %8.
    QString sql = u"SELECT Z.konto AS SymbolKonta, MAX(P.symbol_fmt) AS konto, %1 AS BO_WN, %2 AS BO_MA, %3 AS OBR_OKR_WN, "
                  "%4 AS OBR_OKR_MA, %5 AS OBR_NAR_WN, %6 AS OBR_NAR_MA, "
                  "ROUND(IF(ABS(%5) > ABS(%6), %5 - %6, 0), 4) AS SALDO_WN, ROUND(IF(ABS(%5) <= ABS(%6), %6 - %5, 0), 4) AS SALDO_MA, "
                  "%5 AS SALDO_WN_Strony, %6 AS SALDO_MA_Strony, IF(%3 > %4, %3 - %4, 0) AS SALDO_OKR_WN, "
                  "IF(%4 > %3, %4 - %3, 0) AS SALDO_OKR_MA FROM zapisy Z "
                  "LEFT JOIN plankont P ON Z.konto = P.symbol AND Z.Rok = P.Rok WHERE Z.Rok = %7 AND Z.data_dowodu <= %8 "_s
                      .arg(boWN, boMA, okrWN, okrMA, wn, ma)
                      .arg(Year)
                      .arg(sqlDay(To));
    if (Options.HideOffBalance)
        sql += u"AND (Z.pozabilans = 0) "_s;
    if (Options.PostedOnly)
        sql += u"AND (Z.status <> 0) "_s;
    sql += AccountRangeCondition(u"P.symbol_fmt"_s, Options, m_conn);
    // An account with a null or empty group is treated as one of group 'ALL'. An empty PersonGUID
    // adds no condition.
    if (!PersonGUID.isEmpty() && m_conn)
        sql += u"AND (select count(*) from grupy_osob grp where grp.grupaGUID=ifnull(NULLIF(P.ugrpGUID, ''), 'ALL') "
               "and grp.osobaGUID=%1)>0 "_s.arg(m_conn->QuotedString(PersonGUID));
    return sql + u"GROUP BY Z.konto"_s;
}

QString TShellSaldaObroty::TopStatement() const
{
    const int depth = qMax(1, Options.Depth);
    // SumFactor marks the rows that may be added up. On a single level that is every row; with
    // several levels a parent already holds its children's amounts, so only level 1 gets 1.
    const QString factor = Options.Kind == 0 ? u"_varDOUBLE(1.0) AS SumFactor"_s
                                             : u"IF(P.Poziom = 1, _varDOUBLE(1.0), _varDOUBLE(0.0)) AS SumFactor"_s;
    QString columns;
    for (const char *c : {"Saldo_WN", "Saldo_MA", "BO_WN", "BO_MA", "OBR_OKR_WN", "OBR_OKR_MA", "OBR_NAR_WN", "OBR_NAR_MA",
                          "SALDO_WN_Strony", "SALDO_MA_Strony", "SALDO_OKR_WN", "SALDO_OKR_MA"})
        columns += u"SUM(S.%1) AS %1, "_s.arg(QString::fromLatin1(c));
    // An account sums itself and the accounts below it, part by part.
    QString sql = u"SELECT STRAIGHT_JOIN '0' AS checked, P.Poziom, %1, P.Symbol AS PlanKont_Symbol, "
                  "P.Symbol_fmt AS PlanKont_Symbol_fmt, %2 AS konto, %3"
                  "MAX(SUBSTRING(IFNULL(P.Nazwa, 'Brak konta'), 1, 200)) AS NazwaKonta, MAX(K.Symbol) AS Symbol_Kontrahenta, "
                  "P.Rok, P.dl_potomka, P.obcyGUID AS ObcyGUID, P.analityka FROM plankont P "
                  "INNER JOIN %4 S ON (S.SymbolKonta = P.Symbol OR LEFT(S.SymbolKonta, CHAR_LENGTH(P.Symbol) + 1) = "
                  "CONCAT(P.Symbol, '|')) LEFT JOIN kontrah K ON K.GUID = P.obcyGUID "
                  "WHERE P.symbol > '*|' AND P.Rok = %5 AND P.Poziom %6 %7 "_s
                      .arg(factor, Options.Kind == 2 ? u"MAX(K.Symbol)"_s : u"P.symbol_fmt"_s, columns, TableName)
                      .arg(Year)
                      .arg(Options.Kind == 0 ? u"="_s : u"<="_s)
                      .arg(depth);
    // The same condition in the temporary table limits the amounts; here it limits the accounts
    // listed. A parent therefore carries only the sums of accounts this person may see.
    if (!PersonGUID.isEmpty() && m_conn)
        sql += u"AND (select count(*) from grupy_osob grp where grp.grupaGUID=ifnull(NULLIF(P.ugrpGUID, ''), 'ALL') "
               "and grp.osobaGUID=%1)>0 "_s.arg(m_conn->QuotedString(PersonGUID));
    sql += Options.Kind == 2 ? u"GROUP BY P.obcyGUID "_s : u"GROUP BY P.Symbol "_s;
    // The balances are sums and exist only after grouping, so they are tested in HAVING and not in
    // WHERE.
    QStringList having;
    if (Options.HideZero)
        having << u"(Saldo_WN <> 0 OR Saldo_MA <> 0)"_s;
    if (Options.Kind == 2)
        having << u"(IFNULL(ObcyGUID, '') <> '')"_s;
    if (!having.isEmpty())
        sql += u"HAVING "_s + having.join(u" AND "_s);
    return sql + (Options.Kind == 2 ? u" ORDER BY konto"_s : u" ORDER BY P.symbol_fmt"_s);
}

void TShellSaldaObroty::Build()
{
    // A missing start falls back to the year's first day, then to today; a missing end falls back
    // to today. The range check below warns, and the method goes on with the same dates.
    const QDate from = Options.From.isValid() ? Options.From : (YearStart.isValid() ? YearStart : QDate::currentDate());
    const QDate to = Options.To.isValid() ? Options.To : QDate::currentDate();
    if ((YearStart.isValid() && (from < YearStart || to < YearStart)) || (YearEnd.isValid() && (from > YearEnd || to > YearEnd)))
        ScreenWarning(TShellSaldaObrotyStandard::OutsideYearMessage, u"HELP_DatyPozaRokiemObrach"_s);
    // A table of the same name the connection held (also one made by hand)
    // is replaced by the one the statement makes.
    m_conn->ExecuteDirect(u"DROP TEMPORARY TABLE IF EXISTS %1"_s.arg(TableName));
    m_conn->ExecuteDirect(u"CREATE TEMPORARY TABLE %1 "_s.arg(TableName) + AnalyticTableSQL(from, to));
    // The text must be in place before the data set opens, and an open set is closed first so that
    // the new rows are read.
    m_sql = TopStatement();
    if (GetDataSet()->Active())
        GetDataSet()->Close();
    OpenIfClosed(false);
}

void TShellSaldaObroty::GetDefaultSQL(QString &sql)
{
    // Before the first Build there is no temporary table to read, so this selects no rows but
    // still supplies the key column.
    sql = m_sql.isEmpty() ? u"SELECT 0 AS SumFactor, '' AS PlanKont_Symbol FROM DUAL WHERE 0=1"_s : m_sql;
    SQLStage = ssNone;
}

void TShellSaldaObroty::DataSetAfterOpen(TDataSet *ds)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(ds);
    const struct {
        const char *Name, *Label;
        int Width;
    } columns[] = {{"konto", "Konto", 14},           {"NazwaKonta", "Nazwa konta", 24}, {"BO_WN", "BO WN", 12},
                   {"BO_MA", "BO MA", 12},           {"OBR_OKR_WN", "Obr.okres.WN", 12}, {"OBR_OKR_MA", "Obr.okres.MA", 12},
                   {"OBR_NAR_WN", "Obr.narast.WN", 12}, {"OBR_NAR_MA", "Obr.narast.MA", 12}, {"Saldo_WN", "Saldo WN", 12},
                   {"Saldo_MA", "Saldo MA", 12},     {"SALDO_OKR_WN", "Saldo okr. WN", 12}, {"SALDO_OKR_MA", "Saldo okr. MA", 12},
                   {"Poziom", "Poziom", 5}};
    for (TField *f : ds->Fields()) {
        f->SetVisible(false);
        f->SetReadOnly(true);
    }
    int position = 0;
    // The position advances only for fields that were found, so the order has no gaps. Poziom is a
    // level number and gets no money format.
    for (const auto &c : columns)
        if (TField *f = ds->FindField(QString::fromLatin1(c.Name))) {
            f->SetDisplayLabel(QString::fromUtf8(c.Label));
            f->SetDisplayWidth(c.Width);
            f->SetVisible(true);
            f->SetIndex(position++);
            if (auto *number = qobject_cast<TNumericField *>(f); number && f->FieldName() != u"Poziom"_s)
                number->SetDisplayFormat(u"###,##0.00"_s);
        }
}

// Gives zeros when the set is null, closed or lacks one of the six required columns; the
// cumulative pair is optional.
TBalanceSums SumBalances(TDataSet *ds, bool LevelOneOnly)
{
    TBalanceSums sums;
    if (!ds || !ds->Active())
        return sums;
    TField *factor = ds->FindField(u"SumFactor"_s);
    TField *level = ds->FindField(u"poziom1"_s);
    const auto field = [ds](const char *a, const char *b) {
        TField *f = ds->FindField(QString::fromLatin1(a));
        return f ? f : ds->FindField(QString::fromLatin1(b));
    };
    TField *swn = field("Saldo_WN", "SALDO_WN"), *sma = field("Saldo_MA", "SALDO_MA");
    TField *own = field("OBR_OKR_WN", "OBR_OKR_WN"), *oma = field("OBR_OKR_MA", "OBR_OKR_MA");
    TField *bwn = field("BO_WN", "BO_WN"), *bma = field("BO_MA", "BO_MA");
    TField *nwn = field("OBR_NAR_WN", "OBR_NAR_WN"), *nma = field("OBR_NAR_MA", "OBR_NAR_MA");
    if (!swn || !sma || !own || !oma || !bwn || !bma)
        return sums;
    const TBookmark mark = ds->GetBookmark();
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // SumFactor, where present, overrules LevelOneOnly. If account 4 holds 100 and its
        // sub-accounts 60 and 40, only the parent has factor 1 and the sum is 100, not 200.
        if (factor && factor->AsFloat() == 0)
            continue;
        if (!factor && LevelOneOnly && level && level->AsInteger() != 1)
            continue;
        sums.SaldoWN += swn->AsCurrency();
        sums.SaldoMA += sma->AsCurrency();
        sums.ObrotyWN += own->AsCurrency();
        sums.ObrotyMA += oma->AsCurrency();
        sums.BOWN += bwn->AsCurrency();
        sums.BOMA += bma->AsCurrency();
        if (nwn && nma) {
            sums.NarastWN += nwn->AsCurrency();
            sums.NarastMA += nma->AsCurrency();
        }
    }
    // The loop moved the cursor, so the row is restored while the controls are still off.
    if (ds->BookmarkValid(mark))
        ds->GotoBookmark(mark);
    ds->EnableControls();
    return sums;
}
