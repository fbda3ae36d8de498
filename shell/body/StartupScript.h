#pragma once
// The scripted start of the program, for tests of the whole program and for
// demonstrations without a keyboard: the file named by the environment
// variable TARNIK_SCRIPT answers the start-up's dialogs instead of a user.
// Lines of "name=value":
//   database=<connection name>   the answer of the database choice
//   login=..., password=...      typed on the splash's login frame
//   oldpassword=..., newpassword=...   typed into the password change dialog
//   screenshot=<file.png>        the splash with its login frame, saved once
//   passwordscreenshot=<file.png>  the password change dialog, saved once
//   mainscreenshot=<file.png>    the main window, saved once it shows
//   walknodes=1                  dispatches every node the user sees once
//                                the main window shows, then goes home;
//                                each modal window met is closed by Esc and
//                                by its close box in turn; per node prints
//                                what it did, "skrypt: węzeł <id> okno
//                                <class> "<title>" <w>x<h> esc|close|nothing"
//                                (with " w edycji: <datasets>" when it left
//                                a dataset in edit), "... okno scalone
//                                <class>", "... komunikat <screen call>" or
//                                "... nic"; then "skrypt: węzły <count>"
//                                (and "skrypt: błąd węzła <id>: <text>" for
//                                a node that raises); before them, for a
//                                window with tables, "skrypt: kolumny <id>
//                                <title>|<title>..." (the visible column
//                                titles of its tables)
//   walkpictures=<folder>        the pictures of the windows met by the
//                                walk, "node-<id>.png"
//   drive=<file>                 once the main window shows, the user's
//                                keys and clicks of the file (DriveScript.h),
//                                with the program's own message boxes
//   close=1                      closes the main window once it shows,
//                                answering Yes to the closing question
//   timings=1                    prints each moment of the start as
//                                "skrypt: etap <name> <milliseconds since
//                                the epoch>"
//   abandon=esc|close            at the next login prompt (the first one
//                                when no login is given) the user presses
//                                Esc on the splash or its close box; the
//                                moment is printed as "skrypt: porzucenie
//                                <milliseconds since the epoch> <the main
//                                thread's wait for a processor so far, ms>",
//                                and the program's exit as "skrypt: koniec"
//                                with the same two figures
// Messages and questions go to the scripted screen service (every question
// is answered No) and are printed on the standard output at the end, one
// line each, after "ekran: ". Like the connections file, the script holds
// passwords, so it is refused when others than its owner may read it.

#include <QMap>
#include <QString>
#include <memory>

class QWidget;
class TScriptedScreenApplication;

class TStartupScript {
public:
    // Reads the file; false (and a message on the error output) when it
    // cannot be read or others may read it.
    bool Load(const QString &FileName);
    // Installs the scripted screen service and the drivers of the splash
    // and the password change dialog.
    void Install();
    // Saves the main window's picture and closes it when the script asks so.
    void MainWindowShown(QWidget *MainWindow);
    // A moment of the start (printed when the script asks for timings).
    void Mark(const QString &Stage) const;
    // Prints the recorded screen calls.
    void PrintScreenCalls() const;
    QString Value(const QString &Name) const { return m_values.value(Name); }

    // The script of the run, when one was given (nullptr otherwise).
    static TStartupScript *Current();
    static std::unique_ptr<TStartupScript> FromEnvironment();

private:
    void walkNodes(QWidget *MainWindow);

    QMap<QString, QString> m_values;
    std::shared_ptr<TScriptedScreenApplication> m_screen;
    int m_loginPrompts = 0;
};
