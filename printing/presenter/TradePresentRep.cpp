/*
 * Turns a request for a trade document into printed, previewed or exported pages. UpdateRodzaj
 * settles the document's kind and scenario, BuildCollector fills the collector with the scenario's
 * sections or with items on a built-in template, and Present_ runs the checks, the fiscal receipt
 * and then the collector. Update_V_Values computes the amounts, contacts, posting lines and logo
 * into members beforehand, because tradeValue merely hands them out while the pages are prepared.
 * The report's questions enter through GetReportValue, and RepGetValue layers the base class, the
 * trade values, the section's parameters and the translation. FinishPresent and CleanAfterAll drop
 * the state a request leaves behind.
 */
#include "printing/presenter/TradePresentRep.h"
#include "printing/presenter/RWPWPrint.h"
#include "printing/presenter/ReceivablesBalance.h"
#include "printing/presenter/TradePresentSql.h"

#include "printing/dialogs/E_OpngPrint.h"
#include "printing/presenter/FiscalReceiptPrinter.h"

#include "connection/ConnectSupport.h"
#include "connection/WordTranslations.h"
#include "core/Logging.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "core/DateTime.h"
#include "dates/JDateUtils.h"
#include "db/SqlResult.h"
#include "report/Report.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/FlatCDSShell.h"
#include "report/ReportExpression.h"
#include "services/ReportFiles.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "sorvan/DocumentKinds.h"
#include "sorvan/FiscalYear.h"
#include "sorvan/OwnerInfo.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcTradePresenter, "tarnik.printing.trade")

namespace {

const QString TrpPrintsPath = u"Wydruki"_s;

// The families of scenarios printed through built-in templates.
const QStringList TrpOrderKeys = {u"STZTMGZM_PROFORMA"_s, u"STZTMGZM_ZAMOWIENIE_OFERTA"_s, u"STZTMGZM_ZAMOWIENIE"_s,
                                  u"STZTMGZM_TELEFAX"_s};
// These keys are also used with correction kinds: BuiltInTemplate then treats the document as a
// correction, so the key alone does not decide the template.
const QStringList TrpInvoiceKeys = {u"STZTMGZM_FV_DEFAULT"_s, u"STZTMGZM_EXPORT"_s, u"STZTMGZM_EU"_s,
                                    u"STZTMGZM_RACHUNEK_NIE_VAT"_s};
const QStringList TrpCorrectionKeys = {u"STZTMGZM_KOREKTA"_s, u"STZTMGZM_KOREKTAWAL"_s,
                                        u"STZTMGZM_RACHUNEK_NIE_VAT_CORR"_s};
// Scenarios whose object is always an order (read from zmng).
const QStringList TrpOrderObjectKeys = {u"STZTMGZM_PROFORMA"_s, u"STZTMGZM_ZAMOWIENIE_OFERTA"_s,
                                        u"STZTMGZM_ZAMOWIENIE"_s,      u"STZTMGZM_TELEFAX"_s,
                                        u"STZTMGZM_CERTYFIKAT"_s,      u"STZTMGZM_DRUK_WYKON"_s};
// Scenarios that print no built-in template when they have no sections.
const QStringList TrpNoBuiltInKeys = {u"STZTMGZM_FV_SERYJNA"_s, u"STZTMGZM_EXPORT_XML"_s};
// Under these scenarios PrintFiscalIfDue sends a receipt to the fiscal printer without a section
// parameter asking for it.
const QStringList TrpReceiptKeys = {u"STPRN_PARAGON"_s, u"STPRN_PARAGON_I_DOKUMENT"_s};
// The invoices a buyer issues for produce bought from a flat-rate farmer,
// and their corrections.
const QStringList TrpFarmerKeys = {u"STZTMGZM_RFV_RR"_s, u"STZTMGZM_RFV_RR2"_s, u"STZTMGZM_RFV_KRR"_s};

// The statements and settings of the trade prints (TradePresentSql.h).
IConnectSupport *trpWork() { return TradePresentSql::Work(); }

// The result can be null, so callers test it before they read rows.
std::unique_ptr<TSQLResult> trpRows(const QString &sql, const std::vector<Variant> &args)
{
    return TradePresentSql::Rows(sql, args);
}

// Callers take false as "no value found" and then keep their default.
bool trpFirst(const QString &sql, const std::vector<Variant> &args, QString &value)
{
    return TradePresentSql::First(sql, args, value);
}

// Finds a "name=value" line of a section's parameters, ignoring the case of the name; the first
// match wins. A missing name and an empty value both give empty text. The line "v_mg=1" asked for
// V_MG gives "1".
QString trpParam(const QStringList &lines, const QString &name)
{
    const QString prefix = name + u'=';
    for (const QString &l : lines)
        if (l.startsWith(prefix, Qt::CaseInsensitive))
            return l.mid(prefix.size());
    return QString();
}

// OptionA and OptionB can carry the word "NoDialog" in place of their usual text. The comparison
// is case-sensitive.
bool trpNoDialog(const Variant &v) { return v.IsText() && VarToStr(v) == u"NoDialog"; }

void trpTell(const QString &text) { ScreenMessage(text); }

double trpNumber(const Variant &v) { return TradePresentSql::Number(v); }

QString trpMoney(double amount) { return ReportValueText(Variant(amount), u"#,##0.00"_s); }

// Empty text stands for "no date", whether the value is null, too early or invalid. Callers rely
// on that, as V_Termin does to leave out its label.
QString trpDate(const Variant &v, const QString &format)
{
    if (v.IsNull() || !v.HasValue())
        return QString();
    // Dates of the first days of the scale (a zero date) are no dates.
    const TDateTime t = v.ToDateTime();
    if (t <= 2.0)
        return QString();
    const QDate d = DateTimeToQDate(t);
    return d.isValid() ? d.toString(format) : QString();
}

// The print switches are numbers like every other print setting (0 off,
// anything else on): a read as a flag would make the flag's row with its
// default, and a later 1 written as a number would never be seen.
bool trpReadBool(const QString &key, bool fallback, const QString &path)
{
    return TradePresentSql::Switch(key, fallback, path);
}

// Gives the fallback when there is no connection or the read throws, so a setting that cannot be
// read does not stop a print.
QString trpReadMemo(const QString &key, const QString &fallback, const QString &path)
{
    IRegKelt *s = trpWork() ? RegKelt() : nullptr;
    if (!s)
        return fallback;
    try {
        return s->ReadMemo(key, fallback, path);
    } catch (const std::exception &) {
        return fallback;
    }
}

QString trpReadString(const QString &key, const QString &fallback, const QString &path)
{
    return TradePresentSql::Text(key, fallback, path);
}

const QString TrpCompositeMessage =
    u"Wydruk dla dokumentu składającego się z dokumentów zewnętrznych (np. WZ/PZ) jest niemożliwy.\rProsimy "
    "wydrukować każdy z dokumentów składowych osobno"_s;

}   // namespace

TRSTZTMGPresentRep::TRSTZTMGPresentRep() = default;
TRSTZTMGPresentRep::~TRSTZTMGPresentRep() = default;

// Orders are the kinds of group 7. The answer decides whether a document is read from zmng or from
// opng.
bool TRSTZTMGPresentRep::IsOrderKind(int Kind) { return DocumentKinds()->Group(Kind) == 7; }

// This list steers the template, the setting for the number of copies, the signs and labels of the
// amounts and the rule for documents without positions. Adding a kind here changes all of them
// together.
bool TRSTZTMGPresentRep::IsCorrectionKind(int Kind)
{
    // The correction invoices and bills of sale, purchase, cost, internal,
    // intra-community and export trade.
    static constexpr int kinds[] = {3, 4, 7, 8, 25, 26, 31, 32, 78, 84, 85, 86, 90};
    return std::ranges::find(kinds, Kind) != std::end(kinds);
}

// Chooses a template name from its arguments alone; an empty name means there is no choice here.
// The families are tested in order, first match wins. With STZTMGZM_FV_DEFAULT and Simplified 0,
// kind 1 gives RFV_1L.fr3, kind 3 gives R_FVCorr_1L.fr3 and kind 10 gives R_WZ.fr3.
QString TRSTZTMGPresentRep::BuiltInTemplate(const QString &Key, int Kind, int Simplified, const QString &OptionB)
{
    // The setting knows 0 for the one-line form and 1 for the full one. Any other value gives no
    // name, which buildBuiltInItems reports as a missing template unless OptionB names one.
    const auto bySetting = [Simplified](const QString &oneLine, const QString &full) {
        return Simplified == 0 ? oneLine : Simplified == 1 ? full : QString();
    };
    // OptionB counts as a template only if it contains ".fr3", so other texts such as "NoDialog"
    // are not mistaken for one.
    const bool named = OptionB.contains(u".fr3"_s, Qt::CaseInsensitive);
    // For invoices and corrections this choice comes before OptionB: a document of kind 10, 11 or
    // 12 keeps its warehouse template whatever the option names.
    const auto warehouseOfKind = [Kind]() -> QString {
        switch (Kind) {
        case 10: return u"R_WZ.fr3"_s;
        case 11: return u"R_RW.fr3"_s;
        case 12: return u"R_PZ.fr3"_s;
        default: return QString();
        }
    };
    if (TrpNoBuiltInKeys.contains(Key))
        return QString();
    if (TrpFarmerKeys.contains(Key)) {
        if (named)
            return OptionB;
        // The kind alone is enough for the correction form, so a correction printed under one of
        // the other farmer keys gets it too.
        return Key == u"STZTMGZM_RFV_KRR"_s || IsCorrectionKind(Kind) ? FarmerCorrectionTemplate : FarmerTemplate;
    }
    if (TrpOrderKeys.contains(Key)) {
        QString name = Key == u"STZTMGZM_ZAMOWIENIE"_s || Key == u"STZTMGZM_ZAMOWIENIE_OFERTA"_s
                           ? QString()   // by the orders' own setting: see OrderTemplate
                           : bySetting(u"RFV_1L.fr3"_s, u"RFV.fr3"_s);
        // The name left empty for the two order keys is filled in by buildBuiltInItems from the
        // orders' own setting.
        return named ? OptionB : name;
    }
    // Must be decided before the invoice branch, which would otherwise take a correction printed
    // under an ordinary invoice key.
    const bool correction =
        TrpCorrectionKeys.contains(Key) || (TrpInvoiceKeys.contains(Key) && IsCorrectionKind(Kind));
    if (correction) {
        if (const QString w = warehouseOfKind(); !w.isEmpty())
            return w;
        if (named)
            return OptionB;
        // Kinds 85 and 90 take this template under the ordinary keys as well, and the Simplified
        // setting has no say in it.
        if (Key == u"STZTMGZM_KOREKTAWAL"_s || Kind == 85 || Kind == 90)
            return u"R_FVCorrWal.fr3"_s;
        return bySetting(u"R_FVCorr_1L.fr3"_s, u"R_FVCorr.fr3"_s);
    }
    if (TrpInvoiceKeys.contains(Key)) {
        if (const QString w = warehouseOfKind(); !w.isEmpty())
            return w;
        const bool bill = Key == u"STZTMGZM_RACHUNEK_NIE_VAT"_s;
        QString name = bill ? u"R_Rachunek.fr3"_s : bySetting(u"RFV_1L.fr3"_s, u"RFV.fr3"_s);
        if (named)
            name = OptionB;
        // This comes after OptionB on purpose of order: kind 2 prints on R_RachUpr.fr3 even when
        // the option names a template, except under the STZTMGZM_RACHUNEK_NIE_VAT key.
        if ((Kind == 2 || Kind == 4) && !bill)
            name = u"R_RachUpr.fr3"_s;
        return name;
    }
    // The warehouse documents and every other key.
    if (Key == u"STPRN_MAGAZYNOWY"_s)
        return u"R_Mg.fr3"_s;
    if (Kind == 10 || Key == u"STZTMGZM_WZ"_s)
        return u"R_WZ.fr3"_s;
    if (Key == u"STZTMGZM_PZ"_s)
        return u"R_PZ.fr3"_s;
    if (Key == u"STZTMGZM_RW"_s)
        return u"R_RW.fr3"_s;
    // Any key not matched above ends here, so BuildCollector asks HasBuiltInOutput first to keep
    // unknown scenarios from printing as an invoice.
    return u"RFV.fr3"_s;
}

// Reads a whole-number setting. As in trpReadMemo, a missing connection or a failing read gives
// the default.
int TRSTZTMGPresentRep::kindSetting(const QString &Key, int Default, const QString &Path) const
{
    IRegKelt *s = trpWork() ? RegKelt() : nullptr;
    if (!s)
        return Default;
    try {
        return s->ReadInteger(Key, Default, Path);
    } catch (const std::exception &) {
        return Default;
    }
}

bool TRSTZTMGPresentRep::HasBuiltInOutput() const
{
    // A key of a built-in family, or any scenario the server knows; a key
    // it does not know is reported as missing, not printed as a warehouse
    // document.
    if (TrpNoBuiltInKeys.contains(Scenario))
        return false;
    return KindCheckRead || TrpOrderKeys.contains(Scenario) || TrpInvoiceKeys.contains(Scenario)
           || TrpCorrectionKeys.contains(Scenario) || TrpReceiptKeys.contains(Scenario)
           || TrpFarmerKeys.contains(Scenario);
}

// --- Scenario and kind ------------------------------------------------------

int TRSTZTMGPresentRep::linkedScenarioIndex(int Kind, int SubKind, QString &Found)
{
    // The kind's links (not the present groups' alternatives): the
    // sub-kind's own, else the kind's of sub-kind 0, the first by priority.
    for (const int sub : {SubKind, 0}) {
        // Returns the sub-kind whose link was used. For sub-kind 4 with a link under sub-kind 0
        // only, the second pass finds it and the result is 0.
        if (trpFirst(u"SELECT scenarioGUID FROM rep_obj_links WHERE typ = 'STZTMGZM' AND Not_Used = 0 "
                     "AND PresentGroup = '' AND Rodzaj = ? AND PodRodzaj = ? ORDER BY priorytet, idn LIMIT 1"_s,
                     {Kind, sub}, Found))
            return sub;
        // With SubKind 0 both passes would ask the same question, so the loop stops after the
        // first.
        if (sub == 0)
            break;
    }
    // No link gives -1 and an empty key; callers test for a result of 0 or more, or for the empty
    // key.
    Found.clear();
    return -1;
}

// Reads the document's kind and sub-kind, then settles the scenario: one already given is kept if
// it fits the kind, and an empty one is chosen or taken from the links. False after a cancelled
// choice means there is no scenario to print.
bool TRSTZTMGPresentRep::UpdateRodzaj()
{
    bool result = TRDocumentPresentRep::UpdateRodzaj();
    Rodzaj = 0;
    PodRodzaj = 0;
    IsOrder = false;
    const QString guid = GetObjectGUID();
    QString v;
    // The GUID is tried in zmng first, and a row there makes an order only if its kind is in group
    // 7. Without a document the query runs only when no scenario is given either.
    if ((Scenario.isEmpty() || !guid.isEmpty())
        && trpFirst(u"SELECT rodzaj FROM zmng WHERE GUID = ?"_s, {guid}, v))
        IsOrder = IsOrderKind(v.toInt());
    // A scenario that prints orders alone is enough to read from zmng, even when the lookup above
    // found nothing.
    const bool fromOrders = IsOrder || TrpOrderObjectKeys.contains(Scenario);
    IsOrder = fromOrders;
    const QString table = fromOrders ? u"zmng"_s : u"opng"_s;
    if (trpFirst(u"SELECT rodzaj FROM %1 WHERE GUID = ?"_s.arg(table), {guid}, v))
        Rodzaj = v.toInt();
    if (trpFirst(u"SELECT rodzaj_typ FROM %1 WHERE GUID = ?"_s.arg(table), {guid}, v))
        PodRodzaj = v.toInt();
    // Applied after the table has been read, so the links, the template and the copies all follow
    // the forced kind. A text that is no number is ignored and the document's own kind stays.
    if (HasParam(u"WymusRodzaj"_s)) {
        bool ok = false;
        const int forced = Param(u"WymusRodzaj"_s).trimmed().toInt(&ok);
        if (ok)
            Rodzaj = forced;
    }
    ExternalKeyValue = guid.isEmpty() ? Variant() : Variant(guid);
    if (!KindCheckRead && Scenario.isEmpty()) {
        QString key;
        // The linked scenario is the suggestion passed to the choice. When ScenarioFixed is set it
        // is taken without asking, and having no link then counts as cancelled.
        linkedScenarioIndex(Rodzaj, PodRodzaj, key);
        bool found = false;
        if (!ScenarioFixed) {
            found = ChooseScenarioByRodzaj(Rodzaj, PodRodzaj, key) && !key.isEmpty();
        } else {
            found = !key.isEmpty();
        }
        if (!found) {
            trpTell(CancelledMessage);
            return false;
        }
        // The scenario must be set before ReadCheckRodzaj runs, whose answer becomes the result of
        // this method.
        Scenario = key;
        result = ReadCheckRodzaj();
    }
    // A scenario that is not linked to this kind and sub-kind is replaced by the kind's first
    // link. If the kind has no link at all, the requested scenario stays.
    if (KindCheckRead && KindCheckRequired) {
        QString same;
        if (!trpFirst(u"SELECT Rodzaj FROM rep_obj_links WHERE typ = 'STZTMGZM' AND Rodzaj = ? AND PodRodzaj = ? "
                      "AND scenarioGUID = ? AND Not_Used = 0"_s,
                      {Rodzaj, PodRodzaj, Scenario}, same)) {
            QString linked;
            if (linkedScenarioIndex(Rodzaj, PodRodzaj, linked) >= 0)
                Scenario = linked;
        }
    }
    return result;
}

// Looks the document up in both tables. The loop does not stop at the first hit, so a link found
// through opng replaces one found through zmng.
QString TRSTZTMGPresentRep::LinkedScenario(const QString &DocumentGUID)
{
    QString result, kind, sub;
    for (const QString &table : {u"zmng"_s, u"opng"_s}) {
        if (!trpFirst(u"SELECT rodzaj FROM %1 WHERE GUID = ?"_s.arg(table), {DocumentGUID}, kind))
            continue;
        // Only opng is asked for its own sub-kind here; for zmng, or when that read finds nothing,
        // the presenter's current PodRodzaj is used.
        const int subKind =
            table == u"opng"_s && trpFirst(u"SELECT rodzaj_typ FROM opng WHERE GUID = ?"_s, {DocumentGUID}, sub)
                ? sub.toInt()
                : PodRodzaj;
        QString linked;
        if (linkedScenarioIndex(kind.toInt(), subKind, linked) >= 0)
            result = linked;
    }
    return result;
}

// opng is asked only when zmng gives no kind above 0. A GUID found in neither table is not an
// order.
bool TRSTZTMGPresentRep::IsOrderObject(const QString &GUID)
{
    QString kind;
    int k = 0;
    if (trpFirst(u"SELECT rodzaj FROM zmng WHERE GUID = ?"_s, {GUID}, kind))
        k = kind.toInt();
    if (k <= 0 && trpFirst(u"SELECT rodzaj FROM opng WHERE GUID = ?"_s, {GUID}, kind))
        k = kind.toInt();
    return k > 0 && IsOrderKind(k);
}

// COUNT returns a row even for an unknown GUID, so the number itself is tested and not just the
// success of the query.
bool TRSTZTMGPresentRep::CheckScenario()
{
    QString n;
    return trpFirst(u"SELECT COUNT(*) FROM rep_scenariusze WHERE Not_Used = 0 AND GUID = ?"_s, {Scenario}, n)
           && n.toInt() > 0;
}

// With KeepCollector set the items stay for the caller. An error while clearing becomes a notice,
// so cleaning up cannot fail a request that is already done.
void TRSTZTMGPresentRep::CleanAfterAll()
{
    TRDocumentPresentRep::CleanAfterAll();
    try {
        if (!KeepCollector)
            Collector.Clear();
        IsOrder = false;
        BuiltInTemplateName.clear();
    } catch (const std::exception &) {
        ScreenInfo(u"CleanAfterAll - jest problem :/"_s);
    }
}

// A key shorter than two characters counts as not given, and the scenario linked to the document's
// kind takes its place.
bool TRSTZTMGPresentRep::MailDocument(const QString &Key, const QString &GUID)
{
    QString key = Key;
    if (key.size() < 2 && !GUID.isEmpty())
        key = LinkedScenario(GUID);
    return TRDocumentPresentRep::MailDocument(key, GUID);
}

// --- The fiscal receipt -----------------------------------------------------

bool TRSTZTMGPresentRep::PrintFiscalIfDue()
{
    // True lets the paper print follow, either because the receipt was registered or because none
    // was wanted. False makes Present_ stop.
    const QString guid = GetObjectGUID();
    QString printed;
    if (!trpFirst(u"SELECT paragon_printed FROM opng WHERE GUID = ?"_s, {guid}, printed))
        return false;
    // paragon_printed is 1 for a receipt already printed and 2 for one in use. Neither may reach
    // the printer again, since that would register the sale twice.
    if (printed.toInt() == 1) {
        trpTell(AlreadyFiscalMessage);
        return false;
    }
    if (printed.toInt() == 2) {
        trpTell(InUseMessage);
        return false;
    }
    // Only the first item's parameters can ask for a receipt under a scenario that is not a
    // receipt scenario itself.
    const bool asked = Collector.Count() > 0 && trpParam(Collector.Item(0).Params, u"V_DrukFiskalny"_s) == u"1";
    if (!TrpReceiptKeys.contains(Scenario) && !asked)
        return true;
    QString error;
    bool done = false;
    // An exception from the printer is turned into the error text, so it ends in the same refusal
    // as an ordinary failure.
    try {
        done = FiscalReceiptPrinter().PrintReceipt(Rodzaj, guid, error);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!done) {
        // A receipt the printer did not register is not fiscalised: the
        // request fails, and no paper document stands in for it.
        ScreenError(FiscalErrorMessage.arg(error));
        return false;
    }
    return true;
}

// --- Building and output ----------------------------------------------------

QString TRSTZTMGPresentRep::UnavailableStatement(const QString &Key)
{
    // Keys are compared whole, so the entry for CALL_ZESTPROD does not catch the longer keys and
    // the order of the table does not matter.
    static const std::pair<const char *, const char *> statements[] = {
        {"CALL_ZESTPROD_SPECAKWIZ", "zestawienie produkcji z zamówień"},
        {"CALL_ZESTPROD_SPEC", "zestawienie produkcji z zamówień"},
        {"CALL_ZESTPROD", "zestawienie produkcji z zamówień"},
        {"STZTMGZM_NOTA_KOR", "zbiorcza nota korygująca"},
        {"STZTMGZM_ZFRON", "informacja o uldze PFRON"},
        {"STZTMGZM_ZFRONGRP", "informacja o uldze PFRON"},
        {"STZTMGZM_KPIR2", "zestawienie z księgi przychodów i rozchodów"}};
    for (const auto &[key, what] : statements)
        if (Key == QLatin1String(key))
            return QString::fromUtf8(what);
    return QString();
}

// Fills the collector through the base class, then branches to the scenario that needs data of its
// own. False ends the request. Documents without sections get items on a built-in template.
bool TRSTZTMGPresentRep::BuildCollector()
{
    BuiltInTemplateName.clear();
    // The statements whose data the program does not prepare yet say so
    // instead of printing their sections without data.
    for (const QString &key : {Scenario, PresentGroup})
        if (const QString what = UnavailableStatement(key); !what.isEmpty()) {
            ScreenError(UnavailableMessage.arg(key, what));
            return false;
        }
    // Has to run before the branches below, since they depend on the sections it finds.
    if (!TRDocumentPresentRep::BuildCollector())
        return false;
    // The driver's summary asks its questions and reads its rows once its
    // sections are known; it prints only by its sections.
    if (Scenario == DriverScenario)
        return PrepareDriverSummary();
    if (isKpirScenario())
        return prepareKpir();
    // The labels have no built-in template: without sections nothing is prepared. Their data come
    // from the open register.
    if (TInstanceLabelsPresentData::IsLabelScenario(Scenario))
        return SectionsFound && m_labels.Prepare(BrowseShell);
    // For a scenario without sections or built-in output this returns true with an empty
    // collector; Present_ then stops on the count of 0.
    if (SectionsFound || Collector.Count() > 0 || !HasBuiltInOutput())
        return true;
    return buildBuiltInItems();
}

// The labels print a list and not one document, so they do not go through the base class's test.
bool TRSTZTMGPresentRep::CanPresent()
{
    if (TInstanceLabelsPresentData::IsLabelScenario(Scenario))
        return true;
    return TRDocumentPresentRep::CanPresent();
}

bool TRSTZTMGPresentRep::isKpirScenario() const
{
    return IsKpirMonthScenario(Scenario) || IsKpirYearScenario(Scenario);
}

// The book prints by its sections only; its data are read once they are
// known. A database error ends the request with its message.
bool TRSTZTMGPresentRep::prepareKpir()
{
    if (!SectionsFound)
        return false;
    // The data object is made on first use and kept for later requests; Prepare is called on it
    // each time.
    if (!m_kpir)
        m_kpir = std::make_unique<TKpirPresentData>();
    try {
        // Only the program's own Exception is reported here. Other standard exceptions pass on to
        // the handler in Present_.
        return m_kpir->Prepare(Scenario, ConnectSupport());
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
}

// Builds up to three groups of items: the original, its copies and the WZ copies. The template and
// the number of copies must be settled first, as each item is added with its path and count. False
// means a missing template or a cancelled question, and may leave items already added.
bool TRSTZTMGPresentRep::buildBuiltInItems()
{
    if (!KeepCollector)
        Collector.Clear();
    const QString option = OptionB.IsText() ? VarToStr(OptionB) : QString();
    const int simplified = kindSetting(u"WydrukFVUproszczony"_s, 0, QString());
    QString name = BuiltInTemplate(Scenario, Rodzaj, simplified, option);
    // BuiltInTemplate leaves these two scenarios without a name unless OptionB gave one. Here 0
    // selects R_ZM1L.fr3 and 1 selects R_ZM.fr3; any other value ends in the missing template
    // message.
    if (name.isEmpty() && (Scenario == u"STZTMGZM_ZAMOWIENIE"_s || Scenario == u"STZTMGZM_ZAMOWIENIE_OFERTA"_s)) {
        const int twoLine = kindSetting(u"Wydruk MG dwuliniowy"_s, 0, TrpPrintsPath);
        name = twoLine == 0 ? u"R_ZM1L.fr3"_s : twoLine == 1 ? u"R_ZM.fr3"_s : QString();
    }
    // The warehouse print's form: the setting of its letters, for a WZ the
    // card's WydrukWZpostac above 0 (less one) instead.
    if (Scenario == u"STPRN_MAGAZYNOWY"_s) {
        const QString letters = WarehouseLettersOf(Rodzaj);
        QString card;
        trpFirst(u"SELECT k.WydrukWZpostac FROM opng o JOIN kontrah k ON k.GUID = o.kontrGUID WHERE o.GUID = ?"_s,
                 {GetObjectGUID()}, card);
        // Replaces the name BuiltInTemplate gave for this scenario. The form defaults to 1, and a
        // card that was not found counts as 0, which leaves the setting in force.
        name = WarehouseFormTemplate(
            WarehouseForm(letters, kindSetting(u"Wydruk%1postac"_s.arg(letters), 1, TrpPrintsPath), card.toInt()));
    }
    BuiltInTemplateName = name;
    if (name.isEmpty()) {
        ScreenError(MissingTemplateMessage.arg(Scenario));
        return false;
    }
    const QString path = ResolveReportFile(name, false, true);
    // The message above names the scenario because no template was chosen; this one names the
    // chosen template whose file was not found.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        ScreenError(MissingTemplateMessage.arg(name));
        return false;
    }
    const bool orders = TrpOrderKeys.contains(Scenario);
    const bool invoices = TrpInvoiceKeys.contains(Scenario) || TrpCorrectionKeys.contains(Scenario)
                          || TrpFarmerKeys.contains(Scenario);
    // A single one of the three signs is enough to print without questions.
    const bool noDialogs = trpNoDialog(OptionA) || trpNoDialog(OptionB) || Param(u"PrintWithNoDialogs"_s) == u"1";

    // The copies: the settings' counts, the counterparty card's count above 0 instead.
    InvoiceCopies = kindSetting(IsCorrectionKind(Rodzaj) ? u"Liczba kopii dok. FVKor"_s : u"Liczba kopii dok. FV"_s,
                                1, TrpPrintsPath);
    // With 1 in the settings, a card with 3 gives three copies, while a card with 0 or no card
    // keeps the 1. Orders skip this lookup because the query reads opng.
    if (kindSetting(u"Uwzglednij_kopie_z_karty_kontrah_na_FV"_s, 1, TrpPrintsPath) != 0 && !IsOrder) {
        QString card;
        if (trpFirst(u"SELECT k.ilosc_kopii FROM opng o JOIN kontrah k ON k.GUID = o.kontrGUID WHERE o.GUID = ?"_s,
                     {GetObjectGUID()}, card)
            && card.toInt() > 0)
            InvoiceCopies = card.toInt();
    }
    // Zero here keeps orders from getting the copy item below, whatever the invoice settings say.
    if (orders)
        InvoiceCopies = 0;

    TFRCollectorItem &first = Collector.AddSectionItem(nullptr, this, 0, path, 1, false);
    first.PresentMode = PresentMode;
    first.Descr = u"Oryginał"_s;
    first.Params = QStringList{u"Egzemplarz=ORYGINAŁ"_s};
    first.RodzajObj = Rodzaj;
    first.ShowDialogBeforePrint = !ScenarioFixed && !noDialogs;
    first.PageFooterTop = 10.0 * 1.3;
    // Copied out because first refers to an item inside the collector, and more items are added
    // before the value is used again.
    const double footerTop = first.PageFooterTop;

    // The copy steps are for orders and invoices. A document of kind 10 prints its original alone,
    // even under an invoice key.
    const bool copyItem = Rodzaj != 10 && (orders || invoices);
    if (!copyItem)
        return true;
    WarehouseCopies = 0;
    // The question is asked only for invoices that go out without a preview, and not when the
    // caller has fixed the scenario or asked for silence. In the other cases the counts worked out
    // above are used, with no WZ copies.
    if (invoices && PresentMode != pmPreview && !SectionsFound && !noDialogs
        && Param(u"NoSectionChoice"_s) != u"1" && !ScenarioFixed) {
        int copies = InvoiceCopies, warehouse = 0;
        bool printCopies = InvoiceCopies > 0, printWarehouse = false;
        if (!AskDocumentCopies(copies, warehouse, printCopies, printWarehouse))
            return false;
        // An unticked box counts as zero copies, whatever number stands beside it.
        InvoiceCopies = printCopies ? copies : 0;
        WarehouseCopies = printWarehouse ? warehouse : 0;
    }
    // The copies are one item with a count, unlike the WZ copies below, which are separate items.
    if (InvoiceCopies > 0) {
        TFRCollectorItem &copy = Collector.AddSectionItem(nullptr, this, 1, path, InvoiceCopies, true);
        copy.PresentMode = PresentMode;
        copy.Descr = u"Kopia"_s;
        copy.Params = QStringList{u"Egzemplarz=KOPIA"_s};
        copy.RodzajObj = Rodzaj;
        copy.ShowDialogBeforePrint = false;
        copy.PageFooterTop = footerTop;
    }
    // The invoice's WZ copies: the delivery note of the same goods, one
    // item each, after the invoice.
    if (WarehouseCopies > 0 && Rodzaj != 11 && Rodzaj != 12) {
        // The template is looked up before the loop, so a missing file fails the request before
        // any WZ item is added.
        const QString wz = ResolveReportFile(u"R_WZ.fr3"_s, false, true);
        if (wz.isEmpty() || !QFileInfo::exists(wz)) {
            ScreenError(MissingTemplateMessage.arg(u"R_WZ.fr3"_s));
            return false;
        }
        for (int i = 0; i < WarehouseCopies; ++i) {
            TFRCollectorItem &item = Collector.AddSectionItem(nullptr, this, 2, wz, 1, true);
            item.PresentMode = PresentMode;
            item.Descr = u"WZ"_s;
            // V_MG=1 marks a warehouse item. warehouseSectionsOfComposite looks for it to switch
            // such items off for a composite invoice.
            item.Params = QStringList{u"Egzemplarz=WZ"_s, u"V_MG=1"_s};
            item.RodzajObj = 10;
            item.IsMagazynowy = true;
            item.ShowDialogBeforePrint = false;
            item.PageFooterTop = footerTop;
        }
    }
    return true;
}

// Runs a request from start to output. The collector is built and the variables computed first,
// then the checks may refuse the document, then the receipt is registered, and paper comes last.
// PresentedMode is reset at the start so a request that stops early does not show an earlier
// result.
bool TRSTZTMGPresentRep::Present_()
{
    PresentedMode = pmNone;
    if (Scenario == RWPWScenario)
        return presentRWPW();
    Collector.SetDoFinish(Param(u"OnlyPrepare"_s) != u"1" && Param(u"NoFinish"_s) != u"1");
    bool ok = false;
    try {
        // The export names are prepared only if the collector was built. The two calls that follow
        // must come before the collector runs, because the templates ask for the values they
        // store.
        ok = BuildCollector() && PrepareExportFileNames();
        ReadValuesFromIReg();
        Update_V_Values();
    } catch (const std::exception &e) {
        ScreenError(u"Present_: "_s + QString::fromUtf8(e.what()));
        ok = false;
    }
    if (!ok || Collector.Count() == 0)
        return false;
    // The driver's summary prints whatever the register's current document
    // is; the labels print their list.
    if (Scenario == DriverScenario || TInstanceLabelsPresentData::IsLabelScenario(Scenario))
        return RunCollector();
    // Both checks stand before the fiscal receipt, so a document refused for its contents does not
    // leave a registered receipt behind.
    if (!warehouseSectionsOfComposite() || !positionsCheck())
        return false;
    // The receipt goes to the fiscal printer before any paper.
    if (!IsOrder && !PrintFiscalIfDue())
        return false;
    // A receipt printed instead of its document.
    if (Scenario.contains(u"PARAGON"_s) && Rodzaj == 0
        && trpParam(Collector.Item(0).Params, u"NoFiskalny"_s) != u"1"
        && kindSetting(u"WydrukujParagonFiskalnyZamiastDokumentu"_s, 0, TrpPrintsPath) != 0)
        return true;
    // A collective preview only prepares each document's pages.
    if (CollectiveReport)
        return Collector.Run(PresentMode, RequestMode, true);
    return RunCollector();
}

// --- Documents without positions ---------------------------------------------

bool TRSTZTMGPresentRep::positionsCheck()
{
    // Without header data there is nothing to judge, so the print is let through.
    if (!HeaderData() || HeaderData()->RowCount() == 0)
        return true;
    // The certificate has lines of its own and is judged by them, not by the document's positions.
    if (IsCurrentScenario(u"STZTMGZM_CERTYFIKAT"_s)) {
        if (CertificateData() && CertificateData()->RowCount() > 0)
            return true;
        trpTell(NoCertificateLinesMessage);
        return false;
    }
    // An order without positions (of the asked category) prints nothing.
    if (HeaderIsOrder())
        return PositionsData() && PositionsData()->RowCount() > 0;
    // The kind is taken from the header and not from Rodzaj, so a kind forced by WymusRodzaj does
    // not change which rule applies here.
    const int kind = int(trpNumber(HeaderValue(u"rodzaj"_s)));
    const bool allowed = trpReadBool(u"Dopuszczaj_zerowe_pozycje_na_wydrukach"_s, false, TrpPrintsPath);
    if (IsCorrectionKind(kind)) {
        // A correction always prints; with the setting on, a notice that it has no positions.
        if (allowed && (!CorrectionData() || CorrectionData()->RowCount() == 0))
            ScreenInfo(NoCorrectionPositionsNotice);
        return true;
    }
    if (PositionsData() && PositionsData()->RowCount() > 0)
        return true;
    // These documents are let through without positions whatever the setting says.
    if ((kind >= 33 && kind <= 35) || IsCurrentScenario(u"R_KPKW"_s))
        return true;
    // A section can allow a document without positions for itself, but only the first item is
    // asked.
    if (Collector.Count() > 0 && trpParam(Collector.Item(0).Params, u"IgnoreEmptyPo"_s) == u"1")
        return true;
    // With the setting on, the document prints without positions (the
    // setting used to hide the message and still print nothing).
    if (allowed)
        return true;
    trpTell(NoPositionsMessage);
    return false;
}

// --- Composite invoices -----------------------------------------------------

bool TRSTZTMGPresentRep::warehouseSectionsOfComposite()
{
    // A composite invoice prints no warehouse section of its own: its
    // warehouse documents are printed one by one.
    if (trpNumber(HeaderValue(u"fvrudowz"_s)) <= 0)
        return true;
    // The default 1 switches the warehouse sections off, and 0 or less prints them like the
    // others. With 2 the user is told even if no such section is in the collector.
    const int rule = kindSetting(u"Nie drukuj WZ/PZ do FV"_s, 1, TrpPrintsPath);
    if (rule <= 0)
        return true;
    if (rule == 2)
        trpTell(TrpCompositeMessage);
    bool cut = false;
    for (int i = 0; i < Collector.Count(); ++i) {
        TFRCollectorItem &item = Collector.Item(i);
        // A section counts as a warehouse one by its V_MG=1 parameter or by the section name MAG,
        // in any case of letters.
        if (trpParam(item.Params, u"V_MG"_s) != u"1" && item.Sekcja.compare(u"MAG"_s, Qt::CaseInsensitive) != 0)
            continue;
        // Only a section that would have printed counts as cut. One that was already inactive with
        // no copies does not, so it does not end the request.
        cut = cut || item.ActiveFlag() || item.Copies > 0;
        item.SetActive(false);
        item.Copies = 0;
    }
    if (cut) {
        trpTell(TrpCompositeMessage);
        return false;
    }
    return true;
}

// --- Report variables -------------------------------------------------------

int TRSTZTMGPresentRep::LanguageFlagOf(const QString &Lang)
{
    // 0 means no translation, -1 is for "ru" and "de" and 1 for the other languages; " EN " is
    // trimmed and lowered to give 1. RepGetValue tests only for 0, while templates get the sign
    // through V_CurrentLang.
    const QString l = Lang.trimmed().toLower();
    if (l.isEmpty() || l == u"pl")
        return 0;
    return l == u"ru" || l == u"de" ? -1 : 1;
}

// The letters become part of setting names: kind 16 gives WZ and so leads to "WydrukWZpostac".
// Changing them would detach the settings already stored.
QString TRSTZTMGPresentRep::WarehouseLettersOf(int Kind)
{
    switch (Kind) {
    case 9: return u"MM"_s;
    case 10: case 16: return u"WZ"_s;
    case 11: case 14: return u"RW"_s;
    case 12: case 17: return u"PZ"_s;
    case 13: case 15: return u"PW"_s;
    default: return QString();
    }
}

// For a name in this list GetReportValue asks RepGetValue and answers with empty text if nothing
// supplies a value. Other names go to the base class, so a new variable of tradeValue normally
// needs an entry here too.
const QStringList &TRSTZTMGPresentRep::TradeVariableNames()
{
    static const QStringList names = {
        u"V_Slownie"_s,         u"V_Naleznosc"_s,       u"L_NaleznoscOgolem"_s, u"V_PodatekNaleznosc"_s,
        u"V_PodatekSlownie"_s,  u"L_PodatekZmniejszono"_s, u"V_KorektaDotyczy"_s, u"V_Waluta"_s,
        u"V_Walutowa"_s,        u"V_KursWaluty"_s,      u"V_DrukujKurs"_s,      u"V_CurrentLang"_s,
        u"V_DocRodzaj"_s,       u"V_DocRodzajNazwa"_s,  u"V_Rodzaj"_s,          u"V_DataSprzedazy"_s,
        u"V_Termin"_s,          u"L_PlatneDo"_s,        u"V_Platnosc"_s,        u"V_Uwagi"_s,
        u"V_Dotyczy"_s,         u"V_KasaWN"_s,          u"V_KasaMA"_s,          u"V_NumerMagazynu"_s,
        u"V_ParamB"_s,          u"V_PodpisOsoba_P"_s,   u"V_UpowaznienieStale"_s, u"V_SaldoNaleznosci"_s,
        u"V_SaldoOstatniaWplata"_s, u"V_SaldoOstatniaDataZaplaty"_s, u"V_SaldoDoZaplaty"_s,
        u"V_KontrahEMail"_s,    u"V_KontrahFax"_s,      u"V_TelNabywcy"_s,      u"V_FaxNabywcy"_s,
        u"V_TelefonNabywcy"_s,  u"V_MagCommentA"_s,     u"V_MagCommentB"_s,     u"V_MagVisible"_s,
        u"V_UwagiDodatkowe"_s,  u"V_WagaJednostka"_s,   u"V_DrukujWageNaFV"_s,  u"V_DrukujUslugiNaDokMag"_s,
        u"V_AdresWysylkowy"_s,  u"V_REGONFirmy"_s,      u"V_HeaderHeight"_s,    u"V_ShowKontrahIdn"_s,
        u"V_podpis1"_s,         u"V_podpis2"_s,         u"V_podpis3"_s,         u"V_podpis4"_s,
        u"V_podpis5"_s,         u"V_UwagiCFG1"_s,       u"V_UwagiCFG2"_s,       u"V_UwagiDoKontrahenta"_s,
        u"V_ShowKontrahSymbol"_s, u"V_DataSprzedazyMiesiac"_s, u"V_NazwaBanku"_s, u"V_NrKonta"_s,
        u"V_Zapraszamy"_s,      u"V_OddzialNazwa"_s,    u"V_OddzialAdres"_s,    u"V_Picture"_s,         u"V_PicturePath"_s,
        u"V_PictureWidth"_s,    u"V_PictureHeight"_s,   u"V_PictureRight"_s,    u"V_DekretkaVisible"_s,
        u"V_PodstawaZwolnienia"_s, u"V_OswiadczenieRR"_s, u"V_Podatnik"_s,     u"V_UwagiInneKontrahenta"_s,
        u"V_KontrahKonto"_s,    u"V_UwagiExtra"_s,      u"V_MailOsoba_L"_s,     u"V_EMail"_s,
        u"V_TelOsoba_L"_s,      u"V_Tel"_s,             u"V_PodpisOsobyWystawiajacej"_s, u"V_Stanowisko"_s,
        u"V_Fax"_s,             u"V_Kom"_s,             u"V_TelKom"_s,          u"V_BDO"_s,
        u"V_Filtr"_s,           u"V_JM"_s,              u"V_Oryginal"_s,        u"V_Duplikat"_s,
        u"V_NrDok"_s,           u"V_Podpis_L"_s,        u"V_Podpis_P"_s,        u"V_NoVatTable"_s,
        u"V_NrKartki"_s,        u"V_KontaBankowe"_s,    u"V_ViewZaleglosci"_s,  u"V_KwotaZaleglosci"_s,
        u"V_PokazDialog"_s};
    return names;
}

// Reads once per request the switches that are consulted for variable after variable while the
// pages are prepared.
void TRSTZTMGPresentRep::ReadValuesFromIReg()
{
    TRDocumentPresentRep::ReadValuesFromIReg();
    // Each request reads the issuer anew.
    m_issuer = TIssuer{};
    // On only for 1 (its default is 2).
    PrintRateOnExport = kindSetting(u"DrukowacKursNaFakturzeEksportowej"_s, 2, TrpPrintsPath) == 1;
    TranslateDocuments = trpReadBool(u"Tlumaczenia na dokumentach"_s, true, u"Wydruki\\FV"_s);
}

// Works out the amounts, their currency and their labels from the header, then lets the helpers
// fill the rest. The amounts are reset first, so a request without a header does not show the
// figures of the document before it.
void TRSTZTMGPresentRep::Update_V_Values()
{
    TRDocumentPresentRep::Update_V_Values();
    SheetNo = 0;
    m_missingBaseTold = false;
    // During a serial run the bank accounts' text is kept from one document to the next.
    if (!SerialRun)
        BankAccountsText.clear();
    LanguageFlag = 0;
    DomesticCurrency = true;
    WordsAmount = TaxAmount = 0.0;
    WordsCurrency = u"PLN"_s;
    DueText.clear();
    DueLabel.clear();
    TaxText.clear();
    TaxLabel.clear();
    if (!HeaderData() || HeaderData()->RowCount() == 0)
        return;
    const auto h = [this](const char *name) { return trpNumber(HeaderValue(QString::fromLatin1(name))); };
    const int kind = int(h("rodzaj"));
    // A missing or zero rate becomes 1, so the divisions below leave PLN amounts as they are.
    const double rate = h("kurs") > 0 ? h("kurs") : 1.0;
    const double brutto = h("brutto"), bruttoWal = h("BruttoWal"), nettoWal = h("nettowal"), vat = h("vat");
    const bool foreign = h("waluta") != 0;
    LanguageFlag = LanguageFlagOf(VarToStr(HeaderValue(u"Lang_id"_s)));
    DomesticCurrency = IsDomesticCurrency(kind, h("kurs"));
    WordsCurrency = VarToStr(HeaderValue(u"WalutaStr"_s));
    if (WordsCurrency.isEmpty())
        WordsCurrency = u"PLN"_s;
    if (IsCorrectionKind(kind) && !HeaderIsOrder()) {
        // A correction: what it changes, to pay or to give back.
        double amount = bruttoWal != 0 && foreign ? bruttoWal : brutto / rate;
        // A foreign-currency correction may change the PLN amount alone. With kurs 4, brutto 100
        // and BruttoWal 0 the amount is 100 PLN and not 25 in the foreign currency; V_Waluta
        // repeats this condition so that the printed currency agrees.
        const bool plnOnly = bruttoWal == 0 && brutto != 0 && foreign;
        if (plnOnly) {
            amount = brutto;
            WordsCurrency = u"PLN"_s;
        }
        // The label follows the sign of the gross change and is set before the line below may put
        // the net amount in its place. The amount itself is printed without a sign, so the label
        // alone tells the direction.
        DueLabel = amount >= 0 ? u"Należność ogółem"_s : u"Do zwrotu"_s;
        if (!DomesticCurrency && vat == 0)
            amount = nettoWal;
        WordsAmount = amount;
        // First taken from the header; the sum over the positions, read below, replaces it unless
        // that sum is 0.
        double tax = bruttoWal != 0 ? bruttoWal - nettoWal : vat / rate;
        double ratesVat = 0.0;
        // The VAT summary's sum, as the server summed it.
        QString sum;
        if (trpFirst(u"SELECT COALESCE(SUM(wartvat), 0) FROM oppo WHERE GUIDNg = ? AND deleted = 0 AND usluga <> 2"_s,
                     {GetObjectGUID()}, sum))
            ratesVat = sum.toDouble();
        // The positions hold their VAT in PLN, so it is divided by the rate unless the correction
        // is in PLN alone. A sum of 92 at kurs 4 gives 23, and 92 when plnOnly is set.
        if (ratesVat != 0)
            tax = plnOnly ? ratesVat : ratesVat / rate;
        else if (plnOnly)
            tax = vat;
        // Rounded before it is stored, so the figure in TaxText and the words of V_PodatekSlownie
        // describe the same amount.
        TaxAmount = ReportMoneyAmount(tax);
        TaxLabel = tax >= 0 ? u"Podatek zwiększono o kwotę"_s : u"Podatek zmniejszono o kwotę"_s;
        TaxText = trpMoney(std::fabs(TaxAmount));
    } else {
        // The gross amount in the document's currency is preferred. With waluta set, kurs 4 and
        // brutto 492, a BruttoWal of 123 is used as it is, and a BruttoWal of 0 gives 492 / 4 =
        // 123. Without VAT and outside the domestic currency the net amount is due.
        WordsAmount = DomesticCurrency || vat != 0 ? (bruttoWal != 0 && foreign ? bruttoWal : brutto / rate) : nettoWal;
    }
    // The amount due is printed and read in words as one figure.
    WordsAmount = ReportMoneyAmount(WordsAmount);
    DueText = trpMoney(std::fabs(WordsAmount));
    buildBalanceOfReceivables();
    readContactsAndWarehouses();
    buildPostingLines();
    readLogo();
}

// --- Posting lines and the logo ---------------------------------------------

void TRSTZTMGPresentRep::buildPostingLines()
{
    // Cleared first, so the lines of the document before do not show. The firm's own statement
    // takes precedence: once there is one, the built lines are not used, even if it fails or finds
    // nothing.
    AccountsOnInvoiceVisible = false;
    SetPostingLines(nullptr);
    if (!HeaderData() || HeaderData()->RowCount() == 0 || HeaderIsOrder())
        return;
    const QString statement = trpReadMemo(u"Dekretka_FV_SQL"_s, QString(), u"Wydruk"_s).trimmed();
    // A text of three characters or fewer counts as no statement.
    if (statement.size() > 3) {
        // The firm's own statement: read only, the document bound where its
        // markers stand, never pasted into the text.
        const QString guid = VarToStr(HeaderValue(u"GUID"_s));
        try {
            auto rows = OpenSectionStatement(statement, {{u"[_idnoper_]"_s, guid}, {u"[_GUID_]"_s, guid}});
            QStringList columns;
            for (const TSQLColumn &c : rows->Columns())
                columns << c.Name;
            // The rows are copied so that the lines outlive the query result and can be handed
            // over to the presenter.
            auto lines = std::make_unique<TMemoryReportData>(columns);
            for (int r = 0; r < rows->RowCount(); ++r) {
                std::vector<Variant> values;
                for (int c = 0; c < rows->ColumnCount(); ++c)
                    values.push_back(rows->Value(r, c));
                lines->AddRow(std::move(values));
            }
            // Must be read before the move below, after which lines is empty.
            AccountsOnInvoiceVisible = lines->RowCount() > 0;
            SetPostingLines(std::move(lines));
        } catch (const std::exception &e) {
            ScreenError(PostingStatementMessage.arg(QString::fromUtf8(e.what())));
        }
        return;
    }
    // The lines of the document's ledger entries ("Konta_Na_FV_Z_Dekr_Widoczne")
    // come with the ledger; until then the built lines stand in for them.
    if (trpReadBool(u"Konta_Na_FV_Widoczne"_s, false, u"Wydruk"_s))
        BuildAccountsOnInvoice();
}

// Builds two lines, the VAT on the MA side and the gross amount on the WN side. Without a header
// or positions it still sets an empty dataset with its columns, so the fields remain known to the
// template.
void TRSTZTMGPresentRep::BuildAccountsOnInvoice()
{
    AccountsOnInvoiceVisible = false;
    auto lines = std::make_unique<TMemoryReportData>(QStringList{u"Strona"_s, u"symbol_fmt"_s, u"kwota"_s});
    if (!HeaderData() || HeaderData()->RowCount() == 0 || !PositionsData() || PositionsData()->RowCount() == 0) {
        SetPostingLines(std::move(lines));
        return;
    }
    // The counterparty's account as the active year's chart shows it (the
    // card holds the stored symbol or the shown one).
    QString account;
    // Both forms of the symbol may match, and the ordering puts a match on the stored symbol
    // first. An empty account on the card matches nothing. When no account is found the line is
    // printed with "b/d" and not dropped.
    if (!trpFirst(u"SELECT p.symbol_fmt FROM kontrah k JOIN plankont p ON p.Rok = ? AND k.kontofk <> '' "
                  "AND (p.symbol = k.kontofk OR p.symbol_fmt = k.kontofk) WHERE k.GUID = ? "
                  "ORDER BY p.symbol = k.kontofk DESC LIMIT 1"_s,
                  {ActiveFiscalYear(), VarToStr(HeaderValue(u"kontrGUID"_s))}, account)
        || account.isEmpty())
        account = u"b/d"_s;
    const QString vatAccount = trpReadString(u"Konto_VAT_na_FV"_s, u"2212"_s, u"Wydruk"_s);
    lines->AddRow({u"MA"_s, vatAccount, trpNumber(HeaderValue(u"vat"_s))});
    lines->AddRow({u"WN"_s, account, trpNumber(HeaderValue(u"brutto"_s))});
    AccountsOnInvoiceVisible = true;
    SetPostingLines(std::move(lines));
}

// Splits the logo's path into folder and file name, which templates read as V_PicturePath and
// V_Picture. A logo that is not found leaves both empty, while the size is still read.
void TRSTZTMGPresentRep::readLogo()
{
    LogoFile.clear();
    LogoFolder.clear();
    const QString name = trpReadString(u"Logo na wydrukach"_s, u"LogoGif.bmp"_s, QString()).trimmed();
    if (!name.isEmpty()) {
        const QString path = ResolveReportFile(name, false, false);
        // A path beginning with ":" is a Qt resource inside the program. It is passed over because
        // the template is given a folder and a file on disk.
        if (!path.isEmpty() && !path.startsWith(u':') && QFileInfo::exists(path)) {
            const QFileInfo info(path);
            LogoFile = info.fileName();
            // The closing slash lets a template join the folder and the name as they are.
            LogoFolder = info.absolutePath() + u'/';
        }
    }
    // The settings hold hundredths, so 250 gives 2.5.
    LogoHeight = kindSetting(u"Logo na wydrukach - wysokosc"_s, 0, u"Wydruki\\Logo"_s) / 100.0;
    LogoWidth = kindSetting(u"Logo na wydrukach - szerokosc"_s, 0, u"Wydruki\\Logo"_s) / 100.0;
}

// Reads the buyer's contacts and the names of both warehouses once per document. All are cleared
// first, so a switch that is off, or a missing header, leaves them blank.
void TRSTZTMGPresentRep::readContactsAndWarehouses()
{
    BuyerPhone.clear();
    BuyerFax.clear();
    BuyerMail.clear();
    TargetWarehouse.clear();
    SourceWarehouse.clear();
    if (!HeaderData() || HeaderData()->RowCount() == 0)
        return;
    const QString buyer = VarToStr(HeaderValue(u"kontrGUID"_s));
    // This one switch governs all three contacts: when it is off, the phone and the mail stay
    // empty along with the fax.
    if (!buyer.isEmpty() && trpReadBool(u"WydrukujNumerFaksuNabywcy"_s, true, TrpPrintsPath)) {
        // The company's own contacts, not its employees', and only active ones.
        if (auto r = trpRows(u"SELECT MAX(IF(k.typ_medium = 1, PIM_PhoneNumber('FMT1', k.adres, k.typ_medium), '')), "
                             "MAX(IF(k.typ_medium = 0, PIM_PhoneNumber('FMT1', k.adres, k.typ_medium), '')), "
                             "MAX(IF(k.typ_medium = 3, k.adres, '')) FROM kontakty k WHERE k.kontrGUID = ? "
                             "AND k.osobaGUID = '' AND k.nieaktywny = 0"_s,
                             {buyer});
            r && r->RowCount() > 0) {
            // The columns come in the order fax, phone, mail. The query has aggregates and no
            // grouping, so a buyer without contacts still yields a row, only without values. Of
            // several contacts of one kind, MAX keeps the one that sorts last.
            BuyerFax = VarToStr(r->Value(0, 0));
            BuyerPhone = VarToStr(r->Value(0, 1));
            BuyerMail = VarToStr(r->Value(0, 2));
        }
    }
    if (trpReadBool(u"Informacje o magazynie na Fakturze"_s, true, TrpPrintsPath)) {
        const auto description = [](const Variant &number) {
            QString text;
            // Warehouse number 0 means none and is answered with empty text without asking the
            // database.
            const int n = int(trpNumber(number));
            if (n != 0)
                trpFirst(u"SELECT Opis FROM Magazyny WHERE IdnMagazynu = ?"_s, {n}, text);
            return text;
        };
        TargetWarehouse = description(HeaderValue(u"domagazynu"_s));
        SourceWarehouse = description(HeaderValue(u"zmagazynu"_s));
    }
}

// Sets "0.00" amounts and "b/d" first, so an order or an empty header prints these in place of the
// last document's balance. A payer who has never paid keeps "b/d" as the date.
void TRSTZTMGPresentRep::buildBalanceOfReceivables()
{
    BalanceWithout = LastPayment = BalanceToPay = trpMoney(0.0);
    LastPaymentDate = u"b/d"_s;
    if (!HeaderData() || HeaderData()->RowCount() == 0 || HeaderIsOrder())
        return;
    const TReceivablesBalance b =
        ReadReceivablesBalance(VarToStr(HeaderValue(u"kontrGUID"_s)), trpDate(HeaderValue(u"datawystaw"_s), u"yyyy-MM-dd"_s),
                               trpNumber(HeaderValue(u"brutto"_s)));
    BalanceWithout = trpMoney(b.Before);
    BalanceToPay = trpMoney(b.ToPay);
    LastPayment = trpMoney(b.LastPayment);
    if (!b.LastPaymentDate.isEmpty())
        LastPaymentDate = b.LastPaymentDate;
}

bool TRSTZTMGPresentRep::FinishPresent()
{
    // Handed on before the base class finishes the request, so that it is already in place during
    // that call.
    ResetRequestModeAtFinish = ResetMailModeOnFinish;
    // Runs before the overdue dataset is destroyed below, because the reports were given a plain
    // pointer to it.
    const bool done = TRDocumentPresentRep::FinishPresent();
    // The reports no longer see the overdue list; the labels start anew.
    m_overdue.reset();
    m_overdueKey.clear();
    ViewOverdue = 0;
    OverdueAmount = 0.0;
    OriginalText.clear();
    DuplicateText.clear();
    SectionTitle.clear();
    return done;
}

// Answers a trade variable; true means the name is known here, even if the value was left alone.
// RepGetValue has already put the base class's answer into Value, and some branches keep or extend
// it, as V_PodpisOsoba_L and V_NIPFirmy do. So this must run after the base class.
bool TRSTZTMGPresentRep::tradeValue(const QString &Name, Variant &Value)
{
    if (copiesValue(Name, Value))
        return true;
    const auto text = [this](const char *name) { return VarToStr(HeaderValue(QString::fromLatin1(name))); };
    const bool open = HeaderData() && HeaderData()->RowCount() > 0;
    // Without a header the kind settled by UpdateRodzaj is used.
    const int kind = open ? int(trpNumber(HeaderValue(u"rodzaj"_s))) : Rodzaj;
    const bool orderScenario = TrpOrderKeys.contains(Scenario);
    if (Name == u"V_ParamB") {
        Value = OptionA.IsText() ? VarToStr(OptionA) : QString();
    } else if (Name == u"V_Filtr") {
        // The register's order and its active filters, one per line; nothing
        // without an open register.
        TDataSet *ds = BrowseShell ? BrowseShell->GetDataSet() : nullptr;
        // Without an active dataset Value stays as it came. An active but empty register gives
        // empty text.
        if (ds && ds->Active()) {
            QString filterText;
            if (!ds->IsEmpty()) {
                GetDataSetSortCaption(ds, filterText);
                TFilterConteners *filters = BrowseShell->GetFilters();
                const QString described = filters && filters->Filters() ? filters->Filters()->GetDescription() : QString();
                if (!filterText.isEmpty() && !described.isEmpty())
                    filterText += u'\r';
                filterText += described;
            }
            Value = filterText;
        }
    } else if (Name == u"V_JM") {
        // The unit of the position the band prints.
        TMemoryReportData *positions = PositionsData();
        // Depends on the dataset's current row, which moves as the band prints. Past the last row,
        // or without the field, there is no unit.
        Value = positions && !positions->Eof() && positions->HasField(u"jednostka"_s)
                    ? VarToStr(positions->Value(u"jednostka"_s))
                    : QString();
    } else if (Name == u"V_Waluta") {
        Value = open ? text("WalutaStr") : QString();
        // The same condition as plnOnly in Update_V_Values, so the currency shown belongs to the
        // amount shown.
        if (open && IsCorrectionKind(kind) && trpNumber(HeaderValue(u"BruttoWal"_s)) == 0
            && trpNumber(HeaderValue(u"brutto"_s)) != 0 && trpNumber(HeaderValue(u"waluta"_s)) != 0)
            Value = u"PLN"_s;
    } else if (Name == u"V_Walutowa") {
        Value = DomesticCurrency ? 0 : 1;
    } else if (Name == u"V_PokazDialog") {
        // The continuous-service flag of the document, for its template.
        if (open)
            Value = int(trpNumber(HeaderValue(u"usluga_ciagla"_s)));
    } else if (Name == u"V_KursWaluty") {
        Value = trpNumber(HeaderValue(u"kurs"_s));
    } else if (Name == u"V_DrukujKurs") {
        Value = PrintRateOnExport ? 1 : 0;
    } else if (Name == u"V_CurrentLang") {
        Value = LanguageFlag;
    } else if (Name == u"V_Slownie") {
        // Uses the rounded amount without its sign, just as V_Naleznosc does, so words and figures
        // agree.
        Value = open ? ReportAmountInWords(std::fabs(WordsAmount), WordsCurrency, text("Lang_id")) : QString();
    } else if (Name == u"V_Naleznosc") {
        Value = DueText;
    } else if (Name == u"L_NaleznoscOgolem") {
        Value = DueLabel.size() > 1 ? DueLabel : QString();
    } else if (Name == u"V_PodatekNaleznosc") {
        Value = TaxText;
    } else if (Name == u"V_PodatekSlownie") {
        Value = TaxText.isEmpty() ? QString() : ReportAmountInWords(std::fabs(TaxAmount), WordsCurrency, text("Lang_id"));
    } else if (Name == u"L_PodatekZmniejszono") {
        Value = TaxLabel.size() > 1 ? TaxLabel : QString();
    } else if (Name == u"V_KorektaDotyczy") {
        QString reference;
        // The reference is built from the first row of the correction's data, and reading it moves
        // the dataset to that row.
        if (TMemoryReportData *c = CorrectionData(); c && c->RowCount() > 0 && open) {
            c->First();
            const QString number = VarToStr(c->Value(u"NrdokfinDocKor"_s));
            const QString date = trpDate(c->Value(u"DataWystawDocKor"_s), u"yyyy-MM-dd"_s);
            const Variant k = c->Value(u"RodzajDocKor"_s);
            QString kindText;
            if (!k.IsNull() && k.HasValue())
                trpFirst(u"SELECT opis FROM operdoc WHERE rodzaj = ?"_s, {int(trpNumber(k))}, kindText);
            // Without both a date and a number nothing is printed, and earlier corrections are
            // then left out as well.
            if (!date.isEmpty() && !number.isEmpty())
                reference = u"korekta dokumentu: %1   Nr %2 wyst. %3;"_s.arg(kindText, number, date);
            if (const QString earlier = VarToStr(c->Value(u"DotychczasoweKorekty"_s)); !reference.isEmpty()
                                                                                    && !earlier.isEmpty())
                reference += u"dotychczasowe korekty: %1"_s.arg(earlier);
        }
        Value = reference;
    } else if (Name == u"V_DocRodzaj" || Name == u"V_DocRodzajNazwa") {
        QString title = open ? text("RodzajOpis") : QString();
        // A receipt or a simplified bill whose kind has no description must
        // not fall back to the templates' "Faktura VAT".
        if (title.isEmpty() && open && (kind == 0 || kind == 2))
            title = kind == 0 ? u"Paragon"_s : u"Rachunek uproszczony"_s;
        // V_DocRodzajNazwa keeps the plain description of the kind. For V_DocRodzaj the later
        // steps override the earlier ones: scenario, forced kind, cash document, the
        // NaglowekFaktury parameter and finally the section's title.
        if (Name == u"V_DocRodzaj") {
            if (Scenario == u"STZTMGZM_PROFORMA"_s)
                title = u"Proforma"_s;
            else if (Scenario == u"STZTMGZM_ZAMOWIENIE"_s || Scenario == u"STZTMGZM_ZAMOWIENIE_OFERTA"_s)
                title = kind == 27 ? u"Potwierdzenie zamówienia"_s : kind == 52 ? u"Order"_s : u"Zamówienie"_s;
            else if (Scenario == u"STZTMGZM_DRUK_WYKON"_s)
                title = u"Zlecenie serwisowe"_s;
            if (HasParam(u"WymusRodzaj"_s)) {
                QString forced;
                bool ok = false;
                const int k = Param(u"WymusRodzaj"_s).trimmed().toInt(&ok);
                if (ok && trpFirst(u"SELECT opis FROM operdoc WHERE rodzaj = ?"_s, {k}, forced))
                    title = forced;
            }
            // The cash documents put their own number into the title; kinds 20 and 21 differ only
            // in KP and KW.
            if (kind == 20 || kind == 21)
                title = (kind == 20 ? u"Dok. KS KP (Kasa) - do FV Nr: %1"_s : u"Dok. KS KW (Kasa) - do FV Nr: %1"_s)
                            .arg(text("nrdokkas"));
            if (!Param(u"NaglowekFaktury"_s).isEmpty())
                title = Param(u"NaglowekFaktury"_s);
            if (!SectionTitle.isEmpty())
                title = SectionTitle;
        }
        Value = title;
    } else if (Name == u"V_Rodzaj") {
        bool ok = false;
        const int forced = Param(u"WymusRodzaj"_s).trimmed().toInt(&ok);
        // A forced kind wins. An order scenario whose kind is still 0 answers 1, because 0 is the
        // kind of a receipt.
        Value = ok ? forced : (orderScenario && Rodzaj == 0 ? 1 : Rodzaj);
    } else if (Name == u"V_DataSprzedazy") {
        Value = open ? trpDate(HeaderValue(u"datasprzed"_s), u"yyyy-MM-dd"_s) : QString();
    } else if (Name == u"V_Termin" || Name == u"L_PlatneDo") {
        const QString due = open ? trpDate(HeaderValue(u"dataplatnosci"_s), u"dd-MM-yyyy"_s) : QString();
        // The label appears only together with a due date, so no lone "Płatne do" is printed.
        Value = Name == u"V_Termin" ? due : due.isEmpty() ? QString() : u"Płatne do"_s;
    } else if (Name == u"V_Platnosc") {
        Value = open ? text("SposobPlatnosci") : QString();
    } else if (Name == u"V_Uwagi") {
        Value = open ? text("uwagi") : QString();
    } else if (Name == u"V_Dotyczy") {
        Value = open && !orderScenario ? text("dotyczy") : QString();
    } else if (Name == u"V_PodpisOsoba_P") {
        Value = open ? text("odbierajacy") : QString();
    } else if (Name == u"V_UpowaznienieStale") {
        const int number = open ? text("kontrupowaznienie").toInt() : 0;
        // The number replaces "%d" in the firm's text: 7 gives "Upoważnienie stałe nr 7" by
        // default. A number below 1 means there is no standing authorisation.
        Value = number < 1 ? QString()
                           : trpReadString(u"Tekst upowaznienia stalego"_s, u"Upoważnienie stałe nr %d"_s, TrpPrintsPath)
                                 .replace(u"%d"_s, QString::number(number));
    } else if (Name == u"V_SaldoNaleznosci") {
        Value = BalanceWithout;
    } else if (Name == u"V_SaldoOstatniaWplata") {
        Value = LastPayment;
    } else if (Name == u"V_SaldoOstatniaDataZaplaty") {
        Value = LastPaymentDate;
    } else if (Name == u"V_SaldoDoZaplaty") {
        Value = BalanceToPay;
    } else if (Name == u"V_KasaWN" || Name == u"V_KasaMA") {
        const bool wn = Name == u"V_KasaWN";
        // The two kinds print the same pair of captions on opposite sides; other kinds print none.
        Value = kind == 20 ? (wn ? u"Kasa WN"_s : u"Kasa MA"_s)
                : kind == 21 ? (wn ? u"Kasa MA"_s : u"Kasa WN"_s)
                             : QString();
    } else if (Name == u"V_NumerMagazynu") {
        Value = QString();
        // Left out for a composite invoice, whose fvrudowz is not 0, and for an invoice without a
        // warehouse number.
        if (open && trpReadBool(u"Drukuj_Numer_WZ_na_FV"_s, false, TrpPrintsPath) && trpNumber(HeaderValue(u"fvrudowz"_s)) == 0
            && (kind == 1 || kind == 2 || kind == 4 || kind == 80) && !text("nrdokmag").isEmpty())
            Value = u"Do WZ: "_s + text("nrdokmag");
    } else if (Name == u"V_KontrahFax" || Name == u"V_TelNabywcy" || Name == u"V_FaxNabywcy") {
        Value = BuyerFax;
    } else if (Name == u"V_TelefonNabywcy") {
        Value = BuyerPhone;
    } else if (Name == u"V_KontrahEMail") {
        Value = BuyerMail;
    } else if (Name == u"V_MagCommentA" || Name == u"V_MagCommentB") {
        Value = Name == u"V_MagCommentA" ? TargetWarehouse : SourceWarehouse;
    } else if (Name == u"V_MagVisible") {
        // On the export kinds the general switch serves as the default, so it decides until the
        // export setting is stored.
        bool visible = trpReadBool(u"Informacje o magazynie na Fakturze"_s, true, TrpPrintsPath);
        if (TrpInvoiceKeys.contains(Scenario) && (kind == 50 || kind == 80))
            visible = trpReadBool(u"WydrukujNazwaMagazynuNaFVExp"_s, visible, u"Wydruki\\FV_Exp"_s);
        Value = visible ? u"1"_s : u"0"_s;
    } else if (Name == u"V_UwagiCFG1" || Name == u"V_UwagiCFG2") {
        // The firm's remarks: their own on the export and intra-community
        // supply invoices.
        const bool first = Name == u"V_UwagiCFG1";
        if (!open)
            Value = QString();
        else if (kind == 50 || kind == 80)
            Value = trpReadString(first ? u"Uwagi na FV Eksportowej"_s : u"Uwagi2 na FV Eksportowej"_s, QString(),
                                  TrpPrintsPath);
        else
            Value = trpReadString(first ? u"Uwagi1"_s : u"Uwagi2"_s, QString(), u"OPNGINFOPATH"_s);
    } else if (Name == u"V_UwagiDoKontrahenta") {
        Value = open ? text("UwagiNaFV") : QString();
    } else if (Name == u"V_ShowKontrahSymbol") {
        Value = trpReadBool(u"PrintSymbol"_s, false, u"OPNGINFOPATH"_s) ? 1 : 0;
    } else if (Name == u"V_UwagiDodatkowe") {
        Value = trpReadString(u"Dodatkowe uwagi na fakturze"_s, QString(), u"Wydruki\\FV"_s);
    } else if (Name == u"V_WagaJednostka") {
        Value = trpReadString(u"Jednostka_wagi_w_karcie_towarowej"_s, u"kg"_s, u"Wydruki\\FV"_s);
    } else if (Name == u"V_DrukujWageNaFV") {
        Value = trpReadBool(u"Drukuj wage na FV/WZ"_s, false, u"Wydruki\\FV"_s) ? u"1"_s : u"0"_s;
    } else if (Name == u"V_DrukujUslugiNaDokMag") {
        Value = trpReadBool(u"Drukuj_pozycje_uslugowe_na_dok_magazynowych"_s, true, u"Wydruki\\Mg"_s) ? 1 : 0;
    } else if (Name == u"V_AdresWysylkowy") {
        Value = trpReadBool(u"AdresWysylkowy"_s, true, u"Wydruk_Tamrel"_s) ? u"1"_s : u"0"_s;
    } else if (Name == u"V_REGONFirmy") {
        Value = trpReadString(u"Regon"_s, QString(), u"DaneFirmy"_s);
    } else if (Name == u"V_HeaderHeight") {
        Value = kindSetting(u"Wysokosc pola naglowka na FR3"_s, 300, u"Wydruki\\FV"_s);
    } else if (Name == u"V_ShowKontrahIdn") {
        Value = trpReadBool(u"Widoczny IDN kontrahenta"_s, false, TrpPrintsPath) ? 1 : 0;
    } else if (Name.size() == 9 && Name.startsWith(u"V_podpis"_s) && Name.back() >= u'1' && Name.back() <= u'5') {
        // The signature captions of the kind's warehouse document
        // ("WydrukWZpodpis1tresc"), "wystawił" and "pobrał" by default.
        const int n = Name.back().digitValue();
        // The setting name is built from the kind's letters and the digit, so each type of
        // warehouse document has captions of its own. Captions 3 to 5 are empty by default.
        Value = trpReadString(u"Wydruk%1podpis%2tresc"_s.arg(WarehouseLettersOf(kind)).arg(n),
                              n == 1 ? u"wystawił"_s : n == 2 ? u"pobrał"_s : QString(), TrpPrintsPath);
    } else if (Name == u"V_PodpisOsoba_L") {
        // The issuer's name only where the firm shows it.
        if (!trpReadBool(u"Pokazuj nazwisko wyst FV"_s, true, u"Wydruki\\FV"_s))
            Value = QString();
    } else if (Name == u"V_OswiadczenieRR") {
        Value = trpReadString(u"Tresc oswiadczenia na FV_RR"_s, FarmerStatementDefault, u"Wydruki\\RR"_s);
    } else if (Name == u"V_Podatnik") {
        // The base class is called by name to get the firm's plain name, without the section
        // parameters and the translation that this class's own RepGetValue would add.
        Variant firm;
        TRDocumentPresentRep::RepGetValue(u"V_NazwaFirmy"_s, firm);
        Value = VarToStr(firm);
    } else if (Name == u"V_UwagiInneKontrahenta") {
        Value = open ? text("uwagikontrah") : QString();
    } else if (Name == u"V_KontrahKonto") {
        // The farmer's account on the flat-rate farmer's invoices.
        const bool farmer = Scenario == u"STZTMGZM_RFV_RR"_s || Scenario == u"STZTMGZM_RFV_KRR"_s
                            || Scenario == u"STZTMGZM_RFV_RR2"_s;
        Value = open && farmer ? text("kontr_bank_numer") : QString();
    } else if (Name == u"V_UwagiExtra") {
        // Factoring (payment kind 3) or a payment link (4): the firm's
        // notice, then the payer's account.
        Value = QString();
        const int payment = open ? text("RodzajPlatnosci").toInt() : 0;
        // Each of the two payment kinds has its own setting, and they share one default text. The
        // account goes on a new line and is left out when the payer has none.
        if (payment == 3 || payment == 4) {
            QString note = payment == 3 ? trpReadString(u"FactoringText"_s, FactoringTextDefault, QString())
                                        : trpReadString(u"PayLinkText"_s, FactoringTextDefault, QString());
            if (const QString account = text("platnik_bank_numer"); !account.isEmpty())
                note += u"\r\n"_s + account;
            Value = note;
        }
    } else if (Name == u"V_DataSprzedazyMiesiac") {
        const Variant d = open ? HeaderValue(u"datasprzed"_s) : Variant();
        // trpDate serves as the test here: a null or zero date is turned away before it is
        // converted and written out as a long date.
        Value = trpDate(d, u"yyyy-MM-dd"_s).isEmpty() ? QString() : LongDateText(false, false, d.ToDateTime());
    } else if (Name == u"V_NazwaBanku") {
        Value = trpReadString(u"Bank"_s, QString(), u"DaneFirmy"_s);
    } else if (Name == u"V_NrKonta") {
        Value = trpReadMemo(u"Konta"_s, QString(), u"DaneFirmy"_s);
    } else if (Name == u"V_Zapraszamy") {
        Value = trpReadMemo(u"Zapraszamy"_s, QString(), u"DaneFirmy"_s);
    } else if (Name == u"V_OddzialNazwa") {
        // The document's division; without one the branch the station
        // works for (the company data).
        const QString division = open ? text("oddzial_nazwa") : QString();
        Value = division.isEmpty() ? SorvanInfo().BranchName : division;
    } else if (Name == u"V_OddzialAdres") {
        Value = SorvanInfo().BranchAddress;
    } else if (Name == u"V_BDO") {
        // The firm's number in the waste register.
        Value = trpReadString(u"BDO"_s, QString(), u"DaneFirmy"_s);
    } else if (Name == u"V_MailOsoba_L" || Name == u"V_EMail") {
        Value = Issuer().Mail;
    } else if (Name == u"V_TelOsoba_L" || Name == u"V_Tel") {
        Value = Issuer().Phone;
    } else if (Name == u"V_Kom" || Name == u"V_TelKom") {
        Value = Issuer().Mobile;
    } else if (Name == u"V_Fax") {
        Value = Issuer().Fax;
    } else if (Name == u"V_Stanowisko") {
        Value = Issuer().Position;
    } else if (Name == u"V_PodpisOsobyWystawiajacej") {
        Value = Issuer().Name;
    } else if (Name == u"V_Picture" || Name == u"V_PicturePath") {
        Value = Name == u"V_Picture" ? LogoFile : LogoFolder;
    } else if (Name == u"V_PictureWidth" || Name == u"V_PictureHeight") {
        Value = Name == u"V_PictureWidth" ? LogoWidth : LogoHeight;
    } else if (Name == u"V_PictureRight") {
        Value = trpReadBool(u"Logo po prawej"_s, false, TrpPrintsPath) ? 1 : 0;
    } else if (Name == u"V_DekretkaVisible") {
        Value = AccountsOnInvoiceVisible ? 1 : 0;
    } else if (Name == u"V_PodstawaZwolnienia") {
        // A VAT-exempt sale names the law it is exempt by (the firm's text).
        Value = QString();
        // The flag alone brings the first part of the text; the legal basis is added only if the
        // firm has entered one.
        if (open && trpNumber(HeaderValue(u"zwolnione"_s)) != 0) {
            const QString basis =
                trpReadString(u"Podstawa prawna zwolnienia z VAT"_s, QString(), u"Wydruki\\FV"_s).trimmed();
            Value = basis.isEmpty() ? u"Sprzedaż zwolniona z VAT"_s : u"Sprzedaż zwolniona z VAT, podstawa: "_s + basis;
        }
    } else if (Name == u"V_NIPFirmy") {
        // The seller's NIP with its country prefix: always by the setting,
        // else on the foreign-trade documents.
        static constexpr int prefixed[] = {50, 52, 80, 85, 90};
        // Value holds the base class's NIP at this point. Hyphens are removed only when the prefix
        // is added: 12-34 becomes PL1234 with the prefix, and stays 12-34 without it.
        const bool always = trpReadBool(u"Zawsze drukuj NIP z prefiksem"_s, false, TrpPrintsPath);
        // A firm without a NIP gets no lone prefix.
        if (!VarToStr(Value).trimmed().isEmpty()
            && (always || std::ranges::find(prefixed, kind) != std::end(prefixed)))
            Value = trpReadString(u"Prefiks_NIPu_firmy"_s, u"PL"_s, TrpPrintsPath) + VarToStr(Value).remove(u'-');
    } else {
        return false;
    }
    return true;
}

// Reads the person who issued the document and keeps the answer under the document's GUID, so
// several variables cost one query. The returned reference is to the member and changes when
// another document is asked for.
const TRSTZTMGPresentRep::TIssuer &TRSTZTMGPresentRep::Issuer()
{
    const QString guid = GetObjectGUID();
    if (!guid.isEmpty() && m_issuer.Document == guid)
        return m_issuer;
    // The GUID is stored before the query runs, so a document whose issuer is not found is not
    // looked up again for each variable.
    m_issuer = TIssuer{guid, {}, {}, {}, {}, {}, {}};
    if (guid.isEmpty())
        return m_issuer;
    // The contacts of one medium of the person, as one text.
    static const QString contacts =
        u"LEFT(IFNULL((SELECT GROUP_CONCAT(c.adres ORDER BY c.priorytet DESC, c.idn SEPARATOR ', ') FROM kontakty c "
        "WHERE c.osobaGUID = s.GUID AND c.kontrGUID = '' AND c.nieaktywny = 0 AND c.typ_medium = %1), ''), 150)"_s;
    // The person is the user recorded on the document or, failing that, its creator. The media are
    // asked in the order 3, 0, 2, 1, which must match the mail, phone, mobile and fax read below.
    auto r = trpRows(u"SELECT TRIM(CONCAT_WS(' ', NULLIF(s.Imie1, ''), NULLIF(s.Nazwisko, ''))), s.Stanowisko, "_s
                         + contacts.arg(3) + u", "_s + contacts.arg(0) + u", "_s + contacts.arg(2) + u", "_s
                         + contacts.arg(1)
                         + u" FROM opng o JOIN osoby s ON s.GUID = COALESCE((SELECT u.GUID FROM osoby u WHERE "
                           "u.idnuser = o.idnuser AND o.idnuser <> '' AND u.rodzaj = 1 LIMIT 1), o.CreatorGUID) "
                           "WHERE o.GUID = ? LIMIT 1"_s,
                     {Variant(guid)});
    if (r && r->RowCount() > 0) {
        m_issuer.Name = VarToStr(r->Value(0, 0));
        m_issuer.Position = VarToStr(r->Value(0, 1));
        m_issuer.Mail = VarToStr(r->Value(0, 2));
        m_issuer.Phone = VarToStr(r->Value(0, 3));
        m_issuer.Mobile = VarToStr(r->Value(0, 4));
        m_issuer.Fax = VarToStr(r->Value(0, 5));
    }
    return m_issuer;
}

// Builds a value in layers, each able to replace the one before: the base class, the driver's or
// the book's or the trade value, the section's parameter, and last the translation.
void TRSTZTMGPresentRep::RepGetValue(const QString &Name, Variant &Value)
{
    // A name written with "<" is not answered at all.
    if (Name.startsWith(u'<'))
        return;
    TRDocumentPresentRep::RepGetValue(Name, Value);
    try {
        // The sources are tried in turn, and tradeValue is asked only if neither of the others
        // knows the name. An exception is reported with the name of the variable, and the value
        // reached so far is kept.
        if (!driverValue(Name, Value) && !(isKpirScenario() && m_kpir && m_kpir->Value(Name, Value)))
            tradeValue(Name, Value);
    } catch (const std::exception &) {
        ScreenError(u"RepGetValue: ParName: \"%1\""_s.arg(Name));
    }
    // The section's parameters override everything.
    Variant v;
    // Placed outside the try block, so a section's parameter still counts when working out the
    // value failed.
    if (SectionParamGetValue(Name, v))
        Value = v;
    // Then the text into the buyer's language by the program's dictionary,
    // unless the firm or the section says not to.
    if (!Value.IsText() || LanguageFlag == 0 || !TranslateDocuments || !HeaderData() || HeaderData()->RowCount() == 0
        || Scenario == u"STZTMGZM_ZESTZBIORSPISZNAT"_s || Scenario == u"TW_SZCZRAPTOWMAG"_s)
        return;
    const QString text = VarToStr(Value);
    Variant noTranslate;
    // Blank texts and texts over 250 characters are left as they are, as are those of a section
    // with NoTranslate=1.
    if (text.trimmed().isEmpty() || text.size() > 250
        || (SectionParamGetValue(u"NoTranslate"_s, noTranslate) && VarToStr(noTranslate) == u"1"))
        return;
    Value = WordTranslations().Translate(text, VarToStr(HeaderValue(u"Lang_id"_s)).toLower());
}

// The report's way in to the variables. The copy's mark and the special scenarios are answered
// first, names of the trade list go through RepGetValue, and the rest is left to the base class.
bool TRSTZTMGPresentRep::GetReportValue(const QString &Name, Variant &Value)
{
    // The copy's mark: a section that does not name it (a warehouse
    // document's own section) prints no mark instead of failing the print.
    if (Name == u"Egzemplarz") {
        Variant v;
        // The section is asked first, then the base class, and empty text is the last resort.
        if (!SectionParamGetValue(Name, v) && !TRDocumentPresentRep::GetReportValue(Name, v))
            v = QString();
        Value = v;
        return true;
    }
    // The driver's summary's and the book's own texts; a section parameter
    // of the name wins.
    if (Variant v; driverValue(Name, v) || (isKpirScenario() && m_kpir && m_kpir->Value(Name, v))) {
        // This path does not go through RepGetValue, so the section's override is repeated here
        // and the text is not translated.
        Variant section;
        Value = SectionParamGetValue(Name, section) ? section : v;
        return true;
    }
    if (!TradeVariableNames().contains(Name))
        return TRDocumentPresentRep::GetReportValue(Name, Value);
    // Starts from the value passed in, so a branch that leaves it alone keeps it. A name of the
    // list without a value becomes empty text.
    Variant v = Value;
    RepGetValue(Name, v);
    Value = v.HasValue() ? v : Variant(QString());
    return true;
}
