/*
 * Reads one document from the database and lays it out through a report template. Open comes
 * first: it copies the header and position rows into memory data sets and stores the ready texts
 * by name in m_values. Prepare then loads the template, hands it the same two data sets and lets
 * the report ask m_values for each name it meets. The data sets are passed as bare pointers, so
 * the rows have to live as long as the report may read them.
 */
#include "printing/presenter/RWPWPrint.h"

#include "printing/presenter/TradePresentSql.h"

#include "connection/ConnectSupport.h"
#include "core/Currency.h"
#include "core/DateTime.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "text/AmountInWords.h"

#include <QFile>
#include <QLocale>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A header marked deleted is filtered out here, so to the code below a deleted document looks the
// same as one that does not exist: zero rows.
const QString RwpwHeaderSql = u"SELECT * FROM opng WHERE GUID = ? AND deleted = 0"_s;
// Jednostka holds either the number of a unit or its name. The REGEXP lets just one to nine digits
// into the join, and COALESCE falls back to the text itself: "12" gives the name of unit 12 if
// there is one, while "szt" stays "szt". The LEFT JOINs keep a position whose unit or VAT row is
// missing.
const QString RwpwPositionsSql =
    u"SELECT o.*, COALESCE(J.Nazwa, o.Jednostka) AS JednostkaStr, COALESCE(v.shortname, '') AS IdnVatStr FROM oppo o "
    "LEFT JOIN Jednostki J ON o.Jednostka REGEXP '^[0-9]{1,9}$' AND J.idn = CAST(o.Jednostka AS UNSIGNED) "
    "LEFT JOIN erp_vat v ON v.ID = o.IdnVat WHERE o.GUIDNg = ? AND o.deleted = 0 ORDER BY o.lp"_s;
const QString RwpwKindSql = u"SELECT CONCAT(nazwa, ' - ', opis) AS DokumentInfo FROM operdoc WHERE rodzaj = ?"_s;

// Callers use the result without a null test: a call that leaves no result gives a data set
// without columns. First puts the data on the row that rwpwNumber and rwpwText read.
std::unique_ptr<TMemoryReportData> rwpwRows(IConnectSupport &work, const QString &sql, TParams &params)
{
    std::unique_ptr<TSQLResult> r;
    work.ExecuteWithParams(sql, &params, &r);
    auto data = r ? TradePresentSql::Data(*r) : std::make_unique<TMemoryReportData>(QStringList());
    data->First();
    return data;
}

// No row, no such column and an SQL NULL all come out as 0.0, so a caller cannot tell them from a
// stored zero.
double rwpwNumber(const TMemoryReportData &data, const QString &field)
{
    if (data.Eof() || !data.HasField(field))
        return 0.0;
    const Variant v = data.Value(field);
    return v.IsNull() || !v.HasValue() ? 0.0 : v.ToDouble();
}

QString rwpwText(const TMemoryReportData &data, const QString &field)
{
    return data.Eof() || !data.HasField(field) ? QString() : data.DisplayText(field);
}

// Every name the printout's values answer.
const QStringList RwpwReportNames = {
    u"RodzajDokumentu"_s, u"NazwaFirmy"_s, u"AdresFirmy"_s, u"NIPFirmy"_s, u"KontaBankowe"_s,
    u"MiejsceiDataWystawienia"_s, u"Uwagi1"_s, u"Dotyczy"_s, u"Wartosc"_s, u"Slownie"_s, u"UwagiZELTOcfg1"_s,
    u"UwagiZELTOcfg2"_s, u"Oryginal_Kopia"_s, u"Duplikat"_s, u"Uwagi2"_s, u"LabelInfo1"_s, u"LabelInfo2"_s,
    u"SumaWalutowa1"_s, u"SumaWalutowa2"_s, u"Wystawil"_s};

}   // namespace

TRRWPW::TRRWPW(IConnectSupport &Work, TOwnerValue Owner) : m_work(Work), m_owner(std::move(Owner)) {}

// The sign is dropped either way. Kind 50 with currency 1, rate 4.25, net -100 and gross -123
// spells 100; the same document at rate 1.0 spells 123.
QString TRRWPW::AmountText(int Kind, int CurrencyId, double Rate, double Netto, double Brutto)
{
    const double amount = CurrencyId != 0 && Rate != 1.0 && Kind == 50 ? std::fabs(Netto) : std::fabs(Brutto);
    return AmountInWords(u" zł."_s, 0, Currency::FromDouble(amount)).trimmed();
}

void TRRWPW::Open(const QString &DocumentGUID)
{
    TParams header;
    header.CreateParam(ftString, u"guid"_s).SetValue(DocumentGUID);
    m_header = rwpwRows(m_work, RwpwHeaderSql, header);
    TParams positions;
    positions.CreateParam(ftString, u"guid"_s).SetValue(DocumentGUID);
    m_positions = rwpwRows(m_work, RwpwPositionsSql, positions);

    const TMemoryReportData &h = *m_header;
    QString kindText;
    if (!h.Eof()) {
        TParams kind;
        kind.CreateParam(ftInteger, u"rodzaj"_s).SetValue(int(rwpwNumber(h, u"rodzaj"_s)));
        auto row = rwpwRows(m_work, RwpwKindSql, kind);
        kindText = rwpwText(*row, u"DokumentInfo"_s);
    }
    // Calling an empty std::function throws, so a missing source is tested for here and gives
    // empty texts.
    const auto owner = [this](const QString &name) { return m_owner ? m_owner(name) : QString(); };
    m_values.SetValue(u"RodzajDokumentu"_s, kindText);
    m_values.SetValue(u"NazwaFirmy"_s, owner(u"V_NazwaFirmy"_s));
    m_values.SetValue(u"AdresFirmy"_s, owner(u"V_AdresFirmy"_s));
    m_values.SetValue(u"NIPFirmy"_s, owner(u"V_NIPFirmy"_s));
    m_values.SetValue(u"KontaBankowe"_s, owner(u"V_KontaBankowe"_s));
    // A deleted document prints no header values.
    if (h.Eof())
        return;
    const Variant issued = h.Value(u"dataWystaw"_s);
    const QString date = issued.IsNull() || !issued.HasValue() ? QString()
                                                              : DateTimeToQDate(issued.ToDateTime()).toString(u"yyyy-MM-dd"_s);
    // Both arguments go in with one arg call, so a "%2" inside the town name would not be
    // replaced. Without a date the town and the comma remain.
    m_values.SetValue(u"MiejsceiDataWystawienia"_s, u"%1,  %2"_s.arg(owner(u"V_Miasto"_s), date));
    m_values.SetValue(u"Uwagi1"_s, rwpwText(h, u"uwagi"_s));
    if (const QString nr = rwpwText(h, u"nrdokfin"_s); !nr.isEmpty())
        m_values.SetValue(u"Dotyczy"_s, u"Dotyczy: "_s + nr);
    const double brutto = rwpwNumber(h, u"brutto"_s);
    // The Polish locale writes a decimal comma and groups the thousands: 12345.5 prints as "12
    // 345,50 PLN".
    m_values.SetValue(u"Wartosc"_s, QLocale(QLocale::Polish).toString(brutto, 'f', 2) + u" PLN"_s);
    m_values.SetValue(u"Slownie"_s, AmountText(int(rwpwNumber(h, u"rodzaj"_s)), int(rwpwNumber(h, u"Waluta"_s)),
                                             rwpwNumber(h, u"kurs"_s), rwpwNumber(h, u"nettowal"_s), brutto));
}

void TRRWPW::Prepare(const QString &TemplatePath)
{
    // A missing template leaves the report empty: the preview shows no page.
    if (!QFile::exists(TemplatePath))
        return;
    m_report.LoadFromFile(TemplatePath);
    m_report.ReportName = u"RW_PW"_s;
    // Open frees the previous row sets when it is called again, so the report has to pass through
    // here afterwards to get the new pointers.
    m_report.ClearDataSets();
    if (m_header)
        m_report.AddDataSet(u"cdsRwPWNg"_s, m_header.get());
    if (m_positions)
        m_report.AddDataSet(u"frDBDataSetPositions"_s, m_positions.get());
    m_values.SetReport(&m_report);
    // A name the store leaves unassigned (a deleted document's values,
    // "Dotyczy" without a number, the names nothing fills) prints empty.
    m_report.OnGetValue = [this](const QString &Name, Variant &Value) {
        if (m_values.ReportGetValue(Name, Value))
            return true;
        // A name outside the list is refused with false, so just the printout's own names are
        // blanked and a mistyped name in a template is not hidden.
        if (!RwpwReportNames.contains(Name, Qt::CaseInsensitive))
            return false;
        Value = QString();
        return true;
    };
    m_report.PrepareReport();
}
