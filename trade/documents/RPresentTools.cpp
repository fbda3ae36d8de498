/*
 * Runs a serial print as a chain of questions to one server procedure, whose first argument names
 * the step: the print kinds, then the scenarios of the chosen kind, then the GUIDs to present. The
 * choices are read from the current row of each list, so a dataset has to stay open until its
 * values are copied out. Both print methods give up with false when a step yields nothing, and
 * otherwise loop over the GUIDs with one presenter. Documents may also be closed and marked on the
 * server after presenting; orders are only presented.
 */
#include "trade/documents/RPresentTools.h"

#include "trade/documents/ServerClose.h"
#include "trade/documents/ServerMarks.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/AppServices.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Action goes into the statement as text, not as a parameter; the callers here pass fixed step
// names. Without a connection service the result is null, which callers test before use.
std::unique_ptr<TClientDataSet> presToolsOpen(const QString &Action, int Kind, int Sub)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    return work->OpenQueryOwned(u"CALL zelto_oper_pres_tools('%1', '', '%2','%3','','')"_s.arg(Action).arg(Kind).arg(Sub));
}

std::unique_ptr<TClientDataSet> presToolsOpen(const QString &Action)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    return work->OpenQueryOwned(u"CALL zelto_oper_pres_tools('%1', '', '','','','')"_s.arg(Action));
}

// The presenter that serves a scenario of orders: the orders' own ("ZM" in
// the scenario's row) or the trade documents'.
QString presToolsOrderPresenter(const QString &Scenario)
{
    // Every doubtful case ends at the documents' presenter: no connection service, no row for the
    // scenario, or another value in Prezenter.
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return PresentRepDocuments;
    TParams p;
    p.CreateParam(ftString, u"s"_s).SetValue(Variant(Scenario));
    std::unique_ptr<TClientDataSet> row =
        work->OpenQueryOwned(u"SELECT Prezenter FROM rep_scenariusze WHERE GUID = :s"_s, &p);
    return row && !row->IsEmpty() && row->FieldByName(u"Prezenter"_s)->AsString() == PresentRepOrders
        ? PresentRepOrders
        : PresentRepDocuments;
}

void presToolsHide(TDataSet *List, std::initializer_list<const char *> Names)
{
    for (const char *name : Names)
        if (TField *f = List->FindField(QString::fromLatin1(name)))
            f->SetVisible(false);
}

// The row the user picks; with AskOne false a single row is taken without a question.
bool presToolsChoose(TDataSet *List, const QString &Caption, bool AskOne)
{
    if (!List || !List->Active() || List->IsEmpty())
        return false;
    // First makes the single row current, because the caller reads its values from the current row
    // whether or not a question was asked.
    List->First();
    if (!AskOne && List->RecordCount() == 1)
        return true;
    return Screen().ValueDialogs().ExecuteDBChoiceEditable(Caption, List);
}

bool presToolsSetting(const QString &Key, const QString &Section)
{
    IRegKelt *store = RegKelt();
    return store && store->ReadBool(Key, false, Section);
}

// The scenario of the kind the user picks; empty when cancelled.
QString presToolsScenario(int Kind, int Sub)
{
    auto scenarios = presToolsOpen(u"Chk_CheckScenario"_s, Kind, Sub);
    if (!scenarios)
        return QString();
    // Hiding affects only what the choice list shows; GUID is hidden here and still read below.
    presToolsHide(scenarios.get(), {"rodzaj", "podrodzaj", "GUID", "opis"});
    if (!presToolsChoose(scenarios.get(), TRPresentTools::ScenarioCaption, true))
        return QString();
    return scenarios->FieldByName(u"GUID"_s)->AsString();
}

QString presToolsMessage(const std::exception &e)
{
    if (const auto *x = dynamic_cast<const Exception *>(&e))
        return x->Message();
    return QString::fromUtf8(e.what());
}

}   // namespace

QString TRPresentTools::ExportName()
{
    IRegKelt *store = RegKelt();
    const QString pattern = store ? store->ReadString(u"SzablonPlikuEksportuFV"_s, u"FV_[nrdokfin]_[idn]"_s, u"Wydruki"_s)
                                  : u"FV_[nrdokfin]_[idn]"_s;
    // A pattern that already starts with a backslash gets a second one, which the replacement
    // merges: "\FV" becomes "\\FV" and then "\FV", while "FV" becomes "\FV" at once.
    QString name = u"\\"_s + pattern;
    return name.replace(u"\\\\"_s, u"\\"_s);
}

bool TRPresentTools::PrintCheckedDocuments(int PrintKind)
{
    auto kinds = presToolsOpen(u"Chk_CheckRodzaje"_s);
    if (!kinds || !kinds->Active() || kinds->IsEmpty()) {
        ScreenError(NoKindText);
        return false;
    }
    presToolsHide(kinds.get(), {"rodzaj", "podrodzaj"});
    if (!presToolsChoose(kinds.get(), KindCaption, false))
        return false;
    const int kind = kinds->FieldByName(u"rodzaj"_s)->AsInteger();
    const int sub = kinds->FieldByName(u"podrodzaj"_s)->AsInteger();
    kinds.reset();
    const QString scenario = presToolsScenario(kind, sub);
    if (scenario.isEmpty())
        return false;
    bool answer = false;
    try {
        auto documents = presToolsOpen(u"Get_GUIDsForRodzaj"_s, kind, sub);
        if (!documents || !documents->Active() || documents->IsEmpty())
            return false;
        const bool mail = PrintKind == 4;
        bool closing = presToolsSetting(u"ZamknijWydrukowanaOperacje"_s, u"Wydruki"_s);
        // For print kind 4 with ZamknijWydrukowanaOperacje off, the two eFaktur settings decide:
        // the first on and the second off gives closing, both on does not. Other print kinds do
        // not read them.
        if (mail && !closing)
            closing = presToolsSetting(u"Oryginal eFaktur tylko mailem"_s, u"Wydruki\\FV"_s) &&
                !presToolsSetting(u"Nie zamykaj eFaktur po wydruku"_s, u"Wydruki\\FV"_s);
        const QString exportName = ExportName();
        const TPresentMode mode = PrintKindToPresentMode(PrintKind);
        std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
        if (!presenter) {
            ScreenMessage(PresentRepMissingMessage);
            return false;
        }
        IConnectSupport *work = ConnectSupport();
        for (documents->First(); !documents->Eof(); documents->Next()) {
            const QString guid = documents->FieldByName(u"GUID"_s)->AsString();
            // A document that was not presented is skipped, so it is neither closed nor marked as
            // mailed.
            if (!presenter->PresentForGUID(scenario, guid, mode, Variant(exportName), Variant(u"NoDialog"_s),
                                           u"SimplePath=1\r"_s))
                continue;
            // The server closes only a stored, open document the person may
            // edit, and logs it; a refusal is told and refreshes nothing.
            if (closing) {
                // This inner try keeps one failed close from ending the run: the error is shown, a
                // mailed document still goes on to its mark, and the loop continues.
                try {
                    const TServerCloseAnswer closed = CloseDocumentOnServer(guid, 0);
                    // Result 2, closed already, passes silently: nothing changed, so it is neither
                    // reported as an error nor a reason to refresh.
                    if (closed.Closed())
                        answer = true;
                    else if (closed.Result != 2)
                        ScreenError(StatusErrorText + closed.Message);
                } catch (const std::exception &e) {
                    ScreenError(StatusErrorText + presToolsMessage(e));
                }
            }
            if (mail && work) {
                // A throw here leaves the loop through the outer catch, so later documents are not
                // presented; answer keeps what was set before it.
                SetDocumentMarkOnServer(u"EMAIL"_s, guid);
                answer = true;
            }
        }
    } catch (const std::exception &e) {
        ScreenError(RunErrorText + presToolsMessage(e));
    }
    return answer;
}

bool TRPresentTools::PrintCheckedOrders(int PrintKind, int Request)
{
    auto kinds = presToolsOpen(u"Chk_CheckRodzajeZM"_s);
    if (!kinds || !kinds->Active() || kinds->IsEmpty()) {
        ScreenError(NoKindText);
        return false;
    }
    presToolsHide(kinds.get(), {"rodzaj"});
    if (!presToolsChoose(kinds.get(), KindCaption, false))
        return false;
    const int kind = kinds->FieldByName(u"rodzaj"_s)->AsInteger();
    kinds.reset();
    const QString scenario = presToolsScenario(kind, 0);
    if (scenario.isEmpty())
        return false;
    auto orders = presToolsOpen(Request == AllOrdersRequest ? u"Get_GUIDsForRodzajZM_bezogr"_s
                                                           : u"Get_GUIDsForRodzajZM"_s,
                                kind, 0);
    if (!orders || !orders->Active() || orders->IsEmpty())
        return false;
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(presToolsOrderPresenter(scenario));
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    const TPresentMode mode = PrintKindToPresentMode(PrintKind);
    bool answer = false;
    // PresentForGUID stands first in the condition because its call does the presenting; with the
    // PrintKind test before it, kinds 1 to 3 would present nothing. The answer turns true only
    // when at least one order was presented with kind 4.
    for (orders->First(); !orders->Eof(); orders->Next())
        if (presenter->PresentForGUID(scenario, orders->FieldByName(u"GUID"_s)->AsString(), mode, Variant(QString()),
                                      Variant(u"NoDialog"_s), u"SimplePath=1\r"_s) &&
            PrintKind == 4)
            answer = true;
    return answer;
}
