#pragma once
// TPrintMenu: the choice of one print entry of a place (a register's GUID)
// among its visible rows of sys_menu. An entry's title is its scenario's
// name when it has one, else its caption; an entry whose parent row is
// missing stands at the top level. The entries' numbers are the rows' idn.
//
//   if (PrintMenu()->ShowPrintMenu(placeGUID, 1))
//       print(PrintMenu()->ChosenEntry);

#include <QString>
#include <memory>

class IConnectSupport;
class QMenu;
class TPopupPresenterItems;

class TPrintMenu {
public:
    TPrintMenu();
    ~TPrintMenu();
    TPrintMenu(const TPrintMenu &) = delete;
    TPrintMenu &operator=(const TPrintMenu &) = delete;

    // Presentation types: 1 preview, 3 export to PDF, any other print; they
    // change only the dialog's title.
    // True when the user chose an entry (its idn in ChosenEntry). No rows:
    // "Problem z uzyskaniem listy do menu :(" and false; a cancel: false;
    // ChosenEntry stays as it was in both. Raises the server's error.
    bool ShowPrintMenu(const QString &PlaceGUID, int PresentationType);
    // The place's entries as the dialog's menu (entries with children are
    // submenus, each action's data its idn); false when the place has no
    // visible rows. The actions live until the next fill. Raises the
    // server's error.
    bool FillMenu(const QString &PlaceGUID, QMenu &Menu);
    // The title the dialog shows for the type.
    [[nodiscard]] static QString TitleFor(int PresentationType);

    int ChosenEntry = 0;
    // The connection to read from (nullptr: the program's).
    IConnectSupport *Work = nullptr;

    static inline const QString NoRowsMessage = QStringLiteral("Problem z uzyskaniem listy do menu :(");

private:
    std::unique_ptr<TPopupPresenterItems> m_entries;   // owns the menu's actions
};

// The program's print menu (made on first use).
TPrintMenu *PrintMenu();
