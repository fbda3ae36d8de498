/*
 * Prints a month's relief information for one buyer and reads the buyer's employment figure.
 * PrintReliefMonth first takes the total sales and the wage index from the settings, then feeds
 * them as parameters into the documents query, which computes the relief of each document. The
 * rows are summed here, and the sum is printed in figures and in words beside the seller's and
 * buyer's details. The settings must be checked before the documents are read, because the query
 * divides by the total sales.
 */
#include "trade/registers/windows/OperacjeFixedPrintZfron.h"

#include "trade/registers/windows/OperacjeFixedPrint.h"

#include "connection/ConnectSupport.h"
#include "core/Currency.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "report/DataSetReportData.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "text/AmountInWords.h"

#include <QApplication>
#include <QLocale>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The two numbers of the relief from the shared settings store, the
// current year's value before the one of every year.
const QString zfronSettingsSql =
    u"SELECT (SELECT ValueN FROM IReg WHERE IdKey = 'Sprzedaz_ogolem_ulga_PFRON' AND Rok IN (0, :r1) "
    "ORDER BY Rok DESC, IdPath LIMIT 1) AS s, "
    "(SELECT ValueN FROM IReg WHERE IdKey = 'wskaznik_wynagrodzen_ulga_PFRON' AND Rok IN (0, :r2) "
    "ORDER BY Rok DESC, IdPath LIMIT 1) AS w"_s;

// The buyer's numbered sales documents received in the month, each with its
// relief (its share of the total sales, rounded to four places, times the
// wage index) and the relief's share of its net value in percent.
const QString zfronDocumentsSql =
    u"SELECT o.nrdokfin, o.datawplywu, o.netto, "
    "ROUND(ROUND(o.netto / P.s, 4) * P.w, 4) AS ulga, "
    "IF(o.netto = 0, 0, ROUND(o.netto / P.s, 4) * P.w / o.netto * 100) AS proc_znizki, "
    "kontr.nazwa AS NazwaNabywcy, CONCAT(kontr.ulica, ', ', kontr.zipcode, ' ', kontr.NazwaMiasta) AS AdresNabywcy "
    "FROM opng o JOIN (SELECT :s AS s, :w AS w) P LEFT JOIN kontrah kontr ON kontr.GUID = o.kontrGUID "
    "WHERE o.rodzaj IN (0,1,2,3,4,29,30,31,32,50,61) AND o.kontrGUID = :k AND o.deleted = 0 "
    "AND o.datawplywu >= :od AND o.datawplywu < :do AND o.nrdokfin <> '' "
    "ORDER BY o.datawplywu, o.nrdokfin, o.idn"_s;

QString zfronSetting(const QString &Key, const QString &Default, const QString &Section)
{
    // Without a settings store the caller's default is the answer.
    IRegKelt *store = RegKelt();
    return store ? store->ReadString(Key, Default, Section) : Default;
}

QString zfronOwner(const char *Key) { return zfronSetting(QString::fromLatin1(Key), QString(), u"Owner"_s); }

QString zfronMonthName(int Month)
{
    // The array starts at 0, so month 1 reads names[0]; a number outside 1 to 12 gives an empty
    // name.
    static const char *const names[] = {"styczeń",  "luty",     "marzec",   "kwiecień", "maj",      "czerwiec",
                                        "lipiec",   "sierpień", "wrzesień", "październik", "listopad", "grudzień"};
    return Month >= 1 && Month <= 12 ? QString::fromUtf8(names[Month - 1]) : QString();
}

// The seller as printed: the setting, by default the company's name and
// address items and its tax number; "<br>" breaks a line.
QString zfronSellerName()
{
    QString street = (zfronOwner("O_Ulica") + u' ' + zfronOwner("O_Nr_domu")).trimmed();
    if (!zfronOwner("O_Nr_lokalu").isEmpty())
        street += u'/' + zfronOwner("O_Nr_lokalu");
    QStringList parts;
    // Empty items are dropped before joining, so the name has no doubled blanks from missing
    // settings.
    for (const QString &part : {zfronOwner("O_Pelna_nazwa"), zfronOwner("O_Kod_poczt"), zfronOwner("O_Miasto"), street})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    QString name = parts.join(u' ');
    if (!zfronOwner("O_NIP").isEmpty())
        name += u" NIP "_s + zfronOwner("O_NIP");
    // The assembled name serves only as the default: a stored ZFRON_NazwaFirmy replaces all of it,
    // the tax number included. The "<br>" replacement comes afterwards and so applies to either
    // text.
    name = zfronSetting(u"ZFRON_NazwaFirmy"_s, name, u"Pliki_Wydrukow\\Place"_s);
    name.replace(u"<br>"_s, u"\n"_s, Qt::CaseInsensitive);
    return name;
}

}   // namespace

namespace TRZFRON {

// Answers -1 when the figure is unknown: no connection, no such counterparty, or a value that is
// not a whole number. A stored 0 stays 0, so the two cases can be told apart.
int Employment(const QString &CounterpartyGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return -1;
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(Variant(CounterpartyGUID));
    std::unique_ptr<TClientDataSet> row =
        work->OpenQueryOwned(u"SELECT zatrudnienie FROM kontrah WHERE GUID = :k"_s, &p);
    if (!row || row->IsEmpty())
        return -1;
    bool ok = false;
    // The value is read as text to detect a failed conversion: " 12 " gives 12, while "12.5" gives
    // -1.
    const int value = row->FieldByName(u"zatrudnienie"_s)->AsString().trimmed().toInt(&ok);
    return ok ? value : -1;
}

bool PrintReliefMonth(const QString &CounterpartyGUID, const QDate &Date, int Kind)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || CounterpartyGUID.isEmpty() || !Date.isValid())
        return false;
    TParams sp;
    // The year is that of the requested month, not of today. For a date in 2024, a value stored
    // for 2024 wins over one stored for year 0.
    sp.CreateParam(ftInteger, u"r1"_s).SetValue(Variant(Date.year()));
    sp.CreateParam(ftInteger, u"r2"_s).SetValue(Variant(Date.year()));
    std::unique_ptr<TClientDataSet> settings = work->OpenQueryOwned(zfronSettingsSql, &sp);
    TField *s = settings && !settings->IsEmpty() ? settings->FieldByName(u"s"_s) : nullptr;
    TField *w = settings && !settings->IsEmpty() ? settings->FieldByName(u"w"_s) : nullptr;
    // The total sales must be above zero because they are the divisor; the index only has to be
    // present, and an index of 0 simply gives a relief of 0.
    if (!s || !w || s->IsNull() || w->IsNull() || s->AsFloat() <= 0) {
        ScreenError(MissingSettings);
        return false;
    }
    const QDate from(Date.year(), Date.month(), 1);
    TParams p;
    // With s = 100000 and w = 5000, a net value of 1234 has the share 0.01234, rounded to 0.0123.
    // The relief is then 61.5000, about 4.98 percent of the net value.
    p.CreateParam(ftFloat, u"s"_s).SetValue(Variant(s->AsFloat()));
    p.CreateParam(ftFloat, u"w"_s).SetValue(Variant(w->AsFloat()));
    p.CreateParam(ftString, u"k"_s).SetValue(Variant(CounterpartyGUID));
    p.CreateParam(ftString, u"od"_s).SetValue(Variant(from.toString(u"yyyy-MM-dd"_s)));
    // The end is the first day of the next month and is excluded by the query, so times on the
    // last day still count. December 2024 runs from 2024-12-01 to before 2025-01-01.
    p.CreateParam(ftString, u"do"_s).SetValue(Variant(from.addMonths(1).toString(u"yyyy-MM-dd"_s)));
    std::unique_ptr<TClientDataSet> docs = work->OpenQueryOwned(zfronDocumentsSql, &p);
    // A month without documents prints nothing and gives no message.
    if (!docs || docs->IsEmpty())
        return false;

    // The month's relief: the documents' reliefs in units of 1/10000, each
    // rounded to a whole unit as it is added.
    qint64 units = 0;
    // Whole units keep binary fractions from piling up in the sum: reliefs of 61.5 and 10.2501 add
    // 615000 and 102501, which makes 717501, or 71.7501.
    for (docs->First(); !docs->Eof(); docs->Next())
        units += std::llround(docs->FieldByName(u"ulga"_s)->AsFloat() * 10000);
    const double relief = double(units) / 10000;
    // The loop left the cursor past the last row. The buyer's name and address are read from the
    // current row below, and any row would do, as the query selects a single buyer.
    docs->First();

    TReport report;
    if (!OperacjeFixedPrint::LoadTemplate(report, Template))
        return false;
    TDataSetReportData docsData(docs.get());
    report.AddDataSet(u"Dokumenty"_s, &docsData);

    const QString seller = zfronSellerName();
    auto &v = report.Variables;
    v[u"V_PFRONNr"_s] = Variant(zfronSetting(u"ZFRON_NrPFRON"_s, QString(), u"Pliki_Wydrukow\\Place"_s));
    v[u"V_PelnaNazwa"_s] = Variant(seller);
    v[u"V_PelnaNazwaZEnterami"_s] = Variant(seller);
    v[u"V_Miasto"_s] = Variant(zfronOwner("O_Miasto"));
    v[u"V_NazwaNabywcy"_s] = Variant(docs->FieldByName(u"NazwaNabywcy"_s)->AsString());
    v[u"V_AdresNabywcy"_s] = Variant(docs->FieldByName(u"AdresNabywcy"_s)->AsString());
    v[u"V_InformacjaNr"_s] = Variant(u".........................."_s);
    v[u"V_Miesiac"_s] = Variant(QString::number(Date.month()));
    v[u"V_MiesiacSlownie"_s] = Variant(zfronMonthName(Date.month()));
    v[u"V_Rok"_s] = Variant(QString::number(Date.year()));
    // Polish formatting writes a decimal comma: 71.7501 is printed as "71,75".
    v[u"V_Ulga"_s] = Variant(QLocale(QLocale::Polish, QLocale::Poland).toString(relief, 'f', 2));
    // The amount is rounded to hundredths before it is put into words, so the two extra places of
    // the sum do not reach the text.
    v[u"V_UlgaSlownie"_s] =
        Variant(AmountInWords(u" zł."_s, 0, Currency::FromDouble(std::round(relief * 100) / 100)));
    v[u"V_Dnia"_s] = Variant(QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    return OperacjeFixedPrint::Output(report, Kind, 1, QApplication::activeWindow());
}

}   // namespace TRZFRON
