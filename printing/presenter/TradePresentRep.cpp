#include "printing/presenter/TradePresentRep.h"

#include "printing/dialogs/E_OpngPrint.h"
#include "printing/presenter/FiscalReceiptPrinter.h"

#include "connection/ConnectSupport.h"
#include "core/Logging.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ReportFiles.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "sorvan/DocumentKinds.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcTradePresenter, "tarnik.printing.trade")

namespace {

const QString TrpPrintsPath = u"Wydruki"_s;

// The families of scenarios printed through built-in templates.
const QStringList TrpOrderKeys = {u"STZTMGZM_PROFORMA"_s, u"STZTMGZM_ZAMOWIENIE_OFERTA"_s, u"STZTMGZM_ZAMOWIENIE"_s,
                                  u"STZTMGZM_TELEFAX"_s};
const QStringList TrpInvoiceKeys = {u"STZTMGZM_FV_DEFAULT"_s, u"STZTMGZM_EXPORT"_s, u"STZTMGZM_EU"_s,
                                    u"STZTMGZM_RACHUNEK_NIE_VAT"_s};
const QStringList TrpCorrectionKeys = {u"STZTMGZM_KOREKTA"_s, u"STZTMGZM_KOREKTAWAL"_s};
// Scenarios whose object is always an order (read from zmng).
const QStringList TrpOrderObjectKeys = {u"STZTMGZM_PROFORMA"_s, u"STZTMGZM_ZAMOWIENIE_OFERTA"_s,
                                        u"STZTMGZM_ZAMOWIENIE"_s,      u"STZTMGZM_TELEFAX"_s,
                                        u"STZTMGZM_CERTYFIKAT"_s,      u"STZTMGZM_DRUK_WYKON"_s};
// Scenarios that print no built-in template when they have no sections.
const QStringList TrpNoBuiltInKeys = {u"STZTMGZM_FV_SERYJNA"_s, u"STZTMGZM_EXPORT_XML"_s};
const QStringList TrpReceiptKeys = {u"STPRN_PARAGON"_s, u"STPRN_PARAGON_I_DOKUMENT"_s};

IConnectSupport *trpWork()
{
    IConnectSupport *w = ConnectSupport();
    return w && w->GetConnection() && w->GetConnection()->Connected() ? w : nullptr;
}

// The first row of a statement with bound values; empty when none.
std::unique_ptr<TSQLResult> trpRows(const QString &sql, const std::vector<Variant> &args)
{
    IConnectSupport *w = trpWork();
    if (!w)
        return nullptr;
    TParams p;
    int i = 0;
    for (const Variant &a : args)
        p.CreateParam(a.IsText() ? ftString : ftInteger, u"p%1"_s.arg(++i)).SetValue(a);
    std::unique_ptr<TSQLResult> r;
    w->ExecuteWithParams(sql, &p, &r);
    return r;
}

bool trpFirst(const QString &sql, const std::vector<Variant> &args, QString &value)
{
    auto r = trpRows(sql, args);
    if (!r || r->RowCount() == 0 || r->ColumnCount() == 0)
        return false;
    value = VarToStr(r->Value(0, 0));
    return true;
}

QString trpParam(const QStringList &lines, const QString &name)
{
    const QString prefix = name + u'=';
    for (const QString &l : lines)
        if (l.startsWith(prefix, Qt::CaseInsensitive))
            return l.mid(prefix.size());
    return QString();
}

bool trpNoDialog(const Variant &v) { return v.IsText() && VarToStr(v) == u"NoDialog"; }

void trpTell(const QString &text) { ScreenMessage(text); }

}   // namespace

TRSTZTMGPresentRep::TRSTZTMGPresentRep() = default;
TRSTZTMGPresentRep::~TRSTZTMGPresentRep() = default;

bool TRSTZTMGPresentRep::IsOrderKind(int Kind) { return DocumentKinds()->Group(Kind) == 7; }

bool TRSTZTMGPresentRep::IsCorrectionKind(int Kind)
{
    // The correction invoices and bills of sale, purchase, cost, internal,
    // intra-community and export trade.
    static constexpr int kinds[] = {3, 4, 7, 8, 25, 26, 31, 32, 78, 84, 85, 86, 90};
    return std::ranges::find(kinds, Kind) != std::end(kinds);
}

QString TRSTZTMGPresentRep::BuiltInTemplate(const QString &Key, int Kind, int Simplified, const QString &OptionB)
{
    const auto bySetting = [Simplified](const QString &oneLine, const QString &full) {
        return Simplified == 0 ? oneLine : Simplified == 1 ? full : QString();
    };
    const bool named = OptionB.contains(u".fr3"_s, Qt::CaseInsensitive);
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
    if (TrpOrderKeys.contains(Key)) {
        QString name = Key == u"STZTMGZM_ZAMOWIENIE"_s || Key == u"STZTMGZM_ZAMOWIENIE_OFERTA"_s
                           ? QString()   // by the orders' own setting: see OrderTemplate
                           : bySetting(u"RFV_1L.fr3"_s, u"RFV.fr3"_s);
        return named ? OptionB : name;
    }
    const bool correction =
        TrpCorrectionKeys.contains(Key) || (TrpInvoiceKeys.contains(Key) && IsCorrectionKind(Kind));
    if (correction) {
        if (const QString w = warehouseOfKind(); !w.isEmpty())
            return w;
        if (named)
            return OptionB;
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
    return u"RFV.fr3"_s;
}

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
           || TrpCorrectionKeys.contains(Scenario) || TrpReceiptKeys.contains(Scenario);
}

// --- Scenario and kind ------------------------------------------------------

int TRSTZTMGPresentRep::linkedScenarioIndex(int Kind, int SubKind, QString &Found)
{
    // The kind's links (not the present groups' alternatives): the
    // sub-kind's own, else the kind's of sub-kind 0, the first by priority.
    for (const int sub : {SubKind, 0}) {
        if (trpFirst(u"SELECT scenarioGUID FROM rep_obj_links WHERE typ = 'STZTMGZM' AND Not_Used = 0 "
                     "AND PresentGroup = '' AND Rodzaj = ? AND PodRodzaj = ? ORDER BY priorytet, idn LIMIT 1"_s,
                     {Kind, sub}, Found))
            return sub;
        if (sub == 0)
            break;
    }
    Found.clear();
    return -1;
}

bool TRSTZTMGPresentRep::UpdateRodzaj()
{
    bool result = TRDocumentPresentRep::UpdateRodzaj();
    Rodzaj = 0;
    PodRodzaj = 0;
    IsOrder = false;
    const QString guid = GetObjectGUID();
    QString v;
    if ((Scenario.isEmpty() || !guid.isEmpty())
        && trpFirst(u"SELECT rodzaj FROM zmng WHERE GUID = ?"_s, {guid}, v))
        IsOrder = IsOrderKind(v.toInt());
    const bool fromOrders = IsOrder || TrpOrderObjectKeys.contains(Scenario);
    IsOrder = fromOrders;
    const QString table = fromOrders ? u"zmng"_s : u"opng"_s;
    if (trpFirst(u"SELECT rodzaj FROM %1 WHERE GUID = ?"_s.arg(table), {guid}, v))
        Rodzaj = v.toInt();
    if (trpFirst(u"SELECT rodzaj_typ FROM %1 WHERE GUID = ?"_s.arg(table), {guid}, v))
        PodRodzaj = v.toInt();
    if (HasParam(u"WymusRodzaj"_s)) {
        bool ok = false;
        const int forced = Param(u"WymusRodzaj"_s).trimmed().toInt(&ok);
        if (ok)
            Rodzaj = forced;
    }
    ExternalKeyValue = guid.isEmpty() ? Variant() : Variant(guid);
    if (!KindCheckRead && Scenario.isEmpty()) {
        QString key;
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
        Scenario = key;
        result = ReadCheckRodzaj();
    }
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

QString TRSTZTMGPresentRep::LinkedScenario(const QString &DocumentGUID)
{
    QString result, kind, sub;
    for (const QString &table : {u"zmng"_s, u"opng"_s}) {
        if (!trpFirst(u"SELECT rodzaj FROM %1 WHERE GUID = ?"_s.arg(table), {DocumentGUID}, kind))
            continue;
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

bool TRSTZTMGPresentRep::CheckScenario()
{
    QString n;
    return trpFirst(u"SELECT COUNT(*) FROM rep_scenariusze WHERE Not_Used = 0 AND GUID = ?"_s, {Scenario}, n)
           && n.toInt() > 0;
}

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
    const QString guid = GetObjectGUID();
    QString printed;
    if (!trpFirst(u"SELECT paragon_printed FROM opng WHERE GUID = ?"_s, {guid}, printed))
        return false;
    if (printed.toInt() == 1) {
        trpTell(AlreadyFiscalMessage);
        return false;
    }
    if (printed.toInt() == 2) {
        trpTell(InUseMessage);
        return false;
    }
    const bool asked = Collector.Count() > 0 && trpParam(Collector.Item(0).Params, u"V_DrukFiskalny"_s) == u"1";
    if (!TrpReceiptKeys.contains(Scenario) && !asked)
        return true;
    QString error;
    bool done = false;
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

bool TRSTZTMGPresentRep::BuildCollector()
{
    BuiltInTemplateName.clear();
    if (!TRDocumentPresentRep::BuildCollector())
        return false;
    if (SectionsFound || Collector.Count() > 0 || !HasBuiltInOutput())
        return true;
    return buildBuiltInItems();
}

bool TRSTZTMGPresentRep::buildBuiltInItems()
{
    if (!KeepCollector)
        Collector.Clear();
    const QString option = OptionB.IsText() ? VarToStr(OptionB) : QString();
    const int simplified = kindSetting(u"WydrukFVUproszczony"_s, 0, QString());
    QString name = BuiltInTemplate(Scenario, Rodzaj, simplified, option);
    if (name.isEmpty() && (Scenario == u"STZTMGZM_ZAMOWIENIE"_s || Scenario == u"STZTMGZM_ZAMOWIENIE_OFERTA"_s)) {
        const int twoLine = kindSetting(u"Wydruk MG dwuliniowy"_s, 0, TrpPrintsPath);
        name = twoLine == 0 ? u"R_ZM1L.fr3"_s : twoLine == 1 ? u"R_ZM.fr3"_s : QString();
    }
    BuiltInTemplateName = name;
    if (name.isEmpty()) {
        ScreenError(MissingTemplateMessage.arg(Scenario));
        return false;
    }
    const QString path = ResolveReportFile(name, false, true);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        ScreenError(MissingTemplateMessage.arg(name));
        return false;
    }
    const bool orders = TrpOrderKeys.contains(Scenario);
    const bool invoices = TrpInvoiceKeys.contains(Scenario) || TrpCorrectionKeys.contains(Scenario);
    const bool noDialogs = trpNoDialog(OptionA) || trpNoDialog(OptionB) || Param(u"PrintWithNoDialogs"_s) == u"1";

    // The copies: the settings' counts, the counterparty card's count above 0 instead.
    InvoiceCopies = kindSetting(IsCorrectionKind(Rodzaj) ? u"Liczba kopii dok. FVKor"_s : u"Liczba kopii dok. FV"_s,
                                1, TrpPrintsPath);
    if (kindSetting(u"Uwzglednij_kopie_z_karty_kontrah_na_FV"_s, 1, TrpPrintsPath) != 0 && !IsOrder) {
        QString card;
        if (trpFirst(u"SELECT k.ilosc_kopii FROM opng o JOIN kontrah k ON k.GUID = o.kontrGUID WHERE o.GUID = ?"_s,
                     {GetObjectGUID()}, card)
            && card.toInt() > 0)
            InvoiceCopies = card.toInt();
    }
    if (orders)
        InvoiceCopies = 0;

    TFRCollectorItem &first = Collector.AddSectionItem(nullptr, this, 0, path, 1, false);
    first.PresentMode = PresentMode;
    first.Descr = u"Oryginał"_s;
    first.Params = QStringList{u"Egzemplarz=ORYGINAŁ"_s};
    first.RodzajObj = Rodzaj;
    first.ShowDialogBeforePrint = !ScenarioFixed && !noDialogs;
    first.PageFooterTop = 10.0 * 1.3;

    const bool copyItem = Rodzaj != 10 && (orders || invoices);
    if (!copyItem)
        return true;
    if (invoices && PresentMode != pmPreview && !SectionsFound && !noDialogs
        && Param(u"NoSectionChoice"_s) != u"1" && !ScenarioFixed) {
        int copies = InvoiceCopies, warehouse = 0;
        bool printCopies = InvoiceCopies > 0, printWarehouse = false;
        if (!AskDocumentCopies(copies, warehouse, printCopies, printWarehouse))
            return false;
        InvoiceCopies = printCopies ? copies : 0;
    }
    if (InvoiceCopies <= 0)
        return true;
    TFRCollectorItem &copy = Collector.AddSectionItem(nullptr, this, 1, path, InvoiceCopies, true);
    copy.PresentMode = PresentMode;
    copy.Descr = u"Kopia"_s;
    copy.Params = QStringList{u"Egzemplarz=KOPIA"_s};
    copy.RodzajObj = Rodzaj;
    copy.ShowDialogBeforePrint = false;
    copy.PageFooterTop = first.PageFooterTop;
    return true;
}

bool TRSTZTMGPresentRep::Present_()
{
    PresentedMode = pmNone;
    Collector.SetDoFinish(Param(u"OnlyPrepare"_s) != u"1" && Param(u"NoFinish"_s) != u"1");
    bool ok = false;
    try {
        ok = BuildCollector() && PrepareExportFileNames();
        ReadValuesFromIReg();
        Update_V_Values();
    } catch (const std::exception &e) {
        ScreenError(u"Present_: "_s + QString::fromUtf8(e.what()));
        ok = false;
    }
    if (!ok || Collector.Count() == 0)
        return false;
    // The receipt goes to the fiscal printer before any paper.
    if (!IsOrder && !PrintFiscalIfDue())
        return false;
    // A receipt printed instead of its document.
    if (Scenario.contains(u"PARAGON"_s) && Rodzaj == 0
        && trpParam(Collector.Item(0).Params, u"NoFiskalny"_s) != u"1"
        && kindSetting(u"WydrukujParagonFiskalnyZamiastDokumentu"_s, 0, TrpPrintsPath) != 0)
        return true;
    return RunCollector();
}
