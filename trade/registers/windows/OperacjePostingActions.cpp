/*
 * Adds the ledger and settlement actions to the window's menu, most of them with a keyboard
 * shortcut or a right to check. A slot typically tests the right or the service, takes the GUID
 * from the current row, calls the service and then reads the register anew at that document. The
 * GUID is the thread through all this, because the reread closes the dataset and loses the cursor.
 * Errors thrown by the services are caught in one place, around every slot.
 */
#include "trade/registers/windows/OperacjePostingActions.h"

#include "trade/registers/OperacjePosting.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/places/TradePlaceServices.h"
#include "trade/places/windows/DBPlacesRozrachunki.h"
#include "trade/places/windows/TradeServicePlaces.h"

#include "core/Exceptions.h"
#include "db/DBTypes.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

TDataSet *postingRows(TFDBCSprzedaz *Window)
{
    TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    // Null covers a missing shell, a closed dataset and an empty one, so one test is enough for
    // the callers.
    return ds && ds->Active() && !ds->IsEmpty() ? ds : nullptr;
}

QString postingRowText(TFDBCSprzedaz *Window, const QString &Field)
{
    TDataSet *ds = postingRows(Window);
    TField *f = ds ? ds->FindField(Field) : nullptr;
    return f ? f->AsString() : QString();
}

int postingRowInt(TFDBCSprzedaz *Window, const QString &Field)
{
    TDataSet *ds = postingRows(Window);
    TField *f = ds ? ds->FindField(Field) : nullptr;
    // Gives 0 without a row, which can also be a stored value; the callers therefore test the GUID
    // to know whether there is a row.
    return f ? f->AsInteger() : 0;
}

// The right above level 0, else the error that names it.
bool postingRight(const QString &Key)
{
    const IUser *user = CurrentUser();
    // With no user logged in the right counts as missing.
    if (user && user->GetLevel(Key) > 0)
        return true;
    ScreenError(NoPostingRightText.arg(Key), u"HELP_BRAKUPRAWNIENIA"_s);
    return false;
}

bool postingAdmin()
{
    // Shows no message, unlike the check above, because it also decides the visibility of an
    // action each time the menu opens.
    const IUser *user = CurrentUser();
    return user && (user->IsAdministrator() || user->GetLevel(DeletePostingsRightKey) > 0);
}

// The register read anew, back on the document.
void postingReread(TFDBCSprzedaz *Window, const QString &Guid)
{
    // The window must have a shell here, as it is used without a test. Closing first makes the
    // refresh start from a closed dataset.
    Window->Shell()->Close();
    Window->Shell()->Refresh(false);
    if (!Guid.isEmpty())
        Window->LocateDocument(Guid);
    Window->UpdateFooter();
}

}   // namespace

TOperacjePostingActions AddOperacjePostingActions(TFDBCSprzedaz *Window)
{
    TOperacjePostingActions actions;
    // Wraps the given function in a slot of its own; the function is copied, so it may capture
    // only what lives as long as the window.
    auto add = [Window](const QString &text, const char *name, const QKeySequence &key, auto run) {
        auto *action = new QAction(text, Window);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, Window, [run] {
            // Qt does not support exceptions that leave a slot, so a service's error must be
            // turned into a message here.
            try {
                run();
            } catch (const Exception &e) {
                ScreenError(e.Message());
            }
        });
        Window->MenuDane->addAction(action);
        // Being attached to the window as well as to the menu ties the shortcut to the window,
        // whatever state the menu is in.
        Window->addAction(action);
        return action;
    };
    actions.Post = add(u"Dekretuj tę operację"_s, "ActionDekretuj", QKeySequence(Qt::CTRL | Qt::Key_F12), [Window] {
        // The right is tested before the row, so a user without it gets the error even on an empty
        // register.
        if (!postingRight(PostRightKey))
            return;
        const QString guid = postingRowText(Window, u"GUID"_s);
        IDocumentPosting *ledger = DocumentPosting();
        if (!ledger) {
            ScreenInfo(LedgerMissingText);
            return;
        }
        if (guid.isEmpty())
            return;
        ledger->PostManually(guid, postingRowInt(Window, u"rodzaj"_s));
        // Uses the GUID read before posting, since the reread moves the cursor.
        postingReread(Window, guid);
    });
    actions.AutoPost = add(u"Automatycznie dekretuj tę operację"_s, "ActionAutoDekrForOper",
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12), [Window] {
                               if (!postingRight(AutoPostRightKey))
                                   return;
                               const QString guid = postingRowText(Window, u"GUID"_s);
                               IDocumentPosting *ledger = DocumentPosting();
                               if (!ledger) {
                                   ScreenInfo(LedgerMissingText);
                                   return;
                               }
                               if (guid.isEmpty())
                                   return;
                               // The register shows the result also after a failure.
                               const auto reread = qScopeGuard([Window, guid] { postingReread(Window, guid); });
                               // The early returns above lie before the guard and cause no reread.
                               // From here on it runs on every exit, and after an exception it
                               // runs before the error message is shown.
                               const int kind = postingRowInt(Window, u"rodzaj"_s);
                               // Automatic posting is only for a document not yet posted; one
                               // already posted goes straight to the manual step below.
                               if (postingRowInt(Window, u"zaksiegowana"_s) == 0) {
                                   // A document whose template equals ServerPostedTemplate takes
                                   // the route through PostAfterKindChange, every other one is
                                   // posted by the ledger.
                                   if (postingRowText(Window, u"wzordekr"_s) != ServerPostedTemplate)
                                       ledger->PostAutomatically(guid);
                                   else
                                       PostAfterKindChange(guid);
                               }
                               // Reached for posted and unposted documents alike, but not when the
                               // automatic posting threw.
                               ledger->PostManually(guid, kind);
                           });
    actions.DeletePostings = add(u"Usuwanie dekretów z zaznaczonych operacji"_s, "ActionDeleteFKSelOper",
                                 QKeySequence(), [Window] {
                                     // Tested again although the entry is hidden from others,
                                     // because its visibility dates from the last opening of the
                                     // menu.
                                     if (!postingAdmin()) {
                                         ScreenWarning(DeletePostingsAdminText);
                                         return;
                                     }
                                     if (!ScreenQuestion(DeletePostingsQuestion, false))
                                         return;
                                     QStringList guids;
                                     if (TDataSet *ds = postingRows(Window)) {
                                         // Reading the checked rows moves the cursor, so the place
                                         // is kept and restored. All GUIDs are collected before
                                         // the first posting is deleted.
                                         const TBookmark here = ds->GetBookmark();
                                         for (const TBookmark &mark : Window->CheckedBookmarks()) {
                                             ds->GotoBookmark(mark);
                                             guids << ds->FieldByName(u"GUID"_s)->AsString();
                                         }
                                         if (ds->BookmarkValid(here))
                                             ds->GotoBookmark(here);
                                     }
                                     // Read after the cursor is back, so it names the user's row
                                     // and not the last checked one.
                                     const QString guid = postingRowText(Window, u"GUID"_s);
                                     // The answer is a text: empty means nothing to report and
                                     // ends the action without a reread.
                                     const QString msg = DeletePostingsOfDocuments(guids);
                                     if (msg.isEmpty())
                                         return;
                                     ScreenInfo(msg);
                                     // Without a ledger nothing was deleted, so the message is
                                     // enough and the register keeps its rows.
                                     if (msg != LedgerMissingText)
                                         postingReread(Window, guid);
                                 });
    actions.Settle = add(u"Rozlicz operację"_s, "ActionRozlicz", QKeySequence(Qt::Key_F11), [Window] {
        TDBPlacesRozrachunki *place = DBPlacesRozrachunki();
        const QString guid = postingRowText(Window, u"GUID"_s);
        // Ends silently both without the settlements service and without a row.
        if (!place || guid.isEmpty())
            return;
        if (place->SettleDocument(guid))
            postingReread(Window, guid);
    });
    actions.Payment = add(u"Stwórz spłatę operacji"_s, "ActionDokKasowy", QKeySequence(Qt::Key_F9), [Window] {
        TDBPlacesRozrachunki *place = DBPlacesRozrachunki();
        // The service gets the dataset itself and not a GUID, so the row test is made on the
        // dataset.
        TDataSet *rows = postingRows(Window);
        if (!place || !rows)
            return;
        if (place->CreatePayment(rows, true, false, 0))
            postingReread(Window, postingRowText(Window, u"GUID"_s));
    });
    actions.SettleAdvance =
        add(u"Stwórz rozliczenie dla zaliczkobiorcy"_s, "ActionRozliczenieDlaZaliczobiorcy", QKeySequence(), [Window] {
            TDBPlacesRozrachunki *place = DBPlacesRozrachunki();
            if (!place) {
                ScreenInfo(u"Rozrachunki nie są dostępne: moduł handlowy nie został uruchomiony."_s);
                return;
            }
            // Read before the dialog, so that the reread can return to the document the user
            // started from.
            const QString guid = postingRowText(Window, u"GUID"_s);
            if (place->GUI_SettleAdvance(postingRows(Window)))
                postingReread(Window, guid);
        });
    actions.AllowAdvanceAgain = add(u"Umożliw ponowne rozliczenie dla zaliczkobiorcy"_s, "ActionUmozliwRozliczDlaZalicz",
                                    QKeySequence(), [Window] {
                                        TDBPlacesRozrachunki *place = DBPlacesRozrachunki();
                                        const QString guid = postingRowText(Window, u"GUID"_s);
                                        if (!place || guid.isEmpty())
                                            return;
                                        place->SetAdvanceSettled(guid, false);
                                        // The call before gives no result to test, so the reread
                                        // is unconditional.
                                        postingReread(Window, guid);
                                    });
    // The keys work without the menu: the two postings stay enabled and
    // look for a row themselves.
    auto update = [actions, Window] {
        // The lambda keeps copies of the pointers and must therefore be created after all the
        // actions.
        actions.DeletePostings->setVisible(postingAdmin());
        const int kind = postingRowInt(Window, u"rodzaj"_s);
        const QString guid = postingRowText(Window, u"GUID"_s);
        // The service is asked last: kind 23 with a GUID leads to the question, kind 4 is refused
        // without it. The 0 of an empty register is not among the three kinds.
        actions.AllowAdvanceAgain->setEnabled((kind == 5 || kind == 23 || kind == 24) && !guid.isEmpty() &&
                                              TradePlaceServices::AdvanceMarked(guid));
    };
    // Run once now, so that visibility and state are right before the menu is first opened.
    update();
    QObject::connect(Window->MenuDane, &QMenu::aboutToShow, Window, update);
    return actions;
}
