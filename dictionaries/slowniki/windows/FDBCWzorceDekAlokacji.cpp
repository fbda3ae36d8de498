/*
 * Adds running and cloning of allocation templates to the dictionary window. The constructor
 * creates three actions and puts the same objects in the menu, the grid's popup and the extra tool
 * bar. A run reads GUIDs from the place's browse dataset and hands them to the IAllocationCommands
 * service, while cloning goes straight to the place. The place is kept as a raw pointer and must
 * outlive the window.
 */
#include "dictionaries/slowniki/windows/FDBCWzorceDekAlokacji.h"

#include "dictionaries/slowniki/AllocationTemplates.h"
#include "dictionaries/slowniki/windows/DBPlacesWzorceDekAlokacji.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "grids/F_GridList.h"
#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

TFDBCWzorceDek_alokacji::TFDBCWzorceDek_alokacji(TDBPlacesWzorceDek_Alokacji *place, QWidget *owner)
    : TFDBCSlowniki(place, owner), m_templates(place)
{
    setObjectName(QStringLiteral("FDBCWzorceDek_alokacji"));
    // The window is the parent of the actions and frees them; the menus and the tool bar only show
    // them.
    const auto action = [this](const QString &text, const char *name) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(text);
        return a;
    };
    ActionAutoPrzeksiegowanie = action(QStringLiteral("Wykonaj wybraną"), "ActionAutoPrzeksiegowanie");
    ActionPrzeksiegowanieWybranych = action(QStringLiteral("Wykonaj zanaczone"), "ActionPrzeksiegowanieWybranych");
    ActionCloneCurrentRec = action(QStringLiteral("Klonuj pozycję"), "ActionCloneCurrentRec");
    MenuDane->addSeparator();
    FGL->PopupMenuGrid->addSeparator();
    for (QAction *a : {ActionAutoPrzeksiegowanie, ActionPrzeksiegowanieWybranych}) {
        MenuDane->addAction(a);
        FGL->PopupMenuGrid->addAction(a);
    }
    MenuDane->addAction(ActionCloneCurrentRec);
    FGL->PopupMenuGrid->addSeparator();
    FGL->PopupMenuGrid->addAction(ActionCloneCurrentRec);
    QToolBar *bar = ToolBarExtra;
    bar->addSeparator();
    bar->addAction(ActionAutoPrzeksiegowanie);
    bar->addAction(ActionPrzeksiegowanieWybranych);
    bar->addSeparator();
    bar->addAction(ActionCloneCurrentRec);
    connect(ActionAutoPrzeksiegowanie, &QAction::triggered, this, [this] { runSelected(); });
    connect(ActionPrzeksiegowanieWybranych, &QAction::triggered, this, [this] { runMarked(); });
    connect(ActionCloneCurrentRec, &QAction::triggered, this, [this] { m_templates->GUI_CloneCurrent(); });
}

void TFDBCWzorceDek_alokacji::runSelected()
{
    // With no shell, or a closed or empty dataset, there is no current GUID to read, so the
    // command ends silently.
    TDataSet *ds = m_templates->BrowseShell() ? m_templates->BrowseShell()->GetDataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // Looked up at each run and not kept, so a service installed after the window was built is
    // still found.
    IAllocationCommands *runs = Services::Get<IAllocationCommands>();
    if (!runs) {
        ScreenWarning(AllocationTemplates::RunsMissing);
        return;
    }
    runs->RunSelected(this, ds->FieldByName(QStringLiteral("GUID"))->AsString());
}

void TFDBCWzorceDek_alokacji::runMarked()
{
    TDataSet *ds = m_templates->BrowseShell() ? m_templates->BrowseShell()->GetDataSet() : nullptr;
    if (!ds || !ds->Active())
        return;
    IAllocationCommands *runs = Services::Get<IAllocationCommands>();
    if (!runs) {
        ScreenWarning(AllocationTemplates::RunsMissing);
        return;
    }
    QStringList keys;
    // Collecting the keys moves the dataset's cursor, so the current row is remembered here and
    // restored before the run or the message.
    const TBookmark at = ds->GetBookmark();
    for (const TBookmark &b : CheckedBookmarks()) {
        ds->GotoBookmark(b);
        keys << ds->FieldByName(QStringLiteral("GUID"))->AsString();
    }
    ds->GotoBookmark(at);
    if (keys.isEmpty()) {
        ScreenInfo(QStringLiteral("Brak zaznaczonych pozycji."));
        return;
    }
    // The run gets plain GUIDs, so it depends neither on the cursor nor on the marks in the grid.
    runs->RunMarked(this, keys);
}
