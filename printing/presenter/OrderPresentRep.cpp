/*
 * Loads an order's header, lines and VAT table for its four printouts and answers the variables of
 * the fax form. ActivateData fills the datasets, and headerText then reads single fields of the
 * Naglowek row for both the variables and the export file name, so it gives empty texts until that
 * row is loaded. Two tables translate fax names, one to variables of the base class and one to
 * header fields; FaxVariables is built from the same tables.
 */
#include "printing/presenter/OrderPresentRep.h"

#include "core/DateTime.h"
#include "report/Report.h"
#include "report/ReportExpression.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QDate>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The fax form's names answered from the firm's data and the logged user
// by the base presenter's own variables.
const std::pair<const char *, const char *> FaxFromBase[] = {
    {"V_firmaUlica", "V_AdresFirmy"}, {"V_firmaNIP", "V_NIPFirmy"},     {"V_firmaTel", "V_TelefonFirmy"},
    {"V_firmaTelefax", "V_FaxFirmy"}, {"V_firmaMail", "V_EmailFirmy"}, {"V_firma", "V_NazwaFirmy"},
    {"V_od", "V_Wystawil"}};

// The fax form's names answered from the order's header.
const std::pair<const char *, const char *> FaxFromHeader[] = {
    {"V_do", "zamawiajacy"},         {"V_dofirma", "KontrNazwa"},        {"V_doTel", "doTel"},
    {"V_doTelefax", "doTelefax"},    {"V_nrZamowienia", "nrzamw"},       {"V_nrZamowieniaKontr", "nrzamwkontr"},
    {"V_DataZamowienia", "datawystaw"}, {"V_TerminRealizacji", "terminrealizacji"}};

QString scenarioTitle(const QString &Scenario)
{
    if (Scenario == OrderScenario::Proforma)
        return u"Faktura proforma"_s;
    if (Scenario == OrderScenario::Telefax)
        return u"Zamówienie - faks"_s;
    if (Scenario == OrderScenario::Paczki)
        return u"Zestawienie paczek zamówienia"_s;
    // Reached for the plain order, as ActivateData has already refused scenarios outside All().
    return u"Zamówienie"_s;
}

}   // namespace

const QStringList &OrderScenario::All()
{
    static const QStringList all = {Zamowienie, Proforma, Telefax, Paczki};
    return all;
}

const QStringList &TROrderPresentRep::FaxVariables()
{
    // Built once, on the first call. A name added to either table is listed here, and so answered
    // by GetReportValue, without further changes.
    static const QStringList names = [] {
        QStringList n;
        for (const auto &[name, base] : FaxFromBase)
            n << QString::fromLatin1(name);
        for (const auto &[name, field] : FaxFromHeader)
            n << QString::fromLatin1(name);
        n << u"V_Data"_s << u"V_Miejsce"_s;
        return n;
    }();
    return names;
}

bool TROrderPresentRep::ActivateData()
{
    // Refused before the database is asked for anything.
    if (!OrderScenario::All().contains(Scenario)) {
        ScreenMessage(u"Wydruk \"%1\" nie jest wydrukiem zamówienia."_s.arg(Scenario));
        return false;
    }
    const QString guid = GetObjectGUID();
    // Each result is stored under several names, so forms that use different dataset names read
    // the same rows.
    OpenBoundCall(u"CALL fr_zelto_zamowienie('NAGLOWEK', ?)"_s, {guid}, {u"Naglowek"_s, u"frxDBUniversalOne"_s});
    OpenBoundCall(u"CALL fr_zelto_zamowienie('POZYCJE', ?)"_s, {guid},
                  {u"Pozycje"_s, u"frxDBUniversalTwo"_s, u"frDBDataSet1"_s});
    OpenBoundCall(u"CALL fr_zelto_zamowienie('VAT', ?)"_s, {guid}, {u"StawkiVAT"_s});
    const QString title = FirstSectionParam(u"Tytul"_s);
    m_title = title.isEmpty() ? scenarioTitle(Scenario) : title;
    TMemoryReportData *header = ReportData(u"Naglowek"_s);
    // Exactly one header row is required: with none or with two the printout does not go ahead.
    return header && header->RowCount() == 1;
}

bool TROrderPresentRep::PrepareExportFileNames()
{
    // A path without a bracket has no placeholder to fill, so the header is not read for it.
    if (OutputPath.contains(u'[')) {
        QString number = headerText(u"nrzamw"_s);
        static const QRegularExpression unsafe(u"[\\\\/:*?\"<>|.\\s]"_s);
        // Each listed character, dots and blanks included, becomes one underscore: "ZA 12/2024"
        // gives "ZA_12_2024". An empty number becomes "_", so the placeholder never vanishes from
        // the name.
        number.replace(unsafe, u"_"_s);
        if (number.isEmpty())
            number = u"_"_s;
        OutputPath.replace(u"[nrdokfin]"_s, number, Qt::CaseInsensitive);
        OutputPath.replace(u"[nrzamw]"_s, number, Qt::CaseInsensitive);
    }
    // The base class runs last and sees the path with the order's number already in it.
    return TRAreaPresentRep::PrepareExportFileNames();
}

QString TROrderPresentRep::headerText(const QString &Field) const
{
    TMemoryReportData *header = ReportData(u"Naglowek"_s);
    if (!header || header->RowCount() == 0)
        return QString();
    header->First();
    const Variant v = header->Value(Field);
    if (v.IsNull() || !v.HasValue())
        return QString();
    // Dates are written out as yyyy-MM-dd here, so they do not depend on how VarToStr would format
    // them.
    if (v.Type() == varDate)
        return DateTimeToQDate(v.ToDateTime()).toString(u"yyyy-MM-dd"_s);
    return VarToStr(v);
}

void TROrderPresentRep::RepGetValue(const QString &Name, Variant &Value)
{
    // Whole names are compared, so V_firma does not catch V_firmaNIP. The base class is asked
    // under its own name: V_firmaNIP is answered as V_NIPFirmy.
    for (const auto &[name, base] : FaxFromBase)
        if (Name == QLatin1String(name)) {
            TRAreaPresentRep::RepGetValue(QString::fromLatin1(base), Value);
            return;
        }
    for (const auto &[name, field] : FaxFromHeader)
        if (Name == QLatin1String(name)) {
            Value = headerText(QString::fromLatin1(field));
            return;
        }
    if (Name == u"V_Data") {
        Value = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        return;
    }
    if (Name == u"V_Miejsce") {
        IRegKelt *reg = RegKelt();
        Value = reg ? reg->ReadString(u"Place"_s, QString(), QString()) : QString();
        return;
    }
    if (Name == u"V_Tytul") {
        Value = m_title;
        return;
    }
    TRAreaPresentRep::RepGetValue(Name, Value);
}

bool TROrderPresentRep::GetReportValue(const QString &Name, Variant &Value)
{
    if (Name == u"V_Tytul" || FaxVariables().contains(Name)) {
        // These names are always reported as answered. Value starts as an empty text and is made
        // one again if RepGetValue leaves it unassigned, so the form shows a blank.
        Value = QString();
        RepGetValue(Name, Value);
        if (!Value.HasValue())
            Value = QString();
        return true;
    }
    return TRAreaPresentRep::GetReportValue(Name, Value);
}
