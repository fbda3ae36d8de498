/*
 * Reads the report rows of a place, turns them into presenter entries and lets the user pick one
 * from the menu built out of them. ShowPrintMenu fills a menu local to the call through FillMenu
 * and hands it to the screen service's dialog; the pick stays in ChosenEntry for the caller.
 */
#include "bases/PrintMenu.h"

#include "bases/F_DBChildTools.h"
#include "bases/PopupPresenterItems.h"

#include "connection/ConnectSupport.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"

#include <QMenu>

TPrintMenu::TPrintMenu() = default;
TPrintMenu::~TPrintMenu() = default;

QString TPrintMenu::TitleFor(int PresentationType)
{
    switch (PresentationType) {
    case 1: return QStringLiteral("Wybierz podgląd wydruku");
    case 3: return QStringLiteral("Wybierz wydruk do eksportu do PDF");
    default: return QStringLiteral("Wybierz wydruk");
    }
}

bool TPrintMenu::FillMenu(const QString &PlaceGUID, QMenu &Menu)
{
    Menu.clear();
    IConnectSupport *work = Work ? Work : ConnectSupport();
    const QList<TSysMenuReport> rows = work ? ReadSysMenuReports(*work, PlaceGUID) : QList<TSysMenuReport>();
    if (rows.isEmpty())
        return false;
    // Kept in the member and reused, because the menu's actions belong to it and must outlive this
    // call.
    if (!m_entries)
        m_entries = std::make_unique<TPopupPresenterItems>();
    TPopupPresenterItems &entries = *m_entries;
    entries.Clear();
    // A ParentNumber below 1 is passed as -1, AddReport's default for an entry without a parent.
    for (const TSysMenuReport &row : rows)
        entries.AddReport(row.Caption, QString(), row.Number - SysMenuReportBase, pkPrint | pkPreview | pkMail,
                          QString(), row.ParentNumber >= 1 ? row.ParentNumber - SysMenuReportBase : -1);
    // Every type chooses among the preview entries; the type names only the title.
    entries.FillMenu(pkPreviewKind, &Menu);
    return true;
}

bool TPrintMenu::ShowPrintMenu(const QString &PlaceGUID, int PresentationType)
{
    QMenu menu;
    if (!FillMenu(PlaceGUID, menu)) {
        ScreenInfo(NoRowsMessage);
        return false;
    }
    // The dialog works on a copy, so a cancel leaves the former choice in ChosenEntry.
    int number = ChosenEntry;
    if (!Screen().ValueDialogs().ChoosePrintReport(number, &menu, nullptr, TitleFor(PresentationType)))
        return false;
    ChosenEntry = number;
    return true;
}

TPrintMenu *PrintMenu()
{
    static TPrintMenu menu;
    return &menu;
}
