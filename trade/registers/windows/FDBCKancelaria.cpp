/*
 * Shows the registry office's documents in a browse window and runs the commands on them.
 * ShowRegistryOfficeList prepares the dataset, shell and filters, reads the rows and opens the
 * window over them. The commands take the current row, or all the rows of the view, from the
 * shell's dataset, pass an identifier on to the document or renumbering routines and then refresh
 * the shell. One view number serves as the index into ViewActions, the index into the view names
 * and the shell's view mode.
 */
#include "trade/registers/windows/FDBCKancelaria.h"

#include "trade/documents/ShellKancelaria.h"
#include "trade/registers/KancelariaFilters.h"
#include "trade/registers/TradeOperations.h"
#include "trade/registers/windows/DBPlacesSprzedaz.h"
#include "trade/registers/windows/KancelariaSums.h"
#include "trade/registers/windows/RegistryOfficeNewDocument.h"
#include "trade/registers/windows/ServerCopyEditing.h"
#include "trade/registers/windows/StoredDocumentOpening.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/ErrorReporting.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QScopeGuard>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr int RegistryOfficeRow = 153;

}   // namespace

TFDBCKancelaria::TFDBCKancelaria(QWidget *owner) : TFDBChild(owner), m_views(new QActionGroup(this))
{
    setObjectName(u"FDBCKancelaria"_s);
    const QStringList &names = TShellKancelaria::ViewNames();
    for (int view = 0; view < names.size(); ++view) {
        QAction *action = MenuWidok->addAction(names[view]);
        action->setObjectName(u"ActionWidok%1"_s.arg(view));
        action->setCheckable(true);
        m_views->addAction(action);
        ViewActions << action;
        // The loop index is captured by value, so each action keeps the number of its own view.
        connect(action, &QAction::triggered, this, [this, view] { ShowView(view); });
    }
    ActionOtworz = new QAction(u"Otwórz dokument"_s, this);
    ActionOtworz->setObjectName(u"ActionOtworz"_s);
    MenuDane->addAction(ActionOtworz);
    PopupMenuGrid->addAction(ActionOtworz);
    connect(ActionOtworz, &QAction::triggered, this, [this] { OpenCurrentDocument(); });
    ActionNowy = new QAction(u"Nowy dokument"_s, this);
    ActionNowy->setObjectName(u"ActionNowy"_s);
    MenuDane->addAction(ActionNowy);
    PopupMenuGrid->addAction(ActionNowy);
    connect(ActionNowy, &QAction::triggered, this, [this] { NewDocument(); });
    ActionZmienRodzaj = new QAction(u"Zmień rodzaj dokumentu..."_s, this);
    ActionZmienRodzaj->setObjectName(u"ActionZmienRodzaj"_s);
    MenuDane->addAction(ActionZmienRodzaj);
    PopupMenuGrid->addAction(ActionZmienRodzaj);
    connect(ActionZmienRodzaj, &QAction::triggered, this, [this] { ChangeCurrentDocumentKind(); });
    ActionPrzenumerujKsiegePodawcza = MenuDane->addAction(RenumberCaption);
    ActionPrzenumerujKsiegePodawcza->setObjectName(u"ActionPrzenumerujKsiegePodawcza"_s);
    // Decided once, when the window is made. RenumberCurrentView asks MayRenumber again before it
    // does anything.
    ActionPrzenumerujKsiegePodawcza->setVisible(MayRenumber());
    connect(ActionPrzenumerujKsiegePodawcza, &QAction::triggered, this, [this] { RenumberCurrentView(); });
    // The footer's sums of the list.
    AttachKancelariaSums(this);
}

// Without a session user the answer is false. An administrator needs no level; anyone else needs
// one above 0.
bool TFDBCKancelaria::MayRenumber()
{
    const IUser *user = CurrentUser();
    return user && (user->IsAdministrator() || user->GetLevel(RenumberRight) > 0);
}

// Brings the menu and the title in line with the shell's view mode. Without a shell view 0 is
// marked, and a mode outside the list leaves both as they were.
void TFDBCKancelaria::ShellChanged()
{
    TFDBChild::ShellChanged();
    const int view = Shell() ? Shell()->GetViewMode() : 0;
    if (view >= 0 && view < ViewActions.size()) {
        // setChecked does not emit triggered, so marking the action here does not call ShowView
        // and read the rows a second time.
        ViewActions[view]->setChecked(true);
        SetTitle(TShellKancelaria::ViewNames()[view]);
    }
}

// Switches the view on the user's choice. A number outside the list or a missing shell changes
// nothing, not even the title.
void TFDBCKancelaria::ShowView(int View)
{
    if (View < 0 || View >= ViewActions.size() || !Shell())
        return;
    ViewActions[View]->setChecked(true);
    SetTitle(TShellKancelaria::ViewNames()[View]);
    Shell()->SetViewMode(View, true);
}

bool TFDBCKancelaria::OpenCurrentDocument()
{
    TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    const int idn = ds->FieldByName(u"idn"_s)->AsInteger();
    const bool opened = EditStoredDocument(idn);
    // The rows are read again only when the editor did open.
    if (opened)
        Shell()->Refresh(false);
    return opened;
}

bool TFDBCKancelaria::NewDocument()
{
    // Through the registry office's place, which the request names.
    TDBPlacesKancelaria *place = DBPlacesKancelaria();
    // Without a registered place the document is started directly, so the command works either
    // way.
    const bool saved = place ? place->GUI_Edit(Variant(), pemNew, Variant(), place->GetSysId())
                             : NewRegistryOfficeDocument();
    // The list is read again whether or not the document was saved.
    if (Shell())
        Shell()->Refresh(false);
    return saved;
}

bool TFDBCKancelaria::ChangeCurrentDocumentKind()
{
    TDataSet *ds = Shell() ? Shell()->GetDataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    // The GUID is copied out before the change, so the call does not depend on the row staying
    // current.
    const QString guid = ds->FieldByName(u"GUID"_s)->AsString();
    bool changed = false;
    // The server's refusal (the document changed meanwhile...) is shown.
    RunShowingException([&] { changed = ChangeRegistryDocumentKind(guid); });
    // Also done after a refusal, as the row shown may be out of date. In that case changed is
    // still false.
    Shell()->Refresh(false);
    return changed;
}

// Sends the GUIDs in the order of the rows: a view showing A, C, B is numbered in just that order.
// The result is 0 without the right, without rows or when the server refuses.
int TFDBCKancelaria::RenumberCurrentView()
{
    if (!Shell() || !MayRenumber())
        return 0;
    // The rows of the view as its filters and year chose them, in its order;
    // the server numbers those and no other.
    TDataSet *ds = Shell()->GetDataSet();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return 0;
    QStringList guids;
    {
        const TBookmark mark = ds->GetBookmark();
        ds->DisableControls();
        // The guard puts the cursor back and enables the controls even if reading a field throws.
        // Its block ends before the server is called, so the grid is live again by then.
        const auto restore = qScopeGuard([&] {
            if (ds->BookmarkValid(mark))
                ds->GotoBookmark(mark);
            ds->EnableControls();
        });
        for (ds->First(); !ds->Eof(); ds->Next())
            guids << ds->FieldByName(u"GUID"_s)->AsString();
    }
    int done = 0;
    try {
        done = RenumberRegistryBook(guids);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        // After a refusal the list is not read again and no count is shown.
        return 0;
    }
    Shell()->Refresh(false);
    ScreenMessage(u"Przenumerowano pozycji: %1."_s.arg(done));
    return done;
}

void ShowRegistryOfficeList()
{
    // Declared before the shell, so it is destroyed after it; the shell holds a pointer to it.
    // Both live on the stack, which works because the window is modal.
    TJSQLClientDataSet ds;
    if (IConnectSupport *work = ConnectSupport())
        ds.SetSQLConnection(work->GetConnection());
    TShellKancelaria shell;
    shell.SetDataSet(&ds);
    // The list's filters, with the profile last used.
    shell.SetFilters(CreateKancelariaFilters(&shell, &ds));
    shell.Filters_OpenLastUsed();
    shell.Refresh(false);
    if (shell.Aborted)
        return;
    ShowBrowseWindowModal(
        TFDBCKancelaria::SysId, &ds, [] { return new TFDBCKancelaria; }, TFDBChild::bmClose, false, &shell,
        TShellKancelaria::ViewNames().front());
}

void AddRegistryOfficeRegistrations()
{
    // The first function enters the action under SysId, the second takes the same entry out again.
    AddPlaceRegistration(
        RegistryOfficeRow,
        [] { TPlaceDispatcher::PlaceActions()[TFDBCKancelaria::SysId] = [] { ShowRegistryOfficeList(); }; },
        [] { TPlaceDispatcher::PlaceActions().erase(TFDBCKancelaria::SysId); });
}
