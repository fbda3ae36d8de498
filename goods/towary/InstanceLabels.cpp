/*
 * Lists the instances whose labels can be printed, lets the user tick them, checks the ticked
 * ones, prints them and counts the prints. One stored procedure supplies the list and later
 * records each printed label, told apart by an action word. The same dataset serves the choice,
 * the checks and the printing through a shell, so its filter decides what is printed. Counting
 * comes last and is skipped for a preview.
 */
#include "goods/towary/InstanceLabels.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/DbGuiSupport.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace InstanceLabels {

namespace {

// With Rows the call is opened as a query and the result handed over to the caller; with nullptr
// it is only executed. That form uses "?" marks, so a must be created before k.
void callLabels(IConnectSupport *Work, const QString &Action, const QString &Key, std::unique_ptr<TClientDataSet> *Rows)
{
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Variant(Action));
    p.CreateParam(ftString, u"k"_s).SetValue(Variant(Key));
    if (Rows)
        *Rows = Work->OpenQueryOwned(u"CALL towrng_instancje_etykiety(:a, :k)"_s, &p);
    else
        Work->ExecuteWithParams(u"CALL towrng_instancje_etykiety(?, ?)"_s, &p);
}

// The list's columns as the user reads them; the keys hidden.
void presentColumns(TClientDataSet *Rows)
{
    // Everything is hidden first, so a column the procedure returns but the table below does not
    // name stays out of sight.
    for (TField *f : Rows->Fields())
        f->SetVisible(false);
    static const struct {
        const char *Name, *Title;
        int Width;
    } shown[] = {{"kod_kreskowy", "Kod kreskowy", 15},
                 {"nazwa_egzemplarza", "Nazwa egzemplarza", 15},
                 {"Nazwisko", "Nazwisko", 15},
                 {"Imiona", "Imiona", 12},
                 {"info1", "Nr.ewid.", 10},
                 {"nazwa_dzialu", "Dział", 12},
                 {"drukowano", "Drukowano", 6},
                 {"towrnazwa", "Nazwa towaru", 60},
                 {"stary_kod", "Stary kod", 15},
                 {"printed", "l.wydruków", 6}};
    int index = 0;
    for (const auto &c : shown)
        if (TField *f = Rows->FindField(QString::fromLatin1(c.Name))) {
            // The titles hold Polish letters and need UTF-8; the field names are plain ASCII.
            f->SetDisplayLabel(QString::fromUtf8(c.Title));
            f->SetDisplayWidth(c.Width);
            // The index grows only for fields that exist, so a missing column leaves no gap in the
            // order.
            f->SetIndex(index++);
            f->SetVisible(true);
        }
}

}   // namespace

// True means the printing or preview went through, not that the labels were counted. Every
// refusal, cancel or empty list gives false.
bool PrintInstanceLabels(const QString &GoodsGUID, TPresentMode Mode, TLabelList List, const QString &Params)
{
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
    IConnectSupport *work = ConnectSupport();
    if (!presenter || !work) {
        ScreenInfo(PresentRepMissingMessage);
        return false;
    }
    const bool card = List == TLabelList::Card;
    std::unique_ptr<TClientDataSet> rows;
    try {
        callLabels(work, card ? u"LISTA_TOWARU"_s : u"LISTA_ZALEGLE"_s, GoodsGUID, &rows);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    if (!rows || rows->IsEmpty()) {
        ScreenInfo(NoInstances);
        return false;
    }
    // One card's labels printed before start unticked.
    if (card)
        for (rows->First(); !rows->Eof(); rows->Next())
            if (rows->FieldByName(u"printed"_s)->AsInteger() > 0) {
                rows->Edit();
                // "0" is the value the filter on ticked rows leaves out later, so these labels
                // print only if the user ticks them again.
                rows->FieldByName(u"checked"_s)->SetAsString(u"0"_s);
                rows->Post();
            }
    presentColumns(rows.get());
    rows->First();
    // Declared after rows and so destroyed before it, as it works on that dataset.
    TClientDataSetBrowseShell shell;
    shell.Setup(rows.get(), nullptr, TPersistentDataSetShell::kkPlain, u"ti"_s, u"ti_GUID"_s);
    shell.CheckFieldName = u"checked"_s;
    IDbGuiSupport *gui = DbGuiSupport();
    if (!gui || !gui->ChoiceChecked(ChoiceCaption, &shell, 900, 500, nullptr, QString()))
        return false;
    // The filter stays on to the end, so the check below sees only ticked rows.
    rows->SetFilter(u"checked <> '0'"_s);
    rows->SetFiltered(true);
    if (rows->IsEmpty()) {
        ScreenInfo(NothingChecked);
        return false;
    }
    // Each ticked label's barcode and history.
    QStringList lines;
    bool refused = false;
    QStringList keys;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString code = rows->FieldByName(u"kod_kreskowy"_s)->AsString();
        const QString person =
            (rows->FieldByName(u"Nazwisko"_s)->AsString() + u' ' + rows->FieldByName(u"Imiona"_s)->AsString())
                .trimmed();
        const int printed = rows->FieldByName(u"printed"_s)->AsInteger();
        if (printed > 0)
            lines << PrintedBefore.arg(code, person).arg(printed);
        // One code that is blank or holds "?" stops the whole print. The loop still runs on, so
        // the message names every such label at once.
        if (code.contains(u'?') || code.trimmed().isEmpty()) {
            lines << NoBarcode.arg(code, person);
            refused = true;
        }
        // This is the instance's key, unlike the goods key the list was asked with; the keys are
        // kept for counting after the print.
        keys << rows->FieldByName(u"ti_GUID"_s)->AsString();
    }
    if (refused) {
        ScreenWarning(FoundTitle + u'\n' + lines.join(u'\n'));
        ScreenError(Refused);
        return false;
    }
    // With nothing refused, the lines here can only tell of labels printed before, and the user
    // decides.
    if (!lines.isEmpty()) {
        ScreenInfo(FoundTitle + u'\n' + lines.join(u'\n'));
        if (!ScreenQuestion(PrintAnyway, false))
            return false;
    }
    rows->First();
    if (!presenter->PresentForShell(card ? CardScenario : DueScenario, &shell, Mode, Variant(), Variant(), Params))
        return false;
    // What came out is counted; a preview prints nothing.
    if (Mode == pmPreview)
        return true;
    // Only the list of due labels asks whether all came out well; a no leaves them uncounted. One
    // card's labels are counted without asking.
    if (!card && !ScreenQuestion(AllPrintedWell, true))
        return true;
    // The labels are already printed, so a failure is shown but the answer stays true; the keys
    // after the failing one are not counted.
    try {
        for (const QString &key : keys)
            callLabels(work, card ? u"WYDRUKOWANO_TOWARU"_s : u"WYDRUKOWANO_ZALEGLE"_s, key, nullptr);
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
    return true;
}

}   // namespace InstanceLabels
