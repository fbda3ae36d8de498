/*
 * Gathers one document's header, positions, VAT totals and counterparty by separate queries and
 * lends them to a report under fixed data set names. The header is read first: without it printing
 * stops, and its kontrGUID selects the counterparty. The report variables come from the header and
 * from the firm's settings, and the filled report goes to OperacjeFixedPrint::Output.
 */
#include "trade/registers/windows/R_FV.h"

#include "trade/registers/windows/OperacjeFixedPrint.h"

#include "connection/ConnectSupport.h"
#include "core/Currency.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "report/DataSetReportData.h"
#include "report/Report.h"
#include "services/ReportFiles.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "text/AmountInWords.h"

#include <QApplication>
#include <QFileInfo>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Currency 0, or a currency without a symbol, reads as PLN. The name subquery gives an empty
// string for user 0 and takes one row at most, since a scalar subquery with several rows would
// fail the whole statement. A deleted document yields no row and so counts as not found.
const QString fvHeaderSql =
    u"SELECT n.GUID, n.nrdokfin, n.rodzaj, n.datawystaw, n.datasprzed, n.dataplatnosci, n.kontrGUID, n.KontrNazwa, "
    "n.netto, n.vat, n.brutto, n.nettowal, n.BruttoWal, n.kurs, n.waluta, n.uwagi, "
    "IF(n.waluta = 0, 'PLN', COALESCE(NULLIF(w.Symbol, ''), 'PLN')) AS WalutaStr, "
    "IFNULL((SELECT TRIM(CONCAT(o.Nazwisko, ' ', o.imiona)) FROM osoby o WHERE o.idnuser = n.idnuser "
    "AND n.idnuser <> 0 ORDER BY o.GUID LIMIT 1), '') AS nazwisko "
    "FROM opng n LEFT JOIN waluty w ON w.IDN = n.waluta WHERE n.GUID = :g AND n.deleted = 0"_s;
// The left join keeps a position whose VAT rate is not in erp_vat; its "stawka" is then empty.
const QString fvPositionsSql =
    u"SELECT p.lp, p.towrsymb, p.towrnazwa, p.jednostka AS JednostkaStr, p.ilosc, p.cenanet, p.CenaNetWalzRab, "
    "p.wartnet, p.wartnetWal, p.wartvat, p.wartbrt, p.wartbrtWal, p.kurs, COALESCE(v.shortname, '') AS stawka "
    "FROM oppo p LEFT JOIN erp_vat v ON v.ID = p.idnvat WHERE p.GUIDNg = :g AND p.deleted = 0 ORDER BY p.lp, p.idn"_s;
const QString fvCounterpartySql =
    u"SELECT k.GUID, k.symbol, k.nazwa, k.ulica, k.NazwaMiasta, k.nip FROM kontrah k WHERE k.GUID = :k"_s;
// Positions are grouped by the rate's id, and MAX only picks the name within a group: net values
// 100 and 50 on one rate make a single row of 150.
const QString fvRatesSql =
    u"SELECT COALESCE(MAX(v.shortname), '') AS stawka, SUM(p.wartnet) AS netto, SUM(p.wartvat) AS vat, "
    "SUM(p.wartbrt) AS brutto, SUM(p.wartnetWal) AS NettoWal, SUM(p.wartbrtWal) AS BruttoWal "
    "FROM oppo p LEFT JOIN erp_vat v ON v.ID = p.idnvat WHERE p.GUIDNg = :g AND p.deleted = 0 "
    "GROUP BY p.idnvat ORDER BY MIN(v.IdOrder), p.idnvat"_s;

// The default also serves when there is no settings store at all.
QString fvSetting(const QString &Key, const QString &Default, const QString &Section)
{
    IRegKelt *store = RegKelt();
    return store ? store->ReadString(Key, Default, Section) : Default;
}

QString fvOwner(const char *Key) { return fvSetting(QString::fromLatin1(Key), QString(), u"Owner"_s); }

}   // namespace

namespace TRFV {

QString MissingFile(const QString &Path) { return u"Plik "_s + Path + u"\nnie został znaleziony."_s; }

bool PrintExportInvoice(const QString &GUID, const QString &TemplateFile, int Kind)
{
    // The path found here serves the existence check and the message; LoadTemplate later gets the
    // name as it was given.
    const QString path = ResolveReportFile(TemplateFile, false, true);
    if (!QFileInfo::exists(path)) {
        ScreenError(MissingFile(path));
        return false;
    }
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams p;
    // One parameter set serves three queries, as each of them names its parameter "g".
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(GUID));
    std::unique_ptr<TClientDataSet> header = work->OpenQueryOwned(fvHeaderSql, &p);
    // A failed query and a document not found end the same way, with the same message.
    if (!header || header->IsEmpty()) {
        ScreenMessage(NoDocument);
        return false;
    }
    std::unique_ptr<TClientDataSet> positions = work->OpenQueryOwned(fvPositionsSql, &p);
    std::unique_ptr<TClientDataSet> rates = work->OpenQueryOwned(fvRatesSql, &p);
    TParams k;
    k.CreateParam(ftString, u"k"_s).SetValue(Variant(header->FieldByName(u"kontrGUID"_s)->AsString()));
    std::unique_ptr<TClientDataSet> counterparty = work->OpenQueryOwned(fvCounterpartySql, &k);

    TReport report;
    if (!OperacjeFixedPrint::LoadTemplate(report, TemplateFile))
        return false;
    // The wrappers take plain pointers, so the data sets above stay owned by this function and
    // must outlive the output.
    TDataSetReportData headerData(header.get()), positionsData(positions.get()), ratesData(rates.get()),
        counterpartyData(counterparty.get());
    report.AddDataSet(u"Naglowek"_s, &headerData);
    report.AddDataSet(u"Pozycje"_s, &positionsData);
    report.AddDataSet(u"StawkiVAT"_s, &ratesData);
    report.AddDataSet(u"Kontrahent"_s, &counterpartyData);
    // The one-row sets are read by name outside their bands: on their row.
    headerData.First();
    counterpartyData.First();

    const QString city = fvOwner("O_Miasto");
    // Street "Polna", house "5" and flat "3" give "Polna 5/3"; trimming removes the space left
    // over when one part is not set.
    QString street = (fvOwner("O_Ulica") + u' ' + fvOwner("O_Nr_domu")).trimmed();
    if (!fvOwner("O_Nr_lokalu").isEmpty())
        street += u'/' + fvOwner("O_Nr_lokalu");
    // A negative gross amount is put into words without its sign.
    const double gross = std::fabs(header->FieldByName(u"brutto"_s)->AsFloat());
    const QString issuer = fvSetting(u"FV_Eksport_Wystawil"_s, QString(), u"Wydruki"_s);
    auto &v = report.Variables;
    // Without a city the trimmed default is just "EXW".
    v[u"V_Terms"_s] = Variant(fvSetting(u"FV_Eksport_Warunki"_s, (u"EXW "_s + city).trimmed(), u"Wydruki"_s));
    v[u"V_wayTransp"_s] = Variant(fvSetting(u"FV_Eksport_Transport"_s, u"TRUCK"_s, u"Wydruki"_s));
    v[u"V_telDostawcy"_s] = Variant(fvOwner("O_Telefon"));
    v[u"V_wystawil"_s] = Variant(issuer.isEmpty() ? header->FieldByName(u"nazwisko"_s)->AsString() : issuer);
    v[u"V_waluta"_s] = Variant(header->FieldByName(u"WalutaStr"_s)->AsString());
    QString database;
    work->GetString(u"SELECT DATABASE() AS db"_s, u"db"_s, database);
    v[u"FOOTERTEXT"_s] = Variant(database);
    v[u"V_NIPFirmy"_s] = Variant(fvOwner("O_NIP"));
    v[u"V_NazwaFirmy"_s] = Variant(fvOwner("O_Pelna_nazwa"));
    const QString place = (fvOwner("O_Kod_poczt") + u' ' + city).trimmed();
    // The comma is written only between two parts that are both present.
    v[u"V_AdresFirmy"_s] = Variant(street.isEmpty() ? place : place.isEmpty() ? street : street + u", "_s + place);
    v[u"V_TelefonFirmy"_s] = Variant(fvOwner("O_Telefon"));
    v[u"V_emailFirmy"_s] = Variant(fvSetting(u"Email"_s, QString(), u"DaneFirmy"_s));
    // Rounded to whole hundredths before the words are made, so 12.3000001 reads as 12.30. The
    // amount is "brutto", not "BruttoWal", hence the words in złoty even when V_waluta shows
    // another currency.
    v[u"Slownie"_s] = Variant(AmountInWords(u" zł."_s, 0, Currency::FromDouble(std::round(gross * 100) / 100)));
    return OperacjeFixedPrint::Output(report, Kind, 1, QApplication::activeWindow());
}

}   // namespace TRFV
