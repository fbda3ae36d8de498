/*
 * Builds a cumulative ledger journal in a client data set. Build reopens the set with the SQL from
 * GetDefaultSQL, asks the server for the turnovers before the period, adds up the loaded rows and
 * then inserts a carried-forward row at the top. The period, YearStart and WithoutOffBalance have
 * to be set before Build, because both queries read them. The totals of the last Build stay
 * available through Totals.
 */
#include "ledger/entries/ShellDziennikNarast.h"

#include "core/DateTime.h"
#include "core/FormatFloat.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"

using namespace Qt::StringLiterals;

namespace {
QString day(const QDate &d) { return d.toString(u"yyyy-MM-dd"_s); }
// The quotes make the date an SQL literal, e.g. '2024-03-01'; the ISO order of year, month and day
// is what the server compares.
QString quoted(const QDate &d) { return u"'%1'"_s.arg(day(d)); }
}   // namespace

TShellDziennikNarast::TShellDziennikNarast(TSQLConnection *Connection, TComponent *Owner)
    : TClientDataSetBrowseShell(Owner), m_conn(Connection), m_cds(std::make_unique<TJSQLClientDataSet>())
{
    setObjectName(u"ShellDziennikNarast"_s);
    RestrictToKey = false;
    PlaceNumber = 2600;
    m_cds->SetName(u"cdsDziennikNarast"_s);
    m_cds->SetSQLConnection(Connection);
    Setup(m_cds.get(), m_cds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"Z"_s, u"GUID"_s);
}

// Defined here rather than in the header because the unique_ptr needs the complete
// TJSQLClientDataSet type to delete it.
TShellDziennikNarast::~TShellDziennikNarast() = default;

bool TShellDziennikNarast::AskPeriod()
{
    TDateTime start = QDateToDateTime(PeriodStart), end = QDateToDateTime(PeriodEnd);
    if (!Screen().ValueDialogs().ExecuteEditDate(u"Podaj datę początkową"_s, start))
        return false;
    if (!Screen().ValueDialogs().ExecuteEditDate(u"Podaj datę końcową"_s, end))
        return false;
    // Both answers are written back together, after the second dialog, so a cancelled end date
    // leaves the old start date in place.
    PeriodStart = DateTimeToQDate(start);
    PeriodEnd = DateTimeToQDate(end);
    return true;
}

// Spliced into both queries straight after the last date, so it needs its own spaces at both ends
// and the alias Z for zapisy.
QString TShellDziennikNarast::offBalanceCondition() const { return WithoutOffBalance ? u" AND Z.pozabilans = 0 "_s : QString(); }

// Splits kwota into two columns by side: 120 with stronaWn = 1 gives WN 120 and MA 0. The LEFT
// JOIN keeps lines whose account has no chart row; their konto_fmt is null. Both period ends are
// inclusive.
void TShellDziennikNarast::GetDefaultSQL(QString &sql)
{
    // The account's row is the chart of the line's own fiscal year (Z.rok),
    // also where the year is not the calendar year.
    sql = u"SELECT Z.idn, Z.GUID, Z.status, Z.localtime, Z.idnoper, Z.data_dowodu, Z.konto, Z.opis, Z.stronaWN, "
          "Z.nr_dekretu, Z.rodzaj_fk, Z.numer_dok, p.symbol_fmt AS konto_fmt, if(Z.stronaWn = 1,Z.kwota,0) as WN, "
          "if(Z.stronaWn = 0,Z.kwota,0) as MA FROM zapisy Z LEFT JOIN plankont p ON p.symbol = Z.konto AND p.rok = Z.rok "
          "WHERE data_dowodu >= %1 and data_dowodu <= %2 %3ORDER BY Z.data_dowodu, Z.nr_dekretu, Z.idnoper, Z.lp"_s
              .arg(quoted(PeriodStart), quoted(PeriodEnd), offBalanceCondition());
    SQLStage = ssNone;
}

void TShellDziennikNarast::DataSetAfterOpen(TDataSet *ds)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(ds);
    const struct {
        const char *Name, *Label;
        int Width;
    } labels[] = {{"nr_dekretu", "Nr dekretu", 8}, {"data_dowodu", "Data dowodu", 10}, {"numer_dok", "Numer dokum.", 14},
                  {"konto_fmt", "Konto", 14},      {"WN", "WN", 14},                   {"MA", "MA", 14},
                  {"opis", "Opis", 30}};
    for (TField *f : ds->Fields()) {
        f->SetVisible(false);
        // Build later writes the carried-forward row through these fields, including the computed
        // WN and MA.
        f->SetReadOnly(false);
    }
    int position = 0;
    for (const auto &l : labels)
        if (TField *f = ds->FindField(QString::fromLatin1(l.Name))) {
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
            f->SetDisplayWidth(l.Width);
            f->SetVisible(true);
            // The position advances just for columns that were found, so a missing one leaves no
            // gap in the order.
            f->SetIndex(position++);
        }
    if (TField *f = ds->FindField(u"nr_dekretu"_s))
        f->OnGetText = [](TField *s, QString &t, bool) { t = s->IsNull() || s->AsInteger() == 0 ? u"okr.otwarty"_s : s->AsString(); };
    for (const char *amount : {"WN", "MA"})
        if (TField *f = ds->FindField(QString::fromLatin1(amount)))
            f->OnGetText = [](TField *s, QString &t, bool) {
                t = s->IsNull() ? QString() : FormatFloat(u"#,###,##0.00"_s, s->AsCurrency().ToDouble());
            };
}

QString TShellDziennikNarast::FiltersDescription() const
{
    return u"Za okres (data dowodu) od %1 do %2"_s.arg(day(PeriodStart), day(PeriodEnd));
}

// The order matters: the sums are taken before the carried-forward row is inserted, otherwise its
// amounts would be counted again as turnover of the period.
TJournalTotals TShellDziennikNarast::Build()
{
    TDataSet *ds = GetDataSet();
    // An open set still holds the rows of the previous period, so it is closed to make the query
    // run again.
    if (ds->Active())
        ds->Close();
    OpenIfClosed(false);
    TJournalTotals t;
    t.Opis = u"OBROTY OKRESU (Zestawienia) od %1 do %2"_s.arg(day(PeriodStart), day(PeriodEnd));
    // The carried range ends the day before the period: a PeriodStart of 2024-03-01 gives
    // 2024-02-29.
    t.CarriedCaption = u"OBROTY OKRESU od (BO) %1 do %2"_s.arg(day(YearStart), day(PeriodStart.addDays(-1)));
    if (m_conn && YearStart.isValid()) {
        // The upper bound is exclusive, so lines dated PeriodStart count in the period alone.
        auto r = m_conn->ExecuteQuery(u"SELECT SUM(if(Z.stronaWn = 1,Z.kwota,0)) as SWN, SUM(if(Z.stronaWn = 0,Z.kwota,0)) as SMA "
                                      "FROM zapisy Z WHERE data_dowodu >=%1 and data_dowodu < %2 %3"_s
                                          .arg(quoted(YearStart), quoted(PeriodStart), offBalanceCondition()));
        if (r && r->RowCount()) {
            const Variant wn = r->Value(0, 0), ma = r->Value(0, 1);
            // SUM over no rows returns one row of nulls, which counts as zero here.
            t.WN_BO = wn.HasValue() && !wn.IsNull() ? wn.ToCurrency() : Currency();
            t.MA_BO = ma.HasValue() && !ma.IsNull() ? ma.ToCurrency() : Currency();
        }
    }
    for (int i = 0; i < ds->RecordCount(); ++i) {
        const Variant wn = ds->FieldValueAt(ds->FindField(u"WN"_s), i), ma = ds->FieldValueAt(ds->FindField(u"MA"_s), i);
        t.WN_S = t.WN_S + (wn.HasValue() && !wn.IsNull() ? wn.ToCurrency() : Currency());
        t.MA_S = t.MA_S + (ma.HasValue() && !ma.IsNull() ? ma.ToCurrency() : Currency());
    }
    // With 500 carried forward and 120 in the period the total is 620.
    t.WN_Total = t.WN_S + t.WN_BO;
    t.MA_Total = t.MA_S + t.MA_BO;
    // The carried-forward line at the top.
    auto *cds = static_cast<TClientDataSet *>(ds);
    cds->First();
    cds->Insert();
    ds->FieldByName(u"GUID"_s)->SetAsString(u"BO"_s);
    ds->FieldByName(u"data_dowodu"_s)->SetAsDateTime(QDateToDateTime(YearStart.isValid() ? YearStart : PeriodStart));
    ds->FieldByName(u"WN"_s)->SetAsCurrency(t.WN_BO);
    ds->FieldByName(u"MA"_s)->SetAsCurrency(t.MA_BO);
    ds->FieldByName(u"opis"_s)->SetAsString(t.CarriedCaption);
    // Zero makes the nr_dekretu column show "okr.otwarty" for this row.
    ds->FieldByName(u"nr_dekretu"_s)->SetAsInteger(0);
    ds->Post();
    // Folds the inserted row into the base data, so it does not remain as a pending change.
    cds->MergeChangeLog();
    cds->First();
    m_totals = t;
    return t;
}
