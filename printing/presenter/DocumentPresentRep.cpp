#include "printing/presenter/DocumentPresentRep.h"
#include "printing/presenter/TradePresentRep.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString HeaderSql =
    u"SELECT o.nrdokfin, o.nrdokmag, o.symboper, o.datawystaw, o.datasprzed, o.dataplatnosci, o.KontrNazwa, "
    "o.KontrAdres, o.Kontrnip, o.netto, o.vat, o.brutto, o.uwagi, o.split_payment FROM opng o WHERE o.GUID = ?"_s;
const QString PositionsSql =
    u"SELECT p.lp, p.towrsymb, p.towrnazwa, COALESCE(j.Nazwa, p.jednostka) AS jednostka, p.ilosc, p.cenanet, "
    "p.wartnet, p.wartvat, p.wartbrt, COALESCE(v.shortname, '') AS stawka FROM oppo p "
    "LEFT JOIN Jednostki j ON p.jednostka REGEXP '^[0-9]{1,9}$' AND j.idn = CAST(p.jednostka AS UNSIGNED) "
    "LEFT JOIN erp_vat v ON v.ID = p.idnvat "
    "WHERE p.GUIDNg = ? AND p.deleted = 0 ORDER BY p.lp, p.idn"_s;
// The document's totals by VAT rate, summed by the server from its positions.
const QString RatesSql =
    u"SELECT COALESCE(MAX(v.shortname), '') AS stawka, SUM(p.wartnet) AS netto, SUM(p.wartvat) AS vat, "
    "SUM(p.wartbrt) AS brutto FROM oppo p LEFT JOIN erp_vat v ON v.ID = p.idnvat "
    "WHERE p.GUIDNg = ? AND p.deleted = 0 GROUP BY p.idnvat ORDER BY MIN(v.IdOrder), p.idnvat"_s;

std::unique_ptr<TMemoryReportData> readRows(IConnectSupport &work, const QString &sql, const QString &guid)
{
    TParams p;
    p.CreateParam(ftString, u"GUID"_s).SetValue(guid);
    std::unique_ptr<TSQLResult> r;
    work.ExecuteWithParams(sql, &p, &r);
    QStringList columns;
    if (r)
        for (const TSQLColumn &c : r->Columns())
            columns << c.Name;
    auto data = std::make_unique<TMemoryReportData>(columns);
    for (int row = 0; r && row < r->RowCount(); ++row) {
        std::vector<Variant> values;
        for (int c = 0; c < r->ColumnCount(); ++c)
            values.push_back(r->Value(row, c));
        data->AddRow(std::move(values));
    }
    return data;
}

}   // namespace

TRDocumentPresentRep::TRDocumentPresentRep() = default;
TRDocumentPresentRep::~TRDocumentPresentRep() = default;

bool TRDocumentPresentRep::readDocument()
{
    IConnectSupport *work = ConnectSupport();
    const QString guid = GetObjectGUID();
    if (!work || !work->GetConnection() || !work->GetConnection()->Connected() || guid.isEmpty())
        return false;
    m_header = readRows(*work, HeaderSql, guid);
    if (m_header->RowCount() == 0)
        return false;
    m_positions = readRows(*work, PositionsSql, guid);
    m_rates = readRows(*work, RatesSql, guid);
    return true;
}

bool TRDocumentPresentRep::CanPresent()
{
    if (readDocument())
        return true;
    m_header.reset();
    m_positions.reset();
    m_rates.reset();
    if (TScreenApplication *screen = ScreenApplication())
        screen->Messages().ShowMessage(NotSavedMessage);
    return false;
}

bool TRDocumentPresentRep::PrepareExportFileNames()
{
    if (m_header && m_header->RowCount() > 0 && OutputPath.contains(u"[nrdokfin]"_s, Qt::CaseInsensitive)) {
        m_header->First();
        QString number = VarToStr(m_header->Value(u"nrdokfin"_s));
        if (number.isEmpty())
            number = VarToStr(m_header->Value(u"nrdokmag"_s));
        static const QRegularExpression unsafe(u"[\\\\/:*?\"<>|\\s]"_s);
        number.replace(unsafe, u"_"_s);
        if (number.isEmpty() || number == u"."_s || number == u".."_s)
            number = u"_"_s;
        OutputPath.replace(u"[nrdokfin]"_s, number, Qt::CaseInsensitive);
    }
    return TRPresentRepPersist::PrepareExportFileNames();
}

void TRDocumentPresentRep::BeforePrepareSection(TFRCollectorItem &Item)
{
    TReport *report = Item.Report();
    if (!report || !m_header)
        return;
    report->AddDataSet(u"Dokument"_s, m_header.get());
    report->AddDataSet(u"Pozycje"_s, m_positions.get());
    report->AddDataSet(u"StawkiVAT"_s, m_rates.get());
}

bool TRDocumentPresentRep::FinishPresent()
{
    const bool done = TRPresentRepPersist::FinishPresent();
    // The reports keep their prepared pages, not the rows they were read from.
    for (int i = 0; i < Collector.Count(); ++i)
        if (auto r = Collector.Item(i).SharedReport())
            r->ClearDataSets();
    m_header.reset();
    m_positions.reset();
    m_rates.reset();
    return done;
}

std::unique_ptr<IPresentRep> MakePresentRep(const QString &Kind)
{
    if (Kind.isEmpty())
        return std::make_unique<TRPresentRepPersist>();
    if (Kind == PresentRepDocuments)
        return std::make_unique<TRSTZTMGPresentRep>();
    return nullptr;
}
