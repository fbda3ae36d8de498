/*
 * Adds three correction actions to a menu of the operations register and carries them out. A
 * handler takes the current or the checked rows from the window's data set, passes them to the
 * tool or wizard that does the work, and then has the register read again. The action for a return
 * document is enabled or disabled whenever one of the menus leading to it is about to open.
 */
#include "trade/registers/windows/OperacjeCorrectionActions.h"

#include "trade/registers/ReturnCorrectionTools.h"
#include "trade/registers/VatRateCorrection.h"
#include "trade/registers/windows/E_Kompens3_Wizard.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/F_UwagiDoZW.h"

#include "core/Exceptions.h"
#include "db/DBTypes.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Gives an empty text for a missing shell, a closed or empty list and an unknown field alike, so
// callers need only one test for "no row".
QString corrActionRow(TFDBCSprzedaz *Window, const QString &Field)
{
    TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(Field) : nullptr;
    return f ? f->AsString() : QString();
}

// The register read anew (the saves do not mark their rows' change time),
// on the row it stood on.
void corrActionReread(TFDBCSprzedaz *Window)
{
    if (!Window->Shell())
        return;
    // The GUID has to be taken before Close, because a closed data set gives no row to return to.
    const QString current = corrActionRow(Window, u"GUID"_s);
    Window->Shell()->Close();
    Window->Shell()->Refresh(false);
    if (!current.isEmpty())
        Window->Shell()->LocateKey(Variant(current));
    Window->UpdateFooter();
}

void correctionForReturn(TFDBCSprzedaz *Window)
{
    const QString guid = corrActionRow(Window, u"GUID"_s);
    // The kind is tested again here, as the action's state is worked out only when a menu opens
    // and the current row may have changed since.
    if (guid.isEmpty() || corrActionRow(Window, u"rodzaj"_s) != u"70")
        return;
    QString remarks, reason;
    // A cancel ends here, before the server is asked for anything.
    if (!AskReturnRemarks(remarks, reason))
        return;
    ReturnCorrectionTools::TResult result;
    try {
        result = ReturnCorrectionTools::CreateForReturn(guid, reason, remarks);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        // The register is read again after a failure too, so the list shows what the database
        // holds now.
        corrActionReread(Window);
        return;
    }
    QString text = QString::fromUtf8(OperacjeCorrectionTexts::Done);
    if (!result.Info.isEmpty())
        text += u"\n\n"_s + result.Info;
    ScreenInfo(text);
    corrActionReread(Window);
}

// The checked documents' rates corrected one by one; the register read
// again on the row it stood on.
void vatRateCorrection(TFDBCSprzedaz *Window)
{
    TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    QList<VatRateCorrection::TDocument> documents;
    {
        // Reading the checked rows moves the data set, so the current row is remembered and
        // restored. The GUIDs and numbers are collected before the corrections start, which leaves
        // the work independent of the register's position.
        const TBookmark here = ds->GetBookmark();
        for (const TBookmark &mark : Window->CheckedBookmarks()) {
            ds->GotoBookmark(mark);
            documents.append({ds->FieldByName(u"GUID"_s)->AsString(), ds->FieldByName(u"nrdokfin"_s)->AsString()});
        }
        ds->GotoBookmark(here);
    }
    // With nothing checked the user is told so; the current row is not taken in its place.
    if (documents.isEmpty()) {
        ScreenInfo(QString::fromUtf8(OperacjeCorrectionTexts::NothingChecked));
        return;
    }
    VatRateCorrection::CreateForDocuments(documents);
    corrActionReread(Window);
}

}   // namespace

TOperacjeCorrectionActions AddOperacjeCorrectionActions(TFDBCSprzedaz *Window, QMenu *Menu)
{
    TOperacjeCorrectionActions a;
    // The window is the parent of the actions, so they live as long as it does; the menu only
    // shows them.
    a.KorektaDoZwrotu = new QAction(u"Utwórz korektę do zwrotu"_s, Window);
    a.KorektaDoZwrotu->setObjectName(u"ActionKorektaDoZwrotu"_s);
    QObject::connect(a.KorektaDoZwrotu, &QAction::triggered, Window, [Window] { correctionForReturn(Window); });
    Menu->addAction(a.KorektaDoZwrotu);
    a.NowaKompensata = new QAction(u"Nowa kompensata"_s, Window);
    a.NowaKompensata->setObjectName(u"ActionNowaKompensata"_s);
    QObject::connect(a.NowaKompensata, &QAction::triggered, Window, [Window] {
        // The wizard's outcome is not looked at: the register is read again after a cancel as
        // well.
        ExecuteKompens3Wizard();
        corrActionReread(Window);
    });
    Menu->addAction(a.NowaKompensata);
    a.KorektaStawkiVat = new QAction(u"Utwórz korektę stawki Vat dla zaznaczonych"_s, Window);
    a.KorektaStawkiVat->setObjectName(u"ActionKorektaStawkiVatDlaZaznaczonych"_s);
    QObject::connect(a.KorektaStawkiVat, &QAction::triggered, Window, [Window] { vatRateCorrection(Window); });
    Menu->addAction(a.KorektaStawkiVat);
    // Offered on a return document.
    auto enable = [Window, a] {
        // The lambda holds its own copy of the action pointers, so it goes on working after this
        // function has returned.
        a.KorektaDoZwrotu->setEnabled(corrActionRow(Window, u"rodzaj"_s) == u"70"
                                      && !corrActionRow(Window, u"GUID"_s).isEmpty());
    };
    // Sets the state once for the row current now; the connections below repeat it each time a
    // menu opens.
    enable();
    QObject::connect(Menu, &QMenu::aboutToShow, Window, enable);
    QObject::connect(Window->PopupMenuGrid, &QMenu::aboutToShow, Window, enable);
    QObject::connect(Window->MenuDane, &QMenu::aboutToShow, Window, enable);
    return a;
}
