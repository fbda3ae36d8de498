/*
 * Keeps the list of fiscal years in memory together with the active year, its open range and its
 * successor. Start or ReloadYears must fill the list first, since ActivateYear looks only there.
 * Every change of the active year passes through load, which keeps the derived values in step,
 * while the date checks ask the server again.
 */
#include "ledger/chart/M_FK.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <algorithm>

namespace {
// A column the result lacks and a NULL both come back as an empty string, so callers can't tell
// them apart.
QString cell(const TSQLResult &r, int row, const char *name)
{
    const int c = r.IndexOf(QString::fromLatin1(name));
    if (c < 0 || !r.Raw(row, c))
        return {};
    return QString::fromUtf8(*r.Raw(row, c));
}
QDate dateCell(const TSQLResult &r, int row, const char *name)
{
    // Only the first ten characters are parsed, so a time after the date does no harm; an empty
    // cell gives an invalid date.
    return QDate::fromString(cell(r, row, name).left(10), Qt::ISODate);
}
QString dateLiteral(const QDate &d) { return u'\'' + d.toString(Qt::ISODate) + u'\''; }
}   // namespace

TM_FK::TM_FK(TSQLConnection *Connection) : m_conn(Connection) {}

void TM_FK::ReloadYears()
{
    m_years.clear();
    if (!m_conn)
        return;
    auto r = m_conn->ExecuteQuery(QStringLiteral("SELECT L.* FROM lata_obrachunkowe L ORDER BY L.IDN  "));
    for (int i = 0; r && i < r->RowCount(); ++i) {
        TFiscalYear y;
        y.Idn = cell(*r, i, "idn").toInt();
        y.Nazwa = cell(*r, i, "nazwa");
        y.DataBO = dateCell(*r, i, "databo");
        y.DataZamkniecia = dateCell(*r, i, "datazamkniecia");
        y.DataBZ = dateCell(*r, i, "databz");
        if (!y.DataBZ.isValid() && y.DataBO.isValid())
            y.DataBZ = y.DataBO.addYears(1);
        const QString months = cell(*r, i, "miesiace_otwarte");
        // Only an empty cell means the default of 2 months; a stored 0 stays 0.
        y.MiesiaceOtwarte = months.isEmpty() ? 2 : months.toInt();
        m_years.append(y);
    }
    // Loading the active year again refreshes its range and successor. If its row is gone, the
    // previous values stay; Idn 0 means no year is active.
    for (const TFiscalYear &y : std::as_const(m_years))
        if (y.Idn == m_active.Idn && m_active.Idn != 0)
            load(y);
}

void TM_FK::Start(int TaxYear)
{
    ReloadYears();
    m_active = TFiscalYear();
    m_range = TOpenRange();
    m_next = -1;
    m_nextName.clear();
    if (m_years.isEmpty())
        return;
    const auto it = std::find_if(m_years.cbegin(), m_years.cend(), [TaxYear](const TFiscalYear &y) { return y.Idn == TaxYear; });
    // The list is ordered by IDN, so its last element is the highest year.
    load(it != m_years.cend() ? *it : m_years.last());
}

void TM_FK::load(const TFiscalYear &Year)
{
    m_active = Year;
    m_range = TFiscalYears::ComputeOpenRange(Year.MiesiaceOtwarte, Year.DataZamkniecia, Year.DataBZ);
    // The next year by DataBO (rows without one sort first, as NULL does).
    QList<TFiscalYear> byStart = m_years;
    // The comparison must stay a strict ordering even with invalid dates: those go first, and the
    // stable sort leaves equal ones in IDN order.
    std::stable_sort(byStart.begin(), byStart.end(), [](const TFiscalYear &a, const TFiscalYear &b) {
        return a.DataBO.isValid() != b.DataBO.isValid() ? !a.DataBO.isValid() : a.DataBO < b.DataBO;
    });
    m_next = -1;
    m_nextName.clear();
    for (qsizetype i = 0; i + 1 < byStart.size(); ++i)
        if (byStart.at(i).Idn == Year.Idn) {
            m_next = byStart.at(i + 1).Idn;
            m_nextName = byStart.at(i + 1).Nazwa;
        }
}

bool TM_FK::IsDateOpen(const QDate &Date) const
{
    // The range in memory is checked first, so a date it rejects costs no query.
    if (!IsDateInOpenRange(Date) || !m_conn)
        return false;
    const QString d = dateLiteral(Date);
    auto r = m_conn->ExecuteQuery(
        QStringLiteral(" SELECT DATE_ADD(DataZamkniecia, INTERVAL miesiace_otwarte MONTH) >= %1 and DataZamkniecia <= %1 "
                       "AS OK  FROM lata_obrachunkowe WHERE %1 BETWEEN DataBO AND DataBZ ORDER BY idn DESC LIMIT 1 ")
            .arg(d));
    // A NULL answer reads as an empty cell and so counts as not open.
    return r && r->RowCount() == 1 && cell(*r, 0, "OK") == QLatin1String("1");
}

int TM_FK::FindYearOfDate(const QDate &Date) const
{
    if (!m_conn || !Date.isValid())
        return 0;
    auto r = m_conn->ExecuteQuery(
        QStringLiteral("SELECT idn FROM lata_obrachunkowe WHERE %1 BETWEEN dataBO AND dataBZ ORDER BY idn DESC LIMIT 1")
            .arg(dateLiteral(Date)));
    return r && r->RowCount() ? cell(*r, 0, "idn").toInt() : 0;
}

bool TM_FK::ActivateYear(int Idn)
{
    if (Idn == m_active.Idn)
        return false;
    const auto it = std::find_if(m_years.cbegin(), m_years.cend(), [Idn](const TFiscalYear &y) { return y.Idn == Idn; });
    if (it == m_years.cend())
        return false;
    // The year is loaded and the server's session told before the hook runs, so whatever the hook
    // reopens already reads the new year.
    load(*it);
    if (m_conn)
        m_conn->ExecuteDirect(QStringLiteral("SET @session.FK.AktRokObrach := %1 ").arg(Idn));
    if (NotifyYearChanged)
        NotifyYearChanged();
    return true;
}
