#pragma once
// The user's part of a scripted run (the start-up script's "drive=<file>"):
// once the main window shows, the lines of the file are done one after
// another with the keyboard and the mouse, as a user would do them, on
// whatever window is in front (the main window, a register merged into it,
// an editor, a message). The program's own message boxes are the ones a user
// sees, and the script answers them by clicking their buttons. Each line is
// printed as it is done, "skrypt: krok <n> <line>", followed by " błąd:
// <why>" when it could not be done; a line that waits gives up after its
// time. Lines ("#" starts a comment):
//   key <keys>           keys as a user presses them ("Ctrl+1", "Insert",
//                        "Return", "Ctrl+D"), shortcuts included
//   type <text>          the text typed into the focused control
//   typeahead <text>     the same text typed faster than the program takes
//                        it: every key waits in the queue before the first
//                        is handled
//   click <caption>      clicks the button of the front window with that
//                        caption ("Tak", "Zachowaj") or object name
//   menu <a>/<b>/...     clicks through the front window's menu bar
//   popup <a>/<b>/...    clicks the entry of the open menu (a context
//                        menu), through its submenus
//   tool <caption>       clicks the tool bar button of the action
//   row <n>              clicks the n-th row (from 1) of the front
//                        window's visible table; "rowdbl <n>" double-clicks
//                        it (or the first row showing the text given instead
//                        of a number), a press and release first as the
//                        window system gives it; "rowright <n>" clicks it
//                        (or that row) with the right button
//   rowtext <text>       clicks the first row showing the text
//   field <name>=<text>  clicks into the control named so (its object name,
//                        or the caption of its label), selects what it
//                        holds and types the text
//   value <name>         prints what the control named so shows,
//                        "skrypt: pole <name>=<text>"
//   tick <text>          turns the check of the first checkable entry of a
//                        list in front whose text holds the given one
//   choose <name>=<text> picks in the list named so the first entry holding
//                        the text, as a click in its drop-down does
//   wait <title>         waits for a front window whose title holds the text
//   waitfront <title>    waits until the window in front has that title
//   waitrow <text>       waits until a table of the front window shows a
//                        row holding the text; "waitnorow <text>" until the
//                        front window's table shows none
//   waitmsg <text>       waits for a front window that says the text and
//                        prints it as "skrypt: komunikat <text>"
//   nowindow <title>     waits until no window with that title shows
//   waitmenu <a>/<b>     waits until that entry of the front window's menu
//                        bar can be chosen (the command is ready)
//   tab <caption>        clicks the tab of that caption
//   tabledbl [<name>]    double-clicks the free space of the table named so,
//                        else of the front window's table
//   tables               prints the front window's visible tables
//   cell <title>=<text>  types into the current row's cell under the
//                        column's title and leaves it by Return
//   notice               prints each notice shown under a field,
//                        "skrypt: uwaga <text>"
//   noticepicture <file.png> the picture of the notice shown under a field,
//                        after "skrypt: uwaga <w>x<h> w <x>,<y> ekran <w>x<h>
//                        tekst <the width its one line of text needs>"
//   state                prints "skrypt: stan okno=<title> fokus=<control>
//                        tekst=<its text> wiersz=<the current row's texts>"
//   rows                 prints how many rows of the front window's table
//                        are seen whole, "skrypt: wiersze <n>"
//   menus                prints every entry of the front window's menu
//                        bar, "skrypt: menu <a>/<b> <keys> (nieaktywna)"
//   popupmenus           the same of the open context menu, "skrypt:
//                        popup <a>/<b> <keys> (nieaktywna)"
//   widgets              prints every named control the front window shows,
//                        "skrypt: kontrolka <name> widoczna <x>,<y> <w>x<h>
//                        w <window's w>x<h>"
//   picture <file.png>   the front window's picture
//   sleep <ms>
//   exit                 ends the program as its close would, without the
//                        closing question
// The run prints "skrypt: jazda koniec" after the last line.

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

class TDriveScript : public QObject {
public:
    bool Load(const QString &FileName);
    // Starts with the first line once the event loop runs.
    void Start(QWidget *MainWindow);
    // Ends the program for "exit".
    std::function<void()> OnExit;

private:
    // The line at the index (a wait comes back until it holds or gives up).
    void step(int index, int waited);
    // Does the line; an empty answer when done, "" with waiting set when it
    // must come back, else why it cannot be done.
    QString run(const QString &command, const QString &argument, bool &waiting);

    QStringList m_lines;
    QWidget *m_main = nullptr;
};
