// The trade presenter's serial printing: the marked documents of a register
// printed, previewed, exported or mailed one after another under one
// progress window; single serial-style requests by GUID; and the collective
// preview of the marked documents as one preview.
#include "printing/presenter/TradePresentRep.h"
#include "printing/presenter/TradePresentSql.h"
#include "printing/presenter/OrderPresentRep.h"

#include "core/Logging.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "mail/ApplicationMailSender.h"
#include "report/ReportPreview.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/PersistentDataSetShell.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using namespace TradePresentSql;

Q_LOGGING_CATEGORY(lcTradeSerial, "tarnik.printing.serial")

namespace {

// The settings path of the two serial copy switches. PresentForShell and PresentForGUID both read
// them here, so a run from a register and a request by GUID follow the same copy rules.
const QString tpsPrintsFV = u"Wydruki\\FV"_s;

// A null dataset or a missing column gives an empty text, so callers may ask for columns that only
// some registers have.
QString tpsFieldText(TDataSet *DataSet, const char *Name)
{
    TField *f = DataSet ? DataSet->FindField(QString::fromLatin1(Name)) : nullptr;
    return f ? f->AsString() : QString();
}

}   // namespace

// SerialRun and RequestTag change together here. A call that does not change the flag returns
// early and leaves RequestTag as it is, so a tag other than 777 survives SetSerialRun(false) when
// no serial run is on.
void TRSTZTMGPresentRep::SetSerialRun(bool Value)
{
    if (Value == SerialRun)
        return;
    SerialRun = Value;
    RequestTag = Value ? 777 : 0;
}

// The column's presence decides, not its content: a row with an empty nrdokfin does not fall back
// to nrzamw. With neither column, or no dataset, the subject is the configured text alone. Without
// a mail sender nothing happens.
void TRSTZTMGPresentRep::SetMailSubjectFromRow(TDataSet *DataSet)
{
    IApplicationMailSender *mail = ApplicationMailSender();
    if (!mail)
        return;
    const QString subject = Text(u"Domyslny_temat_maila"_s, u"Wysłanie dokumentu "_s, QString());
    QString number;
    if (DataSet && DataSet->FindField(u"nrdokfin"_s))
        number = tpsFieldText(DataSet, "nrdokfin");
    else if (DataSet && DataSet->FindField(u"nrzamw"_s))
        number = tpsFieldText(DataSet, "nrzamw");
    else {
        mail->SetSubject(subject);
        return;
    }
    mail->SetSubject(subject + u' ' + number);
}

bool TRSTZTMGPresentRep::PresentForShell(const QString &Key, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                                         const Variant &A, const Variant &B, const QString &P)
{
    // Only the serial key starts a run over the register; for any other key the base prints in its
    // usual way.
    if (Key != SerialKey)
        return TRDocumentPresentRep::PresentForShell(Key, Shell, Mode, A, B, P);
    SetSerialRun(true);
    ResetMailModeOnFinish = false;
    BankAccountsText.clear();
    if (Switch(u"Niestandardowa_kopie_dok_seryjnych"_s, false, tpsPrintsFV))
        NoOriginal = !Switch(u"dok_seryjne_drukuj_oryginal"_s, true, tpsPrintsFV);
    // Every run ends as a single print would start: the serial copy rules
    // and the serial tag do not outlive it.
    const auto end = qScopeGuard([this] {
        ResetMailModeOnFinish = true;
        SetSerialRun(false);
        NoOriginal = false;
    });
    TDataSet *ds = Shell ? Shell->GetDataSet() : nullptr;
    if (Mode == pmMail)
        SetMailSubjectFromRow(ds);
    // The request's fields are filled by hand because this path does not go through the base's
    // PresentForShell. ObjectGUID stays empty here, as RunSerialPrint sets it for each row.
    Scenario = Key;
    BrowseShell = Shell;
    KeyValue = Variant();
    KeyText.clear();
    ObjectGUID = Variant();
    OptionA = A;
    OptionB = B;
    PresentMode = Mode;
    RequestMode = Mode;
    // Semicolons and line ends both separate parameters: "A=1; B=2" gives "A=1" and "B=2". Empty
    // parts are dropped before trimming, so a part made only of spaces stays as an empty entry.
    Params = P.split(QRegularExpression(u"[;\r\n]"_s), Qt::SkipEmptyParts);
    for (QString &l : Params)
        l = l.trimmed();
    return RunSerialPrint();
}

// Expects BrowseShell, PresentMode, RequestMode and the options to be set by PresentForShell. It
// walks the shell's dataset from the first row to the last and runs Execute once per row. A
// document that fails is passed over and the run goes on, while a false from UpdateRodzaj ends the
// whole run.
bool TRSTZTMGPresentRep::RunSerialPrint()
{
    IBusyWindow &busy = Screen().Busy();
    busy.ShowBusyProgress(BusyAnimationNone, SerialTitle);
    busy.SetBusyText(u"Postęp..."_s);
    busy.SetBusyCancelAllowed(false);
    busy.SetBusyProgressVisible(true);
    TDataSet *ds = BrowseShell ? BrowseShell->GetDataSet() : nullptr;
    // These early exits close the busy window themselves, because the guard that does so is set up
    // only further down.
    if (!ds || !ds->Active() || ds->IsEmpty()) {
        busy.CloseBusy();
        ScreenInfo(NothingMarkedMessage);
        return false;
    }
    if (!ds->FindField(u"GUID"_s)) {
        busy.CloseBusy();
        return false;
    }
    // The walk moves the dataset's cursor, so the user's row is remembered and the bound controls
    // are switched off meanwhile. The guard below undoes both on every way out, including the
    // return inside the loop.
    const TBookmark mark = ds->GetBookmark();
    ds->DisableControls();
    // Each document prepares its pages without a progress window of its own.
    const bool progress = Collector.ShowProgress;
    Collector.ShowProgress = false;
    const auto restore = qScopeGuard([&] {
        Collector.ShowProgress = progress;
        ds->EnableControls();
        ds->GotoBookmark(mark);
        busy.CloseBusy();
    });
    const int count = ds->RecordCount();
    busy.SetBusyRange(0, count, 1);
    // The scenario is settled once for the whole run: the configured default, then the choice for
    // kind 1 when the alternative scenarios are on, and SerialKey if the name is still empty.
    QString serialScenario = Text(u"PrintSeryjnyScenariuszDomyslny"_s, QString(), u"Wydruki"_s);
    if (Switch(u"WydrukiSeryjneAlternetywneScenariuszeDlaFV"_s, false, u"Wydruki"_s))
        ChooseScenarioByRodzaj(1, 0, serialScenario);
    if (serialScenario.isEmpty())
        serialScenario = SerialKey;
    const TPresentMode mode = PresentMode;
    bool result = false;
    int n = 0;
    SerialPrinted.clear();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ++n;
        const QString number = tpsFieldText(ds, "nrdokfin");
        // The percentage is a whole-number division: document 1 of 3 shows 33%, the last one 100%.
        busy.SetBusyPosition(n, u"Postęp %1 z %2 (%3%)"_s.arg(n).arg(count).arg(n * 100 / count));
        busy.SetBusyText(ds->FindField(u"nrdokfin"_s) ? u"Przygotowanie dokumentu \"%1\""_s.arg(number)
                                                     : u"Przygotowanie dokumentu"_s);
        busy.ProcessMessages();
        const QString guid = tpsFieldText(ds, "GUID");
        // The request's state is set anew for each row, before UpdateRodzaj and Execute, so that
        // nothing the previous document left in the mode, the scenario or the kind check carries
        // over to this one.
        ObjectGUID = guid.isEmpty() ? Variant() : Variant(guid);
        Scenario = serialScenario;
        PresentMode = mode;
        ScenarioFixed = false;
        KindCheckRead = false;
        if (!UpdateRodzaj())
            return false;
        if (mode == pmMail || RequestMode == pmMail)
            SetMailSubjectFromRow(ds);
        result = Execute();
        // Everything below is for a document that succeeded: SerialPrinted, the row's "printed"
        // mark and the sent status all leave out the failed ones.
        if (!result)
            continue;
        SerialPrinted << guid;
        // The column is optional; a register without it is printed all the same, only without the
        // mark.
        if (TField *printed = ds->FindField(u"printed"_s)) {
            ds->Edit();
            printed->SetAsInteger(1);
            ds->Post();
        }
        // The order flag is false here, so a serial run asks only for the document's status to be
        // moved. This switch is separate from the two that PresentForGUID reads.
        if (mode == pmMail && Switch(u"Przestaw_status_po_wydruku_mailem"_s, false, QString()))
            MarkSentOnServer(guid, true, false);
    }
    busy.SetBusyText(SerialDoneText);
    return result;
}

bool TRSTZTMGPresentRep::MarkSentOnServer(const QString &GUID, bool Document, bool Order)
{
    // The server moves the status, for a document or an order the person
    // may change; its refusal is told.
    try {
        // The flags travel as 1 or 0: (GUID, true, false) calls print_mark_sent with 1 and 0.
        Rows(u"CALL print_mark_sent(?, ?, ?)"_s, {GUID, Document ? 1 : 0, Order ? 1 : 0});
        return true;
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
}

bool TRSTZTMGPresentRep::PresentForGUID(const QString &Key, const QString &GUID, TPresentMode Mode, const Variant &A,
                                        const Variant &B, const QString &P)
{
    // The orders' own printouts whose sections the orders' presenter serves
    // (their templates read its datasets) are handed to it; without
    // sections they print the built-in order template here.
    QString served;
    if (OrderScenario::All().contains(Key) &&
        TradePresentSql::First(u"SELECT r.Prezenter FROM rep_scenariusze r WHERE r.GUID = ? AND EXISTS "
                               "(SELECT 1 FROM rep_sekcje s WHERE s.scenario = r.GUID)"_s,
                               {Key}, served) &&
        served == PresentRepOrders) {
        // A presenter of its own serves this one request. The return comes before the serial state
        // is touched and before the status switches below are read.
        TROrderPresentRep orders;
        return orders.PresentForGUID(Key, GUID, Mode, A, B, P);
    }
    if (Key == u"TOWR_NALEPKI_ZMNG") {
        // The labels of an order's goods belong to the goods presenter,
        // which this program does not have yet.
        ScreenInfo(UnavailableMessage.arg(Key, u"nalepki towarów zamówienia"_s));
        return false;
    }
    // A caller that tagged the request 777 gets a serial run even under an ordinary key.
    SetSerialRun(RequestTag == 777);
    bool result = false;
    if (Key != SerialKey) {
        NoOriginal = false;
        result = TRDocumentPresentRep::PresentForGUID(Key, GUID, Mode, A, B, P);
    } else {
        SetSerialRun(true);
        ResetMailModeOnFinish = false;
        BankAccountsText.clear();
        if (Switch(u"Niestandardowa_kopie_dok_seryjnych"_s, false, tpsPrintsFV))
            NoOriginal = !Switch(u"dok_seryjne_drukuj_oryginal"_s, true, tpsPrintsFV);
        // Blank parameters get a default output path, while given ones are kept and only extended:
        // "X=1" becomes "X=1;Seryjna=1;". The caller's option B is replaced by "NoDialog", so a
        // serial request opens no print or copies dialog.
        const QString params = P.trimmed().isEmpty() ? u"Seryjna=1;OutputPath=Dok_[idn];"_s : P + u";Seryjna=1;"_s;
        result = TRDocumentPresentRep::PresentForGUID(Key, GUID, Mode, A, Variant(u"NoDialog"_s), params);
        ResetMailModeOnFinish = true;
    }
    // PDF output counts as sending here, just like mail. With the default switches only the order
    // flag is set, so the server is called with 0 and 1. A refusal is shown by MarkSentOnServer
    // but does not change the result.
    if (result && (Mode == pmMail || Mode == pmPDF)) {
        const bool document = Switch(u"Przestaw_status_opng_po_wydruku_mailem"_s, false, QString());
        const bool order = Switch(u"Przestaw_status_zmng_po_wydruku_mailem"_s, true, QString());
        if (document || order)
            MarkSentOnServer(GUID, document, order);
    }
    // A serial request ends with the serial state: the next request is a
    // single one unless its caller tags it serial again.
    SetSerialRun(false);
    NoOriginal = false;
    return result;
}

bool TRSTZTMGPresentRep::PresentForShellVar(const QString &Key, TClientDataSetBrowseShell *Shell, TPresentMode,
                                            const Variant &, const Variant &, const QString &)
{
    // The mode and the options are ignored: this entry always leads to the collective preview.
    return CollectivePreviewOfMarked(Key, Shell);
}

bool TRSTZTMGPresentRep::CollectivePreviewOfMarked(const QString &Key, TClientDataSetBrowseShell *Shell)
{
    IConnectSupport *w = Work();
    if (!Shell || !w)
        return false;
    const QString table = u"t_pres"_s;
    if (!CreateCheckedTempTable(Shell, table, false, false)) {
        ScreenInfo(NothingMarkedMessage);
        return false;
    }
    std::unique_ptr<TClientDataSet> guids;
    {
        // The temporary table is dropped at the end of this inner block, before the rows are read.
        // The result is therefore declared outside the block and must be readable without the
        // table.
        const auto drop = qScopeGuard([Shell, table] { DropCheckedTempTable(Shell, table); });
        // Grouping gives each document once even if it was marked twice, in the order of idn. The
        // join keeps only rows of opng that are not deleted, so orders held in zmng do not appear.
        guids = w->OpenQueryOwned(u"SELECT T.GUID FROM t_pres T JOIN opng O ON O.GUID = T.GUID AND O.deleted = 0 "
                                  "GROUP BY T.GUID ORDER BY MIN(O.idn)"_s);
    }
    QStringList list;
    if (guids)
        for (guids->First(); !guids->Eof(); guids->Next())
            list << guids->FieldByName(u"GUID"_s)->AsString();
    return CollectivePreviewOfGUIDs(Key, list);
}

bool TRSTZTMGPresentRep::CollectivePreviewOfGUIDs(const QString &Key, const QStringList &GUIDs)
{
    if (GUIDs.isEmpty()) {
        ScreenInfo(NothingMarkedMessage);
        return false;
    }
    SetSerialRun(true);
    QString serialScenario = Text(u"PrintSeryjnyScenariuszDomyslny"_s, QString(), u"Wydruki"_s);
    // The configured scenario wins over the caller's key, which is used only when the setting is
    // empty; SerialKey is the last resort.
    if (serialScenario.isEmpty())
        serialScenario = Key.isEmpty() ? SerialKey : Key;
    auto report = std::make_shared<TReport>();
    CollectiveReport = report;
    // While AppendTo is set, prepared pages gather in this one report. The guard must clear it, or
    // the next ordinary print would append here too. The local pointer keeps the report alive
    // until the preview returns.
    Collector.AppendTo = report;
    const bool progress = Collector.ShowProgress;
    Collector.ShowProgress = false;
    const auto end = qScopeGuard([this, progress] {
        Collector.AppendTo.reset();
        CollectiveReport.reset();
        Collector.ShowProgress = progress;
        SetSerialRun(false);
        NoOriginal = false;
    });
    IBusyWindow &busy = Screen().Busy();
    const int count = int(GUIDs.size());
    busy.ShowBusyProgress(BusyAnimationNone, SerialTitle);
    busy.SetBusyRange(0, count, 1);
    busy.SetBusyPosition(0, u"Postęp %1 z %2 (%3)"_s.arg(0).arg(count).arg(u"0%"_s));
    int n = 0;
    for (const QString &guid : GUIDs) {
        ++n;
        busy.SetBusyPosition(n, u"Postęp %1 z %2 (%3%)"_s.arg(n).arg(count).arg(n * 100 / count));
        busy.SetBusyText(u"Przygotowanie dokumentu"_s);
        busy.ProcessMessages();
        // Each document is prepared into the one report, nothing shown yet.
        TRDocumentPresentRep::PresentForGUID(serialScenario, guid, pmPreview,
                                             Variant(u"NoDialog"_s), Variant(u"NoDialog"_s),
                                             u"PrintWithNoDialogs=1"_s);
    }
    busy.CloseBusy();
    if (report->PageCount() == 0)
        return false;
    report->ReportName = u"Podgląd zbiorczy zaznaczonych dokumentów"_s;
    CollectivePages = report->PageCount();
    return ShowReportPreview(*report, nullptr, report->ReportName, Collector.ExecPreview);
}
